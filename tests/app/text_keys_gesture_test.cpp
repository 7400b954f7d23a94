// Ctrl held while a dialog opens shows its bare text keys, but the Ctrl of the key that
// opened it does not: Ctrl+P on a saved goods return opens the Select Form dialog with its
// texts, and the print command chosen with the mouse while Ctrl is held shows the keys.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "backoffice/screens/trans_frm_credit_note.h"
#include "framework/core/command_ids.h"
#include "framework/forms/dlg_select_form.h"
#include "framework/forms/form_print_host.h"
#include "platform/ui/running_edit.h"

namespace {

class TextKeysGestureTest : public SampleTillTest {
protected:
    void SetUp() override
    {
        setUpTill({"SF_PRINT"}, QStringLiteral("D01"));
        app.UserOptionFlags.fill(1);
        UiServices().heldKeys = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
        SetSelectFormRunner([this](CDlgSelectForm& dialog) {
            dialog.show();
            QApplication::processEvents();
            printCaptions << dialog.findChild<QPushButton*>(QString::number(kSelectFormPrint))->text();
            dialog.hide();
            return int(kPrintChoiceClosed);
        });
    }
    void TearDown() override
    {
        SetSelectFormRunner({});
        SampleTillTest::TearDown();
    }

    CMainFrame frame{views};
    QStringList printCaptions;
};

TEST_P(TextKeysGestureTest, TheCtrlOfAKeyShowsTextsAndCtrlHeldAloneShowsKeys)
{
    frame.show();
    frame.OnCommand(kCmdGoodsReturn);
    const QList<QMdiSubWindow*> windows = frame.workspace()->subWindowList();
    ASSERT_FALSE(windows.isEmpty());
    auto* form = qobject_cast<CTransFrmCreditNote*>(windows.last()->widget());
    ASSERT_TRUE(form);
    CZRowset notes(&app.MainDataSource);
    ASSERT_TRUE(notes.Open("SELECT MIN(DocNo) FROM KXCreditNote WHERE IsPos = 1") && !notes.IsEOF());
    ASSERT_EQ(form->OpenFormRecords("DocNo = ?", {notes.GetFieldValue(1)}), 1);
    ASSERT_TRUE(form->LoadCurrentRecord());
    QApplication::setActiveWindow(&frame);

    QTest::keyClick(form->DocNoField()->findChild<QLineEdit*>(), Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(printCaptions, QStringList{"SF_PRINT"});

    // The print button of the main window's toolbar, clicked while Ctrl is held.
    printCaptions.clear();
    QTest::mouseClick(form, Qt::LeftButton, Qt::ControlModifier);
    frame.OnCommand(kCmdPrint);
    EXPECT_EQ(printCaptions, QStringList{"!SF_PRINT"});
}

INSTANTIATE_TEST_SUITE_P(Engines, TextKeysGestureTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
