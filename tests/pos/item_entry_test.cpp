// Item entry from the command line on the sample company: the grammar of a typed text,
// the lines it makes or joins, voids, refusals that leave the bill alone, and what the
// till shows meanwhile.

#include "sale_fixture.h"

#include <vector>

namespace {

using ItemEntryTest = SaleTest;

// What an entry showed besides the bill: status texts, message boxes, item lists.
std::string shownSince(const RecordingTillOutput& output, qsizetype statusFrom, const QStringList& messages,
                       const QStringList& browses)
{
    QStringList shown;
    for (const QString& text : output.status.mid(statusFrom))
        shown << QStringLiteral("status ") + text;
    for (const QString& text : messages)
        shown << QStringLiteral("box ") + text;
    for (const QString& text : browses)
        shown << QStringLiteral("browse ") + text;
    return shown.join(QStringLiteral(", ")).toStdString();
}

struct EntryCase {
    const char* name;
    int mode;
    std::vector<const char*> before;  // entered by item code first
    const char* text;
    const char* bill;   // the bill afterwards
    const char* shown;  // what the typed text showed
    int beeps;
};

// The sample's list prices: P01001 7.00 (6.50 from 12 on), P01002 14.00.
const EntryCase kEntries[] = {
    {"QuantityAndItemCode",
     CPosSale::kEntryItemCode,
     {},
     "3*p01001",
     "P01001 3.00 7.00 21.00",
     "status MESS_KEY_IN",
     0},
    {"SameItemJoinsItsLineAndIsPricedForTheSum",
     CPosSale::kEntryItemCode,
     {"3*p01001"},
     "9*p01001",
     "P01001 12.00 6.50 78.00",
     "status MESS_KEY_IN",
     0},
    {"BarcodeAlone",
     CPosSale::kEntryBarcode,
     {},
     "8851037000011",
     "8851037000011 1.00 7.00 7.00",
     "status MESS_KEY_IN",
     0},
    {"ScannedBarcodeOfATypedItemStartsALine",
     CPosSale::kEntryBarcode,
     {"p01001"},
     "8851037000011",
     "P01001 1.00 7.00 7.00; 8851037000011 1.00 7.00 7.00",
     "status MESS_KEY_IN",
     0},
    {"ItemCodeMarkerInBarcodeMode",
     CPosSale::kEntryBarcode,
     {"p01001"},
     "2*p01001**",
     "P01001 3.00 7.00 21.00",
     "status MESS_KEY_IN",
     0},
    {"VoidedLineTakesNoNewEntry",
     CPosSale::kEntryItemCode,
     {"p01001", "*1*"},
     "p01001",
     "P01001 1.00 7.00 7.00 C; P01001 1.00 7.00 7.00",
     "status MESS_KEY_IN",
     0},
    {"UnknownBarcode",
     CPosSale::kEntryBarcode,
     {"p01001"},
     "0000000000000",
     "P01001 1.00 7.00 7.00",
     "box NOT_BARCODE",
     0},
    {"UnknownItemCode",
     CPosSale::kEntryItemCode,
     {"p01001"},
     "zz999",
     "P01001 1.00 7.00 7.00",
     "box MESS_ERROR_NOT_FIND_ITEMCODE",
     2},
    {"InactiveBarcode",
     CPosSale::kEntryBarcode,
     {"p01001"},
     "8851037000073",
     "P01001 1.00 7.00 7.00",
     "status MESS_ERROR_BARCODE_NOTVALID",
     1},
    {"NegativeQuantity",
     CPosSale::kEntryItemCode,
     {"p01001"},
     "-2*p01001",
     "P01001 1.00 7.00 7.00",
     "status MESS_ERROR_POSFRM1_01",
     0},
    {"ItemListForAQuantityInBarcodeMode",
     CPosSale::kEntryBarcode,
     {"p01001", "p01002"},
     "3*02*",
     "P01001 1.00 7.00 7.00; P01002 1.00 14.00 14.00",
     "browse |3|02",
     0},
    {"SameTextInItemCodeModeVoidsLine2",
     CPosSale::kEntryItemCode,
     {"p01001", "p01002"},
     "3*02*",
     "P01001 1.00 7.00 7.00; P01002 1.00 14.00 14.00 C",
     "status MSG_LINE_VOIDED",
     0},
    {"VoidOnAnEmptyBill", CPosSale::kEntryItemCode, {}, "*1*", "", "status MESS_ERROR_LINE_FIAL", 1},
};

TEST_P(ItemEntryTest, CommandLineGrammar)
{
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        bill().Clear();
        sale->SetEntryMode(CPosSale::kEntryItemCode);
        for (const char* text : c.before)
            sale->EnterItem(QString::fromUtf8(text));
        sale->SetEntryMode(c.mode);
        const qsizetype statusFrom = output.status.size();
        messages.clear();
        services.browses.clear();
        beeps = 0;

        sale->EnterItem(QString::fromUtf8(c.text));

        EXPECT_EQ(lines(), c.bill);
        EXPECT_EQ(shownSince(output, statusFrom, messages, services.browses), c.shown);
        EXPECT_EQ(beeps, c.beeps);
    }
}

