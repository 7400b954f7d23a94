// Qt's standard buttons in the user's language: the translator answers them from the text
// source in Thai and leaves English, Qt's own language, to Qt.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "app/qt_texts_translator.h"
#include "framework/core/text_tables.h"
#include "support/shipped_texts.h"

namespace {

struct StandardButtons {
    QString ok, cancel, yes, no;
};

StandardButtons shownButtons()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QMessageBox question(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    return {box.button(QDialogButtonBox::Ok)->text(), box.button(QDialogButtonBox::Cancel)->text(),
            question.button(QMessageBox::Yes)->text(), question.button(QMessageBox::No)->text()};
}

TEST(QtTextsTranslator, StandardButtonsSpeakTheUsersLanguage)
{
    const StandardButtons qtOwn = shownButtons();
    const struct {
        int language;
        StandardButtons expected;
    } cases[] = {
        {0, {QStringLiteral("ตกลง"), QStringLiteral("ยกเลิก"), QStringLiteral("ใช่ (&Y)"), QStringLiteral("ไม่ใช่ (&N)")}},
        {1, qtOwn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TextTables texts;
        ASSERT_TRUE(testsupport::LoadShippedTexts(texts, c.language));
        {
            CQtTextsTranslator translator(texts);
            InstallQtTextsTranslator(translator, c.language);
            const StandardButtons shown = shownButtons();
            EXPECT_EQ(shown.ok, c.expected.ok);
            EXPECT_EQ(shown.cancel, c.expected.cancel);
            EXPECT_EQ(shown.yes, c.expected.yes);
            EXPECT_EQ(shown.no, c.expected.no);
        }
        // Destroyed, the translator leaves Qt's own texts again.
        EXPECT_EQ(shownButtons().ok, qtOwn.ok);
    }
}

// A text the source does not name stays as Qt wrote it.
TEST(QtTextsTranslator, UnknownTextsStayQts)
{
    TextTables texts;
    ASSERT_TRUE(testsupport::LoadShippedTexts(texts, 0));
    const CQtTextsTranslator translator(texts);
    EXPECT_TRUE(translator.translate("QPlatformTheme", "Something new").isEmpty());
    EXPECT_TRUE(translator.translate("QMessageBox", "OK").isEmpty());
    EXPECT_EQ(translator.translate("QGnomeTheme", "&OK"), QStringLiteral("ตกลง"));
}

}  // namespace
