#include <gtest/gtest.h>

#include "platform/core/menu_mnemonics.h"

namespace {

TEST(MenuMnemonicsTest, MarksGoAndADoubledMarkStandsForOne)
{
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"&File", "File"},
        {"E&xit", "Exit"},
        {"Sales &Income Cash-in", "Sales Income Cash-in"},
        {"Salt && Pepper", "Salt & Pepper"},
        {"&&&x", "&x"},       // one "&", then the mark of x
        {"Save &", "Save "},  // a mark with no letter after it
        {"ไฟล์", "ไฟล์"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutMnemonics(QString::fromUtf8(c.text)), QString::fromUtf8(c.plain)) << c.text;
}

}  // namespace
