// The item information view: the price the till would charge for no customer (by unit or
// by barcode, promotions passed over at price 0, customer-group bounds, the item's
// attributes, the starting quantity, today by the clock), the item a scan or a pick
// shows on both pages, and the viewer on the item's details file or "error.html".

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <QLabel>
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"

#include "masters/prices/core/item_information.h"
#include "masters/prices/screens/dlg_item_info_page.h"
#include "masters/prices/screens/dlg_item_other_page.h"
#include "masters/prices/screens/trans_frm_item_info.h"
#include "platform/core/ui_services.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/hh_ctrl.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "support/company_fixture.h"
#include "support/sample_company_fixture.h"

namespace {

// The promotions' dates and the replaced clock are both counted from this day, so the results do
// not depend on the day the tests run.
const QDate kToday(2026, 12, 15);

class ItemInfoTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // Builds a small company around item A1, whose price rows differ enough that each way of
    // looking up a price gives its own figure.
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        UiServices().now = [] { return QDateTime(kToday, QTime(9, 30)); };
        app.companyConfig.BeginQty = 1;
        app.posConfig.PromoBarCode = 0;
        // The till's own level names another price column; the view keeps to the first.
        app.posConfig.PriLev = 2;
        insert("KXItemUnit", {{{"Code", "PCS"}, {"Name", "Piece"}}, {{"Code", "BOX"}, {"Name", "Box"}}});
        insert("KXWarehouse", {{{"Code", "WH1"}, {"Name", "Front"}}});
        insert("KXShelf", {{{"Code", "S1"}, {"Name", "Drinks"}, {"WHCode", "WH1"}}});
        // A1's group G1 and type T1 are what the group promotions are matched against. B2 has
        // neither and no price; it serves as A1's substitute.
        insert("KXItem", {{{"Code", "A1"},
                           {"Name1", "Water"},
                           {"Name2", "Water (en)"},
                           {"DefSaleUnitCode", "PCS"},
                           {"GroupCode", "G1"},
                           {"TypeCode", "T1"},
                           {"ActiveStatus", 1},
                           {"SpecFileName", spec.filePath("a1.html")}},
                          {{"Code", "B2"}, {"Name1", "Soda"}, {"Name2", "Soda (en)"}, {"DefSaleUnitCode", "PCS"}, {"ActiveStatus", 1}}});
        // 885A1 leads to A1 in BOX, although A1 sells in PCS by default. OLD1 has ActiveStatus 0,
        // which makes it the discontinued barcode.
        insert("KXBarCodeMaster",
               {{{"BarCode", "885A1"}, {"ItemCode", "A1"}, {"UnitCode", "BOX"}, {"ActiveStatus", 1}},
                {{"BarCode", "OLD1"}, {"ItemCode", "A1"}, {"UnitCode", "PCS"}, {"ActiveStatus", 0}}});
        // The order of the two BOX rows matters: a lookup by unit alone stops at the first, 99,
        // and only one that holds to barcode 885A1 reaches 110. SalePrice2 of 20 would show up if
        // the till's level 2 were used.
        insert("TRMPriceList", {{{"ItemCode", "A1"},
                                 {"UnitCode", "PCS"},
                                 {"FromQty", 0},
                                 {"ToQty", 999},
                                 {"SalePrice1", 10},
                                 {"SalePrice2", 20}},
                                {{"ItemCode", "A1"},
                                 {"UnitCode", "BOX"},
                                 {"BarCode", "OTHER"},
                                 {"FromQty", 0},
                                 {"ToQty", 999},
                                 {"SalePrice1", 99}},
                                {{"ItemCode", "A1"},
                                 {"UnitCode", "BOX"},
                                 {"BarCode", "885A1"},
                                 {"FromQty", 0},
                                 {"ToQty", 999},
                                 {"SalePrice1", 110}}});
        // The file has the path stored in A1's SpecFileName. It is closed when SetUp returns, so
        // its text is on disk before a test reads it.
        QFile page(spec.filePath("a1.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body>Water details</body></html>");
    }
    // The chooser and the print runner are set on the class and not on a form, so without this
    // they would carry over into the next test.
    void TearDown() override
    {
        CExZList::SetChooser({});
        CHHCtrl::SetPrintRunner({});
        testsupport::StopRecordingAndResetUi();
    }

