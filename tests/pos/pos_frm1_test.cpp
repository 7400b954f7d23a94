// The sale screen on the sample company: what it shows when it opens, typed items in the
// bill and on the screen, the operations that come later, the clock with the close-work
// reminder, the layout by screen width, and what it stops when it goes.

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/core/xhelpers.h"
#include "platform/device/money_sound.h"
#include "platform/device/till_devices.h"
#include "platform/tool/registry.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/bill_numbers.h"
#include "framework/forms/number_static.h"
#include "pos/screens/pos_640_form_view.h"
#include "screen_fixture.h"
#include "support/shipped_texts.h"

namespace {

using SaleScreenTest = ScreenTest;

TEST_P(SaleScreenTest, OpensWithTheShiftAndAFirstBill)
{
    open();
    EXPECT_EQ(menuBar, QStringList{"hide"});
    EXPECT_TRUE(screen->IsBillOpen());
    EXPECT_EQ(screen->Session().ShiftCode(), "01");
    EXPECT_EQ(screen->Session().ShiftStopHour(), "15");
    EXPECT_EQ(screen->Session().ShiftStopMinute(), "00");
    EXPECT_EQ(screen->Session().WorkDateText(), "10/12/2569");  // the sample shows Buddhist-era years
    EXPECT_EQ(screen->WorkDateLabel()->text(), "10/12/2569");
    EXPECT_EQ(App().ShiftCashier, "K01");
    EXPECT_EQ(status(), "MESS_POS_01_ITEMCODEMESS_POS_02");       // this till types item codes
    // The next number after the sample's last bill of this till on that day.
    CZRowset last(&App().MainDataSource);
    ASSERT_TRUE(last.Open("SELECT MAX(DocNo) FROM KXArInvoice WHERE DocNo LIKE 'T1691210-%'"));
    EXPECT_EQ(screen->BillNoEdit()->GetData(),
              QString("T1691210-%1").arg(last.value(0).toString().section(u'-', 1).toInt() + 1, 4, 10, QChar(u'0')));
    EXPECT_EQ(screen->Grid()->GetColumnCount(), CPosBillLine::VisibleColumns);
    EXPECT_EQ(screen->Grid()->GetShadowColumnCount(), CPosBillLine::HiddenColumns);
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), "0.00");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(bill().BillMember, "CASH");  // the till's default customer

    // A typed customer code replaces it; an unknown one beeps and keeps it.
    type("**c0010");
    EXPECT_EQ(bill().BillMember, "C0010");
    beeps = 0;
    type("**nobody");
    EXPECT_EQ(status(), "MESS_MEMBER_NOT_FOUND");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(bill().BillMember, "C0010");
}

TEST_P(SaleScreenTest, TypedItemsReachTheBillAndTheScreenShowsIt)
{
    open();
    key(Qt::Key_F6);  // scan barcodes
    type("8851037000011");
    type("3*p01002**");
    type("2*8851037000011");
    EXPECT_EQ(modelLines(), "8851037000011 3.00 7.00 21.00; P01002 3.00 14.00 42.00");
    expectGridShowsBill();
    expectTotalsShowBill();
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), "63.00");
    EXPECT_EQ(status(), "MESS_KEY_IN");
    EXPECT_TRUE(screen->CommandEdit()->GetData().isEmpty());

    type("*1*");
    // A voided line is charged nothing and shows no amount.
    EXPECT_EQ(modelLines(), "8851037000011 3.00 7.00  C; P01002 3.00 14.00 42.00");
    expectGridShowsBill();
    expectTotalsShowBill();
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), "42.00");

    // An unknown code beeps or says so, and leaves the bill as it was.
    const std::string before = modelLines();
    type("0000000000000");
    key(Qt::Key_F7);  // type item codes
    type("zz999");
    EXPECT_EQ(modelLines(), before);
    EXPECT_EQ(messages, QStringList({"NOT_BARCODE", "MESS_ERROR_NOT_FIND_ITEMCODE"}));
    EXPECT_EQ(beeps, 2);
    expectGridShowsBill();

    // "00" asks before it drops the bill's lines, then starts the next bill with its number.
    type("00");
    EXPECT_TRUE(messages.contains("MSG_DROP_BILL"));
    EXPECT_EQ(bill().count(), 0);
    EXPECT_EQ(screen->Grid()->GetRecordCount(), 0);
    expectTotalsShowBill();
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), "0.00");
    EXPECT_FALSE(screen->BillNoEdit()->GetData().isEmpty());
    EXPECT_EQ(status(), "MESS_POS_01_ITEMCODEMESS_POS_02");  // the hint of the mode in force
}

