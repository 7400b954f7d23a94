// Member points follow the sale net of its returns: a sale returned whole in several notes
// takes back what it earned and no more, a note taken away gives back what it took, and a
// full tax invoice moves to its buyer only what the bill still holds, and only to a member.

#include "backoffice/core/tax_invoice.h"
#include "goods_return_fixture.h"
#include "posting/core/document_marks.h"

namespace {

class GoodsReturnPointsTest : public GoodsReturnTest {
protected:
    void SetUp() override
    {
        GoodsReturnTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        earnPointsPer(20);
        settings.ValuePerMark2 = 20;
        // What the bill earned line by line: 50 -> 2 and 20 -> 1 ordinary, 40 -> 2 promotion.
        execute("UPDATE KXArInvoice SET SumMarkCount1 = 3, SumMarkCount2 = 2 WHERE DocNo = ?", {kBill});
        for (const char* member : {"C0001", "C0002"})
            execute("UPDATE KXAr SET SumOfMark1 = 100, SumOfMark2 = 100, SumOfAmount1 = 0, SumOfAmount2 = 0"
                    " WHERE Code = ?",
                    {QString::fromLatin1(member)});
    }

    QString marksOf(const char* member)
    {
        return rows("SELECT SumOfMark1, SumOfMark2 FROM KXAr WHERE Code = ?", {QString::fromLatin1(member)}).value(0);
    }

    // A note of the bill taking qty[line] of each line left, saved.
    CGoodsReturnNote saved(const QString& docNo, const std::array<double, 3>& qty, int kind = kReturnSourceBill,
                           const QString& number = QLatin1String(kBill))
    {
        CGoodsReturnNote note;
        note.DocNo = note.TaxNo = docNo;
        note.DocDate = note.TaxDate = returnDate;
        EXPECT_TRUE(LoadSourceBill(db(), kind, number, note, settings));
        EXPECT_GT(LoadSourceLines(db(), note, settings), 0);
        for (size_t i = 0; i < note.Lines.size(); ++i)
            EXPECT_TRUE(SetReturnQty(note, i, qty[size_t(note.Lines[i].RefLineNumber)], settings));
        EXPECT_TRUE(save(note));
        return note;
    }

    // The bill made a full tax invoice TIN-P1 naming buyer, or saved again naming it.
    void invoiceTo(const QString& buyer, bool isNew)
    {
        CTaxInvoiceEntry entry;
        entry.isNew = isNew;
        entry.DocNo = entry.LoadedDocNo = QLatin1String(kBill);
        entry.TaxNo = QStringLiteral("TIN-P1");
        entry.TaxDate = returnDate;
        entry.ArCode = buyer;
        entry.ArName = QStringLiteral("The buyer");
        entry.ArAddress = QStringLiteral("2 Buyer Road");
        CTaxInvoiceStamp stamp{QStringLiteral("SA"), 7.0, QStringLiteral("instead of"), {}, settings};
        QString why;
        ASSERT_TRUE(SaveTaxInvoice(db(), entry, stamp, &why)) << why.toStdString();
    }

    bool cancel(const QString& docNo)
    {
        CGoodsReturnNote stored;
        return LoadGoodsReturn(db(), docNo, stored, settings) && inTransaction([&](QString* error) {
                   return MarkDocumentCancelled(db(), QStringLiteral("KXCreditNote"), docNo, error) > 0 &&
                          CancelReturnRows(db(), stored, *detail, settings, error);
               });
    }
};

// Each note alone would take 1 + 1 of the 3 ordinary points (30 and 20 of the first line,
// 10 and 10 of the exempt one) and 1 + 0 of the 2 promotion ones: the note that returns the
// rest takes what the bill earned less the other, 2|1. Taking either away gives back what
// it took, so that with both gone the member is where the sale left it.
TEST_P(GoodsReturnPointsTest, ASaleReturnedWholeInTwoNotesTakesBackWhatItEarned)
{
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "the first note cancelled first" : "the last note cancelled first");
        const QString first = firstGoesFirst ? QStringLiteral("CN-P1") : QStringLiteral("CN-P3");
        const QString last = firstGoesFirst ? QStringLiteral("CN-P2") : QStringLiteral("CN-P4");
        saved(first, {3, 1, 2});
        EXPECT_EQ(marksOf("C0001"), "99|99");
        saved(last, {2, 1, 2});
        EXPECT_EQ(marksOf("C0001"), "97|98") << "all the bill earned, no more";
        ASSERT_TRUE(cancel(firstGoesFirst ? first : last));
        EXPECT_EQ(marksOf("C0001"), firstGoesFirst ? "98|99" : "99|99") << "what it took: 1|1, or the rest 2|1";
        ASSERT_TRUE(cancel(firstGoesFirst ? last : first));
        EXPECT_EQ(marksOf("C0001"), "100|100");
    }
}

