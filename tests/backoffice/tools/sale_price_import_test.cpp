// The accounting product's prices copied into the till's price tables.

#include <QRadioButton>
#include <QTest>

#include "backoffice/core/sale_price_import.h"
#include "backoffice/screens/dlg_import_sale_price.h"
#include "framework/core/command_ids.h"
#include "masters/masters_form_fixture.h"

namespace {

// SetUp fills the accounting tables, the tests run one of the two imports or the dialog, and
// priceRows() and promoRows() read back what reached the till's tables. ImportPrices works on sets
// and skips a unit without a barcode, while ImportPricesByItem also writes that unit, so the
// number of rows tells which of the two ran.
class SalePriceImportTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        // The base set-up has to succeed before anything is inserted, and its failure does not
        // leave this function by itself.
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"PROCESS_COMPLETE", "MSG_CONFIRM_TRANSFER_PRICE", "MSG_TRANSFER_PRICE_COMPLEATE",
                        "MSG_IMPORT_PRICE_NO_DATE", "MSG_TOOL_RUN_FAILED %1", "710001"}));
        // T1 sells by the bottle under three barcodes, T2 has no barcode, T3 only a
        // promotion price; T1's prices are without VAT.
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXItem",
                                       {{{"Code", "T1"}, {"GroupCode", "TG"}},
                                        {{"Code", "T2"}, {"GroupCode", "TG"}},
                                        {{"Code", "T3"}, {"GroupCode", "TX"}}}));
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXBarCodeMaster",
                                       {{{"BarCode", "T1-A"}, {"ItemCode", "T1"}, {"UnitCode", "BTL"}},
                                        {{"BarCode", "T1-B"}, {"ItemCode", "T1"}, {"UnitCode", "BTL"}},
                                        {{"BarCode", "T1-C"}, {"ItemCode", "T1"}, {"UnitCode", "BTL"}},
                                        {{"BarCode", "T3-A"}, {"ItemCode", "T3"}, {"UnitCode", "BTL"}}}));
        // A TaxType of 0 means VAT is still to be added and 1 that the price includes it. T1 has
        // two quantity breaks, and the second has no SalePrice2, which must arrive as 0 and not be
        // rounded up to something.
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXPriceList",
                                       {{{"ItemCode", "T1"}, {"UnitCode", "BTL"}, {"FromQty", 0}, {"ToQty", 11},
                                         {"TaxType", 0}, {"SalePrice1", 100}, {"SalePrice2", 93.55}},
                                        {{"ItemCode", "T1"}, {"UnitCode", "BTL"}, {"FromQty", 12}, {"ToQty", 99},
                                         {"TaxType", 0}, {"SalePrice1", 90}},
                                        {{"ItemCode", "T2"}, {"UnitCode", "BTL"}, {"FromQty", 0}, {"ToQty", 99},
                                         {"TaxType", 1}, {"SalePrice1", 20}}}));
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXPromoPrice",
                                       {{{"ItemCode", "T3"}, {"UnitCode", "BTL"}, {"FromQty", 0}, {"ToQty", 99},
                                         {"TaxType", 1}, {"SalePrice", 9}, {"FromDate", QDate(2026, 12, 1)},
                                         {"ToDate", QDate(2026, 12, 31)}}}));
        // At 7 percent and mode 0, T1's prices become 100 x 1.07 = 107, 93.55 x 1.07 = 100.0985,
        // raised to 100.25, and 90 x 1.07 = 96.3, raised to 96.5.
        settings.DefaultTaxRate = 7;
        settings.AfterDecimalMode = 0;
        // The item range keeps the import to the three test items, as the filters of priceRows()
        // and promoRows() do for reading. Both tax types must be let in, because T1 has one and T2
        // and T3 have the other.
        testItems.Mode = PriceImportMode::Custom;
        testItems.FromItem = "T1";
        testItems.ToItem = "T3";
        testItems.TaxChoice = kImportAllTaxTypes;
    }

    // Rows of a query whose first two columns are texts and the rest numbers.
    QStringList figures(const QString& sql)
    {
        QStringList found;
        CZRowset rowset(&app.MainDataSource);
        // An EXPECT does not leave the function, so after a failed query the loop condition has to
        // test IsOpen. The caller then compares with an empty list.
        EXPECT_TRUE(rowset.Open(sql)) << sql.toStdString();
        // The rowset stands on its first row after Open, so the loop reads before it fetches.
        // Starting with FetchRow would lose that row.
        for (bool more = rowset.IsOpen() && !rowset.IsEOF(); more; more = rowset.FetchRow()) {
            QStringList columns{rowset.GetFieldValue(1), rowset.GetFieldValue(2)};
            for (int column = 3; column <= rowset.GetColumnCount(); ++column)
                columns << QString::number(rowset.GetFieldValueDouble(column, 5));
            found << columns.join(QLatin1Char('|'));
        }
        return found;
    }
    // The order by item, quantity and barcode makes the lists comparable across engines, which may
    // return unordered rows as they like. LineNumber comes last in each text, so the numbering is
    // checked as well.
    QStringList priceRows()
    {
        return figures("SELECT ItemCode, BarCode, FromQty, SalePrice1, SalePrice2, TAXTYPE, LineNumber FROM TRmPriceList"
                    " WHERE ItemCode IN ('T1', 'T2', 'T3') ORDER BY ItemCode, FromQty, BarCode");
    }
    QStringList promoRows()
    {
        return figures("SELECT ItemCode, BarCode, SalePrice, TaxType FROM TRMPromoPrice"
                    " WHERE ItemCode IN ('T1', 'T2', 'T3') ORDER BY ItemCode, BarCode");
    }

    CPriceImportSettings settings;
    // The choice most tests start from. ModesChooseTheItems changes a copy of it.
    CPriceImportChoice testItems;
};

