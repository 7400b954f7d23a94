// The sale screen as a cashier meets it: a bill with lines is not dropped without a word,
// the hint names the entry mode in force, a refused quantity says why, the command line
// has the cursor again after any dialog, Thai text fits its fields, and the small screen's
// grid uses its width.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QStyle>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/k_label.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/pos_640_form_view.h"
#include "screen_fixture.h"

namespace {

using TillScreenTest = ScreenTest;

// "00", the toolbar's New and Close ask before a bill with live lines goes; No keeps the
// bill and the screen, and a bill of voided lines only goes without a question.
TEST_P(TillScreenTest, ABillWithLinesAsksBeforeItGoes)
{
    open();
    type("P01001");
    const QString number = screen->Session().BillNo();
    answers["MSG_DROP_BILL"] = false;
    type("00");
    screen->onCommand(kCmdRecNew);
    screen->onCommand(kCmdRecClose);
    EXPECT_FALSE(screen->close());  // the window's own close button
    EXPECT_EQ(messages, QStringList({"MSG_DROP_BILL", "MSG_DROP_BILL", "MSG_DROP_BILL", "MSG_DROP_BILL"}));
    EXPECT_EQ(bill().count(), 1);
    EXPECT_EQ(screen->Session().BillNo(), number);
    EXPECT_TRUE(screen->isVisible());

    type("*1*");
    messages.clear();
    type("00");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_TRUE(bill().isEmpty());

    type("P01001");
    answers["MSG_DROP_BILL"] = true;
    screen->onCommand(kCmdRecNew);
    EXPECT_TRUE(bill().isEmpty());

    // Close with a bill: asked once, then whether to close the shift (No), and the screen goes.
    type("P01001");
    messages.clear();
    answers["MESS_CLOSE_WORK"] = false;
    screen->onCommand(kCmdRecClose);
    EXPECT_EQ(messages, QStringList({"MSG_DROP_BILL", "MESS_CLOSE_WORK"}));
    EXPECT_FALSE(screen->isVisible());
}

// The status line's hint always names what the command line looks up.
TEST_P(TillScreenTest, TheHintFollowsTheEntryMode)
{
    open();
    key(Qt::Key_F6);
    EXPECT_EQ(status(), "MESS_POS_01MESS_POS_02");
    type("00");
    EXPECT_EQ(status(), "MESS_POS_01MESS_POS_02");
    key(Qt::Key_F7);
    EXPECT_EQ(status(), "MESS_POS_01_ITEMCODEMESS_POS_02");
    type("00");
    EXPECT_EQ(status(), "MESS_POS_01_ITEMCODEMESS_POS_02");
}

// Under the promotion setting that sells one at a time, a typed quantity becomes 1 and
// the status line says why; a quantity of 1 needs no word.
TEST_P(TillScreenTest, ARefusedQuantitySaysWhy)
{
    open();
    App().posConfig.PromotionType = 1;
    type("2*P01002");
    EXPECT_EQ(modelLines(), "P01002 1.00 14.00 14.00");
    EXPECT_EQ(status(), "MESS_QTY_ONE_AT_A_TIME");
    type("1*P01001");
    EXPECT_EQ(status(), "MESS_KEY_IN");
    App().posConfig.PromotionType = 0;
    type("2*P01001");
    EXPECT_EQ(status(), "MESS_KEY_IN");
}

// Whichever dialog a command opened, the next scan goes to the command line.
TEST_P(TillScreenTest, TheCommandLineHasTheCursorAfterADialog)
{
    open();
    QLineEdit* line = screen->CommandEdit()->findChild<QLineEdit*>();
    screen->Grid()->setFocus();
    ASSERT_NE(screen->focusWidget(), line);
    QDialog dialog;
    dialog.show();
    QApplication::processEvents();
    dialog.hide();
    QApplication::processEvents();
    EXPECT_EQ(screen->focusWidget(), line);

    // The menu's Front-store Sale chosen again while the screen is open.
    screen->Grid()->setFocus();
    ASSERT_TRUE(QMetaObject::invokeMethod(screen.get(), "OnChosenAgain"));
    QApplication::processEvents();
    EXPECT_EQ(screen->focusWidget(), line);
}

// A form that "08" opens beside the till keeps the focus, so it is not hidden behind the
// till.
TEST_P(TillScreenTest, AFormOpenedBesideTheTillKeepsTheFocus)
{
    // The main window's work area: the command brings the other form to the front.
    auto* host = new QMdiArea;
    auto* till = new CPOSFrm1;
    auto* otherForm = new QLineEdit;
    QMdiSubWindow* tillWindow = host->addSubWindow(till);
    QMdiSubWindow* otherWindow = host->addSubWindow(otherForm);
    till->SetMainWindow({[](bool) {}, [host, otherWindow, otherForm](int) {
                             host->setActiveSubWindow(otherWindow);
                             otherForm->setFocus();
                         }});
    screen.reset(till);
    host->resize(1300, 700);
    host->show();
    host->activateWindow();
    host->setActiveSubWindow(tillWindow);
    QApplication::processEvents();
    type("08");
    QApplication::processEvents();
    EXPECT_EQ(host->focusWidget(), otherForm);
    screen.release();
    delete host;
}

// Thai marks above and below the line need the font's full height: every text field of
// the till is as high as its font asks, and a caption is as wide as its text.
TEST_P(TillScreenTest, ThaiTextFitsItsFields)
{
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small);
        if (small)
            open<C640PosFormView>();
        else
            open();
        screen->CommandEdit()->SetData(QStringLiteral("น้ำดื่ม"));
        screen->StatusLabel()->setText(QStringLiteral("น้ำดื่ม ตู้เย็น"));
        screen->resize(screen->width(), screen->height() + 1);  // lays the screen out again
        QApplication::processEvents();
        for (QWidget* field :
             {static_cast<QWidget*>(screen->CommandEdit()), static_cast<QWidget*>(screen->StatusLabel()),
              static_cast<QWidget*>(screen->TotalBox())}) {
            if (field->isVisible())
                EXPECT_GE(field->height(), field->sizeHint().height()) << field->objectName().toStdString();
        }
        const QLineEdit* line = screen->CommandEdit()->findChild<QLineEdit*>();
        EXPECT_GE(line->height(), line->fontMetrics().height());
    }
    open();
    QWidget* billNoCaption = screen->Control(kPosBillNo)->parentWidget()->findChild<QWidget*>("control20003");
    ASSERT_TRUE(billNoCaption);
    billNoCaption->setProperty("text", QStringLiteral("เลขที่เอกสาร"));
    screen->resize(screen->width(), screen->height() + 1);
    QApplication::processEvents();
    EXPECT_GE(billNoCaption->width(), billNoCaption->sizeHint().width());
    EXPECT_LE(billNoCaption->geometry().right(), screen->BillNoEdit()->x());
}

