// The frame every format-driven routine runs on, driven by a routine of the test's own:
// Condition 1 posts NetDebtAmount, 2 SumOfTaxAmount, 3 SumofBeforeTax, others nothing.

#include <functional>

#include "gl_fixture.h"
#include "posting/gl/gl_frame.h"
#include "posting/gl/gl_progress.h"
#include "support/key_texts.h"

namespace {

using gltest::GLFixture;

// Describes the smallest routine the frame can run: a table to select from, the party's column and
// a callback that prices one format line. Choosing the side, converting the currency, adding codes
// and writing the voucher are left to the frame.
CGLRoutine frameTestRoutine()
{
    CGLRoutine routine;
    routine.selection.table = QStringLiteral("KXCreditNote");
    routine.partyColumn = QStringLiteral("ArCode");
    // Sets nothing but the amount. A Condition it does not know leaves the amount as it came, and
    // the frame then writes no voucher line, as Condition 9 shows.
    routine.condition = [](CGLConditionLine& line) {
        if (line.condition == 1)
            line.amount = line.Amount("NetDebtAmount");
        else if (line.condition == 2)
            line.amount = line.Amount("SumOfTaxAmount");
        else if (line.condition == 3)
            line.amount = line.Amount("SumofBeforeTax");
    };
    return routine;
}

// Works on credit notes that carry a department, a project and an allocation code all at once. The
// accounts of format F1 separate by different codes, so each voucher line shows which code the
// frame let through.
class GLFrameTest : public GLFixture {
public:
    void SetUp() override
    {
        GLFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A line of an unknown Condition (9) sits between the debit and the credit lines.
        addFormat("F1", "GL1", {{1, 0, "1100"}, {9, 0, "1300"}, {3, 1, "4100"}, {2, 2, "2100"}});
    }

    // Each case starts from the one note, no voucher and a new engine set to post it.
    void freshCase()
    {
        // Zero deleted rows is fine, as on the first case; only a negative result counts as
        // failure. The accounts and the format from SetUp stay.
        for (const char* table : {"KXTrans", "KXTransSub", "KXCreditNote"})
            ASSERT_GE(db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))), 0);
        insert("KXCreditNote", {note("CN1")});
        // Settings such as MultiCurrency from the case before would otherwise carry over;
        // AmountPoint has to be set again after the reset.
        company = CCompanyConfig();
        company.AmountPoint = 2;
    }

    // voucherDocNo is the number the stored voucher is under. It differs from the document's own
    // number only when the document was renumbered, as with CN0.
    CGLPostResult postCN1(int source, int noWrite, const char* voucherDocNo)
    {
        renewEngine();
        engine().DocNo = QStringLiteral("CN1");
        engine().VoucherDocNo = QString::fromLatin1(voucherDocNo);
        engine().Source = source;
        engine().NoWrite = noWrite;
        return engine().RunRoutine(frameTestRoutine());
    }

    // The figures balance, 107 against 100 + 7. The rate of 2 has no effect until MultiCurrency is
    // 1, so a plain voucher still shows rate 1.00.
    static QVariantMap note(const char* docNo, QDate date = QDate(2026, 1, 10))
    {
        return {{"DocNo", docNo},      {"DocDate", date},       {"GLFormat", "F1"},      {"NetDebtAmount", 107},
                {"SumOfTaxAmount", 7}, {"SumofBeforeTax", 100}, {"ExchangeRate", 2},     {"DepartCode", "D1"},
                {"ProjectCode", "P1"}, {"AllocateCode", "A1"},  {"MyDescription", "Ret"}};
    }

    // There is no WHERE, so every note is changed; the cases call it while CN1 is the only one.
    // The column name goes into the statement as text, the value is bound.
    void setNote(const char* column, const QVariant& value)
    {
        ASSERT_GE(db.Execute(QStringLiteral("UPDATE KXCreditNote SET %1 = ?").arg(QLatin1String(column)), {value}), 0);
    }
};

// Number 2 is missing because Condition 9 posts nothing and the later lines are not renumbered.
// Account 2100 separates nothing and so shows no codes, and A1 shows on no line.
const QStringList kPlainVoucher{
    "H CN1 GL1 7 107.00 107.00 1.00",
    "L CN1 GL1 7 #1 1100 Dr 107.00/107.00 D1//",
    "L CN1 GL1 7 #3 4100 Cr 100.00/100.00 /P1/",
    "L CN1 GL1 7 #4 2100 Cr 7.00/7.00",
};

const QString kOldHeader = QStringLiteral("H %1 %2 %3 1.00 0.00 1.00");
const QString kOldLine = QStringLiteral("L %1 %2 %3 #9 OLD Dr 1.00/0.00");