// A quantity or price that does not read as a number, or that no amount column could
// hold, alone or as the line's amount, is refused with a message: the bill keeps what it had and nobody is asked to
// approve a price.
TEST_P(ItemEntryTest, TypedNumbersAreReadStrictly)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"nan*p01001", "box MSG_NOT_A_NUMBER"},
        {"inf*p01001", "box MSG_NOT_A_NUMBER"},
        {"1e308*p01001", "box MSG_NOT_A_NUMBER"},
        {"0x10*p01001", "box MSG_NOT_A_NUMBER"},
        {"abc*p01001", "box MSG_NOT_A_NUMBER"},
        {"2abc*p01001", "box MSG_NOT_A_NUMBER"},
        {"100000000000000*p01001", "box MSG_NUMBER_TOO_LARGE"},
        {"1/inf", "box MSG_NOT_A_NUMBER"},
        {"1/1e308*", "box MSG_NOT_A_NUMBER"},
        {"p01001//-nan", "box MSG_NOT_A_NUMBER"},
        {"1/100000000000000", "box MSG_NUMBER_TOO_LARGE"},
        // More decimals than the quantity or the price keeps are refused, not cut.
        {"1.005*p01001", "box MSG_NUMBER_TOO_MANY_DECIMALS"},
        {"1/1.005", "box MSG_NUMBER_TOO_MANY_DECIMALS"},
        {"1/1.005*", "box MSG_NUMBER_TOO_MANY_DECIMALS"},
        // A "," stands only between thousands.
        {"1,5*p01001", "box MSG_NOT_A_NUMBER"},
        {"1,,0*p01001", "box MSG_NOT_A_NUMBER"},
        // The typed quantity fits, the line it joins does not.
        {"9999999999999*p01001", "box MSG_LINE_AMOUNT_TOO_LARGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bill().Clear();
        sale->SetEntryMode(CPosSale::kEntryItemCode);
        sale->EnterItem(QStringLiteral("p01001"));
        const qsizetype statusFrom = output.status.size();
        messages.clear();
        services.approvals = 0;

        sale->EnterItem(QString::fromUtf8(c.text));

        EXPECT_EQ(lines(), "P01001 1.00 7.00 7.00");
        EXPECT_EQ(shownSince(output, statusFrom, messages, {}), c.shown);
        EXPECT_EQ(services.approvals, 0);
    }
    // Figures with thousands separators still read.
    sale->EnterItem(QStringLiteral("1,000*p01002"));
    EXPECT_EQ(lines(), "P01001 1.00 7.00 7.00; P01002 1,000.00 13.00 13,000.00");
}

struct VoidCase {
    const char* text;
    const char* voided;  // the line numbers voided afterwards
    const char* shown;   // what the till said
};

