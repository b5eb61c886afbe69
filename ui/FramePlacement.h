#pragma once

#include <QRect>

class QWidget;

// Opens a top-level window with its frame, not only its client area, at the outer rectangle.
// The frame's size is known only once the window manager has framed the window, so the client
// size is corrected then, once; without a window manager the client fills the rectangle.
void PlaceFrame(QWidget& window, const QRect& outerGeometry);
