// Saving a goods return (the first transaction): what a new note, a re-save and a
// renumbering write, the checks before a save, the points taken back, and a failure at
// any write leaving the database as it was.

#include "goods_return_fixture.h"
#include "support/refused_writes.h"

namespace {

// Each case takes a note of the fixture's bill, changes it, saves it and compares what the tables
// then hold, one "|"-joined text for each row. A note object is often saved more than once: the
// first save records its number in FormerDocNo, and the next one uses that to find the stored rows
// it replaces. The VAT row comes from a separate step, ConfirmSaveData, which puts it in a
// CDocumentDetail for SaveGoodsReturn to write.
class GoodsReturnSaveTest : public GoodsReturnTest {
protected:
    // Read in queue order, so a test can see former items queued ahead of new ones.
    QStringList requests() { return rows("SELECT ItemCode, DocDate, ProcessCase FROM ProcessStock ORDER BY RowOrder"); }
    // Empties the item requests and the document requests together, so that a later comparison
    // sees just what the next save queued.
    void clearQueue()
    {
        execute("DELETE FROM ProcessStock");
        execute("DELETE FROM processdoc");
    }
};

TEST_P(GoodsReturnSaveTest, ANewNoteWritesItsRowsRequestsAndTheSalesBalance)
{
    // The queue tables are compared whole below, so nothing queued earlier may remain.
    clearQueue();
    CGoodsReturnNote note = newNote();
    // One of the two P01002 units at 20 comes back, so the credit is 50 + 20 + 20 = 90 and 20 of
    // the bill's 110 stays owed.
    ASSERT_TRUE(SetReturnQty(note, 1, 1, settings));
    ASSERT_TRUE(save(note));
    // The save must record the number it stored the note under, or the next save would take the
    // note for a new one.
    EXPECT_EQ(note.FormerDocNo, "CN-T001");

    EXPECT_EQ(rows("SELECT IsCompleteSave, GLStartPosting, ReturnMoney, IsPos, PosDocNo, SumofDiffAmount, CreatorCode,"
                   " GLFormat FROM KXCreditNote WHERE DocNo = 'CN-T001'"),
              QStringList{"1|0|1|1|GRB0001|90.00|SA|POSCN"});
    // VAT comes out of the taxable lines only, at the note's rate: 50 x 100 / 107.
    EXPECT_EQ(
        rows("SELECT LineNumber, ItemCode, DiscQty, Amount, NetAmount, ExceptTax, IsProcess, InvoiceNo,"
             " RefLineNumber, WHCode, ShelfCode FROM KXCreditNoteSub WHERE DocNo = 'CN-T001' ORDER BY LineNumber"),
        (QStringList{"0|P01001|5.00|50.00|46.73|0|0|GRB0001|0|WH1|S01",
                     "1|P01002|1.00|20.00|18.69|0|0|GRB0001|1|WH1|S01",
                     "2|P01004|4.00|20.00|20.00|1|0|GRB0001|2|WH1|S01"}));
    // The link row carries the full credit, tax included: the same 90.00 as SumofDiffAmount and as
    // the amount taken off BILLBALANCE.
    EXPECT_EQ(rows("SELECT InvoiceNo, DiffAmount FROM KXInvCreditNote WHERE CreditNoteNo = 'CN-T001'"),
              QStringList{"GRB0001|90.00"});
    // A first save queues ProcessCase 1 for each item on the note's date; a re-save queues 2.
    EXPECT_EQ(requests(), (QStringList{"P01001|12/12/2026|1", "P01002|12/12/2026|1", "P01004|12/12/2026|1"}));
    EXPECT_EQ(rows("SELECT DocNo, DocType FROM processdoc"), QStringList{"CN-T001|5"});
    EXPECT_EQ(rows("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {kBill}), QStringList{"20.00"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXARInvoiceSub WHERE DocNo = ? AND IsProcess = 0", {kBill}), QStringList{"3"})
        << "the credited sale lines wait for the stock job";
    EXPECT_EQ(rows("SELECT TaxNo, BeforeTaxAmount, TaxAmount FROM KXOutputTax WHERE DocNo = 'CN-T001'"), QStringList{})
        << "no VAT row without the check before the save";
}

TEST_P(GoodsReturnSaveTest, AResaveReplacesTheLinesAndQueuesFormerAndNewItems)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(save(note));
    clearQueue();
    // The stock job had taken the first version up.
    execute("UPDATE KXCreditNote SET GLStartPosting = 1 WHERE DocNo = 'CN-T001'");
    // The line is erased directly, not through SetReturnQty, so the totals are worked out again by
    // hand: 110 less the 50 of P01001 leaves 60.
    note.Lines.erase(note.Lines.begin());
    RecalcTotals(note, settings);
    ASSERT_TRUE(save(note));