// VAT is added first and the satang are rounded afterwards: 93.55 without VAT gives 100.0985 and
// then 100.25.
TEST_P(SalePriceImportTest, PricesAreMadeVatInclusiveAndTheirSatangRounded)
{
    struct Case {
        double price;
        int taxType;
        double threshold;
        int mode;
        double expected;
    };
    // A price below the threshold is not rounded, so 99.99 stays under a threshold of 100 while
    // 100.10 is rounded. Mode 0 goes up to the next quarter, giving 100.25, mode 1 gives the whole
    // 100, and mode 2 leaves 100.10 alone.
    for (const Case& c : {Case{100, 0, 0, 0, 107}, Case{100, 1, 0, 0, 100}, Case{99.99, 1, 100, 0, 99.99},
                          Case{100.10, 1, 100, 0, 100.25}, Case{100.10, 1, 100, 1, 100}, Case{100.10, 1, 0, 2, 100.10},
                          Case{93.55, 0, 0, 0, 100.25}}) {
        settings.AfterDecimalMode = c.mode;
        // Prices such as 100.10 have no exact binary form, so the comparison allows a tiny
        // difference.
        EXPECT_NEAR(ConvertPrice(c.price, c.taxType, c.threshold, settings), c.expected, 1e-9)
            << c.price << " tax type " << c.taxType << " threshold " << c.threshold << " mode " << c.mode;
    }
}

TEST_P(SalePriceImportTest, OneRowPerBarcodeAndTheSameRowsWhenRunAgain)
{
    // The second round finds the rows of the first already there. It must replace them, since
    // adding to them would double the list.
    for (int run = 0; run < 2; ++run) {
        const CPriceImportResult result = ImportPrices(app.MainDataSource, testItems, settings);
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
        // Three barcodes times two quantity breaks make six rows, and LineNumber runs on from 0 to
        // 5 across the breaks. TAXTYPE is 1 in all of them because the stored price now includes
        // VAT.
        EXPECT_EQ(priceRows(), (QStringList{"T1|T1-A|0|107|100.25|1|0", "T1|T1-B|0|107|100.25|1|1",
                                            "T1|T1-C|0|107|100.25|1|2", "T1|T1-A|12|96.5|0|1|3",
                                            "T1|T1-B|12|96.5|0|1|4", "T1|T1-C|12|96.5|0|1|5"}))
            << "run " << run << ": a unit without barcode gets no row from the set-based import";
        EXPECT_EQ(promoRows(), QStringList{"T3|T3-A|9|1"}) << "run " << run;
    }
}