TEST_P(SaleScreenTest, AnEmptyEnterBeepsAndKeepsTheBill)
{
    open();
    type("p01001");
    beeps = 0;
    type("   ");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(bill().count(), 1);
}

TEST_P(SaleScreenTest, F5WorksThePromotionsOutAndACommandOpensItsForm)
{
    open();
    type("p01001");  // a bill with a total asks about the promotions before paying
    // F5 works the promotions out.
    EXPECT_FALSE(bill().PromotionsApplied);
    key(Qt::Key_F5);
    EXPECT_TRUE(bill().PromotionsApplied);
    EXPECT_EQ(bill().count(), 1);

    // The item-information command opens its form through the main window.
    type("08");
    EXPECT_EQ(commands, QList<int>{kCmdItemInformation});
}

// The reminders themselves are the session's (till_session_test.cpp); the screen shows
// the ticks of its clock and what they say.
TEST_P(SaleScreenTest, ClockTicksShowTheTimeAndTheReminder)
{
    ASSERT_EQ(App().MainDataSource.Execute("UPDATE TRmShift SET StopTime = ? WHERE Code = ?", {"17:30:00", "01"}), 1);
    open();
    now = QDateTime(now.date(), QTime(17, 25, 10));
    screen->OnTimer();
    EXPECT_EQ(screen->ClockLabel()->text(), "17:25:10 ");
    EXPECT_EQ(status(), "AGAIN 5 Minute CLOSE_WORK_TIME");
}

// The full screen is laid out by the room its body has, whatever the screen's size: the
// buttons are as high as the width allows and as close as the height needs, so the last
// stays above the totals, as wide as their widest caption (100 at least), and the grid
// takes what is left.
TEST_P(SaleScreenTest, FullScreenLayoutFollowsItsBody)
{
    struct Case {
        int width;
        int height;
        int buttonHeight;  // 0: as close as the height needs
        int buttonStep;
        int totalStep;
    } const cases[] = {{1024, 740, 35, 40, 30}, {800, 700, 20, 23, 27}, {1366, 520, 0, 0, 30}};
    const int buttons[] = {10196, 10191, 10192, 10193, 10184};
    screenArea = QRect(0, 0, 1920, 1080);  // the screen's size plays no part
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        screen->resize(c.width, c.height);
        QApplication::processEvents();
        const QWidget* body = screen->formBody();
        const int x = body->width();
        const int buttonWidth = screen->Control(buttons[0])->width();
        EXPECT_GE(buttonWidth, 100);
        // The grid and the buttons start below the customer box, which shows four lines.
        const int gridTop = screen->Grid()->y();
        EXPECT_GT(gridTop, screen->Control(kPosInfoList)->geometry().bottom());
        EXPECT_GE(screen->Control(kPosInfoList)->height(), 4 * screen->Control(kPosInfoList)->fontMetrics().lineSpacing());
        for (int i = 0; i < int(std::size(buttons)); ++i) {
            const QWidget* button = screen->Control(buttons[i]);
            EXPECT_GE(buttonWidth, button->sizeHint().width()) << " button " << buttons[i];
            if (c.buttonHeight > 0)
                EXPECT_EQ(button->geometry(),
                          QRect(x - 20 - buttonWidth, gridTop + i * c.buttonStep, buttonWidth, c.buttonHeight))
                    << " button " << buttons[i];
        }
        EXPECT_EQ(screen->Control(kPosTotalDisplay)->geometry(), QRect(x / 2, 10, x - 20 - x / 2, 70));
        EXPECT_EQ(screen->Control(kPosExemptBox)->y() - screen->Control(kPosTaxableBox)->y(), c.totalStep);
        EXPECT_EQ(screen->Grid()->geometry().right() + 1, x - 40 - buttonWidth);
        EXPECT_LT(screen->Control(10185)->geometry().bottom(), screen->Control(kPosTaxableBox)->y());
    }
}

