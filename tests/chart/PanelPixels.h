#pragma once

// What a person sees in a grabbed panel: colours at points and texts in their places.

#include "chart/ChartLayout.h"
#include "chart/TChart.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointF>

inline const QColor kSeriesBlue(0, 0, 255);
inline const QColor kWhite(255, 255, 255);

inline QImage Shot(TChart& chart) {
    return chart.grab().toImage();
}

inline QColor PanelColour(const TChart& chart) {
    return chart.palette().color(QPalette::Button);
}

// Where a data point lands on the panel.
inline QPointF PixelOf(const ChartLayout& layout, double x, double y) {
    return {layout.xMap.ToPixel(x), layout.yMap.ToPixel(y)};
}

inline QColor PixelAt(const QImage& shot, QPointF point) {
    return shot.pixelColor(static_cast<int>(point.x()), static_cast<int>(point.y()));
}

// Whether the image shows exactly this text in its place: the grabbed area equals the text drawn
// alone with the charts' font on the given background (turned to read upwards if vertical).
inline bool ShowsText(const QImage& shot, const PlacedText& text, const QColor& background,
                      const QColor& pen = QColor(0, 0, 0)) {
    const QRect area = text.rect.toAlignedRect();
    QImage expected(area.size(), shot.format());
    expected.fill(background);
    QPainter painter(&expected);
    painter.setFont(ChartFont());
    painter.setPen(pen);
    const QRectF rect = text.rect.translated(-area.topLeft());
    if (text.vertical) {
        painter.translate(rect.bottomLeft());
        painter.rotate(-90);
        painter.drawText(QRectF(0, 0, rect.height(), rect.width()),
                         static_cast<int>(text.alignment), text.text);
    } else {
        painter.drawText(rect, static_cast<int>(text.alignment), text.text);
    }
    painter.end();
    return shot.copy(area) == expected;
}

// Whether any pixel of the area has the colour.
inline bool AnyPixel(const QImage& shot, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (shot.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}
