#pragma once
// The one rule that makes a text box as high as a number of its lines: the lines of its
// font, the document's margin, the contents' margins and the frame, so the last line is
// whole. It holds when the box's font changes later (a form's font is set after its
// fields are made).

class QPlainTextEdit;

void ShowTextLines(QPlainTextEdit& edit, int lines);