// A void says what it did: the lines it voided, a number beyond the bill, or that nothing
// was voided; a text that names no line is refused.
const VoidCase kVoids[] = {
    {"*3*", "3", "status MSG_LINE_VOIDED"},
    {"5*3*", "3", "status MSG_LINE_VOIDED"},
    {"*2-4*", "2 3 4", "status MSG_LINE_VOIDED"},
    {"*4-2*", "2 3 4", "status MSG_LINE_VOIDED"},
    {"*0-2*", "1 2", "status MSG_LINE_VOIDED"},
    {"*3*junk", "3", "status MSG_LINE_VOIDED"},
    {"*0*", "", "status MSG_NOTHING_VOIDED"},
    {"*0-0*", "", "status MSG_NOTHING_VOIDED"},
    {"*9*", "", "status MSG_VOID_PAST_LAST"},
    {"*4-7*", "4 5", "status MSG_VOIDED_PAST_LAST"},
    {"*99999999999*", "", "status MSG_VOID_PAST_LAST"},
    {"*1-99999999999*", "1 2 3 4 5", "status MSG_VOIDED_PAST_LAST"},
    {"*7-4*", "4 5", "status MSG_VOIDED_PAST_LAST"},
    {"*-1*", "", "box MSG_VOID_NOT_A_LINE"},
    {"*1e9*", "", "box MSG_VOID_NOT_A_LINE"},
    {"*1.5*", "", "box MSG_VOID_NOT_A_LINE"},
    {"*-2147483648-2*", "", "box MSG_VOID_NOT_A_LINE"},
    {"*2--3*", "", "box MSG_VOID_NOT_A_LINE"},
    {"*abc*", "", "box MSG_VOID_NOT_A_LINE"},
    {"*\u0E51*", "", "box MSG_VOID_NOT_A_LINE"},
};

TEST_P(ItemEntryTest, VoidsOnABillOfFiveLines)
{
    for (const VoidCase& c : kVoids) {
        SCOPED_TRACE(c.text);
        bill().Clear();
        enter({"p01001", "p01002", "p01003", "p01004", "p01005"});
        const qsizetype statusFrom = output.status.size();
        messages.clear();

        sale->EnterItem(QString::fromUtf8(c.text));

        QStringList voided;
        for (int row = 0; row < bill().count(); ++row)
            if (bill().line(row).IsVoided() && bill().line(row).Mark == QLatin1String("C"))
                voided << QString::number(row + 1);
        EXPECT_EQ(voided.join(QLatin1Char(' ')).toStdString(), c.voided);
        EXPECT_EQ(shownSince(output, statusFrom, messages, {}), c.shown);
        EXPECT_EQ(bill().count(), 5);
    }
}

// Voided lines count nowhere: voiding line 2 of 7 + 14 + 12 leaves 19, and voiding it
// again changes nothing.
TEST_P(ItemEntryTest, VoidTakesTheLineOutOfTheTotals)
{
    enter({"p01001", "p01002", "p01003"});
    EXPECT_DOUBLE_EQ(bill().totals().Grand, 33.0);
    enter({"*2*"});
    EXPECT_DOUBLE_EQ(bill().totals().Grand, 19.0);
    enter({"*2*"});
    EXPECT_DOUBLE_EQ(bill().totals().Grand, 19.0);
    EXPECT_EQ(shownText(bill().line(1).Total), "14.00");
}

TEST_P(ItemEntryTest, NewLineCells)
{
    sale->SetEntryMode(CPosSale::kEntryBarcode);
    enter({"8851037000011"});
    const CPosBillLine& line = bill().line(0);
    EXPECT_EQ(line.Name.toStdString(), "น้ำดื่มธาราใส 600 มล.");
    EXPECT_EQ(line.Unit.toStdString(), "ขวด");
    EXPECT_EQ(line.TaxKind.toStdString(), "V");
    EXPECT_EQ(line.ItemCode.toStdString(), "P01001");
    EXPECT_EQ(line.BarCode.toStdString(), "8851037000011");
    EXPECT_EQ(line.UnitCode.toStdString(), "BTL");
    EXPECT_EQ(line.ShelfCode.toStdString(), "S01");
    EXPECT_EQ(line.GroupCode.toStdString(), "01");
    QStringList fixed{line.RowOrder, line.ExceptTax, line.Status, line.ModiPrice, line.PromoType, line.P, line.User};
    EXPECT_EQ(fixed.join(QLatin1Char('|')).toStdString(), "0|0|N|0|0||");

    // An item code typed in barcode mode keeps no barcode.
    enter({"p09001**"});
    EXPECT_TRUE(bill().line(1).BarCode.isEmpty());
    EXPECT_EQ(bill().line(1).TaxKind.toStdString(), "N");
}

