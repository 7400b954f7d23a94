// A text box made as high as its lines shows each of them whole, Thai lines too (drawn in
// a fallback font taller than the box's own), also after its font changes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "platform/ui/text_lines_height.h"

TEST(TextLinesHeight, EveryLineOfTheBoxIsWhole)
{
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"Thai address", QStringLiteral("88/8 หมู่ 4 ถนนสุขาภิบาล 2\nตำบลบ้านไร่ อำเภอเมือง\nจังหวัดนครปฐม 73000")},
        {"Latin address", QStringLiteral("88/8 Moo 4\nBan Rai\nNakhon Pathom 73000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int pointSize : {9, 14}) {
            QPlainTextEdit edit;
            ShowTextLines(edit, 3);
            QFont font = edit.font();
            font.setPointSize(pointSize);
            edit.setFont(font);
            edit.setPlainText(c.text);
            edit.resize(600, edit.height());
            edit.show();
            QApplication::processEvents();
            EXPECT_EQ(edit.verticalScrollBar()->maximum(), 0) << pointSize;
        }
    }
}
