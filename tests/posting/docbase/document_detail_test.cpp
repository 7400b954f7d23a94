// The detail rows of an accounting document on each engine: what each save, delete and
// cancel writes, what a load reads back, and that a refused write is reported.

#include "posting/core/document_detail.h"
#include "docbase_fixture.h"
#include "platform/db/zoledb.h"
#include "support/refused_writes.h"

namespace docbase_test {
namespace {

using DocumentDetailTest = DocbaseTest;

// One day before the fixture's clock, so the document's date and the time of writing are not the
// same value.
const QDate kDocDate(2024, 3, 4);

TEST_P(DocumentDetailTest, ClearedVatRowIsDeletedAndTheRestRenumbered)
{
    CDocumentDetail doc(&db());
    doc.GLFormatCode = "CN";
    // Row order -1 marks a row that is not stored yet. The tax follows from rate and base, for
    // example 7% of 200 is 14. The fourth row has a number but no date, and both are needed for a
    // row to be written.
    doc.TaxLines = {{"T-1", "2024-03-01", "คืนสินค้า O'Neil", 7, 100, 7, "G1", 0, -1},
                    {"T-2", "2024-03-02", "second", 7, 200, 14, "", 0, -1},
                    {"T-3", "2024-03-03", "third", 7, 300, 21, "", 5, -1},
                    {"T-4", "", "no date: skipped", 7, 1, 0, "", 0, -1}};
    // The empty former number means a new document. The quote in CN'01 would break a statement
    // that pasted the number into its text.
    ASSERT_TRUE(doc.SaveOutputTaxLines(5, "", "CN'01", kDocDate, "AR1", 2, 7)) << doc.LastError.toStdString();
    // The book comes from the GL format when none was set.
    EXPECT_EQ(doc.TaxBookCode, "JV");

    // A second detail reads the rows back, so the checks see what the tables hold and not what doc
    // still has in memory.
    CDocumentDetail loaded(&db());
    ASSERT_TRUE(loaded.LoadOutputTaxLines(5, "CN'01", 7));
    ASSERT_EQ(loaded.TaxLines.size(), 3u);
    EXPECT_EQ(loaded.TaxLineCount, 3);
    EXPECT_EQ(loaded.TaxLines[0].ShortTaxDesc, "คืนสินค้า O'Neil");
    EXPECT_EQ(loaded.TaxLines[2].ExceptTaxAmount, 5);
    // Loading gives the row its stored order in place of -1, which is how a later save can know it
    // as an existing row.
    EXPECT_NE(loaded.TaxLines[1].RowOrder, -1);

    // Clearing the number of a stored row asks for its deletion; a row that was never stored would
    // merely be skipped.
    loaded.TaxLines[1].TaxNo.clear();
    loaded.TaxLines[2].TaxAmount = 22;
    // This detail has no GL format code to take a book from, so the book is set directly.
    loaded.TaxBookCode = "JV";
    ASSERT_TRUE(loaded.SaveOutputTaxLines(5, "CN'01", "CN'01", kDocDate, "AR1", 2, 7));
    EXPECT_EQ(rows("SELECT TaxNo, LineNumber, TaxAmount, CreatorCode, LastEditorCode FROM KXOutputTax"
                   " WHERE DocNo = ? ORDER BY LineNumber",
                   {"CN'01"}),
              (QStringList{"T-1|0|7.00|U1|U1", "T-3|1|22.00|U1|U1"}));

    // A POS bill's rows are deleted by their book only.
    insert("KXOutputTax", {{{"DocNo", "B1"}, {"SaveFrom", -1}, {"Source", -1}, {"BookCode", "OTHER"}},
                           {{"DocNo", "B1"}, {"SaveFrom", -1}, {"Source", -1}, {"BookCode", "JV"}}});
    // TaxBookCode is still JV here, and it alone separates the two B1 rows.
    ASSERT_TRUE(loaded.DeleteTaxLines(-1, "B1", -1));
    EXPECT_EQ(rows("SELECT BookCode FROM KXOutputTax WHERE DocNo = 'B1'"), QStringList{"OTHER"});
    // Cancelling keeps the rows and sets their flag; DISTINCT gives a single "1" only if both
    // remaining rows were marked.
    ASSERT_TRUE(loaded.CancelTaxLines(5, "CN'01", 7));
    EXPECT_EQ(rows("SELECT DISTINCT IsCancel FROM KXOutputTax WHERE DocNo = ?", {"CN'01"}), QStringList{"1"});
}

TEST_P(DocumentDetailTest, WithholdingTaxRowsGoToTheirPartysTable)
{
    CDocumentDetail doc(&db());
    // 3% of 1000 is 30. The second row has no description and is left out although it has a base
    // and a rate.
    doc.WTaxLines = {{"ค่าบริการ", 1000, 3, 30, "G", -1}, {"", 5, 1, 0, "", -1}};
    ASSERT_TRUE(doc.SaveWTaxLines(1, 5, "", "D1", kDocDate, "AP1"));
    ASSERT_TRUE(doc.SaveARWTaxLines(5, "", "D1", kDocDate, "AR1"));
    // Both saves used the same document number and lines, yet this table holds just the AP1 row:
    // the customer's save went elsewhere and did not overwrite it.
    EXPECT_EQ(rows("SELECT ApCode, ShortDesc, WTaxAmount, LineNumber FROM KXAPWTaxList"),
              QStringList{"AP1|ค่าบริการ|30.00|0"});
    CDocumentDetail loaded(&db());
    ASSERT_TRUE(loaded.LoadARWTaxLines(5, "D1"));
    ASSERT_EQ(loaded.WTaxLines.size(), 1u);
    EXPECT_EQ(loaded.WTaxLines[0].BaseOfTax, 1000);
    EXPECT_EQ(loaded.WTaxLines[0].WTaxRate, 3);
}

TEST_P(DocumentDetailTest, ManualVoucherThenItsCancelAddsTheReversal)
{
    CDocumentDetail doc(&db());
    doc.GLFormatCode = "CN";
    // The lines that count balance at 100 debit against 70 + 30 credit. The line without an
    // account carries a debit of 5 that would upset the balance if it were not dropped.
    doc.GLLines = {{"4100", "ขาย", "D1", "", "", 0, 70, -1},
                   {"", "no account: skipped", "", "", "", 5, 0, -1},
                   {"1100", "cash", "", "", "", 100, 0, -1},
                   {"2100", "vat", "", "", "", 0, 30, -1}};
    // An earlier voucher under the former number goes.
    insert("KXTrans", {{{"DocNo", "OLD"}, {"BookCode", "JV"}, {"Source", 7}}});
    insert("KXTransSub", {{{"DocNo", "OLD"}, {"BookCode", "JV"}, {"Source", 7}, {"AccountCode", "9"}}});
    // The former number OLD differs from the new CN1, so the save replaces a voucher under another
    // number: header and lines of OLD have to go, or the document would be posted twice.
    ASSERT_TRUE(doc.SaveManualGLLines("OLD", "CN1", kDocDate, 7)) << doc.LastError.toStdString();
    EXPECT_TRUE(rows("SELECT DocNo FROM KXTransSub WHERE DocNo = 'OLD'").isEmpty());
    // The header's amount is the total of one side, 100, and not the 200 of both sides together.
    EXPECT_EQ(rows("SELECT Amount, MyDescription, IsManualKey, IsCancel FROM KXTrans WHERE DocNo = 'CN1'"),
              QStringList{"100.00|POS|1|0"});

    ASSERT_TRUE(doc.CancelGLVoucher("CN1", 7));
    // (A zero amount reads as an empty text.)
    EXPECT_EQ(rows("SELECT LineNumber, AccountCode, Debit, Credit, IsCancel, IsManualKey, DepartCode FROM KXTransSub"
                   " WHERE DocNo = 'CN1' ORDER BY LineNumber"),
              (QStringList{"0|4100||70.00|0|1|D1", "1|1100|100.00||0|1|", "2|2100||30.00|0|1|",
                           "100|4100|70.00||1|1|D1", "101|1100||100.00|1|1|", "102|2100|30.00||1|1|"}));
    EXPECT_EQ(rows("SELECT IsCancel FROM KXTrans WHERE DocNo = 'CN1'"), QStringList{"1"});

    CDocumentDetail loaded(&db());
    loaded.GLFormatCode = "CN";
    ASSERT_TRUE(loaded.LoadGLLines("CN1", 7));
    // Three original lines and three reversals: loading does not filter out the cancelled ones.
    EXPECT_EQ(loaded.GLLines.size(), 6u);
    ASSERT_TRUE(loaded.DeleteGLVoucher("CN1", 7));
    EXPECT_TRUE(rows("SELECT DocNo FROM KXTransSub WHERE DocNo = 'CN1'").isEmpty());
    EXPECT_TRUE(rows("SELECT DocNo FROM KXTrans WHERE DocNo = 'CN1'").isEmpty());
}

// A tool or a second caller may hold no format code: the voucher is still the stored
// document's, and only its own (another source's voucher of the same number stays).
TEST_P(DocumentDetailTest, ADetailWithoutTheFormatCancelsAndDeletesTheStoredVoucher)
{
    CDocumentDetail doc(&db());
    doc.GLFormatCode = "CN";
    doc.GLLines = {{"1100", "cash", "", "", "", 100, 0, -1}, {"4100", "sale", "", "", "", 0, 100, -1}};
    ASSERT_TRUE(doc.SaveManualGLLines("", "CN1", kDocDate, 7)) << doc.LastError.toStdString();
    // A voucher with the same number but another book and source, there to show that the number
    // alone does not select what is cancelled or deleted.
    insert("KXTrans", {{{"DocNo", "CN1"}, {"BookCode", "SJ"}, {"Source", -1}}});

    // Neither a format nor a book is set, so the voucher has to be found by its number and source;
    // without that, the call could report success and change nothing.
    CDocumentDetail bare(&db());
    ASSERT_TRUE(bare.CancelGLVoucher("CN1", 7)) << bare.LastError.toStdString();
    EXPECT_EQ(rows("SELECT Source, IsCancel FROM KXTrans WHERE DocNo = 'CN1' ORDER BY Source"),
              (QStringList{"-1|0", "7|1"}));
    // Two lines give two reversals, 100 and 101, each with its sides exchanged.
    EXPECT_EQ(rows("SELECT LineNumber, Debit, Credit FROM KXTransSub WHERE DocNo = 'CN1' AND IsCancel = 1"
                   " ORDER BY LineNumber"),
              (QStringList{"100||100.00", "101|100.00|"}));

    ASSERT_TRUE(CDocumentDetail(&db()).DeleteGLVoucher("CN1", 7));
    EXPECT_EQ(rows("SELECT Source FROM KXTrans WHERE DocNo = 'CN1'"), QStringList{"-1"});
    EXPECT_TRUE(rows("SELECT DocNo FROM KXTransSub WHERE DocNo = 'CN1'").isEmpty());
}

TEST_P(DocumentDetailTest, ManualVoucherWithoutABookIsRefused)
{
    CDocumentDetail doc(&db());
    // No GL format has this code, so no book can be found for the voucher.
    doc.GLFormatCode = "NONE";
    doc.GLLines = {{"1100", "", "", "", "", 1, 0, -1}};
    EXPECT_FALSE(doc.SaveManualGLLines("", "CN1", kDocDate, 7));
    // Only the start is compared, as the message may go on with details.
    EXPECT_TRUE(doc.LastError.startsWith("MSG_GL_FORMAT_NO_BOOK"));
    // The refusal has to come before the first write; lines without a book would belong to no
    // voucher.
    EXPECT_TRUE(rows("SELECT DocNo FROM KXTransSub").isEmpty());
}

// The serial master after a save or delete of each kind of document, for a serial kept,
// a serial replaced in a stored row and a stored row deleted.
TEST_P(DocumentDetailTest, SerialEffectsByKindOfDocument)
{
    // Serial handling depends on this setting; at 0 the calls succeed without doing anything.
    app.companyConfig.SerialItem = 1;
    struct Case {
        // Traced for 4: S1 is unchanged and keeps 9, S2 is given up and gets 0, S3 takes its place
        // and gets 2, S4 is cleared and gets 0, and deleting the document sets S1 to 0. For 5 and
        // 9 the two directions swap. For 1 the serials given up lose their master row, and for 12
        // no master changes.
        int saveFrom;
        const char* keptMaster;       // status of the kept serial "S1" after the save
        const char* replacedOld;      // "S2" after it was replaced by "S3"
        const char* replacedNew;      // "S3"
        const char* deletedSerial;    // "S4" after its row was cleared
        const char* documentDeleted;  // "S1" after DeleteSerialLines
    };
    // "-": no master row. The masters start at status 9 so any change shows.
    const Case cases[] = {
        {1, "9", "-", "9", "-", "-"}, {4, "9", "0", "2", "0", "0"}, {8, "9", "0", "1", "0", "0"},
        {5, "9", "2", "0", "2", "2"}, {9, "9", "2", "0", "2", "2"}, {12, "9", "9", "9", "9", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveFrom);
        // The cases share one company and the same serial numbers, so both tables are emptied
        // before each; a negative result means the statement failed.
        ASSERT_GE(db().Execute("DELETE FROM KXSerialMaster"), 0);
        ASSERT_GE(db().Execute("DELETE FROM KXSerialTrans"), 0);
        insert("KXSerialMaster", {{{"CtrlNo", "S1"}, {"ItemCode", "I"}, {"StockStatus", 9}},
                                  {{"CtrlNo", "S2"}, {"ItemCode", "I"}, {"StockStatus", 9}},
                                  {{"CtrlNo", "S3"}, {"ItemCode", "I"}, {"StockStatus", 9}},
                                  {{"CtrlNo", "S4"}, {"ItemCode", "I"}, {"StockStatus", 9}}});
        // S3 has a master but no row in the document, so it can only come in as the replacement.
        insert("KXSerialTrans", {{{"DocNo", "D1"}, {"SaveFrom", c.saveFrom}, {"CtrlNo", "S1"}, {"LineNumber", 0}},
                                 {{"DocNo", "D1"}, {"SaveFrom", c.saveFrom}, {"CtrlNo", "S2"}, {"LineNumber", 1}},
                                 {{"DocNo", "D1"}, {"SaveFrom", c.saveFrom}, {"CtrlNo", "S4"}, {"LineNumber", 2}}});
        CDocumentDetail doc(&db());
        ASSERT_TRUE(doc.LoadSerialLines(c.saveFrom, "D1"));
        ASSERT_EQ(doc.SerialLines.size(), 3u);
        // LoadedCtrlNo keeps the serial as it was stored while CtrlNo is edited, so after the next
        // line S2 is still known and its master can be updated.
        EXPECT_EQ(doc.SerialLines[1].LoadedCtrlNo, "S2");
        doc.SerialLines[1].CtrlNo = "S3";
        // An emptied serial in a stored row means that the row is to be deleted.
        doc.SerialLines[2].CtrlNo.clear();
        ASSERT_TRUE(doc.SaveSerialLines(c.saveFrom, "D1", "D1", kDocDate, "AP1")) << doc.LastError.toStdString();
        // A missing master reads as "-", which keeps a deleted row apart from one with status 0.
        const auto master = [&](const char* ctrlNo) {
            const QStringList found = rows("SELECT StockStatus FROM KXSerialMaster WHERE CtrlNo = ?", {ctrlNo});
            return found.isEmpty() ? QString("-") : found.first();
        };
        EXPECT_EQ(master("S1"), c.keptMaster);
        EXPECT_EQ(master("S2"), c.replacedOld);
        EXPECT_EQ(master("S3"), c.replacedNew);
        EXPECT_EQ(master("S4"), c.deletedSerial);
        EXPECT_EQ(rows("SELECT CtrlNo, LineNumber FROM KXSerialTrans ORDER BY LineNumber"),
                  (QStringList{"S1|0", "S3|1"}));
        // Only S1 and S3 are left in the document by now; S1 is checked because the save left its
        // status alone, so any change is the delete's.
        ASSERT_TRUE(doc.DeleteSerialLines(c.saveFrom, "D1"));
        EXPECT_EQ(master("S1"), c.documentDeleted);
        EXPECT_TRUE(rows("SELECT CtrlNo FROM KXSerialTrans").isEmpty());
    }
}

TEST_P(DocumentDetailTest, ReceivedSerialWritesItsMasterRow)
{
    app.companyConfig.SerialItem = 1;
    CDocumentDetail doc(&db());
    // No master row exists beforehand, so the save has to create one and not just change a status.
    // The 3 is the item line the serial belongs to.
    doc.SerialLines = {{"I1", "N'1", "CASE", "REG", "หมายเหตุ", "", "WH", "SH", 0, 3, -1}};
    ASSERT_TRUE(doc.SaveSerialLines(1, "", "R1", kDocDate, "AP1"));
    EXPECT_EQ(rows("SELECT ItemCode, CaseNo, RegisterNo, ItemRemark, ApCode, ReceiveDocNo, WHCode"
                   " FROM KXSerialMaster WHERE CtrlNo = ?",
                   {"N'1"}),
              QStringList{"I1|CASE|REG|หมายเหตุ|AP1|R1|WH"});
    EXPECT_EQ(rows("SELECT ItemLineNumber FROM KXSerialTrans"), QStringList{"3"});
}

TEST_P(DocumentDetailTest, WithoutSerialItemsNothingChanges)
{
    app.companyConfig.SerialItem = 0;
    insert("KXSerialTrans", {{{"DocNo", "D1"}, {"SaveFrom", 5}, {"CtrlNo", "S1"}}});
    CDocumentDetail doc(&db());
    // S9 is not in the table and the stored S1 is not in the list, so a load, save or delete that
    // did any work would change one of the two.
    doc.SerialLines = {{"I", "S9", "", "", "", "", "", "", 0, 0, -1}};
    // True here means that there was nothing to do; the list is neither emptied nor refilled, so a
    // caller cannot take it for a fresh load.
    EXPECT_TRUE(doc.LoadSerialLines(5, "D1"));
    EXPECT_TRUE(doc.SaveSerialLines(5, "D1", "D1", kDocDate, ""));
    EXPECT_TRUE(doc.DeleteSerialLines(5, "D1"));
    EXPECT_EQ(doc.SerialLines.size(), 1u);
    EXPECT_EQ(rows("SELECT CtrlNo FROM KXSerialTrans"), QStringList{"S1"});
}

TEST_P(DocumentDetailTest, LotsAreRoutedByTransType)
{
    CDocumentDetail doc(&db());
    doc.LotLines = {{"I1", "L'1", "2025-01-31", "ล็อตแรก", "WH", "SH", 50, 5, 10, 1, -1},
                    {"", "L2", "", "", "", "", 0, 1, 0, 2, -1},   // no item: skipped
                    {"I1", "", "", "", "", "", 0, 1, 0, 3, -1}};  // no lot: skipped
    // Type 2 brings the lot in: it writes the master row, whose opening balance is the line's
    // quantity 5 and amount 50 (5 x 10).
    ASSERT_TRUE(doc.SaveLotLines(2, "", "R1", kDocDate));
    EXPECT_EQ(rows("SELECT ItemCode, LotNumber, TransType, BalAmount, BalQty, MyDescription FROM KXLotMaster"),
              QStringList{"I1|L'1|2|50.00|5.00|ล็อตแรก"});

    doc.LotLines[0].Qty = 2;
    doc.LotLines[0].Cost = 10;
    // Type 5 takes from the lot and writes to KXLotOut, with the quantity and cost of this
    // document alone.
    ASSERT_TRUE(doc.SaveLotLines(5, "", "CN1", kDocDate));
    EXPECT_EQ(rows("SELECT ItemCode, LotNumber, TransType, LotQty, CostOfLot FROM KXLotOut"),
              QStringList{"I1|L'1|5|2.00|10.00"});

    // A consumed lot reads its expiry, balance and description from the lot's master row.
    CDocumentDetail loaded(&db());
    ASSERT_TRUE(loaded.LoadLotLines(5, "CN1"));
    ASSERT_EQ(loaded.LotLines.size(), 1u);
    // 50 is the balance amount in the master row; the 2 taken at 10 would make 20. The quantity
    // below is still the document's own 2.
    EXPECT_EQ(loaded.LotLines[0].Amount, 50);
    EXPECT_EQ(loaded.LotLines[0].MyDescription, "ล็อตแรก");
    EXPECT_FALSE(loaded.LotLines[0].ExpireDate.isEmpty());
    EXPECT_EQ(loaded.LotLines[0].Qty, 2);

    // A stored lot cleared by the user goes.
    loaded.LotLines[0].LotNumber.clear();
    ASSERT_TRUE(loaded.SaveLotLines(5, "CN1", "CN1", kDocDate));
    EXPECT_TRUE(rows("SELECT LotNumber FROM KXLotOut").isEmpty());

    // Neither type has a lot table, so save, load and delete succeed without touching a table. The
    // list keeps its three lines, the two incomplete ones included.
    for (int transType : {11, -1}) {
        SCOPED_TRACE(transType);
        CDocumentDetail other(&db());
        other.LotLines = doc.LotLines;
        EXPECT_TRUE(other.SaveLotLines(transType, "", "X", kDocDate));
        EXPECT_TRUE(other.LoadLotLines(transType, "R1"));
        EXPECT_TRUE(other.DeleteLotLines(transType, "R1"));
        EXPECT_EQ(other.LotLines.size(), 3u);
    }
    // The master row of R1 survives the calls above although they named R1, and only the delete
    // with its own type 2 removes it.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXLotMaster"), QStringList{"1"});
    EXPECT_TRUE(rows("SELECT DocNo FROM KXLotOut").isEmpty());
    ASSERT_TRUE(doc.DeleteLotLines(2, "R1"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXLotMaster"), QStringList{"0"});
}

TEST_P(DocumentDetailTest, ARefusedWriteIsReported)
{
    CDocumentDetail doc(&db());
    doc.GLFormatCode = "CN";
    doc.TaxLines = {{"T-1", "2024-03-01", "", 7, 100, 7, "", 0, -1}};
    doc.GLLines = {{"1100", "", "", "", "", 1, 0, -1}};
    // The inserts are refused by the database itself, so the failure comes in the middle of a save
    // and not from a check made beforehand.
    ASSERT_TRUE(testdb::RefuseWrites(db(), "KXOutputTax", "INSERT"));
    ASSERT_TRUE(testdb::RefuseWrites(db(), "KXTrans", "INSERT"));
    EXPECT_FALSE(doc.SaveOutputTaxLines(5, "", "CN1", kDocDate, "AR1", 2, 7));
    EXPECT_FALSE(doc.LastError.isEmpty());
    // Without this the text of the first failure would satisfy the second check too.
    doc.LastError.clear();
    EXPECT_FALSE(doc.SaveManualGLLines("", "CN1", kDocDate, 7));
    EXPECT_FALSE(doc.LastError.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentDetailTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
}  // namespace docbase_test
