#include "ui/LabelSizing.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

void FitLabelToText(QLabel& label) {
    label.ensurePolished();
    const QRect ink = QFontMetrics(label.font()).boundingRect(label.text());
    const int overhangLeft = std::max(0, -ink.left());
    label.setContentsMargins(overhangLeft, 0, 0, 0);
    label.move(label.x() - overhangLeft, label.y());
    const QSize textSize = label.sizeHint();
    label.resize(std::max(textSize.width(), overhangLeft + ink.right() + 1), textSize.height());
}