    EXPECT_EQ(rows("SELECT GLStartPosting, LastEditorCode, SumofDiffAmount FROM KXCreditNote WHERE DocNo = 'CN-T001'"),
              QStringList{"0|SA|60.00"})
        << "a stale mark would end the wait before the new lines are processed";
    // Lines written by a re-save carry IsProcess 1, where a first save writes 0.
    EXPECT_EQ(rows("SELECT ItemCode, IsProcess FROM KXCreditNoteSub WHERE DocNo = 'CN-T001' ORDER BY LineNumber"),
              (QStringList{"P01002|1", "P01004|1"}));
    // P01001 is no longer on the note but its stock must still be rebuilt, so it is queued from
    // the former lines. P01002 and P01004 are on both versions and are queued once each.
    EXPECT_EQ(requests(), (QStringList{"P01001|12/12/2026|2", "P01002|12/12/2026|2", "P01004|12/12/2026|2"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXInvCreditNote WHERE CreditNoteNo = 'CN-T001'"), QStringList{"1"});
    // The balance follows the new credit alone: 110 - 60 = 50, with the first version's 110 no
    // longer counted.
    EXPECT_EQ(rows("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {kBill}), QStringList{"50.00"});
}

// A note saved again as it was leaves its sale's rows alone: a row rewritten with the
// values it holds still counts as changed to the stock job, whose unit then runs again.
TEST_P(GoodsReturnSaveTest, AResaveThatChangesNothingOfTheSaleWritesNoSaleRow)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(save(note));
    const QStringList balance = rows("SELECT BILLBALANCE, IsCreditnote FROM KXArInvoice WHERE DocNo = ?", {kBill});
    // Refused only after the first save, which has to update these tables. Comparing values could
    // not reveal a row rewritten with what it already held, but a refused UPDATE makes the second
    // save fail.
    for (const char* table : {"KXArInvoice", "KXARInvoiceSub"})
        ASSERT_TRUE(testdb::RefuseWrites(db(), table, "UPDATE"));
    EXPECT_TRUE(save(note));
    EXPECT_EQ(rows("SELECT BILLBALANCE, IsCreditnote FROM KXArInvoice WHERE DocNo = ?", {kBill}), balance);
}

TEST_P(GoodsReturnSaveTest, AResaveOnAnotherDateRebuildsTheFormerDateToo)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(save(note));
    clearQueue();
    note.DocDate = QDate(2026, 12, 20);
    note.Lines.resize(1);
    ASSERT_TRUE(save(note));
    // The three former items are queued on the old date, then the one line kept on the new date.
    // P01001 appears twice because a request stands for an item on a date, and both dates need
    // rebuilding.
    EXPECT_EQ(requests(), (QStringList{"P01001|12/12/2026|2", "P01002|12/12/2026|2", "P01004|12/12/2026|2",
                                       "P01001|20/12/2026|2"}));
}

TEST_P(GoodsReturnSaveTest, RenumberingMovesHeaderLinesLinkAndVatRows)
{
    CGoodsReturnNote note = newNote();
    // Fills the detail with the VAT row; without this step the save would write none and the
    // KXOutputTax count under the new number would be 0.
    ASSERT_TRUE(ConfirmSaveData(db(), note, *detail, settings).ok());
    ASSERT_TRUE(save(note));
    EXPECT_EQ(rows("SELECT TaxNo FROM KXOutputTax WHERE DocNo = 'CN-T001' AND Source = 7"), QStringList{"CN-T001"});
    // Only DocNo changes. FormerDocNo still holds CN-T001, which tells the save which rows to
    // move.
    note.DocNo = QStringLiteral("CN-T009");
    ASSERT_TRUE(save(note));
    for (const char* sql :
         {"SELECT COUNT(*) FROM KXCreditNote WHERE DocNo = ?", "SELECT COUNT(*) FROM KXCreditNoteSub WHERE DocNo = ?",
          "SELECT COUNT(*) FROM KXInvCreditNote WHERE CreditNoteNo = ?",
          "SELECT COUNT(*) FROM KXOutputTax WHERE DocNo = ?", "SELECT COUNT(*) FROM processdoc WHERE DocNo = ?"}) {
        EXPECT_EQ(number(sql, {"CN-T001"}), 0) << sql;
        EXPECT_GE(number(sql, {"CN-T009"}), 1) << sql;
    }
    // Exactly three lines: the former ones were neither lost nor kept beside the new ones.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNoteSub WHERE DocNo = 'CN-T009'"), 3);
}

// The note's VAT row reverses its before-tax, tax, exempt and zero-rated totals, each in its
// own column.
TEST_P(GoodsReturnSaveTest, TheVatRowCarriesTheNotesFourTotals)
{
    CGoodsReturnNote note = newNote();
    note.Lines[1].ExceptTax = kLineZeroRated;
    ASSERT_TRUE(SetReturnQty(note, 2, 2, settings));
    ASSERT_TRUE(ConfirmSaveData(db(), note, *detail, settings).ok());
    ASSERT_TRUE(save(note));
    // The taxable 50 splits into 50 x 100 / 107 = 46.73 and 3.27 of tax, two exempt units at 5
    // make 10 and two zero-rated units at 20 make 40. The four figures differ, so a swapped column
    // would show.
    EXPECT_EQ(rows("SELECT BeforeTaxAmount, TaxAmount, ExceptTaxAmount, ZeroTaxAmount FROM KXOutputTax"
                   " WHERE DocNo = 'CN-T001'"),
              QStringList{"46.73|3.27|10.00|40.00"});
}

// A stored note loaded by itself, its VAT rows not read with it, and saved again with one
// unit less: its one VAT row carries the new figures, not those of the first save.
TEST_P(GoodsReturnSaveTest, AResaveWithoutTheLoadedVatRowsUpdatesTheStoredRow)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(ConfirmSaveData(db(), note, *detail, settings).ok());
    ASSERT_TRUE(save(note));
    CGoodsReturnNote stored;
    ASSERT_TRUE(LoadGoodsReturn(db(), QStringLiteral("CN-T001"), stored, settings));
    ASSERT_TRUE(SetReturnQty(stored, 0, 4, settings));
    // Starts without the stored VAT row, so the save itself has to replace the row in the table
    // and not add a second one.
    CDocumentDetail fresh(&db());
    ASSERT_TRUE(ConfirmSaveData(db(), stored, fresh, settings).ok());
    QString error;
    ASSERT_TRUE(SaveGoodsReturn(db(), stored, fresh, settings, &error)) << error.toStdString();
    // The join gives one row for each VAT row, so a leftover would show as an extra line. Taxable
    // goods are now 4 x 10 + 2 x 20 = 80, and 80 x 100 / 107 = 74.77, leaving 5.23 of tax.
    EXPECT_EQ(rows("SELECT t.BeforeTaxAmount, t.TaxAmount, n.SumofBeforeTax, n.SumOfTaxAmount FROM KXCreditNote n"
                   " JOIN KXOutputTax t ON t.DocNo = n.DocNo AND t.Source = 7 WHERE n.DocNo = 'CN-T001'"),
              QStringList{"74.77|5.23|74.77|5.23"});
}

TEST_P(GoodsReturnSaveTest, TheChecksRefuseInOrder)
{
    struct Case {
        const char* what;
        // Takes the settings as well as the note, since whether a refund choice is missing depends
        // on CnPayType.
        std::function<void(CGoodsReturnNote&, CGoodsReturnSettings&)> change;
        GoodsReturnRefusal refusal;
    };
    // Each entry departs from a note that passes, so its refusal comes from that change. The
    // walk-in name is padded with blanks to show that names are compared trimmed, and blank-only
    // texts count as missing.
    const std::vector<Case> cases = {
        {"posted", [](auto& n, auto&) { n.IsPostGL = 1; }, kReturnPostedGL},
        {"confirmed", [](auto& n, auto&) { n.IsConfirm = 1; }, kReturnConfirmed},
        {"cancelled", [](auto& n, auto&) { n.IsCancel = 1; }, kReturnCancelled},
        {"no number", [](auto& n, auto&) { n.DocNo = " "; }, kReturnNoDocNo},
        {"no date", [](auto& n, auto&) { n.DocDate = {}; }, kReturnNoDate},
        {"walk-in", [](auto& n, auto&) { n.CustomerName = QStringLiteral(" ลูกค้าทั่วไป "); }, kReturnNoCustomer},
        {"no name", [](auto& n, auto&) { n.CustomerName.clear(); }, kReturnNoCustomer},
        {"no address", [](auto& n, auto&) { n.CustomerAddress = "  "; }, kReturnNoAddress},
        {"coupon required", [](auto&, auto& s) { s.CnPayType = 0; }, kReturnNoRefund},
        {"refund to choose", [](auto&, auto& s) { s.CnPayType = 2; }, kReturnNoRefund},
        {"chosen",
         [](auto& n, auto& s) {
             // CnPayType 2 leaves the kind of refund open, so a note passes once one is chosen.
             s.CnPayType = 2;
             n.RefundType = kRefundCash;
         },
         kReturnOk},
        {"coupon given",
         [](auto& n, auto& s) {
             // CnPayType 0 asks for a coupon, and a code not yet in KXCoupon satisfies it.
             s.CnPayType = 0;
             n.CouponCode = "RC-NEW";
         },
         kReturnOk},
        {"coupon taken", [](auto& n, auto&) { n.CouponCode = "GR-TAKEN"; }, kReturnCouponTaken},
        {"no unit", [](auto& n, auto&) { n.Lines[1].UnitCode.clear(); }, kReturnLineNoUnit},
        {"no shelf", [](auto& n, auto&) { n.Lines[1].ShelfCode.clear(); }, kReturnLineNoShelf},
        {"no warehouse", [](auto& n, auto&) { n.Lines[1].WHCode.clear(); }, kReturnLineNoWarehouse},
        {"service line",
         [](auto& n, auto&) {
             // A line with ItemType 1 needs no warehouse.
             n.Lines[1].ItemType = 1;
             n.Lines[1].WHCode.clear();
         },
         kReturnOk},
        {"text line",
         [](auto& n, auto&) {
             // A line whose item code is "." is text only and needs no unit.
             n.Lines[1].ItemCode = ".";
             n.Lines[1].UnitCode.clear();
         },
         kReturnOk},
    };
    ASSERT_TRUE(testdb::insertRows(db(), "KXCoupon", {{{"Code", "GR-TAKEN"}, {"CouponType", 1}}}));
    const CGoodsReturnNote loaded = newNote();
    for (const Case& c : cases) {
        // Note and settings are both copied for each case, so no change carries over into the
        // next.
        CGoodsReturnNote note = loaded;
        CGoodsReturnSettings chosen = settings;
        c.change(note, chosen);
        // A new detail each time, so the TaxLines count below belongs to this check alone.
        CDocumentDetail vat(&db());
        const CGoodsReturnCheck check = ConfirmSaveData(db(), note, vat, chosen);
        EXPECT_EQ(check.Refusal, c.refusal) << c.what;
        EXPECT_EQ(vat.TaxLines.size(), c.refusal == kReturnOk ? 1u : 0u) << c.what << ": the VAT row follows a pass";
    }
    CGoodsReturnNote note = loaded;
    note.Lines[1].WHCode.clear();
    // The refusal text names the item of the faulty line, so the user can find it.
    EXPECT_EQ(GoodsReturnRefusalText(ConfirmSaveData(db(), note, *detail, settings)),
              "NOT_SAVE_FORMITEM  P01002  NOT_SET_WHCODE");
}

// A sale line of no tax class the voucher knows (ExceptTax 3) counts in the credit but in no
// figure: its note would post unbalanced, and the save refuses it naming the figure that
// does not stand on the goods, writing nothing.
TEST_P(GoodsReturnSaveTest, ANoteWhoseFiguresDoNotStandOnItsGoodsIsRefused)
{
    execute("UPDATE KXARInvoiceSub SET ExceptTax = 3 WHERE DocNo = ? AND LineNumber = 2", {kBill});
    CGoodsReturnNote note = newNote();
    const QStringList before = snapshot();
    QString error;
    // Called without ConfirmSaveData first, which shows that the save makes this check itself. The
    // credit is 110, but the tax figures account for just the 90 of the taxable lines.
    EXPECT_FALSE(SaveGoodsReturn(db(), note, *detail, settings, &error));
    EXPECT_EQ(error, "MSG_CN_FIGURES_UNSOUND SumofDiffAmount");
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(SetReturnQty(note, 2, 0, settings));
    EXPECT_TRUE(save(note)) << "without that line the figures stand";
}

TEST_P(GoodsReturnSaveTest, PointsAreTakenBackOnceHoweverOftenTheNoteIsSaved)
{
    struct Case {
        // markCon 0 turns each line into points alone and drops its fraction; 1 adds the lines up
        // first. markType 0 moves the point counts, 1 the amounts and 2 both.
        int markCon, markType;
        // Value of one point for ordinary lines, then for promotion lines; 0 gives no points.
        double perMark1, perMark2;
        // Order: points of ordinary and promotion lines, then their amounts. They are negative
        // because the counters start at 0 and the return takes away.
        const char* first;   // the member's counters after the first save
        const char* second;  // after the line of 50 is cut to 4 units and saved again
    };
    // Ordinary lines: 50 (P01001) and 20 (P01004); promotion line: 40 (P01002).
    for (const Case& c : {
             Case{0, 0, 10, 10, "-7|-4|0|0", "-6|-4|0|0"},      // 5 + 2 | 4; then 4 + 2
             Case{1, 0, 10, 10, "-7|-4|0|0", "-6|-4|0|0"},      // 70 / 10 | 40 / 10
             Case{0, 0, 15, 0, "-4|0|0|0", "-3|0|0|0"},         // 3 + 1, then 2 + 1: each line cut alone
             Case{1, 0, 15, 0, "-4|0|0|0", "-4|0|0|0"},         // 70 / 15, then 60 / 15
             Case{1, 1, 10, 10, "0|0|-70|-40", "0|0|-60|-40"},  // amounts only
             Case{0, 2, 0, 20, "0|-2|-70|-40", "0|-2|-60|-40"},
         }) {
        execute("UPDATE KXAr SET SumOfMark1 = 0, SumOfMark2 = 0, SumOfAmount1 = 0, SumOfAmount2 = 0 WHERE Code = ?",
                {kMember});
        // The bill earned what its whole return takes back.
        const QStringList earned = QString::fromLatin1(c.first).split(QLatin1Char('|'));
        // A return takes back what the bill earned, so the bill must hold these figures, with the
        // sign turned, before the note is saved.
        execute("UPDATE KXArInvoice SET SumMarkCount1 = ?, SumMarkCount2 = ?, SumMarkValue1 = ?, SumMarkValue2 = ?"
                " WHERE DocNo = ?",
                {-earned[0].toInt(), -earned[1].toInt(), -earned[2].toDouble(), -earned[3].toDouble(), kBill});
        settings.MemberMode = 1;
        settings.MARKCON = c.markCon;
        settings.MarkType = c.markType;
        settings.ValuePerMark1 = c.perMark1;
        settings.ValuePerMark2 = c.perMark2;
        CGoodsReturnNote note = newNote(QStringLiteral("CN-P%1%2").arg(c.markCon).arg(c.perMark1));
        ASSERT_TRUE(save(note));
        EXPECT_EQ(counters(), c.first) << "MARKCON " << c.markCon << " MarkType " << c.markType;
        ASSERT_TRUE(SetReturnQty(note, 0, 4, settings));
        ASSERT_TRUE(save(note));
        // The second save must undo the first one's points before taking its own: in the first
        // case 4 + 2 gives -6, where taking both would give -13.
        EXPECT_EQ(counters(), c.second) << "MARKCON " << c.markCon << " MarkType " << c.markType;
        // With the stored notes gone, the next case finds every unit of the bill open to return
        // again.
        execute("DELETE FROM KXCreditNote");
        execute("DELETE FROM KXCreditNoteSub");
    }
}

// What a bill earned comes back from whoever it gave it to, even once the membership has
// ended; a bill that earned nothing (a sale to no member) takes nothing back.
TEST_P(GoodsReturnSaveTest, PointsComeBackFromWhomTheBillGaveThemEvenAfterTheMembershipEnded)
{
    settings.MemberMode = 1;
    settings.ValuePerMark1 = 10;
    settings.ValuePerMark2 = 10;
    for (const bool earned : {false, true}) {
        SCOPED_TRACE(earned ? "a member's bill" : "a bill that earned nothing");
        execute("UPDATE KXAr SET SumOfMark1 = 0, SumOfMark2 = 0, SumOfAmount1 = 0, SumOfAmount2 = 0 WHERE Code = ?",
                {kMember});
        // 7 and 4 are what the whole return takes back at 10 a point: 50 / 10 + 20 / 10, and 40 /
        // 10.
        execute("UPDATE KXArInvoice SET SumMarkCount1 = ?, SumMarkCount2 = ? WHERE DocNo = ?",
                {earned ? 7 : 0, earned ? 4 : 0, kBill});
        CGoodsReturnNote note = newNote(earned ? QStringLiteral("CN-V2") : QStringLiteral("CN-V1"));
        note.DocDate = QDate(2027, 3, 1);  // after the membership ended
        ASSERT_TRUE(save(note));
        EXPECT_EQ(counters(), earned ? "-7|-4|0|0" : "0|0|0|0");
        execute("DELETE FROM KXCreditNote");
        execute("DELETE FROM KXCreditNoteSub");
        execute("DELETE FROM KXInvCreditNote");
        // A whole return marks the sale as returned, and a sale so marked is not loaded for
        // another note, so the mark is cleared for the next round.
        execute("UPDATE KXArInvoice SET IsCreditnote = 0 WHERE DocNo = ?", {kBill});
    }
    // Points are whole: the 5 left over from 95 is dropped, not rounded up.
    EXPECT_EQ(PointsOf(95, 10, 2), 9);
    // In doubles 0.3 / 0.1 falls just below 3, so cutting the raw quotient would lose a point.
    EXPECT_EQ(PointsOf(0.3, 0.1, 2), 3);
    EXPECT_EQ(PointsOf(95, 0.001, 2), 0) << "a value per point that rounds to 0 gives none";
}

TEST_P(GoodsReturnSaveTest, AFailedWriteLeavesANewNoteUnwrittenAndAResavedOneAsItWas)
{
    // Points, a coupon and a VAT row are all switched on so that the save has writes of each kind
    // to fail at.
    settings.MemberMode = 1;
    settings.ValuePerMark1 = 10;
    settings.ValuePerMark2 = 10;
    CGoodsReturnNote note = newNote();
    note.CouponCode = QStringLiteral("RC-T1");
    note.CouponExpireDate = QDate(2027, 1, 11);
    ASSERT_TRUE(ConfirmSaveData(db(), note, *detail, settings).ok());
    const QStringList empty = snapshot();
    int failures = 0;
    // Fails the first change, then the second and so on, until n is past the last change the save
    // makes and the save goes through.
    for (int n = 1;; ++n) {
        // Each try works on a copy, so a failed save cannot pass a changed note on to the next
        // try.
        CGoodsReturnNote attempt = note;
        db().FailNthChange(n);
        QString error;
        const bool saved = SaveGoodsReturn(db(), attempt, *detail, settings, &error);
        // The planned failure was not reached, so this save ran to its end. It is disarmed before
        // the assertion, which may leave the test, and before any later write could meet it.
        if (!db().ChangeFailureMet()) {
            db().FailNthChange(0);
            ASSERT_TRUE(saved) << error.toStdString();
            break;
        }
        ++failures;
        EXPECT_FALSE(saved) << "change " << n;
        // A failed save must leave the note new, or a retry would look for stored rows that do not
        // exist.
        EXPECT_TRUE(attempt.isNew()) << "change " << n;
        EXPECT_EQ(snapshot(), empty) << "change " << n;
    }
    // Guards the loop itself: had the failures never struck, it would have ended at once and
    // proved nothing.
    EXPECT_GT(failures, 10);

    // The save that succeeded worked on a copy, so the former number and coupon are set here by
    // hand; otherwise the next loop would save a new note instead of replacing the stored one.
    note.FormerDocNo = note.DocNo;
    note.FormerCouponCode = note.CouponCode;
    const QStringList first = snapshot();
    // Number, date, coupon and quantity change together, so the re-save has to move rows, rebuild
    // the former date and replace the coupon, with a failure tried at each write.
    note.DocNo = QStringLiteral("CN-T002");
    note.DocDate = QDate(2026, 12, 14);
    note.CouponCode = QStringLiteral("RC-T2");
    ASSERT_TRUE(SetReturnQty(note, 0, 1, settings));
    for (int n = 1;; ++n) {
        CGoodsReturnNote attempt = note;
        db().FailNthChange(n);
        const bool saved = SaveGoodsReturn(db(), attempt, *detail, settings);
        if (!db().ChangeFailureMet()) {
            db().FailNthChange(0);
            ASSERT_TRUE(saved);
            break;
        }
        EXPECT_FALSE(saved) << "change " << n;
        // The former number must survive a failed save, because the retry still needs it to find
        // the stored rows.
        EXPECT_EQ(attempt.FormerDocNo, "CN-T001") << "change " << n;
        EXPECT_EQ(snapshot(), first) << "change " << n;
    }
    // One coupon remains, so the re-save replaced the former one and did not leave it beside the
    // new.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCoupon WHERE Code IN ('RC-T1', 'RC-T2')"), 1);
}

TEST_P(GoodsReturnSaveTest, QuotesAndThaiTextAreStoredAsTyped)
{
    CGoodsReturnNote note = newNote();
    note.CustomerName = QStringLiteral("O'Brien's ร้าน \"ดี\"");
    // The quotes would end an SQL literal if the text were pasted into the statement; the text
    // must come back exactly as typed.
    note.CustomerAddress = QStringLiteral("12' ถนน'; DROP TABLE KXAr; --");
    note.MyDescription = QString();
    ASSERT_TRUE(save(note));
    CGoodsReturnNote loaded;
    ASSERT_TRUE(LoadGoodsReturn(db(), "CN-T001", loaded, settings));
    EXPECT_EQ(loaded.CustomerName, note.CustomerName);
    EXPECT_EQ(loaded.CustomerAddress, note.CustomerAddress);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo = 'CN-T001' AND MyDescription IS NULL"), 1)
        << "an empty text is stored as NULL";
}

// Instantiates the suite; GoogleTest does not run TEST_P cases until parameters are supplied for
// them.
GOODS_RETURN_ENGINES(GoodsReturnSaveTest);

}  // namespace