    // A failed assertion here ends only this helper, and the caller goes on; the database's reason
    // is added to the failure.
    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // Declared before app and so destroyed after it: the scratch database object outlives the data
    // source that app holds.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QTemporaryDir spec;
};

// ItemInfoSalePrice is given only a text, so the pricing mode, starting quantity and date have to
// come from the settings and the clock that the fixture prepares.
TEST_P(ItemInfoTest, PriceAsTheTillWouldChargeIt)
{
    EXPECT_EQ(ItemInfoSalePrice("A1"), 10);  // level 1, whatever the till's own level
    // An unknown code gives 0, the same answer as an item without a price.
    EXPECT_EQ(ItemInfoSalePrice("NONE"), 0);
    // A discontinued barcode is no barcode to price by: its text is taken as a code.
    EXPECT_EQ(ItemInfoSalePrice("OLD1"), 0);

    struct Case {
        const char* name;
        int promoBarCode;
        const char* text;
        double price;
    };
    // With setting 0 the barcode only supplies its unit, BOX, and the first BOX row gives 99. With
    // 1 the row must carry the barcode itself, giving 110, while the plain code A1 still finds its
    // PCS row at 10. Setting 2 gives 0 even for A1.
    const Case byBarcode[] = {
        {"ByUnitTakesTheBarcodesUnit", 0, "885A1", 99},  // the first BOX row, any barcode
        {"ByBarcodeHoldsToIt", 1, "885A1", 110},
        {"ByBarcodeWithoutOne", 1, "A1", 10},
        {"OtherSettingGivesNothing", 2, "A1", 0},
    };
    for (const Case& c : byBarcode) {
        SCOPED_TRACE(c.name);
        app.posConfig.PromoBarCode = c.promoBarCode;
        EXPECT_EQ(ItemInfoSalePrice(QString::fromLatin1(c.text)), c.price);
    }
}

