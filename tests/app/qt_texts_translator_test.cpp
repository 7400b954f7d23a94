// Qt's standard buttons in the user's language: the translator answers them from the text
// source in Thai and leaves English, Qt's own language, to Qt.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include "app/qt_texts_translator.h"
#include "framework/core/text_tables.h"
#include "support/shipped_texts.h"
#include "support/thai_words.h"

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

// Qt's print and page setup dialogs, which Qt has no Thai for, speak Thai through the texts:
// every title, label, button, box and tab they show.
TEST(QtTextsTranslator, PrintAndPageSetupDialogsSpeakThai)
{
    TextTables texts;
    ASSERT_TRUE(testsupport::LoadShippedTexts(texts, 0));
    CQtTextsTranslator translator(texts);
    InstallQtTextsTranslator(translator, 0);
    QPrinter printer;
    QPrintDialog print(&printer);
    QPageSetupDialog pageSetup(&printer);
    for (QDialog* dialog : {static_cast<QDialog*>(&print), static_cast<QDialog*>(&pageSetup)}) {
        SCOPED_TRACE(dialog->metaObject()->className());
        dialog->show();
        QStringList shown = {dialog->windowTitle()};
        // The printer's own location and type are the printer's data, not the dialog's texts.
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisibleTo(dialog) && label->objectName() != QLatin1String("location") &&
                label->objectName() != QLatin1String("type"))
                shown << label->text();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(dialog))
                shown << button->text();
        for (const QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (box->isVisibleTo(dialog))
                shown << box->title();
        for (const QTabWidget* tabs : dialog->findChildren<QTabWidget*>())
            for (int tab = 0; tab < tabs->count(); ++tab)
                shown << tabs->tabText(tab);
        EXPECT_GT(shown.size(), 5);
        for (const QString& text : shown)
            EXPECT_TRUE(testsupport::ForeignWord(text).isEmpty()) << text.toStdString();
        dialog->hide();
    }
}

}  // namespace

// Qt's file dialog names the machine and the kinds of entry in Thai as well.
TEST(QtTextsTranslator, TheFileDialogsComputerAndKindsSpeakThai)
{
    TextTables texts;
    ASSERT_TRUE(testsupport::LoadShippedTexts(texts, 0));
    CQtTextsTranslator translator(texts);
    InstallQtTextsTranslator(translator, 0);
    QFileSystemModel model;
    EXPECT_EQ(model.myComputer().toString(), QStringLiteral("คอมพิวเตอร์"));
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("โฟลเดอร์"));
}
