// A data form in the main window keeps what the user typed: closing it (its Close, its
// window's close button, the program's exit) or leaving the record (Next, New) with
// changes asks to save, drop them or stay; a date that does not exist is refused at the
// save, naming the field; a save says in the status bar what it saved; the usual keys
// (Ctrl+S, Ctrl+N, Ctrl+P, Ctrl+F4) do what their buttons do. Shown on the
// customers' form of the sample company, typed through its edits.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

#include "framework/core/command_ids.h"
#include "framework/forms/print_runner.h"
#include "masters/people/screens/trans_frm_ar_code.h"
#include "platform/db/dates.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/record_toolbar.h"
#include "platform/ui/running_edit.h"

namespace {

// The form's title is a menu text: the question and the status line name it plainly.
const QString kAsked = QStringLiteral("MSG_SAVE_CHANGES 22000 Members");

class UnsavedChangesTest : public SampleTillTest {
protected:
    void SetUp() override
    {
        setUpTill({"22000 &Members:", "MSG_SAVE_CHANGES %1", "MSG_SAVED_STATUS %1 %2", "MSG_FIELD_NOT_DATE %1 %2",
                   "MEM_ENDDATE"},
                  QStringLiteral("D1"));
        CKMergeEdit::SetCompanyYearType(dates::kYearBuddhist);
        SetChangesRecorder([this](const QString& text) {
            asked << text;
            return answer;
        });
    }
    void TearDown() override
    {
        SetChangesRecorder({});
        SampleTillTest::TearDown();
    }

    // The customers' form as its command opens it in the shown main window.
    CTransFrmArCode* openCustomers()
    {
        frame.show();
        frame.OnCommand(kCmdCustomersAndMembers);
        const QList<QMdiSubWindow*> windows = frame.workspace()->subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<CTransFrmArCode*>(windows.last()->widget());
    }

    // Replaces the field's text as the user does, key by key.
    static void type(CKMergeEdit* field, const QString& text)
    {
        auto* line = field->findChild<QLineEdit*>();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }

    QString value(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("<none>");
    }

