#pragma once

class QWidget;

// The fonts of the window's captions, fields and buttons: "ＭＳ Ｐゴシック" bold at 16 pixels, with
// the subscripts and superscripts smaller (Label3 and Label4 at 12, the nine small ones at 11) and
// Label7 of normal weight, half a pixel narrower per letter. A proportional Japanese Gothic stands
// in for the requested face where it is missing.
void ApplyControlFonts(QWidget& clientControls);
