// The program's wait for the stock job: shown while a till's goods return waits for its
// mark, ended early by the stock job's wake, and Cancel leaves the note unposted.

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "framework/core/app_context.h"
#include "posting/gl/gl_fixture.h"
#include "posting/gl/gl_posting.h"
#include "posting/screens/gl_start_wait_dialog.h"

namespace {

using gltest::joined;

// Long enough that only the stock job's wake or Cancel can end a pause in a test run.
constexpr int kLongPause = 20000;

class GLStartWaitDialogTest : public gltest::GLFixture {
public:
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addFormat("RET", "RJ", {{4, 0, "2100"}, {5, 1, "1140"}});
        insert("KXCreditNote", {{{"DocNo", "N1"},
                                 {"DocDate", QDate(2026, 11, 20)},
                                 {"IsPos", 1},
                                 {"GLFormat", "RET"},
                                 {"SumOfTaxAmount", 7},
                                 {"NetDebtAmount", 7},
                                 {"GLStartPosting", 0}}});
        engine().DocNo = engine().VoucherDocNo = "N1";
        engine().Source = 7;
        engine().SetStartMaxLooks(3);
        engine().SetStartWaiter(&dialog);
    }

    CGLStartWaitDialog dialog{nullptr, kLongPause};
};

TEST_P(GLStartWaitDialogTest, TheStockJobsWakeEndsThePauseAndTheNoteIsPosted)
{
    bool shownWhileWaiting = false;
    // Should the wake not end the pause, this Cancel would, and the note stay unposted.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, &dialog, [this] { dialog.CancelButton()->click(); });
    fallback.start(kLongPause / 2);
    QTimer::singleShot(0, [&] {
        shownWhileWaiting = dialog.isVisible() && dialog.Bar()->value() == 1;
        db.Execute("UPDATE KXCreditNote SET GLStartPosting = 1 WHERE DocNo = 'N1'");
        WakeGLStartWaiters();
    });
    const CGLPostResult result = engine().PostPosReturns();
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(vouchers(), QStringList({"H N1 RJ 7 7.00 7.00 1.00", "L N1 RJ 7 #1 2100 Dr 7.00/7.00",
                                       "L N1 RJ 7 #2 1140 Cr 7.00/7.00"}))
        << joined(vouchers());
}

TEST_P(GLStartWaitDialogTest, CancelLeavesTheNoteUnposted)
{
    QTimer::singleShot(0, [&] { dialog.CancelButton()->click(); });
    const CGLPostResult result = engine().PostPosReturns();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(result.posted, 0);
    EXPECT_EQ(result.SkipCount(GLSkipReason::WaitCancelled), 1);
    EXPECT_TRUE(vouchers().isEmpty()) << joined(vouchers());
}

GL_INSTANTIATE(GLStartWaitDialogTest);

}  // namespace