    CMainFrame frame{views};
    QStringList asked;
    ChangesAnswer answer = ChangesAnswer::Stay;
};

TEST_P(UnsavedChangesTest, ClosingWithChangesAsksToSaveDropOrStay)
{
    enum class How { CloseButton, WindowClose, Exit };
    struct Case {
        const char* code;
        How how;
        ChangesAnswer answer;
        bool stored;
        bool open;  // the form (and the program) stayed open
    };
    const Case cases[] = {
        {"C9101", How::CloseButton, ChangesAnswer::Save, true, false},
        {"C9102", How::WindowClose, ChangesAnswer::Discard, false, false},
        {"C9103", How::Exit, ChangesAnswer::Stay, false, true},
        {"C9104", How::Exit, ChangesAnswer::Save, true, false},
        {"C9105", How::CloseButton, ChangesAnswer::Stay, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CTransFrmArCode* form = openCustomers();
        ASSERT_TRUE(form);
        type(form->CodeField(), c.code);
        type(form->Name1Field(), QStringLiteral("Customer ") + c.code);
        asked.clear();
        messages.clear();
        answer = c.answer;
        switch (c.how) {
        case How::CloseButton:
            form->recordToolBar()->Press(kCmdRecClose);
            break;
        case How::WindowClose:
            frame.workspace()->subWindowList().first()->close();
            break;
        case How::Exit:
            frame.OnCommand(kCmdExit);
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(asked, QStringList{kAsked}) << "asked once, however the form closes";
        EXPECT_EQ(messages, QStringList{});
        EXPECT_EQ(value("SELECT Name1 FROM KXAr WHERE Code = ?", {c.code}),
                  c.stored ? QStringLiteral("Customer ") + c.code : QStringLiteral("<none>"));
        EXPECT_EQ(frame.workspace()->subWindowList().size(), c.open ? 1 : 0);
        EXPECT_EQ(frame.isVisible(), c.open || c.how != How::Exit);
        if (c.open) {
            // Nothing was lost: the typing is still there; dropping it lets the form go.
            EXPECT_EQ(form->Name1Field()->GetData(), QStringLiteral("Customer ") + c.code);
            answer = ChangesAnswer::Discard;
            EXPECT_TRUE(frame.CloseAllChildren());
            QApplication::processEvents();
        }
    }
    // A form without changes closes without a question.
    CTransFrmArCode* form = openCustomers();
    ASSERT_TRUE(form);
    asked.clear();
    form->recordToolBar()->Press(kCmdRecClose);
    QApplication::processEvents();
    EXPECT_EQ(asked, QStringList{});
    EXPECT_TRUE(frame.workspace()->subWindowList().isEmpty());
}

TEST_P(UnsavedChangesTest, LeavingAChangedRecordAsksFirst)
{
    CTransFrmArCode* form = openCustomers();
    ASSERT_TRUE(form);
    form->recordToolBar()->Press(kCmdRecNext);
    const QString first = form->CodeField()->GetData();
    ASSERT_NE(value("SELECT Name1 FROM KXAr WHERE Code = ?", {first}), "<none>");
    const QString storedName = value("SELECT Name1 FROM KXAr WHERE Code = ?", {first});
    EXPECT_EQ(asked, QStringList{}) << "nothing changed yet";

    type(form->Name1Field(), "New name");
    answer = ChangesAnswer::Stay;
    form->recordToolBar()->Press(kCmdRecNext);
    EXPECT_EQ(asked, QStringList{kAsked});
    EXPECT_EQ(form->CodeField()->GetData(), first);
    EXPECT_EQ(form->Name1Field()->GetData(), "New name");

    answer = ChangesAnswer::Discard;
    form->recordToolBar()->Press(kCmdRecNext);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_NE(form->CodeField()->GetData(), first);
    EXPECT_EQ(value("SELECT Name1 FROM KXAr WHERE Code = ?", {first}), storedName);

    // Saved on the way to a new record.
    form->recordToolBar()->Press(kCmdRecPrev);
    ASSERT_EQ(form->CodeField()->GetData(), first);
    type(form->Name1Field(), "New name");
    answer = ChangesAnswer::Save;
    form->recordToolBar()->Press(kCmdRecNew);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(form->NewRecord);
    EXPECT_EQ(value("SELECT Name1 FROM KXAr WHERE Code = ?", {first}), "New name");
    EXPECT_EQ(messages, QStringList{});
}

// The date typed in the expiry is read at the save: one that does not exist is refused,
// naming the field, with the cursor put there and nothing stored; a real one is stored,
// and the status bar (no box) says what was saved.
TEST_P(UnsavedChangesTest, ADateThatDoesNotExistIsRefusedAtTheSave)
{
    CTransFrmArCode* form = openCustomers();
    ASSERT_TRUE(form);
    type(form->CodeField(), "C9120");
    type(form->Name1Field(), "Expiring customer");
    type(form->ExpireDateField(), "31/02/2569");
    form->recordToolBar()->Press(kCmdRecSave);
    EXPECT_EQ(messages.join("|").toStdString(), "MSG_FIELD_NOT_DATE MEM_ENDDATE 31/02/2569");
    EXPECT_EQ(form->focusWidget(), form->ExpireDateField()->findChild<QLineEdit*>());
    EXPECT_EQ(value("SELECT COUNT(*) FROM KXAr WHERE Code = 'C9120'"), "0");
    EXPECT_EQ(frame.statusBar()->currentMessage(), "");

    messages.clear();
    type(form->ExpireDateField(), "28/02/2569");
    form->recordToolBar()->Press(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    CZRowset stored(&app.MainDataSource);
    ASSERT_TRUE(stored.Open("SELECT ExpireDate FROM KXAr WHERE Code = 'C9120'"));
    EXPECT_EQ(stored.dateValue("ExpireDate"), QDate(2026, 2, 28));
    EXPECT_EQ(frame.statusBar()->currentMessage(), "MSG_SAVED_STATUS 22000 Members C9120");
    EXPECT_FALSE(form->Modified);
}

// The usual keys reach the form in front, typed where the user types: Ctrl+S saves, Ctrl+N
// leaves a changed record as New does (asking first), Ctrl+P prints the record and Ctrl+F4
// closes the window as its close box does, asking first.
TEST_P(UnsavedChangesTest, TheUsualKeysReachTheFormInFront)
{
    QStringList printed;
    InstallPrintRunner({[&printed](QWidget*, const CPrintJob& job, bool) {
                            printed << job.title;
                            return PrintOutcome::Printed;
                        },
                        {},
                        {}});
    CTransFrmArCode* form = openCustomers();
    ASSERT_TRUE(form);
    QApplication::setActiveWindow(&frame);
    const auto press = [form](Qt::Key key) {
        QTest::keyClick(form->Name1Field()->findChild<QLineEdit*>(), key, Qt::ControlModifier);
        QApplication::processEvents();
    };
    type(form->CodeField(), "C9130");
    type(form->Name1Field(), "Keyed customer");
    press(Qt::Key_S);
    EXPECT_EQ(value("SELECT Name1 FROM KXAr WHERE Code = 'C9130'"), "Keyed customer");
    EXPECT_EQ(frame.statusBar()->currentMessage(), "MSG_SAVED_STATUS 22000 Members C9130");
    EXPECT_FALSE(form->NewRecord);

    press(Qt::Key_P);
    EXPECT_EQ(printed.size() + messages.size(), 1) << "the record printed, or why not said";

    type(form->Name1Field(), "Changed again");
    answer = ChangesAnswer::Stay;
    press(Qt::Key_N);
    EXPECT_EQ(asked, QStringList{kAsked});
    EXPECT_FALSE(form->NewRecord);
    answer = ChangesAnswer::Discard;
    press(Qt::Key_N);
    EXPECT_TRUE(form->NewRecord);

    type(form->Name1Field(), "Typed, not saved");
    asked.clear();
    answer = ChangesAnswer::Stay;
    press(Qt::Key_F4);
    EXPECT_EQ(asked, QStringList{kAsked});
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);
    answer = ChangesAnswer::Discard;
    press(Qt::Key_F4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.workspace()->subWindowList().isEmpty());
    ResetPrintRunner();
}

INSTANTIATE_TEST_SUITE_P(Engines, UnsavedChangesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
