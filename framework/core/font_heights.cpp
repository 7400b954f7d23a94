/*
 * Converts between stored font heights and dialog pixel sizes, halving and doubling for every slot
 * except ScreenFont.
 */
#include "font_heights.h"

#include <cstdlib>

namespace {
bool keptDoubled(FontSlot slot) { return slot != ScreenFont; }
}  // namespace

int ShownFontPixelSize(FontSlot slot, int storedHeight)
{
    return std::abs(keptDoubled(slot) ? storedHeight / 2 : storedHeight);
}

int KeptFontHeight(FontSlot slot, int storedHeight, int chosenPixelSize)
{
    // A report height of -33 is shown as 16; if 16 comes back, -33 is kept, whereas doubling would
    // give -32.
    if (chosenPixelSize == ShownFontPixelSize(slot, storedHeight))
        return storedHeight;
    const int height = keptDoubled(slot) ? 2 * chosenPixelSize : chosenPixelSize;
    // A stored 0 has no sign and takes the negative form: choosing 10 for a report font gives -20.
    return storedHeight > 0 ? height : -height;
}