// The members with defaults come last, so that a case names them only when it departs from a
// normal post of CN1 with Source 7.
struct FrameCase {
    const char* name;
    std::function<void(GLFrameTest&)> arrange;  // data and company settings
    QStringList expected;
    int posted;
    int skipped;
    int source = 7;
    // 1 runs the post without writing; the document still counts as posted.
    int noWrite = 0;
    const char* voucherDocNo = "CN1";
};

TEST_P(GLFrameTest, CasesOfTheCommonFrame)
{
    const std::vector<FrameCase> cases{
        {"lines keep their format position; sides; codes only where the account separates", [](GLFrameTest&) {},
         kPlainVoucher, 1, 0},
        {"a re-post replaces the voucher of the number and Source, whatever its book",
         [](GLFrameTest& t) {
             // Leaves two vouchers of CN1 with Source 7, one in GL1 and one in OTHER. Both have to
             // go for the single plain voucher to be left.
             t.postCN1(7, 0, "CN1");
             t.addVoucher("CN1", "OTHER", 7);
         },
         kPlainVoucher, 1, 0},
        {"with Source 0 only the format's book is replaced",
         [](GLFrameTest& t) {
             // Only this voucher matches number, book and Source 0 together. The next two each
             // differ in one of them, the book or the Source, and have to stay.
             t.addVoucher("CN1", "GL1", 0);
             t.addVoucher("CN1", "OTHER", 0);
             t.addVoucher("CN1", "GL1", 7);
         },
         {"H CN1 GL1 0 107.00 107.00 1.00", kOldHeader.arg("CN1", "GL1", "7"), kOldHeader.arg("CN1", "OTHER", "0"),
          "L CN1 GL1 0 #1 1100 Dr 107.00/107.00 D1//", "L CN1 GL1 0 #3 4100 Cr 100.00/100.00 /P1/",
          "L CN1 GL1 0 #4 2100 Cr 7.00/7.00", kOldLine.arg("CN1", "GL1", "7"), kOldLine.arg("CN1", "OTHER", "0")},
         1,
         0,
         0},
        {"MultiCurrency 1 with rate 2: home amounts doubled, the header sums both",
         [](GLFrameTest& t) { t.company.MultiCurrency = 1; },
         {"H CN1 GL1 7 214.00 107.00 2.00", "L CN1 GL1 7 #1 1100 Dr 214.00/107.00 D1//",
          "L CN1 GL1 7 #3 4100 Cr 200.00/100.00 /P1/", "L CN1 GL1 7 #4 2100 Cr 14.00/7.00"},
         1,
         0},
        {"MultiCurrency 1 with rate 0 posts at rate 1",
         [](GLFrameTest& t) {
             // A rate of 0 taken as it stands would turn every home amount into 0.00.
             t.company.MultiCurrency = 1;
             t.setNote("ExchangeRate", 0);
         },
         kPlainVoucher, 1, 0},
        {"MultiCurrency 1 with rate -1 posts at rate 1",
         [](GLFrameTest& t) {
             t.company.MultiCurrency = 1;
             t.setNote("ExchangeRate", -1);
         },
         kPlainVoucher, 1, 0},
        {"NoWrite leaves the old voucher and writes nothing",
         [](GLFrameTest& t) { t.addVoucher("CN1", "GL1", 7); },
         {kOldHeader.arg("CN1", "GL1", "7"), kOldLine.arg("CN1", "GL1", "7")},
         1,
         0,
         7,
         1},
        {"a document with hand-keyed lines (GLTransData 1) is never selected",
         [](GLFrameTest& t) {
             // Unselected means neither posted nor skipped, so both counts are 0; the missing
             // format below is selected first and counts one skip.
             t.addVoucher("CN1", "GL1", 7);
             t.setNote("GLTransData", 1);
         },
         {kOldHeader.arg("CN1", "GL1", "7"), kOldLine.arg("CN1", "GL1", "7")},
         0,
         0},
        {"a missing format keeps the old voucher and counts a skip",
         [](GLFrameTest& t) {
             t.addVoucher("CN1", "GL1", 7);
             t.setNote("GLFormat", "NOPE");
         },
         {kOldHeader.arg("CN1", "GL1", "7"), kOldLine.arg("CN1", "GL1", "7")},
         0,
         1},
        {"a renumbered document keeps one voucher: the former number's goes",
         [](GLFrameTest& t) { t.addVoucher("CN0", "GL1", 7); }, kPlainVoucher, 1, 0, 7, 0, "CN0"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshCase();
        // An ASSERT inside freshCase() ends only that function, so without this line the case
        // would run on half-prepared data.
        ASSERT_FALSE(HasFatalFailure());
        c.arrange(*this);
        const CGLPostResult result = postCN1(c.source, c.noWrite, c.voucherDocNo);
        EXPECT_EQ(gltest::joined(vouchers()), gltest::joined(c.expected));
        EXPECT_EQ(result.posted, c.posted);
        EXPECT_EQ(result.skipped, c.skipped);
        EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
    }
}

// Which documents a run takes, by the engine's selection members; every value is bound,
// so quotes and Thai digits in numbers are only data.
TEST_P(GLFrameTest, SelectionByModeDatesAndNumbers)
{
    insert("KXCreditNote", {note("CN2", QDate(2026, 1, 20)), note("CN3", QDate(2026, 2, 5)),
                            note("O'BRIEN-1", QDate(2026, 1, 15)), note("คืน๑๒", QDate(2026, 1, 16))});
    // Entered last although its date is the earliest, so the expected order, CN1 on the 10th
    // before CN2 on the 20th, cannot come from the order of insertion.
    insert("KXCreditNote", {note("CN1", QDate(2026, 1, 10))});
    // ok is whether the selection could be made, not whether it found anything: an unknown number
    // gives true with an empty list, a range without its last date gives false.
    struct SelectionCase {
        const char* name;
        int isRange;
        QDate from, to;
        const char* docNo;
        const char* docNoTo;
        QStringList expected;
        bool ok = true;
    };
    const QDate jan1(2026, 1, 1), jan31(2026, 1, 31), feb28(2026, 2, 28);
    const std::vector<SelectionCase> cases{
        {"single: the number only", 0, {}, {}, "CN2", "", {"CN2"}},
        {"single: an apostrophe is data", 0, {}, {}, "O'BRIEN-1", "", {"O'BRIEN-1"}},
        {"single: Thai letters and digits", 0, {}, {}, "คืน๑๒", "", {"คืน๑๒"}},
        {"single: an injection attempt finds nothing", 0, {}, {}, "CN1' OR '1'='1", "", {}},
        {"range: every note of the dates", 1, jan1, jan31, "", "", {"CN1", "O'BRIEN-1", "คืน๑๒", "CN2"}},
        {"range: a first number alone selects that number", 1, jan1, feb28, "CN2", "", {"CN2"}},
        {"range: a number range", 1, jan1, feb28, "CN2", "CN3", {"CN2", "CN3"}},
        {"range: a last number alone is ignored", 1, jan1, jan31, "", "CN1", {"CN1", "O'BRIEN-1", "คืน๑๒", "CN2"}},
        {"range: both dates are required", 1, jan1, {}, "", "", {}, false},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        renewEngine();
        engine().IsRange = c.isRange;
        engine().DateFrom = c.from;
        engine().DateTo = c.to;
        // The Thai number needs UTF-8; read as Latin-1 it would match no note.
        engine().DocNo = QString::fromUtf8(c.docNo);
        engine().DocNoTo = QString::fromUtf8(c.docNoTo);
        QStringList found;
        CGLSelection selection{QStringLiteral("KXCreditNote"), {}, true};
        EXPECT_EQ(SelectGLDocuments(db, selection, engine(), found), c.ok);
        EXPECT_EQ(found, c.expected);
    }
}

// A write refused at any point of a document leaves its old voucher whole.
TEST_P(GLFrameTest, ARefusedWriteKeepsTheOldVoucherWhole)
{
    freshCase();
    postCN1(7, 0, "CN1");
    const QStringList before = vouchers();
    ASSERT_EQ(before, kPlainVoucher);
    // The new figures balance as well, 214 against 200 + 14, but differ from the stored voucher.
    // With unchanged figures a voucher wrongly replaced would look the same as one that was kept.
    ASSERT_GE(db.Execute("UPDATE KXCreditNote SET NetDebtAmount = 214, SumofBeforeTax = 200, SumOfTaxAmount = 14"), 0);
    // Two deletes, the three lines in one statement, one header.
    for (int write = 1; write <= 4; ++write) {
        SCOPED_TRACE(write);
        // Makes one database change fail, counted from this call, so the loop moves the failure
        // through the deletes, the lines and the header in turn.
        db.FailNthChange(write);
        const CGLPostResult result = postCN1(7, 0, "CN1");
        // Shows that the post got as far as the chosen change; otherwise the case would have
        // tested nothing.
        EXPECT_TRUE(db.ChangeFailureMet());
        EXPECT_EQ(result.failed, 1);
        EXPECT_EQ(result.posted, 0);
        EXPECT_FALSE(result.firstError.isEmpty());
        EXPECT_FALSE(result.lastHeaderWritten);
        EXPECT_EQ(vouchers(), before);
    }
    // 0 switches the failure off. The same data then posts and changes the voucher, so the
    // refusals above came from the failed writes only.
    db.FailNthChange(0);
    EXPECT_TRUE(postCN1(7, 0, "CN1").lastHeaderWritten);
    EXPECT_NE(vouchers(), before);
}

// In a range, a document that fails is rolled back and counted; the others are posted.
TEST_P(GLFrameTest, ARangeGoesOnPastAFailedDocument)
{
    freshCase();
    insert("KXCreditNote", {note("CN2"), note("CN3")});
    renewEngine();
    engine().IsRange = 1;
    engine().DateFrom = QDate(2026, 1, 1);
    engine().DateTo = QDate(2026, 1, 31);
    engine().Source = 7;
    // A document takes four changes: two deletes, the lines and the header. CN1 uses 1 to 4, so
    // change 7 is the third of CN2, when its deletes have already run and have to be rolled back.
    db.FailNthChange(4 + 3);  // the second document's lines
    const CGLPostResult result = engine().RunRoutine(frameTestRoutine());
    EXPECT_EQ(result.posted, 2);
    EXPECT_EQ(result.failed, 1);
    EXPECT_TRUE(result.firstError.startsWith("CN2")) << result.firstError.toStdString();
    CZRowset rs(&db);
    // Three lines each, since Condition 9 adds none. CN2 had no voucher before, so after its
    // rollback it has no row here at all.
    ASSERT_TRUE(rs.Open("SELECT DocNo, COUNT(*) FROM KXTransSub GROUP BY DocNo ORDER BY DocNo"));
    QStringList counts;
    for (int i = 0; i < rs.GetRecordCount(); ++i, rs.FetchRow())
        counts << rs.value(0).toString() + ":" + rs.value(1).toString();
    EXPECT_EQ(counts, QStringList({"CN1:3", "CN3:3"}));
    EXPECT_EQ(engine().VoucherDocNo, QStringLiteral("CN3"));  // a range leaves the last number
}

// Inside a caller's transaction the post is part of it: the caller's rollback takes it back.
TEST_P(GLFrameTest, RunsInsideTheCallersTransaction)
{
    freshCase();
    {
        // The inner block ends this transaction object before the second one of the same name
        // starts.
        CZTransaction outer(db);
        ASSERT_TRUE(outer.StartTransaction());
        EXPECT_EQ(postCN1(7, 0, "CN1").posted, 1);
        // The post has finished, yet the caller's transaction is still open: the post must not
        // commit it by itself.
        EXPECT_TRUE(db.inTransaction());
        outer.Abort();
    }
    // freshCase() left no vouchers, so a row found here could only be one that outlived the
    // rollback.
    EXPECT_TRUE(vouchers().isEmpty());
    CZTransaction outer(db);
    ASSERT_TRUE(outer.StartTransaction());
    postCN1(7, 0, "CN1");
    // The same post with a commit keeps its voucher, so the empty result above was the rollback's
    // doing and not a post that wrote nothing.
    ASSERT_TRUE(outer.Commit());
    EXPECT_EQ(vouchers(), kPlainVoucher);
}

// The progress sees the run's title, the percent per format line and one step per
// document; Cancel stops the run between documents.
class RecordingProgress : public CGLProgressSink {
public:
    void Begin(const QString& title, int documents) override
    {
        seen << QStringLiteral("begin %1 %2").arg(title).arg(documents);
    }
    void SetText(const QString& text) override { seen << text; }
    void Step() override
    {
        seen << QStringLiteral("step");
        ++steps;
    }
    void End() override { seen << QStringLiteral("end"); }
    // A negative cancelAfter never cancels. With 1 it turns true after the first Step(), so the
    // first document is finished and the second is not begun.
    bool Cancelled() const override { return cancelAfter >= 0 && steps >= cancelAfter; }
    QStringList seen;
    int steps = 0;
    int cancelAfter = -1;
};

TEST_P(GLFrameTest, ProgressAndCancelBetweenDocuments)
{
    freshCase();
    insert("KXCreditNote", {note("CN2"), note("CN3")});
    // With the keys as texts, the recorded calls can be compared word for word.
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"GL_POST_PROGRESS", "GL_POST_PERCENT %1%"}));
    RecordingProgress progress;
    progress.cancelAfter = 1;
    renewEngine();
    engine().SetProgressSink(&progress);
    engine().IsRange = 1;
    engine().DateFrom = QDate(2026, 1, 1);
    engine().DateTo = QDate(2026, 1, 31);
    const CGLPostResult result = engine().RunRoutine(frameTestRoutine());
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.posted, 1);
    // Begin gets the count of all three selected notes, though only one is posted. F1 has four
    // lines, so each is worth 25 percent and the last report is 75; the step stands for the
    // finished document. End comes after a cancelled run too.
    EXPECT_EQ(progress.seen, QStringList({"begin GL_POST_PROGRESS 3", "GL_POST_PERCENT 0%", "GL_POST_PERCENT 25%",
                                          "GL_POST_PERCENT 50%", "GL_POST_PERCENT 75%", "step", "end"}));
}

// A TEST_P suite runs only once it is instantiated, here once for each database engine.
GL_INSTANTIATE(GLFrameTest);

}  // namespace