// The small screen's columns share the grid's whole width, as the full screen's do.
TEST_P(TillScreenTest, SmallScreenColumnsUseTheGridsWidth)
{
    auto* small = open<C640PosFormView>();
    small->resize(800, 560);
    QApplication::processEvents();
    const CKInputListWnd& grid = *small->Grid();
    int used = 0;
    for (int column = 0; column < grid.GetColumnCount(); ++column)
        used += grid.ColumnWidth(column);
    const int room = grid.width() - small->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 32;
    EXPECT_LE(used, room);
    EXPECT_GT(used, room - grid.GetColumnCount());
}

// The till's buttons, the toolbar's among them, read as texts of the user's language and
// carry no label colon; the cash dialog's likewise.
TEST_P(TillScreenTest, ButtonsSpeakTheUsersLanguageWithoutColons)
{
    open();
    QStringList captions;
    for (const QAbstractButton* button : screen->findChildren<QAbstractButton*>())
        captions << button->text();
    CDlgPosCash cash;
    cash.show();
    for (const QAbstractButton* button : cash.findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QString& caption : captions)
        EXPECT_FALSE(caption.endsWith(QLatin1Char(':'))) << caption.toStdString();
    for (const char* text : {"TB_NEW", "TB_CLOSE", "CASH_04", "SAVE"})
        EXPECT_TRUE(captions.contains(QLatin1String(text))) << text;
}

INSTANTIATE_SCREEN_TEST(TillScreenTest);

}  // namespace