TEST_P(ItemEntryTest, LinesAreNotJoinedWhenTheTillSaysSo)
{
    till().GroupItemStatus = 1;
    enter({"p01001", "p01001"});
    EXPECT_EQ(lines(), "P01001 1.00 7.00 7.00; P01001 1.00 7.00 7.00");
}

// With ShowBarCode 1 the code cell holds the item code, and lines join by it.
TEST_P(ItemEntryTest, ShownItemCodeJoinsScannedBarcodes)
{
    till().ShowBarCode = 1;
    sale->SetEntryMode(CPosSale::kEntryBarcode);
    enter({"8851037000011", "8851037000011"});
    EXPECT_EQ(lines(), "P01001 2.00 7.00 14.00");
}

TEST_P(ItemEntryTest, PromotionTillCountsATypedQuantityAsOne)
{
    till().PromotionType = 1;
    company().BeginQty = 2;
    sale->SetEntryMode(CPosSale::kEntryBarcode);
    enter({"5*8851037000011"});
    EXPECT_EQ(lines(), "8851037000011 1.00 7.00 7.00");
    enter({"8851037000028"});
    EXPECT_EQ(shownText(bill().line(1).Quantity), "2.00");
}

TEST_P(ItemEntryTest, NoBeginQuantityGivesAnEmptyLine)
{
    company().BeginQty = 0;
    enter({"p01001"});
    EXPECT_EQ(lines(), "P01001  7.00");
    EXPECT_DOUBLE_EQ(bill().totals().Grand, 0.0);
}

// The stock check is asked for what the bill will hold of the item in that unit, voided
// lines left out; a refusal enters nothing.
TEST_P(ItemEntryTest, StockCheckOfTheWholeBill)
{
    till().CHECKSTOCK = 0;
    till().DefaultWH = QStringLiteral("WH1");
    enter({"2*p01001", "4*p01001", "*1*", "3*p01001"});
    ASSERT_EQ(services.stockChecks.size(), 3);
    EXPECT_EQ(services.stockChecks.last().toStdString(), "P01001 WH1 S01 BTL 3");

    services.stockEnough = false;
    const std::string before = lines();
    enter({"p01001"});
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(messages, QStringList{QStringLiteral("MESS_ERROR_STOCK_NOT_ENOUGE")});

    // An item sold without stock keeping is not checked.
    ASSERT_EQ(app->MainDataSource.Execute(QStringLiteral("UPDATE KXItem SET StockType = 1 WHERE Code = ?"),
                                          {QStringLiteral("P01002")}),
              1);
    services.stockChecks.clear();
    enter({"p01002"});
    EXPECT_TRUE(services.stockChecks.isEmpty());
    EXPECT_EQ(bill().count(), 3);
}

// The customer display, the sound queue and the picture follow an entry and a void.
TEST_P(ItemEntryTest, TillOutputFollowsTheBill)
{
    till().DisplayMode = 1;
    ASSERT_EQ(app->MainDataSource.Execute(
                  QStringLiteral("UPDATE KXItem SET WaveFile = ?, PicFileName1 = ? WHERE Code = ?"),
                  {QStringLiteral("water"), QStringLiteral("pics\\water.jpg"), QStringLiteral("P01001")}),
              1);
    enter({"3*p01001"});
    EXPECT_EQ(output.display.join(QStringLiteral(", ")).toStdString(),
              "0c, label 0 P01001 [7.00] 1, 0d, label 1 Total [21.00] 1");
    EXPECT_EQ(output.sounds.join(QStringLiteral(", ")).toStdString(), "clear, word water, amount 3 word , amount 21");
    ASSERT_EQ(output.pictures.size(), 1);
    EXPECT_TRUE(output.pictures[0].endsWith(QStringLiteral("/pics/water.jpg"))) << output.pictures[0].toStdString();

    output.display.clear();
    enter({"*1*"});
    EXPECT_EQ(output.display.join(QStringLiteral(", ")).toStdString(), "0d, label 1 Total [] 1");
}