// Returned in part, made a full tax invoice naming another member, then returned whole by
// the invoice's number: the buyer ends where it began without the bill, the other member
// where it began.
TEST_P(GoodsReturnPointsTest, AnInvoiceMovesOnlyWhatTheBillStillHolds)
{
    saved(QStringLiteral("CN-Q1"), {3, 1, 2});
    ASSERT_EQ(marksOf("C0001"), "99|99");
    invoiceTo(QStringLiteral("C0002"), true);
    EXPECT_EQ(marksOf("C0001"), "97|98") << "the bill's points are gone with it";
    EXPECT_EQ(marksOf("C0002"), "102|101") << "what the bill still holds";

    saved(QStringLiteral("CN-Q2"), {2, 1, 2}, kReturnSourceTaxInvoice, QStringLiteral("TIN-P1"));
    EXPECT_EQ(marksOf("C0001"), "97|98");
    EXPECT_EQ(marksOf("C0002"), "100|100");
}

// A full tax invoice naming a customer who is no member, a person or a company, leaves the
// points with the member who bought: the returns take them from there, whoever the bill
// names; saved again naming a member, it moves to that member what the bill still holds.
TEST_P(GoodsReturnPointsTest, AnInvoiceToNoMemberLeavesThePointsWhereTheyAre)
{
    const QString others = rows(
                               "SELECT Code, SumOfMark1, SumOfMark2 FROM KXAr WHERE Code IN ('C0038', 'C0041')"
                               " ORDER BY Code")
                               .join(' ');
    saved(QStringLiteral("CN-R1"), {3, 1, 2});
    invoiceTo(QStringLiteral("C0041"), true);
    EXPECT_EQ(marksOf("C0001"), "99|99") << "a person who is no member";
    invoiceTo(QStringLiteral("C0038"), false);
    EXPECT_EQ(marksOf("C0001"), "99|99") << "a company";

    saved(QStringLiteral("CN-R2"), {2, 1, 2}, kReturnSourceTaxInvoice, QStringLiteral("TIN-P1"));
    EXPECT_EQ(marksOf("C0001"), "97|98") << "returned whole: all the bill earned, from the member who holds it";
    ASSERT_TRUE(cancel(QStringLiteral("CN-R2")));
    EXPECT_EQ(marksOf("C0001"), "99|99");

    invoiceTo(QStringLiteral("C0002"), false);
    EXPECT_EQ(marksOf("C0001"), "97|98");
    EXPECT_EQ(marksOf("C0002"), "102|101") << "what the bill still holds";
    ASSERT_TRUE(cancel(QStringLiteral("CN-R1")));
    EXPECT_EQ(marksOf("C0002"), "103|102") << "the first note's points back to the member holding the bill's";
    EXPECT_EQ(
        rows("SELECT Code, SumOfMark1, SumOfMark2 FROM KXAr WHERE Code IN ('C0038', 'C0041') ORDER BY Code").join(' '),
        others)
        << "no customer who is no member gains or loses a point";
}

// A note keeps what it took: a value per point changed since neither changes what its undo
// gives back; and a part taken under settings that count more than the bill earned takes
// no more than the bill holds, so that the last note has nothing left to take.
TEST_P(GoodsReturnPointsTest, ANoteGivesBackWhatItTookWhateverTheSettingsSince)
{
    saved(QStringLiteral("CN-V1"), {3, 1, 2});
    ASSERT_EQ(marksOf("C0001"), "99|99");
    EXPECT_EQ(rows("SELECT SumMarkCount1, SumMarkCount2 FROM KXCreditNote WHERE DocNo = 'CN-V1'").value(0), "1|1");
    settings.ValuePerMark1 = settings.ValuePerMark2 = 5;
    ASSERT_TRUE(cancel(QStringLiteral("CN-V1")));
    EXPECT_EQ(marksOf("C0001"), "100|100") << "what it took at 20 a point, not what its lines make at 5";

    saved(QStringLiteral("CN-V2"), {3, 1, 2});
    EXPECT_EQ(marksOf("C0001"), "97|98") << "6 + 2 | 4 at 5 a point, of the 3 | 2 the bill earned";
    settings.ValuePerMark1 = settings.ValuePerMark2 = 20;
    saved(QStringLiteral("CN-V3"), {2, 1, 2});
    EXPECT_EQ(marksOf("C0001"), "97|98");
    ASSERT_TRUE(cancel(QStringLiteral("CN-V2")));
    EXPECT_EQ(marksOf("C0001"), "100|100");
}

// A note stored before notes kept what they took (its figures NULL, as the upgrade leaves
// them) counts what its lines take: its cancel gives that back, and the sale returned whole
// beside it takes back all it earned.
TEST_P(GoodsReturnPointsTest, ANoteStoredBeforeItKeptItsPointsCountsItsLines)
{
    saved(QStringLiteral("CN-O1"), {3, 1, 2});
    const char* forget =
        "UPDATE KXCreditNote SET SumMarkCount1 = NULL, SumMarkCount2 = NULL, SumMarkValue1 = NULL,"
        " SumMarkValue2 = NULL WHERE DocNo = ?";
    execute(forget, {QStringLiteral("CN-O1")});
    saved(QStringLiteral("CN-O2"), {2, 1, 2});
    EXPECT_EQ(marksOf("C0001"), "97|98");
    ASSERT_TRUE(cancel(QStringLiteral("CN-O1")));
    EXPECT_EQ(marksOf("C0001"), "98|99") << "the 1|1 its lines take";
    ASSERT_TRUE(cancel(QStringLiteral("CN-O2")));
    EXPECT_EQ(marksOf("C0001"), "100|100");
}

GOODS_RETURN_ENGINES(GoodsReturnPointsTest);

}  // namespace
