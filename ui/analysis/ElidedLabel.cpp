#include "ui/analysis/ElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QFrame(parent), whole(text) {
    // The layout gives the width; a long text does not ask for more.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    UpdateToolTip();
}

void ElidedLabel::setText(const QString& text) {
    if (text == whole) {
        return;
    }
    whole = text;
    UpdateToolTip();
    updateGeometry();
    update();
}

bool ElidedLabel::Elided() const {
    return fontMetrics().horizontalAdvance(whole) > contentsRect().width();
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    return {metrics.horizontalAdvance(whole) + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

// As narrow as a few characters: the text is cut rather than widen the column.
QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    return {metrics.horizontalAdvance(QStringLiteral("……")) + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(whole, Qt::ElideMiddle, area.width()));
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    UpdateToolTip();
}

void ElidedLabel::UpdateToolTip() {
    setToolTip(Elided() ? whole : QString());
}