TEST_P(SalePriceImportTest, ItemByItemAlsoWritesAUnitWithoutBarcode)
{
    for (int run = 0; run < 2; ++run) {
        const CPriceImportResult result = ImportPricesByItem(app.MainDataSource, testItems, settings);
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
        // The six rows of T1 and one of T2, which has an empty barcode. T2's price of 20 already
        // includes VAT and has no satang, so it passes unchanged.
        EXPECT_EQ(priceRows().size(), 7) << "run " << run;
        EXPECT_TRUE(priceRows().contains("T2||0|20|0|1|0")) << priceRows().join('\n').toStdString();
        EXPECT_EQ(promoRows(), QStringList{"T3|T3-A|9|1"});
    }
}

TEST_P(SalePriceImportTest, ModesChooseTheItems)
{
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXPricelist_Log",
                                   {{{"ItemCode", "T1"}, {"ChangeDate", QDate(2026, 12, 3)}},
                                    {{"ItemCode", "T2"}, {"ChangeDate", QDate(2026, 12, 5)}}}));
    // No item range is set, so in this mode the change log alone decides which items are taken.
    CPriceImportChoice changed;
    changed.Mode = PriceImportMode::Changed;
    // A missing date is refused with a message key in RefusedKey.
    EXPECT_EQ(ImportPrices(app.MainDataSource, changed, settings).RefusedKey, "MSG_IMPORT_PRICE_NO_DATE");
    changed.ChangedFrom = QDate(2026, 12, 5);
    // The item-by-item import is used because T2 has no barcode and the set-based one would write
    // nothing for it. T1, logged on the 3rd, must stay out.
    ASSERT_TRUE(ImportPricesByItem(app.MainDataSource, changed, settings).Ok);
    EXPECT_EQ(priceRows(), QStringList{"T2||0|20|0|1|0"}) << "only the item changed that day";

    CPriceImportChoice group = testItems;
    group.FromItem.clear();
    group.ToItem = "T1";  // a to value alone narrows nothing
    // T3 is the only test item in TX. Its arrival also shows that the to value of T1 was ignored,
    // as T3 lies beyond it.
    group.FromGroup = "TX";
    ASSERT_TRUE(ImportPrices(app.MainDataSource, group, settings).Ok);
    EXPECT_EQ(promoRows(), QStringList{"T3|T3-A|9|1"});
    // The row of T2 is left from the run before: an import replaces the rows of the items it chose
    // and leaves those of others.
    EXPECT_EQ(priceRows(), QStringList{"T2||0|20|0|1|0"}) << "T1 and T2 are not in group TX";
}

