// The re-post dialog on the sample company: opened offscreen, it refuses a run without
// dates, does nothing when its warning is declined, and re-posts the sample's till returns
// with a report of the counts, the same vouchers on every run.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "posting/screens/dlg_reprocess_accounting.h"
#include "support/sample_company_fixture.h"
#include "support/shipped_texts.h"

namespace {

class RepostDialogTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
        int decimals = 2;
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, decimals));
        app.companyConfig.LogBookUse = 1;
        app.UserCode = QStringLiteral("SA");
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return answer;
        });
    }
    void TearDown() override { testsupport::StopRecordingAndResetUi(); }

    QString value(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app.MainDataSource);
        if (!rows.Open(sql, values) || rows.IsEOF())
            return QStringLiteral("?");
        return rows.value(0).toString();
    }

    void start(CDlgReprocessAccounting& dialog, bool force, const QString& docNo = {})
    {
        dialog.DateFrom()->SetDate(QDate(2026, 11, 1));
        dialog.DateTo()->SetDate(QDate(2026, 12, 31));
        dialog.DocNoFrom()->setText(docNo);
        dialog.ForceFormat()->setChecked(force);
        messages.clear();
        dialog.OnBeginProcess();
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList messages;
    bool answer = true;
};

TEST_P(RepostDialogTest, RepostsTheSampleReturnsOfTheDatesAndReportsTheCounts)
{
    CDlgReprocessAccounting dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Reprocess Accounting Data");
    EXPECT_EQ(dialog.DocType()->ComboCount(), 31);
    EXPECT_EQ(dialog.DocType()->GetData(), "Credit Note");
    EXPECT_FALSE(dialog.DocType()->isEnabled());

    const QString someNote = value("SELECT MIN(DocNo) FROM KXCreditNote");
    ASSERT_EQ(app.MainDataSource.Execute("UPDATE KXCreditNote SET GLFormat = 'POS' WHERE DocNo = ?", {someNote}), 1);
    const QString vouchers = "SELECT COUNT(*) FROM KXTrans WHERE Source = 7";
    const QString logRows = "SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = 32942";

    // Without dates nothing runs.
    dialog.OnBeginProcess();
    EXPECT_EQ(messages, QStringList{"Please give both the first and the last date."});

    // A declined warning ends the run before anything is written.
    answer = false;
    start(dialog, true);
    EXPECT_EQ(messages, QStringList{app.GetText("MSG_PROCESS_NEWACC_WARING")});
    EXPECT_EQ(value(vouchers), "0");
    EXPECT_EQ(value(logRows), "0");
    EXPECT_EQ(value("SELECT GLFormat FROM KXCreditNote WHERE DocNo = ?", {someNote}), "POS");

    // Accepted: every note takes the goods returns' format and is posted; a second run
    // without the box replaces the same vouchers. A cancelled note is left as it stands.
    answer = true;
    const QString notes = value("SELECT COUNT(*) FROM KXCreditNote WHERE DocDate BETWEEN ? AND ? AND IsCancel = 0",
                                {QDate(2026, 11, 1), QDate(2026, 12, 31)});
    ASSERT_NE(notes, "0");
    for (bool force : {true, false}) {
        start(dialog, force);
        ASSERT_EQ(messages.size(), force ? 2 : 1);
        EXPECT_EQ(messages.last(), "Processing is complete.\nPosted " + notes + ", skipped 0, failed 0.");
        EXPECT_EQ(value(vouchers), notes);
        EXPECT_EQ(value("SELECT COUNT(*) FROM KXCreditNote WHERE GLFormat = 'POSCN'"), notes);
        // Each voucher balances, and its header carries its debit side.
        EXPECT_EQ(value("SELECT COUNT(*) FROM KXTrans t WHERE ABS(t.Amount - (SELECT SUM(Debit) FROM KXTransSub s"
                        " WHERE s.DocNo = t.DocNo AND s.Source = 7)) < 0.005 AND ABS(t.Amount - (SELECT SUM(Credit)"
                        " FROM KXTransSub s WHERE s.DocNo = t.DocNo AND s.Source = 7)) < 0.005 AND t.Amount > 0"),
                  notes);
    }
    const QString lines = value("SELECT COUNT(*) FROM KXTransSub WHERE Source = 7");
    EXPECT_EQ(value(logRows), "2");

    // A first number alone posts that note only.
    ASSERT_EQ(QString::number(app.MainDataSource.Execute("DELETE FROM KXTrans")), notes);
    start(dialog, false, someNote);
    EXPECT_EQ(messages.last(), "Processing is complete.\nPosted 1, skipped 0, failed 0.");
    EXPECT_EQ(value("SELECT DocNo FROM KXTrans"), someNote);
    EXPECT_EQ(value("SELECT COUNT(*) FROM KXTransSub WHERE Source = 7"), lines);

    // Cancel while a run goes on stops it before the next note and keeps the dialog.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    start(dialog, false);
    EXPECT_EQ(messages.last(), "Cancelled while processing.\nPosted 0, skipped 0, failed 0.");
    EXPECT_TRUE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, RepostDialogTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