// Code that a cashier types goes to the database as a value, never as SQL.
TEST_P(ItemEntryTest, TypedCodesAreValues)
{
    sale->SetEntryMode(CPosSale::kEntryBarcode);
    enter({"x' or '1'='1", "x' or 1=1 --**"});
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(messages.join(QLatin1Char(',')).toStdString(), "NOT_BARCODE,MESS_ERROR_NOT_FIND_ITEMCODE");
}

// The first scan after the server dropped the till's connection finds its item as every
// later one does: the look-up opens the connection again and asks once more, and the
// cashier sees neither the database's error nor "not on file" first.
TEST_P(ItemEntryTest, TheFirstScanAfterTheServerDroppedTheConnectionFindsItsItem)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "a SQLite file has no connection to lose";
    CZDataSource server;
    ASSERT_TRUE(server.Connect(scratch.spec()));
    app->MainDataSource.SetTraceErrors(true);
    ZOleDb_SetErrorDisplay([this](const QString& text) { messages << text; });
    const struct {
        int mode;
        const char* text;
    } scans[] = {{CPosSale::kEntryBarcode, "8851037000011"}, {CPosSale::kEntryItemCode, "p01002"}};
    for (const auto& scan : scans) {
        SCOPED_TRACE(scan.text);
        sale->SetEntryMode(scan.mode);
        ASSERT_TRUE(testdb::endSession(server, app->MainDataSource));
        messages.clear();
        const int lines = bill().count();
        sale->EnterItem(QString::fromUtf8(scan.text));
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(bill().count(), lines + 1);
    }
    ZOleDb_SetErrorDisplay({});
}

INSTANTIATE_SALE_TEST(ItemEntryTest);

}  // namespace