TEST_P(SalePriceImportTest, AFailedRunLeavesTheTillsPricesAsTheyWere)
{
    ASSERT_TRUE(ImportPrices(app.MainDataSource, testItems, settings).Ok);
    // After this change a new run has different prices to write, 214 in place of 107 for T1.
    // Without it, rows rewritten by a run that failed halfway could look the same as the old ones.
    execute("UPDATE KXPriceList SET SalePrice1 = 200 WHERE ItemCode = 'T1'");
    // Calls through a function pointer cannot use default arguments, which is why the fourth one
    // is passed as {} below.
    for (auto import : {ImportPrices, ImportPricesByItem}) {
        // The snapshots are taken anew for each import, because the last lap of the one before
        // succeeded and changed the prices.
        const QStringList prices = priceRows();
        const QStringList promos = promoRows();
        for (int n = 1;; ++n) {
            app.MainDataSource.FailNthChange(n);
            const CPriceImportResult result = import(app.MainDataSource, testItems, settings, {});
            // Reached once n exceeds the number of writes in a run. The pending failure is then
            // cleared, so that the other import starts without one.
            if (!app.MainDataSource.ChangeFailureMet()) {
                app.MainDataSource.FailNthChange(0);
                EXPECT_TRUE(result.Ok);
                break;
            }
            EXPECT_FALSE(result.Ok) << "write " << n;
            EXPECT_FALSE(result.Error.isEmpty()) << "write " << n;
            EXPECT_EQ(priceRows(), prices) << "write " << n;
            EXPECT_EQ(promoRows(), promos) << "write " << n;
        }
    }
}

TEST_P(SalePriceImportTest, TheDialogImportsTheChosenItemsAndF11LogsAndCloses)
{
    auto dialog = openForm<CDlgImportSalePrice>();
    // The dialog opens in the mode with item ranges, so the range of change dates, 10471, is
    // disabled.
    EXPECT_TRUE(dialog->ModeButton(1307)->isChecked());
    EXPECT_FALSE(dialog->Range(10471).from->isEnabled());
    dialog->Range(10465).from->SetData(QStringLiteral("T1"));
    dialog->Range(10465).to->SetData(QStringLiteral("T3"));
    dialog->TaxTypeField()->SetComboData(kImportAllTaxTypes, kComboByPosition);
    // After a refusal nothing may be written, and the dialog must remain usable for the next step.
    answer = false;
    dialog->OnBeginTransfer();
    EXPECT_EQ(messages, QStringList{"MSG_CONFIRM_TRANSFER_PRICE"});
    EXPECT_TRUE(priceRows().isEmpty());

    messages.clear();
    answer = true;
    dialog->OnBeginTransfer();
    EXPECT_EQ(messages, (QStringList{"MSG_CONFIRM_TRANSFER_PRICE", "PROCESS_COMPLETE"}));
    // Six rows mean that the start button uses the set-based import, since T2 has none.
    EXPECT_EQ(priceRows().size(), 6);
    EXPECT_TRUE(dialog->isVisible()) << "the start button leaves the dialog open";

    // Switching the mode swaps which ranges can be filled: the dates open and the items close.
    dialog->ModeButton(1306)->click();
    EXPECT_TRUE(dialog->Range(10471).from->isEnabled());
    EXPECT_FALSE(dialog->Range(10465).from->isEnabled());
    messages.clear();
    // The question comes first and the missing date is noticed only by the import itself, hence
    // both messages. The dialog stays open for another try.
    QTest::keyClick(dialog.get(), Qt::Key_F11);
    EXPECT_EQ(messages, (QStringList{"MSG_CONFIRM_TRANSFER_PRICE", "MSG_IMPORT_PRICE_NO_DATE"}));

    // Back in the first mode the item range still holds T1 to T3, so it is not filled again.
    dialog->ModeButton(1307)->click();
    messages.clear();
    QTest::keyClick(dialog.get(), Qt::Key_F11);
    EXPECT_EQ(messages, (QStringList{"MSG_CONFIRM_TRANSFER_PRICE", "MSG_TRANSFER_PRICE_COMPLEATE"}));
    // Seven rows, one more than before, show that F11 imports item by item and so writes T2 too.
    EXPECT_EQ(priceRows().size(), 7);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Only the completed F11 run is logged. The successful run of the start button and the refused
    // attempts add no row.
    EXPECT_EQ(rows("SELECT ShortWord, MenuID FROM KXUserLogBook"),
              QStringList{QStringLiteral("710001|%1").arg(kCmdImportSalePrices)});
}

// Gives each engine its own copy of the tests, as the two imports must write the same figures on
// all of them.
INSTANTIATE_TEST_SUITE_P(Engines, SalePriceImportTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