// A member's name and three address lines show in the customer box whole, without
// scrolling, whatever the screen.
TEST_P(SaleScreenTest, TheCustomerBoxShowsANameAndThreeAddressLines)
{
    ASSERT_EQ(App().MainDataSource.Execute("UPDATE KXAr SET BillAddress = ? WHERE Code = ?",
                                           {QStringLiteral(u"11/2 \u0E2B\u0E21\u0E39\u0E48 2\r\n"
                                                           u"\u0E15\u0E33\u0E1A\u0E25\u0E2B\u0E49\u0E27\u0E22\r\n"
                                                           u"\u0E08\u0E31\u0E07\u0E2B\u0E27\u0E31\u0E14 73000"),
                                            "C0001"}),
              1);
    open();
    type("**c0001");
    auto* box = qobject_cast<QListWidget*>(screen->Control(kPosInfoList));
    ASSERT_TRUE(box);
    for (const QSize size : {QSize(800, 600), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        screen->resize(size);
        QApplication::processEvents();
        ASSERT_GE(box->count(), 4);  // the telephone may follow
        const QRect third = box->visualItemRect(box->item(3));
        EXPECT_LE(third.bottom(), box->viewport()->rect().bottom()) << box->item(3)->text().toStdString();
    }
}

// On an 800x600 screen the command area is narrow: the hint of either entry mode, in
// either language, shows whole (wrapped) on the status line, not cut at the right.
TEST_P(SaleScreenTest, TheHintShowsWholeAt800x600)
{
    screenArea = QRect(0, 0, 800, 600);
    open();
    auto* hint = qobject_cast<QLabel*>(screen->Control(kPosStatusLine));
    ASSERT_TRUE(hint);
    for (int language : {0, 1}) {
        ASSERT_TRUE(testsupport::LoadShippedTexts(App().texts, language));
        screen->resize(1024, 700);
        screen->resize(800, 500);  // laid out again with the language's texts, as in an 800x600 window
        QApplication::processEvents();
        for (int modeKey : {Qt::Key_F6, Qt::Key_F7}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " key " << modeKey);
            key(modeKey);
            ASSERT_FALSE(status().isEmpty());
            const QRect room = hint->contentsRect();
            const QRect needed =
                hint->fontMetrics().boundingRect(room, hint->wordWrap() ? Qt::TextWordWrap : 0, status());
            EXPECT_TRUE(room.contains(needed)) << status().toStdString() << " needs " << needed.width() << "x"
                                               << needed.height() << " in " << room.width() << "x" << room.height();
            EXPECT_LE(hint->geometry().bottom(), screen->formBody()->height());
        }
    }
}

TEST_P(SaleScreenTest, SmallScreenLeavesOutTheDetails)
{
    ASSERT_TRUE(XSetRegistryKey("ScreenMode", kRegSettingsKey, " TRUE "));
    auto* small = open<C640PosFormView>();
    EXPECT_TRUE(small->IsSmallScreen());
    EXPECT_EQ(App().posConfig.ScreenMode, 1);
    for (int hidden : {10196, 10184, 10185, int(kPosTaxableBox), int(kPosExemptBox), int(kPosZeroBox), int(kPosClock),
                       int(kPosBillNo)})
        EXPECT_FALSE(small->Control(hidden)->isVisible()) << hidden;
    for (int shown : {int(kPosCommandLine), int(kPosTotalBox), int(kPosTotalDisplay), int(kPosStatusLine),
                      int(kPosGrid), int(kPosEntryMode)})
        EXPECT_TRUE(small->Control(shown)->isVisible()) << shown;
    EXPECT_EQ(small->TotalDisplay()->font().pixelSize(), 50);
    type("p01001");
    EXPECT_EQ(small->Grid()->GetRecordCount(), 1);
    expectTotalsShowBill();
}

TEST_P(SaleScreenTest, ClosingStopsAndJoinsTheSoundThreadAndShowsTheMenuBar)
{
    ASSERT_TRUE(XSetRegistryKey("DisplayMode", kRegSettingsKey, "TRUE"));
    testsupport::RecordedWords words;
    speakInto(words);
    open();
    CMoneySoundThread* sound = screen->Session().SoundThread();
    ASSERT_TRUE(sound && sound->isRunning());
    bool ended = false;
    QObject::connect(
        sound, &QThread::finished, sound, [&ended] { ended = true; }, Qt::DirectConnection);
    // A long amount is being said when the screen closes: its first word plays on until
    // it is cut.
    words.holdNextWord();
    sound->SayAmount(kSayReceived, 1234567.89);
    sound->SayAmount(kSayChange, 137.25);
    ASSERT_TRUE(words.waitHeld());
    auto* devices = dynamic_cast<CRecordedTillDevices*>(&screen->Session().Devices());
    ASSERT_TRUE(devices);
    const QStringList requests = devices->Requests();
    EXPECT_TRUE(requests.contains("open display")) << requests.join(" | ").toStdString();
    EXPECT_TRUE(requests.contains("display line 0:     ***Thanks***     ")) << requests.join(" | ").toStdString();

    screen.reset();
    EXPECT_TRUE(ended);  // the thread had ended before the screen was gone
    EXPECT_EQ(words.cuts(), 1);
    EXPECT_EQ(words.words(), QStringList{QStringLiteral("รับเงิน")});  // nothing after the cut word
    EXPECT_EQ(menuBar, QStringList({"hide", "show"}));
}

INSTANTIATE_SCREEN_TEST(SaleScreenTest);

}  // namespace
