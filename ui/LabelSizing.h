#pragma once

class QLabel;

// Sizes a label to its text, as an auto-sized label is, and also around the ink that a glyph
// puts beyond its advance (a bold "V" reaches a pixel past both sides), so that no pixel of the
// caption is cut. The text keeps its place: a box that grows to the left indents the text.
void FitLabelToText(QLabel& label);
