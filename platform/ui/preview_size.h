#pragma once
// The one size every print preview opens at: large enough to read a page, whatever the
// screen, in the screen's middle.

class QWidget;

// Nine tenths of the screen each way, centred on it.
void SizePreviewToScreen(QWidget& preview);