// A1's list price is 10, so a result of 10 means that no promotion applied, and any other figure
// names the promotion that did.
TEST_P(ItemInfoTest, PromotionsForNoCustomerToday)
{
    // The bounds are written as nulls here, while the other rows leave these columns to the table.
    // Both must admit a sale without a customer: 9 in OpenCustomerBounds, 8 in
    // StartingQuantityReachesIt.
    const QVariantMap noBounds{{"FromARGroup", QVariant()}, {"ToARGroup", QVariant()}};
    const QVariantMap memberGroups{{"FromARGroup", "M1"}, {"ToARGroup", "M9"}};
    const QVariantMap yesterday{{"FromDate", kToday.addDays(-3)}, {"ToDate", kToday.addDays(-1)}};
    // Measured against BeginQty: a starting quantity of 1 falls short and leaves 10, and 2 reaches
    // it and gives 8.
    const QVariantMap fromTwo{{"FromQty", 2}};
    // A1's type T1 lies outside T5 to T9, so the group promotion at 5 is passed over although its
    // item group fits.
    const QVariantMap outsideType{{"FromItemType", "T5"}, {"ToItemType", "T9"}};
    // By barcode an open attribute range does not take an item that has the attribute.
    const QVariantMap itsType{{"FromItemType", "T1"}, {"ToItemType", "T1"}};
    struct Case {
        const char* name;
        // Each pair is a price and the columns that differ from the basic row built in the loop.
        QList<std::pair<double, QVariantMap>> prices;  // promotion prices of A1
        QList<std::pair<double, QVariantMap>> groups;  // promotions of A1's group
        double beginQty;
        // Moves only the clock; the rows stay dated kToday, so 1 makes them a day old.
        int daysOn;  // the clock's date after the promotions' day
        double price;
    };
    // A price of 0 counts as no promotion, and the search goes on from the item's promotion to its
    // group's and then to the list price. With 0 and then 5 the answer is 5; with 0 and 0 it is
    // 10.
    const Case cases[] = {
        {"PriceZeroFallsThrough", {{0, {}}}, {}, 1, 0, 10},
        {"OpenCustomerBounds", {{9, noBounds}}, {}, 1, 0, 9},
        {"BoundsWithoutNoCustomer", {{7, memberGroups}}, {}, 1, 0, 10},
        {"Ended", {{6, yesterday}}, {}, 1, 0, 10},
        {"ClockIsToday", {{9, {}}}, {}, 1, 1, 10},
        {"BelowItsQuantity", {{8, fromTwo}}, {}, 1, 0, 10},
        {"StartingQuantityReachesIt", {{8, fromTwo}}, {}, 2, 0, 8},
        {"GroupPriceZeroFallsThrough", {{0, {}}}, {{0, itsType}}, 1, 0, 10},
        {"GroupAfterPriceZero", {{0, {}}}, {{5, itsType}}, 1, 0, 5},
        {"GroupOutsideTheItemsType", {}, {{5, outsideType}}, 1, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting nothing is fine, as in the first case; only a negative result is an error.
        ASSERT_GE(app.MainDataSource.Execute("DELETE FROM TRMPromoPrice"), 0);
        ASSERT_GE(app.MainDataSource.Execute("DELETE FROM TRMPromoGroup"), 0);
        for (const auto& [price, more] : c.prices) {
            QVariantMap row{{"ItemCode", "A1"},   {"UnitCode", "PCS"}, {"FromQty", 0},      {"ToQty", 999},
                            {"FromDate", kToday}, {"ToDate", kToday},  {"SalePrice", price}};
            // Inserting a map replaces the keys already present, so a case's FromDate or FromQty
            // takes the place of the basic one.
            row.insert(more);
            insert("TRMPromoPrice", {row});
        }
        int code = 0;
        for (const auto& [price, more] : c.groups) {
            // The group range G1 to G1 holds just A1's own group.
            QVariantMap row{{"Code", QStringLiteral("PG%1").arg(++code)},
                            {"StartItemGroup", "G1"},
                            {"StopItemGroup", "G1"},
                            {"FromQty", 0},
                            {"ToQty", 999},
                            {"FromDate", kToday},
                            {"ToDate", kToday},
                            {"SalePrice", price}};
            row.insert(more);
            insert("TRMPromoGroup", {row});
        }
        // Set for every case, since the quantity 2 of one case would otherwise reach the next.
        app.companyConfig.BeginQty = c.beginQty;
        const QDate day = kToday.addDays(c.daysOn);
        // The day is captured by value because the clock function stays installed after this pass
        // of the loop has ended.
        UiServices().now = [day] { return QDateTime(day, QTime(9, 30)); };
        // Neither A1's PCS price nor these promotions name a barcode, so both ways of pricing must
        // agree.
        for (const int promoBarCode : {0, 1}) {
            app.posConfig.PromoBarCode = promoBarCode;
            EXPECT_EQ(ItemInfoSalePrice("A1"), c.price) << "PromoBarCode " << promoBarCode;
        }
    }
}

// Reaches A1 in two ways, by picking from the search list and by scanning a barcode, and expects
// the same contents on both pages with only the price differing.
TEST_P(ItemInfoTest, PickAndScanFillBothPages)
{
    insert("KXItemUnit", {{{"Code", "CAN"}, {"Name", "Can"}}});
    insert("KXStkWarehouse",
           {{{"ItemCode", "A1"}, {"WHCode", "WH1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 24}}});
    insert("KXITEMSUBSTITUTE",
           {{{"ItemCode", "A1"}, {"SUBSTITUTECode", "B2"}, {"UnitCode", "CAN"}, {"MyDescription", "same size"}}});
    // These two tables describe the pick list: the items sorted by code, with Code as its one
    // column. That is why the chooser finds "A1" in the first cell.
    insert("KXSysTRFormat",
           {{{"TransKey", "ItemTransConfig"}, {"MainTable", "KXItem"}, {"JoinTable", "KXItem"}, {"SortBy", "Code"}}});
    insert("KXSysTRFind", {{{"TransKey", "ItemTransConfig"},
                            {"FieldName", "Code"},
                            {"ColText", "Code"},
                            {"ColWidth", 80},
                            {"LineNumber", 0}}});

    // Shared by the pick and the scans. A failed ASSERT leaves only this lambda, so the test
    // itself goes on.
    const auto expectA1 = [](const CTransFrmItemInfo& form, double price) {
        EXPECT_EQ(form.NameLabel()->text(), "  Water");
        EXPECT_EQ(form.InfoPage().Price(), price);
        // Reads the text the viewer holds, which shows that the file was loaded and not just its
        // path set.
        EXPECT_TRUE(form.InfoPage().Viewer()->toPlainText().contains("Water details"));
        const CDlgItemOtherPage& other = form.OtherPage();
        CKInputListWnd* prices = other.Grid(kItemOtherPrices);
        // A1's three price rows are listed whatever their unit or barcode, not just the one that
        // gave the price.
        ASSERT_EQ(prices->GetRecordCount(), 3);
        // GetData takes the column first and then the row. The grids show names in place of bare
        // codes, here "Piece" for PCS.
        EXPECT_EQ(prices->GetData(0, 0), "Piece");
        CKInputListWnd* stock = other.Grid(kItemOtherStock);
        ASSERT_EQ(stock->GetRecordCount(), 1);
        EXPECT_EQ(stock->GetData(0, 0), "WH1 / Front");
        EXPECT_EQ(stock->GetData(1, 0), "S1 / Drinks");
        CKInputListWnd* substitutes = other.Grid(kItemOtherSubstitutes);
        ASSERT_EQ(substitutes->GetRecordCount(), 1);
        EXPECT_EQ(substitutes->GetData(1, 0), "Soda");
        EXPECT_EQ(substitutes->GetData(2, 0), "Can");
        EXPECT_EQ(substitutes->GetData(3, 0), "same size");
    };

    {
        CTransFrmItemInfo form;
        form.OnInitialUpdate();
        int lists = 0;
        // Stands in for the user at the list: it picks row 0 only if that is A1, and the counter
        // shows that exactly one list was opened.
        CExZList::SetChooser([&lists](const CExZList& list) {
            ++lists;
            return list.CellText(0, 0) == "A1" ? 0 : -1;
        });
        form.SearchField()->RequestSearch();
        EXPECT_EQ(lists, 1);
        EXPECT_EQ(form.SearchField()->GetData(), "A1");
        expectA1(form, 10);
    }
    {
        CTransFrmItemInfo form;
        form.OnInitialUpdate();
        // Changed after the form is set up, so the price has to follow the setting in force at the
        // scan.
        app.posConfig.PromoBarCode = 1;
        // The two stars mark the text as a scanned barcode; the plain "OLD1" below changes
        // nothing.
        form.SearchField()->SetData("**885A1");
        // The signal is emitted by hand because the field acts on its text when focus leaves it,
        // and no real focus moves here.
        emit form.SearchField()->focusLost();
        expectA1(form, 110);
        // A barcode no item has, or a text without the stars, leaves the item shown.
        for (const char* text : {"**NOPE", "OLD1"}) {
            form.SearchField()->SetData(QString::fromLatin1(text));
            emit form.SearchField()->focusLost();
            expectA1(form, 110);
        }
        // A discontinued barcode still shows its item; its price is then looked up by
        // the scanned text as a code.
        form.SearchField()->SetData("**OLD1");
        emit form.SearchField()->focusLost();
        // Name, details and grids are still A1's; only the price is 0, as no item has the code
        // OLD1.
        expectA1(form, 0);
    }
    {
        // A user working in English reads the items' English names.
        app.LanguageIndex = 1;
        // Built after the language is set, so the form starts out in English. The change stays in
        // app, and this is the test's last block.
        CTransFrmItemInfo form;
        form.OnInitialUpdate();
        form.SearchField()->SetData("**885A1");
        emit form.SearchField()->focusLost();
        EXPECT_EQ(form.NameLabel()->text(), "  Water (en)");
        CKInputListWnd* substitutes = form.OtherPage().Grid(kItemOtherSubstitutes);
        ASSERT_EQ(substitutes->GetRecordCount(), 1);
        EXPECT_EQ(substitutes->GetData(1, 0), "Soda (en)");
    }
}

TEST_P(ItemInfoTest, ViewerShowsTheItemsFileOrTheErrorPage)
{
    // An item without a file name and one whose file is missing both lead to the error page; a
    // file that exists keeps its path unchanged.
    EXPECT_EQ(SpecPagePath(QString()), ErrorPagePath());
    EXPECT_EQ(SpecPagePath(spec.filePath("missing.html")), ErrorPagePath());
    EXPECT_EQ(SpecPagePath(spec.filePath("a1.html")), spec.filePath("a1.html"));
    EXPECT_EQ(QFileInfo(ErrorPagePath()).dir(), QDir(QCoreApplication::applicationDirPath()));

    CTransFrmItemInfo form;
    form.OnInitialUpdate();
    CHHCtrl* viewer = form.InfoPage().Viewer();
    EXPECT_EQ(viewer->CurrentFile(), ErrorPagePath()) << "the error page shows first";
    form.SearchField()->SetData("**885A1");
    // The viewer has now shown two pages, the error page and then A1's, and this is the history
    // that Prev and Next walk below.
    emit form.SearchField()->focusLost();
    EXPECT_EQ(viewer->CurrentFile(), spec.filePath("a1.html"));

    // Prev, Next and Print drive the viewer.
    form.onCommand(kCmdRecPrev);
    EXPECT_EQ(viewer->CurrentFile(), ErrorPagePath());
    form.onCommand(kCmdRecNext);
    EXPECT_EQ(viewer->CurrentFile(), spec.filePath("a1.html"));
    QString printed;
    // Takes the place of real printing and keeps the document's text, so the test can see that the
    // page on show is what gets printed.
    CHHCtrl::SetPrintRunner([&printed](QWidget*, const QTextDocument& document) {
        printed = document.toPlainText();
        return true;
    });
    EXPECT_TRUE(form.onCommand(kCmdPrint));
    EXPECT_TRUE(printed.contains("Water details"));
    // The view only shows items, so the commands that would create, store, delete or find a record
    // are off.
    for (const int id : {kCmdRecNew, kCmdRecSave, kCmdRecDelete, kCmdRecFind})
        EXPECT_FALSE(form.IsCommandEnabled(id)) << id;
    // What the view answers stays on in its toolbar.
    for (const int id : {int(kCmdRecPrev), int(kCmdRecNext), int(kCmdPrint), int(kCmdRecClose)})
        EXPECT_TRUE(form.IsCommandEnabled(id)) << id;
}

// The sample company's details pages ship, and its stock and substitutes name its items.
class SampleItemInfoTest : public ::testing::TestWithParam<DbEngine> {
protected:
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
};

TEST_P(SampleItemInfoTest, DetailsStockAndSubstitutesOfTheSampleItems)
{
    // Done in the test because this fixture has no SetUp of its own.
    MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
    CZRowset rows(&app.MainDataSource);
    // COALESCE drops items with a null file name as well as those with an empty one.
    ASSERT_TRUE(rows.Open("SELECT SpecFileName FROM KXItem WHERE COALESCE(SpecFileName, '') <> ''"));
    EXPECT_GE(rows.GetRecordCount(), 3);
    // Open already stands on the first row, so FetchRow is called only after a row has been read.
    // Calling it first would skip a page.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        // The sample items store names relative to the folder of shipped pages. Fields are counted
        // from 1.
        const QString file = QDir(QStringLiteral(POS_SHIPPED_PAGES)).filePath(rows.GetFieldValue(1));
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
    // Each query counts the rows whose LEFT JOIN finds no partner, so 0 means that every reference
    // resolves. A shelf is matched by its code together with its warehouse, so a right code in the
    // wrong warehouse counts as an orphan.
    for (
        const char* orphans :
        {"SELECT COUNT(*) FROM KXITEMSUBSTITUTE s LEFT JOIN KXItem i ON i.Code = s.SUBSTITUTECode WHERE i.Code IS NULL",
         "SELECT COUNT(*) FROM KXStkWarehouse s LEFT JOIN KXShelf h ON h.Code = s.ShelfCode AND h.WHCode = s.WHCode "
         "WHERE h.Code IS NULL"}) {
        ASSERT_TRUE(rows.Open(QString::fromLatin1(orphans)));
        EXPECT_EQ(rows.GetFieldValueInt(1), 0) << orphans;
    }
    EXPECT_EQ(ItemSubstituteRows("P01001").size(), 2);
    EXPECT_FALSE(ItemStockRows("P01001").isEmpty());
}

// Runs the tests once per database engine and puts the engine's name in the test's name, so a
// failure tells which one it was.
INSTANTIATE_TEST_SUITE_P(Engines, SampleItemInfoTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

INSTANTIATE_TEST_SUITE_P(Engines, ItemInfoTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
