#pragma once

#include <QRect>

class QWidget;

// Where a frame goes on a screen whose available area (the screen without panels and docks) is
// given: where it is wanted when it lies inside the area there; else, when it fits the area,
// moved just enough to lie inside; else at the area's top-left corner and cut to the area, so
// that the window shows its scroll bars.
//   {227,184 830x477} in {0,0 1280x1024}  -> {227,184 830x477}
//   {227,184 830x477} in {0,0 853x683}    -> {23,184 830x477}    (QT_SCALE_FACTOR 1.5)
//   {227,184 830x477} in {0,0 1024x600}   -> {194,123 830x477}
//   {227,184 830x477} in {0,0 640x512}    -> {0,0 640x477}       (QT_SCALE_FACTOR 2)
//   {227,184 830x477} in {0,30 1280x400}  -> {0,30 830x400}
QRect FittedFrame(const QRect& wanted, const QRect& available);

// Opens a top-level window with its frame, not only its client area, at the outer rectangle,
// fitted to the available area of the screen that holds its top-left corner. The frame's size
// is known only once the window manager has framed the window, so the client size is corrected
// then, once; without a window manager the client fills the rectangle.
void PlaceFrame(QWidget& window, const QRect& outerGeometry);