namespace {

// A quantity between two tiers of the price list, or past the last, is priced from the
// tier below it (P01001: 7.00 for 0 to 11, 6.50 for 12 to 99,999); a quantity no tier
// prices is refused as it is typed, naming the item and the quantity.
TEST_P(ItemEntryTest, AQuantityBetweenTiersIsPricedFromTheTierBelow)
{
    sale->SetEntryMode(CPosSale::kEntryItemCode);
    enter({"11.5*p01001"});
    EXPECT_EQ(lines(), "P01001 11.50 7.00 80.50");
    bill().Clear();
    enter({"99999.5*p01001"});
    EXPECT_EQ(lines(), "P01001 99,999.50 6.50 649,996.75");

    bill().Clear();
    ASSERT_GE(app->MainDataSource.Execute(QStringLiteral("UPDATE TRMPriceList SET FromQty = 2 WHERE ItemCode = 'P01002'")),
              1);
    messages.clear();
    sale->EnterItem(QStringLiteral("1.5*p01002"));
    EXPECT_EQ(lines(), "");
    EXPECT_EQ(messages, QStringList{"MSG_ITEM_QTY_NO_PRICE"});
}

// A stored promotion word the strict reader refuses (saved before the forms read it, or by
// another program) refuses the line at the till: never a negative line, never a discount
// above it.
TEST_P(ItemEntryTest, AStoredWordThatDoesNotReadRefusesTheLine)
{
    sale->SetWorkDate(QDate(2026, 12, 1));
    sale->SetEntryMode(CPosSale::kEntryItemCode);
    const struct {
        const char* word;
        const char* bill;
    } cases[] = {
        {"200", ""}, {"150%", ""}, {"-50", ""}, {"1,5%", ""}, {"1e308", ""}, {"10%", "P01001 2.00 7.00 12.60 P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_GE(app->MainDataSource.Execute(QStringLiteral("DELETE FROM TRMPromoPrice WHERE ItemCode = 'P01001'")), 0);
        ASSERT_EQ(app->MainDataSource.Execute(
                      QStringLiteral("INSERT INTO TRMPromoPrice (ItemCode, UnitCode, FromQty, ToQty, FromDate, ToDate,"
                                     " SalePrice, DiscountWord) VALUES ('P01001', 'BTL', 0, 99999, ?, ?, 0, ?)"),
                      {QDate(2026, 1, 1), QDate(2027, 12, 31), QString::fromUtf8(c.word)}),
                  1);
        bill().Clear();
        messages.clear();
        sale->EnterItem(QStringLiteral("2*p01001"));
        EXPECT_EQ(lines(), c.bill);
        EXPECT_EQ(messages, *c.bill ? QStringList{} : QStringList{"MSG_ITEM_DISCOUNT_WORD_REFUSED"});
    }
}

// Every command that carries a number reads it strictly and says why it did nothing: a
// price change names no line unless the line is figures of a line on the bill, and asks
// nobody to approve it then.
TEST_P(ItemEntryTest, PriceChangesSayWhyTheyChangedNothing)
{
    till().ChangePrice = 1;
    sale->SetEntryMode(CPosSale::kEntryItemCode);
    const struct {
        const char* text;
        const char* shown;
        int approvals;
    } cases[] = {
        {"1.9/50", "box MSG_PRICE_LINE_NOT_ON_BILL", 0},
        {"1e0/50", "box MSG_PRICE_LINE_NOT_ON_BILL", 0},
        {"2abc/50", "box MSG_PRICE_LINE_NOT_ON_BILL", 0},
        {"0/50", "box MSG_PRICE_LINE_NOT_ON_BILL", 0},
        {"3/50", "box MSG_PRICE_LINE_NOT_ON_BILL", 0},
        {"99999999999/50", "box MSG_PRICE_LINE_NOT_ON_BILL", 0},
        {"/50", "box MSG_PRICE_LINE_NOT_ON_BILL", 0},
        {"2/-5", "box MSG_NUMBER_NEGATIVE", 0},
        {"p09999//5", "box MSG_PRICE_NO_LINE_CODE", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bill().Clear();
        enter({"p01001", "p01002"});
        const qsizetype statusFrom = output.status.size();
        messages.clear();
        services.approvals = 0;
        sale->EnterItem(QString::fromUtf8(c.text));
        EXPECT_EQ(lines(), "P01001 1.00 7.00 7.00; P01002 1.00 14.00 14.00");
        EXPECT_EQ(shownSince(output, statusFrom, messages, {}), c.shown);
        EXPECT_EQ(services.approvals, c.approvals);
    }
}

// Selling one at a time, a typed quantity is still read strictly: one that is no number
// is refused, one other than 1 is sold as 1 with the notice.
TEST_P(ItemEntryTest, OneAtATimeReadsTheTypedQuantityStrictly)
{
    till().PromotionType = 1;
    sale->SetEntryMode(CPosSale::kEntryItemCode);
    const struct {
        const char* text;
        const char* bill;
        const char* shown;
    } cases[] = {
        {"1e308*p01001", "", "box MSG_NOT_A_NUMBER"},
        {"1,5*p01001", "", "box MSG_NOT_A_NUMBER"},
        {"1.5*p01001", "P01001 1.00 7.00 7.00", "status MESS_QTY_ONE_AT_A_TIME"},
        {"1*p01001", "P01001 1.00 7.00 7.00", "status MESS_KEY_IN"},
        {"*p01001", "P01001 1.00 7.00 7.00", "status MESS_KEY_IN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bill().Clear();
        const qsizetype statusFrom = output.status.size();
        messages.clear();
        sale->EnterItem(QString::fromUtf8(c.text));
        EXPECT_EQ(lines(), c.bill);
        EXPECT_EQ(shownSince(output, statusFrom, messages, {}), c.shown);
    }
}

}  // namespace
