// Heights of the user's fonts between the font file and the font dialog.
#include <gtest/gtest.h>

#include "framework/core/font_heights.h"

namespace {

TEST(FontHeights, ReportFontsShowHalfAndKeepAnUnchangedHeightExactly)
{
    const struct {
        FontSlot slot;
        int stored;
        int shown;   // pixel size in the dialog
        int chosen;  // pixel size when it ends with OK
        int kept;
    } cases[] = {
        {ReportTextFont, -13, 6, 6, -13},  // doubling the shown -6 would drift to -12
        {ReportTitleFont, -50, 25, 25, -50}, {ReportTitleFont, -50, 25, 30, -60},
        {ReportDetailFont, -13, 6, 7, -14},  {ReportHeadingFont, 27, 13, 14, 28},  // a cell height keeps its sign
        {ReportCompanyFont, 0, 0, 0, 0},                                           // the default size stays the default
        {ReportCompanyFont, 0, 0, 12, -24},  {ScreenFont, -13, 13, 13, -13},  // the screen font is shown as it is kept
        {ScreenFont, -13, 13, 16, -16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " stored " << c.stored << " chosen " << c.chosen);
        EXPECT_EQ(ShownFontPixelSize(c.slot, c.stored), c.shown);
        EXPECT_EQ(KeptFontHeight(c.slot, c.stored, c.chosen), c.kept);
    }
}

}  // namespace
