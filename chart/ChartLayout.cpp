#include "chart/ChartLayout.h"

#include "platform/FormatNumber.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kBevel = 1;
constexpr double kMargin = 4;
constexpr double kTickLength = 4;
constexpr double kLabelGap = 2;
constexpr double kTitleGap = 6;
constexpr double kTitlePadding = 4;
constexpr double kLegendGap = 8;
constexpr double kLegendPadding = 4;
constexpr double kMarkerLength = 16;
constexpr double kMarkerGap = 4;
// Room right of the plot, for the end of the line and half of the last bottom label.
constexpr double kRightRoom = 8;
// Left-axis labels stand at least two lines apart; bottom-axis labels this far apart.
constexpr double kBottomLabelGap = 8;
constexpr double kDepthShare = 0.15;
// A legend name may take a third of the panel's width, and at least this much.
constexpr double kLegendNameWidth = 60;

QString Formatted(const char* format, double value, const NumberSettings& settings) {
    return QString::fromStdString(FormatNumber(format, value, settings));
}

struct Tick {
    double value;
    QString text;
};

// The ticks with their texts; a label that reads like the one before it is left out.
std::vector<Tick> Labelled(const std::vector<double>& values, const char* format,
                           const NumberSettings& settings) {
    std::vector<Tick> ticks;
    for (double value : values) {
        QString text = Formatted(format, value, settings);
        if (ticks.empty() || ticks.back().text != text) {
            ticks.push_back({value, std::move(text)});
        }
    }
    return ticks;
}

double WidestText(const std::vector<Tick>& ticks, const QFontMetricsF& metrics) {
    double widest = 0;
    for (const Tick& tick : ticks) {
        widest = std::max(widest, metrics.horizontalAdvance(tick.text));
    }
    return widest;
}

std::vector<double> TickValues(const AxisMap& map, int maxTicks) {
    return map.logarithmic ? LogAxisTicks(map.range, maxTicks) : AxisTicks(map.range, maxTicks);
}

// As many bottom ticks as fit side by side without their labels touching.
std::vector<Tick> BottomTicks(const AxisMap& map, const QFontMetricsF& metrics,
                              const NumberSettings& settings) {
    const double length = std::abs(map.highPixel - map.lowPixel);
    for (int maxTicks = static_cast<int>(length / 30) + 1; maxTicks >= 2; --maxTicks) {
        std::vector<Tick> ticks = Labelled(TickValues(map, maxTicks), "#,##0.###", settings);
        bool fits = true;
        for (std::size_t i = 1; i < ticks.size() && fits; ++i) {
            const double apart =
                std::abs(map.ToPixel(ticks[i].value) - map.ToPixel(ticks[i - 1].value));
            const double needed = (metrics.horizontalAdvance(ticks[i].text) +
                                   metrics.horizontalAdvance(ticks[i - 1].text)) /
                                      2 +
                                  kBottomLabelGap;
            fits = apart >= needed;
        }
        if (fits) {
            return ticks;
        }
    }
    return {};
}

double LegendRowHeight(const QFontMetricsF& metrics) {
    return std::ceil(metrics.height()) + 2;
}

// How many legend rows fit from top down to the panel's bottom margin.
std::size_t FittingLegendRows(QSizeF size, double top, const QFontMetricsF& metrics) {
    const double rowsHeight = size.height() - kBevel - kMargin - top - 2 * kLegendPadding;
    return static_cast<std::size_t>(std::max(0.0, rowsHeight / LegendRowHeight(metrics)));
}

// The texts of the legend rows that fit: the listed points' values and labels from the lowest
// X, or the names.
std::vector<QString> LegendTexts(const ChartContent& content, std::size_t fitting,
                                 double panelWidth, const QFontMetricsF& metrics,
                                 const NumberSettings& settings) {
    std::vector<QString> texts;
    if (content.legendPoints) {
        const SeriesPoints& listed = *content.legendPoints;
        const std::size_t rows = std::min(listed.Count(), fitting);
        for (std::size_t i = 0; i < rows; ++i) {
            texts.push_back(Formatted("#,##0.###", listed.At(i).y, settings) + QLatin1Char(' ') +
                            QString::fromStdString(listed.Label(i)));
        }
        return texts;
    }
    const std::size_t rows = std::min(content.legendNames.size(), fitting);
    for (std::size_t i = 0; i < rows; ++i) {
        texts.push_back(metrics.elidedText(content.legendNames[i], Qt::ElideRight,
                                           std::max(kLegendNameWidth, panelWidth / 3)));
    }
    return texts;
}

