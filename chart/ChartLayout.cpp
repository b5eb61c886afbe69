#include "chart/ChartLayout.h"

#include "chart/AxisNumbers.h"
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
// Readable axes: their automatic ranges reach this share of the span beyond the extremes, and
// their left labels may stand closer than two lines, down to one line apart (three ticks fit
// where they would not otherwise).
constexpr double kReadablePadding = 0.04;
constexpr double kReadableLabelLines = 1.0;
constexpr int kReadableTicks = 3;

QString Formatted(const char* format, double value, const NumberSettings& settings) {
    return QString::fromStdString(FormatNumber(format, value, settings));
}

struct Tick {
    double value;
    QString text;
};

// How an axis writes its numbers: the panel's format, or AxisNumbers' readable texts.
struct AxisNumbering {
    const char* format;
    bool readable;
    const NumberSettings& settings;
};

// The ticks with their texts; a label that reads like the one before it is left out.
std::vector<Tick> Labelled(const std::vector<double>& values, const AxisNumbering& numbering,
                           bool logarithmic) {
    std::vector<QString> texts;
    if (numbering.readable) {
        for (const std::string& text : logarithmic ? LogTickTexts(values, numbering.settings)
                                                   : LinearTickTexts(values, numbering.settings)) {
            texts.push_back(QString::fromStdString(text));
        }
    } else {
        for (double value : values) {
            texts.push_back(Formatted(numbering.format, value, numbering.settings));
        }
    }
    std::vector<Tick> ticks;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (ticks.empty() || ticks.back().text != texts[i]) {
            ticks.push_back({values[i], std::move(texts[i])});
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

std::vector<double> TickValues(const AxisMap& map, int maxTicks, bool readable) {
    if (!map.logarithmic) {
        return AxisTicks(map.range, maxTicks);
    }
    return readable ? MinorLogAxisTicks(map.range, maxTicks) : LogAxisTicks(map.range, maxTicks);
}

// The left axis's ticks, two lines apart; readable ones closer where that gives three.
std::vector<Tick> LeftTicks(const AxisMap& map, double lineHeight, const AxisNumbering& numbering) {
    const double length = std::abs(map.highPixel - map.lowPixel);
    const int maxTicks = std::max(2, static_cast<int>(length / (2 * lineHeight)) + 1);
    std::vector<Tick> ticks =
        Labelled(TickValues(map, maxTicks, numbering.readable), numbering, map.logarithmic);
    if (!numbering.readable) {
        return ticks;
    }
    // Closer ticks while fewer than three are labelled, as long as they stay apart.
    const auto apart = [&](const std::vector<Tick>& closer) {
        for (std::size_t i = 1; i < closer.size(); ++i) {
            if (std::abs(map.ToPixel(closer[i].value) - map.ToPixel(closer[i - 1].value)) <
                kReadableLabelLines * lineHeight) {
                return false;
            }
        }
        return true;
    };
    // The 1-2-5 steps leave up to two and a half times as many ticks as asked for.
    for (int more = maxTicks + 1; ticks.size() < kReadableTicks && more <= 3 * maxTicks + 3;
         ++more) {
        std::vector<Tick> closer =
            Labelled(TickValues(map, more, true), numbering, map.logarithmic);
        if (closer.size() > ticks.size() && apart(closer)) {
            ticks = std::move(closer);
        }
    }
    return ticks;
}

// As many bottom ticks as fit side by side without their labels touching.
std::vector<Tick> BottomTicks(const AxisMap& map, const QFontMetricsF& metrics,
                              const AxisNumbering& numbering) {
    const double length = std::abs(map.highPixel - map.lowPixel);
    for (int maxTicks = static_cast<int>(length / 30) + 1; maxTicks >= 2; --maxTicks) {
        std::vector<Tick> ticks =
            Labelled(TickValues(map, maxTicks, numbering.readable), numbering, map.logarithmic);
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

// The legend's texts: a row each, in columns of rowsPerColumn, and the note in the last row.
struct LegendTexts {
    std::vector<QString> rows;
    std::optional<QString> note;
    std::size_t rowsPerColumn = 0;
};

// The texts of the legend rows that fit: the listed points' values and labels from the lowest
// X, or the names; those that do not fit are counted in a note, or for the whole legend set in
// further columns.
LegendTexts LegendTextsOf(const ChartContent& content, std::size_t fitting, double panelWidth,
                          const QFontMetricsF& metrics, const NumberSettings& settings) {
    LegendTexts texts;
    texts.rowsPerColumn = fitting;
    if (content.legendPoints) {
        const SeriesPoints& listed = *content.legendPoints;
        const std::size_t rows = std::min(listed.Count(), fitting);
        for (std::size_t i = 0; i < rows; ++i) {
            texts.rows.push_back(Formatted("#,##0.###", listed.At(i).y, settings) +
                                 QLatin1Char(' ') + QString::fromStdString(listed.Label(i)));
        }
        return texts;
    }
    const std::size_t names = content.legendNames.size();
    std::size_t rows = std::min(names, fitting);
    if (content.wholeLegend && fitting > 0) {
        rows = names;
    } else if (rows < names && rows > 0) {
        --rows; // the last row says how many are not listed
        texts.note = QStringLiteral("+%1 本").arg(names - rows);
    }
    for (std::size_t i = 0; i < rows; ++i) {
        texts.rows.push_back(metrics.elidedText(content.legendNames[i], Qt::ElideMiddle,
                                                std::max(kLegendNameWidth, panelWidth / 3)));
    }
    return texts;
}

// The legend at the top right: one row per text, in columns from the left when there are
// several, the note under the last.
void PlaceLegend(ChartLayout& layout, const LegendTexts& texts, QSizeF size, double top,
                 const QFontMetricsF& metrics) {
    const double rowHeight = LegendRowHeight(metrics);
    double widest = texts.note ? metrics.horizontalAdvance(*texts.note) : 0;
    for (const QString& text : texts.rows) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    const std::size_t lines = texts.rows.size() + (texts.note ? 1 : 0);
    const std::size_t perColumn = std::max<std::size_t>(1, std::min(texts.rowsPerColumn, lines));
    const std::size_t columns = (lines + perColumn - 1) / perColumn;
    const double columnWidth = kMarkerLength + kMarkerGap + std::ceil(widest);
    const double legendWidth = 2 * kLegendPadding + static_cast<double>(columns) * columnWidth +
                               static_cast<double>(columns - 1) * kLegendGap;
    layout.legendBox = QRectF(size.width() - kBevel - kMargin - legendWidth, top, legendWidth,
                              static_cast<double>(perColumn) * rowHeight + 2 * kLegendPadding);
    const auto place = [&](std::size_t line) {
        const double left = layout.legendBox.left() + kLegendPadding +
                            static_cast<double>(line / perColumn) * (columnWidth + kLegendGap);
        const double rowTop =
            top + kLegendPadding + static_cast<double>(line % perColumn) * rowHeight;
        return std::pair(left, rowTop);
    };
    for (std::size_t i = 0; i < texts.rows.size(); ++i) {
        const auto [markerLeft, rowTop] = place(i);
        const double middle = rowTop + std::round(rowHeight / 2);
        const QRectF textRect(markerLeft + kMarkerLength + kMarkerGap, rowTop, std::ceil(widest),
                              rowHeight);
        layout.legendRows.push_back({QLineF(markerLeft, middle, markerLeft + kMarkerLength, middle),
                                     {texts.rows[i], textRect, Qt::AlignLeft | Qt::AlignVCenter}});
    }
    if (texts.note) {
        const auto [left, rowTop] = place(texts.rows.size());
        layout.legendNote = PlacedText{
            *texts.note,
            QRectF(left + kMarkerLength + kMarkerGap, rowTop, std::ceil(widest), rowHeight),
            Qt::AlignLeft | Qt::AlignVCenter};
    }
}

// The front face between left, top, right and bottom, and the bottom axis under it. The face
// narrows until its last bottom label stays clear of the legend and the panel's edge.
void PlacePlotAndBottomAxis(ChartLayout& layout, std::array<double, 4> face, ValueRange xRange,
                            bool logarithmic, double width, const QFontMetricsF& metrics,
                            const AxisNumbering& numbering) {
    const auto [left, top, right, bottom] = face;
    const double lineHeight = std::ceil(metrics.height());
    const double labelLimit =
        layout.legendBox.isEmpty() ? width - kBevel - 1 : layout.legendBox.left() - kLabelGap;
    double frontRight = std::max(left + 1, right);
    for (int attempt = 0; attempt < 3; ++attempt) {
        layout.plot = QRectF(QPointF(left, top), QPointF(frontRight, bottom));
        layout.xMap = {xRange, left, frontRight, logarithmic};
        layout.bottomLabels.clear();
        if (!layout.ranges) {
            return;
        }
        for (const Tick& tick : BottomTicks(layout.xMap, metrics, numbering)) {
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

namespace {

ValueRange AutomaticAxisRange(const ValueRange& extent, bool logarithmic, bool padded) {
    const ValueRange range = logarithmic ? AutomaticLogRange(extent.low, extent.high)
                                         : AutomaticRange(extent.low, extent.high);
    return padded ? PaddedRange(range, kReadablePadding, logarithmic) : range;
}

// The title of the left axis read upwards beside it, or, on readable axes where it is longer
// than the plot is high, across the top left of the panel beside the panel's title.
void PlaceLeftTitle(ChartLayout& layout, const ChartContent& content, bool across, double left,
                    const QFontMetricsF& metrics) {
    const double lineHeight = std::ceil(metrics.height());
    const QRectF& plot = layout.plot;
    if (!across) {
        layout.leftTitle =
            PlacedText{metrics.elidedText(content.leftTitle, Qt::ElideRight, plot.height()),
                       QRectF(left, plot.top(), lineHeight, plot.height()), Qt::AlignCenter, true};
        return;
    }
    const double room =
        (layout.titleBox.isEmpty() ? plot.right() : layout.titleBox.left()) - left - kTitleGap;
    layout.leftTitle = PlacedText{metrics.elidedText(content.leftTitle, Qt::ElideRight, room),
                                  QRectF(left, kBevel + 3, std::max(0.0, room), lineHeight + 2),
                                  Qt::AlignLeft | Qt::AlignVCenter};
}

// The panel's title centred at its top; returns the top of the plot box below it.
double PlaceTitle(ChartLayout& layout, const QString& text, double width,
                  const QFontMetricsF& metrics) {
    const double lineHeight = std::ceil(metrics.height());
    if (text.isEmpty()) {
        return kBevel + kMargin + std::ceil(lineHeight / 2);
    }
    const QString title = metrics.elidedText(
        text, Qt::ElideRight, std::max(0.0, width - 2 * (kBevel + kMargin + kTitlePadding)));
    const double titleWidth = std::ceil(metrics.horizontalAdvance(title)) + 2 * kTitlePadding;
    layout.titleBox =
        QRectF(std::round((width - titleWidth) / 2), kBevel + 3, titleWidth, lineHeight + 2);
    layout.title = {title, layout.titleBox, Qt::AlignCenter};
    return layout.titleBox.bottom() + kTitleGap;
}

// The user's ranges, else the automatic ones around the points; none when there are no points.
std::optional<PlotRanges> RangesOf(const ChartContent& content) {
    if (content.userRanges) {
        return content.userRanges;
    }
    if (content.extent.x && content.extent.y) {
        return PlotRanges{
            AutomaticAxisRange(*content.extent.x, content.logarithmicX, content.readableAxes),
            AutomaticAxisRange(*content.extent.y, content.logarithmicY, content.readableAxes)};
    }
    return std::nullopt;
}

// The axes of a panel without points.
ValueRange Unplotted(bool logarithmic) {
    return logarithmic ? ValueRange{1, 10} : ValueRange{0, 1};
}

// The left axis's numbers, right-aligned against its ticks.
void PlaceLeftLabels(ChartLayout& layout, const std::vector<Tick>& ticks, double boxLeft,
                     const QFontMetricsF& metrics) {
    const double lineHeight = std::ceil(metrics.height());
    for (const Tick& tick : ticks) {
        const double pixel = std::round(layout.yMap.ToPixel(tick.value));
        const double textWidth = std::ceil(metrics.horizontalAdvance(tick.text));
        const QRectF rect(boxLeft - kTickLength - kLabelGap - textWidth, pixel - lineHeight / 2,
                          textWidth, lineHeight);
        layout.leftLabels.push_back(
            {tick.value, pixel, {tick.text, rect, Qt::AlignRight | Qt::AlignVCenter}});
    }
}

} // namespace

ChartLayout LayOutChart(QSize size, const QFont& font, bool view3D, const ChartContent& content,
                        const NumberSettings& settings) {
    const QFontMetricsF metrics(font);
    const double lineHeight = std::ceil(metrics.height());
    const double width = size.width();
    const double height = size.height();
    ChartLayout layout;

    const double boxTop = PlaceTitle(layout, content.title, width, metrics);
    const double axisTitleRoom = lineHeight + kLabelGap;

    // The plot box holds the front face and, in three dimensions, the walls behind it.
    const double boxBottom =
        std::max(boxTop + 1, height - kBevel - kMargin - lineHeight - kLabelGap - kTickLength -
                                 (content.bottomTitle.isEmpty() ? 0 : axisTitleRoom));
    layout.depth = view3D ? std::round(kDepthShare * (boxBottom - boxTop)) : 0;
    const double frontTop = boxTop + layout.depth;
    const bool leftTitleAcross =
        content.readableAxes && !content.leftTitle.isEmpty() &&
        metrics.horizontalAdvance(content.leftTitle) > boxBottom - frontTop;

    layout.ranges = RangesOf(content);
    const PlotRanges ranges = layout.ranges.value_or(
        PlotRanges{Unplotted(content.logarithmicX), Unplotted(content.logarithmicY)});
    layout.yMap = {ranges.y, boxBottom, frontTop, content.logarithmicY};

    std::vector<Tick> leftTicks;
    if (layout.ranges) {
        leftTicks =
            LeftTicks(layout.yMap, lineHeight, {"0.###E+00", content.readableAxes, settings});
    }
    const double titleLeft = kBevel + kMargin;
    const bool leftTitleBeside = !content.leftTitle.isEmpty() && !leftTitleAcross;
    const double boxLeft = titleLeft + (leftTitleBeside ? axisTitleRoom : 0) +
                           std::ceil(WidestText(leftTicks, metrics)) + kLabelGap + kTickLength;

    double boxRight = width - kBevel - kMargin - kRightRoom;
    const LegendTexts legendTexts = LegendTextsOf(
        content, FittingLegendRows({width, height}, boxTop, metrics), width, metrics, settings);
    layout.legendEntries =
        content.legendPoints ? content.legendPoints->Count() : content.legendNames.size();
    if (!legendTexts.rows.empty() || legendTexts.note) {
        PlaceLegend(layout, legendTexts, {width, height}, boxTop, metrics);
        boxRight = layout.legendBox.left() - kLegendGap;
    }
    PlaceLeftLabels(layout, leftTicks, boxLeft, metrics);

    PlacePlotAndBottomAxis(layout, {boxLeft, frontTop, boxRight - layout.depth, boxBottom},
                           ranges.x, content.logarithmicX, width, metrics,
                           {"#,##0.###", content.readableAxes, settings});

    const QRectF& plot = layout.plot;
    if (!content.leftTitle.isEmpty()) {
        PlaceLeftTitle(layout, content, leftTitleAcross, titleLeft, metrics);
    }
    if (!content.bottomTitle.isEmpty()) {
        layout.bottomTitle = PlacedText{
            metrics.elidedText(content.bottomTitle, Qt::ElideRight, plot.width()),
            QRectF(plot.left(), height - kBevel - kMargin - lineHeight, plot.width(), lineHeight),
            Qt::AlignCenter};
    }
    return layout;
}
