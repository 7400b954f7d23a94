// The colour badge: its status texts and colours, and what it paints.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/forms/color_label.h"

namespace {

// The checks run in a fixed order and the first that holds wins, so the first row, which is
// cancelled, settled and confirmed at once, shows CC. A balance of exactly 0 counts as settled
// even when the document is not confirmed. Only the value 1 sets a flag: 2 in both with a balance
// of -5 is still N.
TEST(ShowDocStatus, CancelledThenSettledThenConfirmedThenNew)
{
    const QColor white(255, 255, 255), black(0, 0, 0);
    const struct {
        int confirmed, cancelled;
        double balance;
        const char* text;
        QColor textColor, background;
    } cases[] = {
        {1, 1, 0, "CC", white, QColor(255, 0, 0)},
        {1, 0, 0, "0.00", white, QColor(128, 64, 0)},
        {0, 0, 0, "0.00", white, QColor(128, 64, 0)},
        {1, 0, 0.004, "CF", white, QColor(0, 128, 128)},  // only an exact 0 is settled
        {1, 0, 1.0, "CF", white, QColor(0, 128, 128)},
        {0, 0, 1.0, "N", black, white},
        {2, 2, -5, "N", black, white},
    };
    for (const auto& c : cases) {
        CColorLabel label;
        ShowDocStatus(label, c.confirmed, c.cancelled, c.balance);
        EXPECT_EQ(label.text().toStdString(), c.text) << c.confirmed << c.cancelled << " " << c.balance;
        EXPECT_EQ(label.textColor(), c.textColor) << c.text;
        EXPECT_EQ(label.backgroundColor(), c.background) << c.text;
    }
}

TEST(CColorLabel, PaintsItsFieldInsideABlackFrameWithBoldText)
{
    QWidget parent;
    parent.resize(200, 100);
    // Declared after its parent so that it is destroyed first; otherwise the parent would try to
    // delete an object on the stack.
    CColorLabel label;
    EXPECT_EQ(label.backgroundColor(), QColor(0, 255, 255));  // until told otherwise
    label.Create("", QRect(2, 2, 38, 20), &parent, 2, false);
    EXPECT_EQ(label.parentWidget(), &parent);
    EXPECT_EQ(label.geometry(), QRect(2, 2, 38, 20));
    EXPECT_EQ(label.controlId(), 2);
    EXPECT_TRUE(label.isHidden());

    label.SetColors(QColor(255, 255, 255), QColor(255, 0, 0));
    QImage empty = label.grab().toImage();
    // Opposite corners of the 38 by 20 field belong to the frame, and its middle shows the
    // background while there is no text.
    EXPECT_EQ(empty.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(empty.pixelColor(37, 19), QColor(0, 0, 0));
    EXPECT_EQ(empty.pixelColor(19, 10), QColor(255, 0, 0));

    label.SetText("CC");
    const QImage text = label.grab().toImage();
    // Smoothed letter edges mix the two colours, so one pure white pixel inside the frame is
    // enough to prove the text.
    bool whiteInside = false;
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 37; ++x)
            whiteInside = whiteInside || text.pixelColor(x, y) == QColor(255, 255, 255);
    EXPECT_TRUE(whiteInside);
}

}  // namespace
