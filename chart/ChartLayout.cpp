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

// As many bottom ticks as fit side by side without their labels touching.
std::vector<Tick> BottomTicks(const AxisMap& map, const QFontMetricsF& metrics,
                              const NumberSettings& settings) {
    const double length = std::abs(map.highPixel - map.lowPixel);
    for (int maxTicks = static_cast<int>(length / 30) + 1; maxTicks >= 2; --maxTicks) {
        std::vector<Tick> ticks = Labelled(AxisTicks(map.range, maxTicks), "#,##0.###", settings);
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

// The legend at the top right: one row per point from the lowest X, as many as fit.
void PlaceLegend(ChartLayout& layout, const SeriesPoints& listed, QSizeF size, double top,
                 const QFontMetricsF& metrics, const NumberSettings& settings) {
    const double lineHeight = std::ceil(metrics.height());
    const double rowHeight = lineHeight + 2;
    const double rowsHeight = size.height() - kBevel - kMargin - top - 2 * kLegendPadding;
    const auto fitting = static_cast<std::size_t>(std::max(0.0, rowsHeight / rowHeight));
    const std::size_t rows = std::min(listed.Count(), fitting);
    std::vector<QString> texts;
    double widest = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        texts.push_back(Formatted("#,##0.###", listed.At(i).y, settings) + QLatin1Char(' ') +
                        QString::fromStdString(listed.Label(i)));
        widest = std::max(widest, metrics.horizontalAdvance(texts.back()));
    }
    const double legendWidth = 2 * kLegendPadding + kMarkerLength + kMarkerGap + std::ceil(widest);
    layout.legendBox = QRectF(size.width() - kBevel - kMargin - legendWidth, top, legendWidth,
                              static_cast<double>(rows) * rowHeight + 2 * kLegendPadding);
    const double markerLeft = layout.legendBox.left() + kLegendPadding;
    for (std::size_t i = 0; i < rows; ++i) {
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
                            double width, const QFontMetricsF& metrics,
                            const NumberSettings& settings) {
    const auto [left, top, right, bottom] = face;
    const double lineHeight = std::ceil(metrics.height());
    const double labelLimit =
        layout.legendRows.empty() ? width - kBevel - 1 : layout.legendBox.left() - kLabelGap;
    double frontRight = std::max(left + 1, right);
    for (int attempt = 0; attempt < 3; ++attempt) {
        layout.plot = QRectF(QPointF(left, top), QPointF(frontRight, bottom));
        layout.xMap = {xRange, left, frontRight};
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

std::optional<FiniteBounds> Union(const std::optional<FiniteBounds>& a,
                                  const std::optional<FiniteBounds>& b) {
    if (!a || !b) {
        return a ? a : b;
    }
    return FiniteBounds{std::min(a->minX, b->minX), std::max(a->maxX, b->maxX),
                        std::min(a->minY, b->minY), std::max(a->maxY, b->maxY)};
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

    const QString title = QStringLiteral("TChart");
    const double titleWidth = std::ceil(metrics.horizontalAdvance(title)) + 2 * kTitlePadding;
    layout.titleBox =
        QRectF(std::round((width - titleWidth) / 2), kBevel + 3, titleWidth, lineHeight + 2);
    layout.title = {title, layout.titleBox, Qt::AlignCenter};

    // The plot box holds the front face and, in three dimensions, the walls behind it.
    const double boxTop = layout.titleBox.bottom() + kTitleGap;
    const double boxBottom =
        std::max(boxTop + 1, height - kBevel - kMargin - lineHeight - kLabelGap - kTickLength);
    layout.depth = view3D ? std::round(kDepthShare * (boxBottom - boxTop)) : 0;
    const double frontTop = boxTop + layout.depth;

    if (content.userRanges) {
        layout.ranges = content.userRanges;
    } else if (content.bounds) {
        layout.ranges = PlotRanges{AutomaticRange(content.bounds->minX, content.bounds->maxX),
                                   AutomaticRange(content.bounds->minY, content.bounds->maxY)};
    }
    const PlotRanges ranges = layout.ranges.value_or(PlotRanges{{0, 1}, {0, 1}});
    layout.yMap = {ranges.y, boxBottom, frontTop};

    std::vector<Tick> leftTicks;
    if (layout.ranges) {
        const int maxTicks =
            std::max(2, static_cast<int>((boxBottom - frontTop) / (2 * lineHeight)) + 1);
        leftTicks = Labelled(AxisTicks(ranges.y, maxTicks), "0.###E+00", settings);
    }
    const double boxLeft =
        kBevel + kMargin + std::ceil(WidestText(leftTicks, metrics)) + kLabelGap + kTickLength;

    double boxRight = width - kBevel - kMargin - kRightRoom;
    if (content.legendPoints && content.legendPoints->Count() > 0) {
        PlaceLegend(layout, *content.legendPoints, {width, height}, boxTop, metrics, settings);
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
                           ranges.x, width, metrics, settings);
    return layout;
}
