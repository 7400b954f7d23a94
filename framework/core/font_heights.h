#pragma once
// Heights of the user's fonts between the font file and the font dialog. The file keeps
// a height as a Windows font record does (negative: character height, positive: cell
// height, 0: default); the dialog works in pixel sizes. Report fonts are kept at double
// the height the dialog shows, because reports are drawn at a finer resolution.

#include "framework/core/font_records.h"

// The pixel size the dialog shows for a stored height (0: the default size). Halving
// rounds toward zero.
int ShownFontPixelSize(FontSlot slot, int storedHeight);

// The height to keep after the dialog ended with OK and the size chosenPixelSize. An
// unchanged size keeps the stored height as it was: doubling the halved one would lose
// an odd height's last unit on every OK. A new size is kept exactly, with the stored
// height's sign.
int KeptFontHeight(FontSlot slot, int storedHeight, int chosenPixelSize);