// The legend at the top right: one row per text.
void PlaceLegend(ChartLayout& layout, const std::vector<QString>& texts, QSizeF size, double top,
                 const QFontMetricsF& metrics) {
    const double rowHeight = LegendRowHeight(metrics);
    double widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    const double legendWidth = 2 * kLegendPadding + kMarkerLength + kMarkerGap + std::ceil(widest);
    layout.legendBox = QRectF(size.width() - kBevel - kMargin - legendWidth, top, legendWidth,
                              static_cast<double>(texts.size()) * rowHeight + 2 * kLegendPadding);
    const double markerLeft = layout.legendBox.left() + kLegendPadding;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double rowTop = top + kLegendPadding + static_cast<double>(i) * rowHeight;
        const double middle = rowTop + std::round(rowHeight / 2);
        const QRectF textRect(markerLeft + kMarkerLength + kMarkerGap, rowTop, std::ceil(widest),
                              rowHeight);
        layout.legendRows.push_back({QLineF(markerLeft, middle, markerLeft + kMarkerLength, middle),
                                     {texts[i], textRect, Qt::AlignLeft | Qt::AlignVCenter}});
    }
}

// The front face between left, top, right and bottom, and the bottom axis under it. The face
// narrows until its last bottom label stays clear of the legend and the panel's edge.
void PlacePlotAndBottomAxis(ChartLayout& layout, std::array<double, 4> face, ValueRange xRange,
                            bool logarithmic, double width, const QFontMetricsF& metrics,
                            const NumberSettings& settings) {
    const auto [left, top, right, bottom] = face;
    const double lineHeight = std::ceil(metrics.height());
    const double labelLimit =
        layout.legendRows.empty() ? width - kBevel - 1 : layout.legendBox.left() - kLabelGap;
    double frontRight = std::max(left + 1, right);
    for (int attempt = 0; attempt < 3; ++attempt) {
        layout.plot = QRectF(QPointF(left, top), QPointF(frontRight, bottom));
        layout.xMap = {xRange, left, frontRight, logarithmic};
        layout.bottomLabels.clear();
        if (!layout.ranges) {
            return;
        }
        for (const Tick& tick : BottomTicks(layout.xMap, metrics, settings)) {
            const double pixel = std::round(layout.xMap.ToPixel(tick.value));
            const double textWidth = std::ceil(metrics.horizontalAdvance(tick.text));
            const QRectF rect(pixel - std::round(textWidth / 2), bottom + kTickLength + kLabelGap,
                              textWidth, lineHeight);
            layout.bottomLabels.push_back(
                {tick.value, pixel, {tick.text, rect, Qt::AlignHCenter | Qt::AlignTop}});
        }
        const double overflow = layout.bottomLabels.empty()
                                    ? 0
                                    : layout.bottomLabels.back().label.rect.right() - labelLimit;
        if (overflow <= 0 || frontRight - overflow <= left + 1) {
            return;
        }
        frontRight -= std::ceil(overflow);
    }
}

} // namespace

QRectF ChartLayout::BackWall() const {
    return plot.translated(depth, -depth);
}

QPolygonF ChartLayout::LeftWall() const {
    return QPolygonF({plot.topLeft(), plot.topLeft() + QPointF(depth, -depth),
                      plot.bottomLeft() + QPointF(depth, -depth), plot.bottomLeft()});
}

QPolygonF ChartLayout::BottomWall() const {
    return QPolygonF({plot.bottomLeft(), plot.bottomLeft() + QPointF(depth, -depth),
                      plot.bottomRight() + QPointF(depth, -depth), plot.bottomRight()});
}

QFont ChartFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(12);
    return font;
}

ChartLayout LayOutChart(QSize size, const QFont& font, bool view3D, const ChartContent& content,
                        const NumberSettings& settings) {
    const QFontMetricsF metrics(font);
    const double lineHeight = std::ceil(metrics.height());
    const double width = size.width();
    const double height = size.height();
    ChartLayout layout;

    double boxTop = kBevel + kMargin + std::ceil(lineHeight / 2);
    if (!content.title.isEmpty()) {
        const QString title =
            metrics.elidedText(content.title, Qt::ElideRight,
                               std::max(0.0, width - 2 * (kBevel + kMargin + kTitlePadding)));
        const double titleWidth = std::ceil(metrics.horizontalAdvance(title)) + 2 * kTitlePadding;
        layout.titleBox =
            QRectF(std::round((width - titleWidth) / 2), kBevel + 3, titleWidth, lineHeight + 2);
        layout.title = {title, layout.titleBox, Qt::AlignCenter};
        boxTop = layout.titleBox.bottom() + kTitleGap;
    }
    const double axisTitleRoom = lineHeight + kLabelGap;

    // The plot box holds the front face and, in three dimensions, the walls behind it.
    const double boxBottom =
        std::max(boxTop + 1, height - kBevel - kMargin - lineHeight - kLabelGap - kTickLength -
                                 (content.bottomTitle.isEmpty() ? 0 : axisTitleRoom));
    layout.depth = view3D ? std::round(kDepthShare * (boxBottom - boxTop)) : 0;
    const double frontTop = boxTop + layout.depth;

    const auto automatic = [](const ValueRange& extent, bool logarithmic) {
        return logarithmic ? AutomaticLogRange(extent.low, extent.high)
                           : AutomaticRange(extent.low, extent.high);
    };
    if (content.userRanges) {
        layout.ranges = content.userRanges;
    } else if (content.extent.x && content.extent.y) {
        layout.ranges = PlotRanges{automatic(*content.extent.x, content.logarithmicX),
                                   automatic(*content.extent.y, content.logarithmicY)};
    }
    const auto unplotted = [](bool logarithmic) {
        return logarithmic ? ValueRange{1, 10} : ValueRange{0, 1};
    };
    const PlotRanges ranges = layout.ranges.value_or(
        PlotRanges{unplotted(content.logarithmicX), unplotted(content.logarithmicY)});
    layout.yMap = {ranges.y, boxBottom, frontTop, content.logarithmicY};

    std::vector<Tick> leftTicks;
    if (layout.ranges) {
        const int maxTicks =
            std::max(2, static_cast<int>((boxBottom - frontTop) / (2 * lineHeight)) + 1);
        leftTicks = Labelled(TickValues(layout.yMap, maxTicks), "0.###E+00", settings);
    }
    const double titleLeft = kBevel + kMargin;
    const double boxLeft = titleLeft + (content.leftTitle.isEmpty() ? 0 : axisTitleRoom) +
                           std::ceil(WidestText(leftTicks, metrics)) + kLabelGap + kTickLength;

    double boxRight = width - kBevel - kMargin - kRightRoom;
    const std::vector<QString> legendTexts = LegendTexts(
        content, FittingLegendRows({width, height}, boxTop, metrics), width, metrics, settings);
    if (!legendTexts.empty()) {
        PlaceLegend(layout, legendTexts, {width, height}, boxTop, metrics);
        boxRight = layout.legendBox.left() - kLegendGap;
    }
    for (const Tick& tick : leftTicks) {
        const double pixel = std::round(layout.yMap.ToPixel(tick.value));
        const double textWidth = std::ceil(metrics.horizontalAdvance(tick.text));
        const QRectF rect(boxLeft - kTickLength - kLabelGap - textWidth, pixel - lineHeight / 2,
                          textWidth, lineHeight);
        layout.leftLabels.push_back(
            {tick.value, pixel, {tick.text, rect, Qt::AlignRight | Qt::AlignVCenter}});
    }

    PlacePlotAndBottomAxis(layout, {boxLeft, frontTop, boxRight - layout.depth, boxBottom},
                           ranges.x, content.logarithmicX, width, metrics, settings);

    const QRectF& plot = layout.plot;
    if (!content.leftTitle.isEmpty()) {
        layout.leftTitle = PlacedText{
            metrics.elidedText(content.leftTitle, Qt::ElideRight, plot.height()),
            QRectF(titleLeft, plot.top(), lineHeight, plot.height()), Qt::AlignCenter, true};
    }
    if (!content.bottomTitle.isEmpty()) {
        layout.bottomTitle = PlacedText{
            metrics.elidedText(content.bottomTitle, Qt::ElideRight, plot.width()),
            QRectF(plot.left(), height - kBevel - kMargin - lineHeight, plot.width(), lineHeight),
            Qt::AlignCenter};
    }
    return layout;
}
