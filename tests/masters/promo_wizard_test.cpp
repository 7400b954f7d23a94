// The promotion price wizard: which price rows the conditions pick, the price by the
// adjustment and the satang mode, the conditions it refuses, the "*" of stored candidates,
// saving (twice, two barcodes of one item, the marks on the items, the log row), an item
// priced in quantity tiers and the till's price after, rows sharing a key, candidates the
// till could not sell, a failure at each write of the save, and stopping a run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/core/app_context.h"
#include "masters/prices/core/promo_wizard.h"
#include "masters/prices/core/sale_price.h"
#include "masters/prices/screens/dlg_promo_wizard_condition.h"
#include "masters/prices/screens/dlg_promo_wizard_ex_condition.h"
#include "masters/prices/screens/pos_frm_promo_wizard.h"
#include "masters/prices/screens/promo_candidate_model.h"
#include "masters_form_fixture.h"
#include "qstring_printer.h"

namespace {

TEST(PromoCandidatePrice, ByAdjustmentWordAndSatangMode)
{
    CAppContext app;
    struct Case {
        int adjust;
        const char* word;
        const char* byMode[4];  // AfterDecimalMode 0 (up), 1 (down), 2 (none), 3 (nearest)
    };
    // From a level price of 47.30.
    const Case cases[] = {
        {kAdjustEqual, "10%", {"47.30", "47.30", "47.30", "47.30"}},
        {kAdjustMinus, "10%", {"42.75", "42.50", "42.57", "42.50"}},
        {kAdjustMinus, "5", {"42.50", "42.25", "42.30", "42.25"}},
        {kAdjustMinus, "10%,5", {"37.75", "37.50", "37.57", "37.50"}},
        {kAdjustPlus, "10%", {"52.25", "52.00", "52.03", "52.00"}},
        {kAdjustPlus, "5", {"52.50", "52.25", "52.30", "52.25"}},
        {kAdjustPlus, "10%,5", {"57.25", "57.00", "57.03", "57.00"}},
        {kAdjustPlus, "", {"47.50", "47.25", "47.30", "47.25"}},
        {kAdjustCustom, "1,234.5", {"1234.5", "1234.5", "1234.5", "1234.5"}},
    };
    for (const Case& c : cases)
        for (int mode = 0; mode < 4; ++mode) {
            CPromoWizardSettings settings;
            settings.AfterDecimalMode = mode;
            EXPECT_EQ(PromoCandidatePrice(c.adjust, 47.30, QString::fromUtf8(c.word), settings),
                      QString::fromLatin1(c.byMode[mode]))
                << "adjust " << c.adjust << " word " << c.word << " mode " << mode;
        }
}

// A few items of their own beside the sample company's (whose codes start with "P"): W01
// and W'03 of kind 0, W02 of kind 1 (offered), W04 a set's main item and W05 priced by
// steps (never offered); W06 has two barcodes of one unit.
class PromoWizardTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts,
            {"74000", "MSG_SAVE_FAILED", "MESS_ERROR_POSFRM1_01", "MSG_PROMO_WIZARD_DATES", "MESS_PROMO_RATIO_NOTNULL",
             "MESS_ERROR_SETPRICE", "MSG_PROMO_WIZARD_WORD", "MSG_PROMO_WIZARD_NOT_KEPT %1",
             "MSG_PROMO_ROW_WORD_AT %1 %2 %3", "MSG_DISCOUNT_ABOVE_AMOUNT %1 %2"}));
        app.companyConfig.YearType = 1;
        app.companyConfig.BeginQty = 1;
        app.posConfig.AfterDecimalMode = 2;
        struct Item {
            const char* code;
            const char* group;
            const char* myClass;
            int promoType;
        };
        const Item items[] = {{"W01", "08", "ชั้นหนึ่ง", 0}, {"W02", "08", "ชั้นสอง", 1}, {"W'03", "09", "", 0},
                              {"W04", "09", "", 3},      {"W05", "09", "", 2},      {"W06", "07", "", 0}};
        for (const Item& item : items)
            execute("INSERT INTO KXItem (Code, Name1, GroupCode, MyClass, PromoType) VALUES (?, ?, ?, ?, ?)",
                    {QString::fromUtf8(item.code), QString::fromUtf8(item.code), QString::fromUtf8(item.group),
                     QString::fromUtf8(item.myClass), item.promoType});
        const char* const prices[][4] = {{"W01", "B1", "BTL", "10"},  {"W01", "B2", "PAK", "50"},
                                         {"W02", "", "BTL", "20"},    {"W'03", "B3", "BTL", "30"},
                                         {"W04", "B4", "BTL", "40"},  {"W05", "B5", "BTL", "50"},
                                         {"W06", "B6a", "BTL", "60"}, {"W06", "B6b", "BTL", "61"}};
        for (const auto& price : prices)
            execute(
                "INSERT INTO TRMPriceList (ItemCode, BarCode, UnitCode, FromQty, ToQty, SalePrice1, SalePrice2)"
                " VALUES (?, ?, ?, 0, 99999, ?, ?)",
                {QString::fromUtf8(price[0]), QString::fromLatin1(price[1]), QString::fromLatin1(price[2]),
                 QString::fromLatin1(price[3]).toDouble(), QString::fromLatin1(price[3]).toDouble() - 1});
        form = openForm<CPosFrmPromoWizard>();
    }

    void TearDown() override
    {
        form.reset();
        MasterFormTest::TearDown();
    }

    CKMergeEdit* field(int id) const
    {
        CKMergeEdit* found = form->ConditionPage()->Field(id);
        return found ? found : form->ExConditionPage()->Field(id);
    }
    void set(int id, const QString& text) { field(id)->SetData(text); }
    void choose(int id, int position) { field(id)->SetComboData(position, kComboByPosition); }

    // January 2027, quantities 1 to 99999, the items of the W range at level 1 as they are.
    void standardConditions()
    {
        set(kWizardFromItem, "W");
        set(kWizardToItem, "WZ");
        set(kWizardFromDate, "01/01/2027");
        set(kWizardToDate, "31/01/2027");
        set(kWizardFromQty, "1");
        set(kWizardToQty, "99999");
        choose(kWizardAdjust, kAdjustEqual);
    }

    // The listed candidates, each "item|unit|barcode|price|*".
    QStringList listed()
    {
        QStringList shown;
        CPromoCandidateModel* model = form->Candidates();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList columns;
            for (int column : {1, 2, 11, 9, 12})
                columns << model->index(row, column).data().toString();
            shown << columns.join('|');
        }
        return shown;
    }
    QStringList process()
    {
        form->OnProcess();
        return listed();
    }

    // Sorted here: the engines order "'" apart.
    QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
    QStringList storedPromotions()
    {
        return sorted(
            rows("SELECT ItemCode, UnitCode, COALESCE(BarCode, ''), SalePrice, FromDate, ToDate FROM TRMPromoPrice"
                 " WHERE ItemCode LIKE 'W%'"));
    }
    QStringList kinds() { return sorted(rows("SELECT Code, PromoType FROM KXItem WHERE Code LIKE 'W%'")); }

    // The W items' price rows at level 1 as they are, 5 off each line, in January 2027.
    static CPromoWizardConditions flatFiveOff()
    {
        CPromoWizardConditions conditions;
        conditions.Items[kWizardItemCode] = {"W", "WZ"};
        conditions.FromDate = "01/01/2027";
        conditions.ToDate = "31/01/2027";
        conditions.FromQty = "1";
        conditions.ToQty = "99999";
        conditions.Adjust = kAdjustEqual;
        conditions.DiscountWord = "5";
        return conditions;
    }
    // Replaces the W items' price rows: item, From, To and level 1 price.
    void priceRows(std::initializer_list<std::array<const char*, 4>> prices)
    {
        execute("DELETE FROM TRMPriceList WHERE ItemCode LIKE 'W%'");
        for (const auto& price : prices)
            execute("INSERT INTO TRMPriceList (ItemCode, UnitCode, FromQty, ToQty, SalePrice1) VALUES (?, 'BTL', ?, ?, ?)",
                    {QString::fromLatin1(price[0]), QString::fromLatin1(price[1]).toDouble(),
                     QString::fromLatin1(price[2]).toDouble(), QString::fromLatin1(price[3]).toDouble()});
    }
    int logRows() { return rows("SELECT RowOrder FROM KXUserLogBook WHERE MenuID = 32912").size(); }

    std::unique_ptr<CPosFrmPromoWizard> form;
};

TEST_P(PromoWizardTest, ConditionsPickThePriceRowsOfKindZeroAndOneItems)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> fields;
        QStringList expected;  // item|unit
    };
    const Case cases[] = {
        {"item From only", {{kWizardFromItem, "W01"}, {kWizardToItem, ""}}, {"W01|BTL", "W01|PAK"}},
        {"item From and To",
         {{kWizardFromItem, "W"}, {kWizardToItem, "WZ"}},
         {"W01|BTL", "W01|PAK", "W02|BTL", "W'03|BTL", "W06|BTL", "W06|BTL"}},
        {"apostrophe", {{kWizardFromItem, "W'03"}, {kWizardToItem, ""}}, {"W'03|BTL"}},
        {"Thai class", {{kWizardFromClass, "ชั้นหนึ่ง"}}, {"W01|BTL", "W01|PAK"}},
        {"unit range", {{kWizardFromUnit, "PAK"}, {kWizardToUnit, "PAK"}}, {"W01|PAK"}},
        {"unit alone with a group", {{kWizardFromUnit, "BTL"}, {kWizardFromGroup, "08"}}, {"W01|BTL", "W02|BTL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        form = openForm<CPosFrmPromoWizard>();
        standardConditions();
        for (const auto& [id, text] : c.fields) {
            if (field(id)->kind() == CKMergeEdit::Kind::List)
                field(id)->SetComboData(QString::fromUtf8(text));
            else
                set(id, QString::fromUtf8(text));
        }
        QStringList items;
        for (const QString& row : process())
            items << row.section('|', 0, 1);
        EXPECT_EQ(items, c.expected);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // No range at all: every price row of an item of kind 0 or 1, the sample's included.
    form.reset();
    form = openForm<CPosFrmPromoWizard>();
    standardConditions();
    set(kWizardFromItem, "");
    set(kWizardToItem, "");
    const QStringList all = process();
    EXPECT_EQ(all.size(), rows("SELECT p.ItemCode FROM TRMPriceList p INNER JOIN KXItem i ON i.Code = p.ItemCode"
                               " WHERE i.PromoType IN (0, 1)")
                              .size());
    EXPECT_FALSE(all.filter(QRegularExpression("^W0[45]\\|")).size());
    EXPECT_EQ(all.filter(QRegularExpression("^W")).size(), 6);
}

TEST_P(PromoWizardTest, RefusedConditionsShowTheirMessageAndListNothing)
{
    struct Case {
        int id;
        const char* text;
        int adjust;
        const char* message;
    };
    const Case cases[] = {
        {kWizardFromQty, "0", kAdjustEqual, "MESS_ERROR_POSFRM1_01"},
        {kWizardToQty, "-1", kAdjustEqual, "MESS_ERROR_POSFRM1_01"},
        {kWizardFromDate, "", kAdjustEqual, "MSG_PROMO_WIZARD_DATES"},
        {kWizardToDate, "31/02/2027", kAdjustEqual, "MSG_PROMO_WIZARD_DATES"},
        {kWizardFromDate, "01/02/2027", kAdjustEqual, "MSG_PROMO_WIZARD_DATES"},
        {kWizardRatio, "", kAdjustCustom, "MESS_PROMO_RATIO_NOTNULL"},
        {kWizardRatio, "10%", kAdjustCustom, "MESS_ERROR_SETPRICE"},
        {kWizardRatio, "-5", kAdjustCustom, "MESS_ERROR_SETPRICE"},
        {kWizardRatio, "1,5", kAdjustCustom, "MESS_ERROR_SETPRICE"},
        {kWizardRatio, "1,5%", kAdjustPlus, "MSG_PROMO_WIZARD_WORD"},
        {kWizardRatio, "-5", kAdjustMinus, "MSG_PROMO_WIZARD_WORD"},
    };
    standardConditions();
    ASSERT_FALSE(process().isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        standardConditions();
        set(kWizardRatio, "");
        set(kWizardDiscount, "");
        choose(kWizardAdjust, c.adjust);
        set(c.id, QString::fromLatin1(c.text));
        EXPECT_TRUE(process().isEmpty());
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
    }
}

TEST_P(PromoWizardTest, StoredCandidatesAreMarkedAndSavingReplacesTheirKey)
{
    // W01's piece is stored already for January; W'03 for another month.
    execute(
        "INSERT INTO TRMPromoPrice (ItemCode, BarCode, UnitCode, FromQty, ToQty, FromDate, ToDate, SalePrice)"
        " VALUES ('W01', 'B1', 'BTL', 1, 99999, '2027-01-01', '2027-01-31', 9)");
    execute(
        "INSERT INTO TRMPromoPrice (ItemCode, BarCode, UnitCode, FromQty, ToQty, FromDate, ToDate, SalePrice)"
        " VALUES ('W''03', 'B3', 'BTL', 1, 99999, '2027-02-01', '2027-02-28', 29)");
    standardConditions();
    choose(kWizardAdjust, kAdjustMinus);
    set(kWizardRatio, "10%");
    const QStringList first = process();
    EXPECT_EQ(first, (QStringList{"W01|BTL|B1|9.00|*", "W01|PAK|B2|45.00|", "W02|BTL||18.00|", "W'03|BTL|B3|27.00|",
                                  "W06|BTL|B6a|54.00|", "W06|BTL|B6b|54.90|"}));
    // The stored one comes unticked; tick it too.
    CPromoCandidateModel* model = form->Candidates();
    EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_TRUE(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    // Since the list was made W'03 became a set's main item: it keeps that kind.
    execute("UPDATE KXItem SET PromoType = 3 WHERE Code = 'W''03'");

    const int logs = logRows();
    ASSERT_TRUE(form->SavePromoPrices());
    ASSERT_TRUE(form->SavePromoPrices());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // One row per key, however often saved; both barcodes of W06 stay; W'03's other month too.
    EXPECT_EQ(storedPromotions(),
              (QStringList{"W'03|BTL|B3|27.00|01/01/2027|31/01/2027", "W'03|BTL|B3|29.00|01/02/2027|28/02/2027",
                           "W01|BTL|B1|9.00|01/01/2027|31/01/2027", "W01|PAK|B2|45.00|01/01/2027|31/01/2027",
                           "W02|BTL||18.00|01/01/2027|31/01/2027", "W06|BTL|B6a|54.00|01/01/2027|31/01/2027",
                           "W06|BTL|B6b|54.90|01/01/2027|31/01/2027"}));
    EXPECT_EQ(kinds(), (QStringList{"W'03|3", "W01|1", "W02|1", "W04|3", "W05|2", "W06|1"}));
    EXPECT_EQ(logRows(), logs + 2);
    EXPECT_EQ(rows("SELECT DetailCount, ShortWord FROM KXUserLogBook WHERE MenuID = 32912 ORDER BY RowOrder DESC"
                   " LIMIT 1"),
              QStringList{"6|74000"});
    // The list shows them stored now.
    EXPECT_EQ(listed().filter(QRegularExpression("\\|\\*$")).size(), 6);
    // Processed again, every candidate is found stored (W'03 is no longer offered).
    const QStringList again = process();
    EXPECT_EQ(again.size(), 5);
    EXPECT_EQ(again.filter(QRegularExpression("\\|\\*$")).size(), 5);
}

// The sample's P01001 sells by the bottle at 7.00 up to 11 and 6.50 from 12: at 10% off
// each tier becomes a promotion row of its own quantities, and the till's pricing charges
// 6.30 for one bottle and 5.85 each for twelve.
TEST_P(PromoWizardTest, EachPriceTierKeepsItsQuantitiesAndTheTillChargesIt)
{
    standardConditions();
    set(kWizardFromItem, "P01001");
    set(kWizardToItem, "");
    field(kWizardFromUnit)->SetComboData(QStringLiteral("BTL"));
    choose(kWizardAdjust, kAdjustMinus);
    set(kWizardRatio, "10%");
    const QStringList candidates = process();
    ASSERT_EQ(candidates, (QStringList{"P01001|BTL|8851037000011|6.30|", "P01001|BTL|8851037000011|5.85|"}));
    CPromoCandidateModel* model = form->Candidates();
    EXPECT_EQ(model->Text(0, 3) + "-" + model->Text(0, 4), "1.00-11.00");
    EXPECT_EQ(model->Text(1, 3) + "-" + model->Text(1, 4), "12.00-99,999.00");
    ASSERT_TRUE(form->SavePromoPrices());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    const CPriceBook book{app.MainDataSource, app.companyConfig, app.posConfig};
    CSalePriceQuery query;
    query.ItemCode = QStringLiteral("P01001");
    query.BarCode = QStringLiteral("8851037000011");
    query.UnitCode = QStringLiteral("BTL");
    query.GroupCode = QStringLiteral("01");
    query.WorkDate = QDate(2027, 1, 15);
    for (const auto& [quantity, price] : {std::pair{1.0, 6.30}, std::pair{11.0, 6.30}, std::pair{12.0, 5.85}}) {
        query.Quantity = quantity;
        EXPECT_DOUBLE_EQ(LookupSalePrice(book, query, {}).Price, price) << quantity;
        EXPECT_DOUBLE_EQ(LookupSalePriceByBarcode(book, query, {}).Price, price) << quantity;
    }
    // The wizard's own range narrows the tiers; a tier wholly outside it is not offered.
    set(kWizardFromQty, "5");
    set(kWizardToQty, "11");
    EXPECT_EQ(process(), QStringList{"P01001|BTL|8851037000011|6.30|"});
    EXPECT_EQ(model->Text(0, 3) + "-" + model->Text(0, 4), "5.00-11.00");
}

// Two ticked rows that one key would hold (a price list with the same barcode, unit and
// quantities twice): the user is told which is left out before the save, and the first
// is kept.
TEST_P(PromoWizardTest, RowsSharingAKeyAreNamedBeforeTheSaveAndTheFirstIsKept)
{
    execute(
        "INSERT INTO TRMPriceList (ItemCode, BarCode, UnitCode, FromQty, ToQty, SalePrice1)"
        " VALUES ('W01', 'B1', 'BTL', 0, 99999, 12)");
    standardConditions();
    set(kWizardFromItem, "W01");
    set(kWizardToItem, "");
    ASSERT_EQ(process(), (QStringList{"W01|BTL|B1|10.00|", "W01|PAK|B2|50.00|", "W01|BTL|B1|12.00|"}));
    ASSERT_TRUE(form->SavePromoPrices());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "MSG_PROMO_WIZARD_NOT_KEPT W01  BTL  B1  1.00 - 99,999.00  12.00");
    EXPECT_EQ(storedPromotions(),
              (QStringList{"W01|BTL|B1|10.00|01/01/2027|31/01/2027", "W01|PAK|B2|50.00|01/01/2027|31/01/2027"}));
    EXPECT_EQ(listed(), (QStringList{"W01|BTL|B1|10.00|*", "W01|PAK|B2|50.00|*", "W01|BTL|B1|12.00|"}));
    EXPECT_EQ(form->Candidates()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// A flat 5 off is refused where the least quantity of a candidate's range sells for less,
// and kept where it sells for more: each price and range is judged for itself, whichever
// candidate of the run came first.
TEST_P(PromoWizardTest, EachPriceAndQuantityRangeIsJudgedForItself)
{
    priceRows({{"W01", "1", "1", "3"}, {"W01", "2", "99999", "3"}, {"W02", "1", "1", "10"}, {"W06", "1", "1", "3"}});
    CPromoWizard wizard(app.MainDataSource, AppPromoWizardSettings());
    const CPromoProcessResult result = wizard.Process(flatFiveOff());
    ASSERT_TRUE(result.MessageKey.isEmpty() && result.Error.isEmpty())
        << (result.MessageKey + result.Error).toStdString();
    const auto shown = [](const CPromoCandidate& c) {
        return QStringLiteral("%1|%2-%3|%4").arg(c.ItemCode).arg(c.FromQty).arg(c.ToQty).arg(c.Price);
    };
    QStringList kept, refused;
    for (const CPromoCandidate& candidate : result.Candidates)
        kept << shown(candidate);
    for (const CRefusedCandidate& row : result.Refused)
        refused << shown(row.Candidate) + "|" + row.Reason;
    EXPECT_EQ(kept, (QStringList{"W01|2-99999|3.00", "W02|1-1|10.00"}));
    EXPECT_EQ(refused, (QStringList{"W01|1-1|3.00|MSG_PROMO_ROW_WORD_AT 5 1.00 MSG_DISCOUNT_ABOVE_AMOUNT 5 3.00",
                                    "W06|1-1|3.00|MSG_PROMO_ROW_WORD_AT 5 1.00 MSG_DISCOUNT_ABOVE_AMOUNT 5 3.00"}));
}

// Whether the till could sell a candidate is decided by the fault found, not by its
// message: with none of the refusals' texts to be had, a candidate of no price and one
// whose word takes more than its least line are still left out of the run and refused by
// the save, which then writes nothing.
TEST_P(PromoWizardTest, ACandidateTheTillCouldNotSellIsRefusedWhateverItsMessage)
{
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {}));
    priceRows({{"W01", "1", "1", "0"}, {"W02", "1", "1", "3"}, {"W06", "1", "1", "10"}});
    CPromoWizard wizard(app.MainDataSource, AppPromoWizardSettings());
    const CPromoProcessResult result = wizard.Process(flatFiveOff());
    ASSERT_TRUE(result.MessageKey.isEmpty() && result.Error.isEmpty())
        << (result.MessageKey + result.Error).toStdString();
    QStringList kept, refused;
    for (const CPromoCandidate& candidate : result.Candidates)
        kept << candidate.ItemCode;
    for (const CRefusedCandidate& row : result.Refused)
        refused << row.Candidate.ItemCode;
    EXPECT_EQ(kept, QStringList{"W06"});
    EXPECT_EQ(refused, (QStringList{"W01", "W02"}));

    const QStringList stored = storedPromotions();
    for (const CRefusedCandidate& row : result.Refused) {
        SCOPED_TRACE(row.Candidate.ItemCode.toStdString());
        QList<CPromoCandidate> candidates = result.Candidates;
        candidates << row.Candidate;
        candidates.last().Ticked = true;
        QString error;
        EXPECT_FALSE(wizard.SavePromoPrices(result.Run, candidates, "W", &error));
        EXPECT_EQ(storedPromotions(), stored);
    }
}

TEST_P(PromoWizardTest, FailureAtEachWriteOfTheSaveKeepsTheTablesAndShowsTheError)
{
    set(kWizardFromItem, "W01");
    set(kWizardToItem, "W02");
    set(kWizardFromDate, "01/01/2027");
    set(kWizardToDate, "31/01/2027");
    set(kWizardFromQty, "1");
    set(kWizardToQty, "99999");
    choose(kWizardAdjust, kAdjustEqual);
    ASSERT_EQ(process().size(), 3);
    const QStringList promotions = storedPromotions();
    const QStringList itemKinds = kinds();
    const int logs = logRows();
    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        messages.clear();
        app.MainDataSource.FailNthChange(n);
        const bool saved = form->SavePromoPrices();
        if (!app.MainDataSource.ChangeFailureMet())
            break;
        ++failures;
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("MSG_SAVE_FAILED")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("injected")) << messages[0].toStdString();
        EXPECT_EQ(storedPromotions(), promotions);
        EXPECT_EQ(kinds(), itemKinds);
        EXPECT_EQ(logRows(), logs);
        EXPECT_EQ(listed().filter(QRegularExpression("\\|\\*$")).size(), 0);
    }
    app.MainDataSource.FailNthChange(0);
    // A delete, an insert and a mark for each of the three, then the log row.
    EXPECT_EQ(failures, 10);
    EXPECT_EQ(storedPromotions().size(), 3);
    EXPECT_EQ(logRows(), logs + 1);
}

TEST_P(PromoWizardTest, CancelStopsARunAndKeepsTheFormOpen)
{
    // More rows than one step of the progress.
    CZTransaction transaction(app.MainDataSource);
    ASSERT_TRUE(transaction.StartTransaction());
    for (int n = 0; n < kPromoWizardProgressStep + 100; ++n)
        ASSERT_EQ(transaction.Execute("INSERT INTO TRMPriceList (ItemCode, BarCode, UnitCode, FromQty, ToQty,"
                                      " SalePrice1) VALUES ('W01', ?, 'BTL', 0, 99999, 10)",
                                      {QStringLiteral("X%1").arg(n)}),
                  1);
    ASSERT_TRUE(transaction.Commit());
    standardConditions();
    set(kWizardToItem, "");
    set(kWizardFromItem, "W01");
    ASSERT_EQ(process().size(), kPromoWizardProgressStep + 102);

    bool clicked = false;
    QTimer::singleShot(0, form.get(), [&] {
        clicked = form->IsProcessing();
        form->onCommand(kWizardCancel);
    });
    EXPECT_TRUE(process().isEmpty());
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(form->IsProcessing());
    EXPECT_TRUE(form->isVisible());
    // The next run goes whole.
    EXPECT_EQ(process().size(), kPromoWizardProgressStep + 102);
}

TEST_P(PromoWizardTest, AdjustmentChoiceEnablesTheLevelAndTheRatio)
{
    struct Case {
        int adjust;
        bool level;
        bool ratio;
    };
    for (const Case& c : {Case{kAdjustPlus, true, true}, Case{kAdjustMinus, true, true},
                          Case{kAdjustEqual, true, false}, Case{kAdjustCustom, false, true}}) {
        choose(kWizardAdjust, c.adjust);
        form->ExConditionPage()->OnAdjustChanged();
        EXPECT_EQ(field(kWizardPriceLevel)->isEnabled(), c.level) << c.adjust;
        EXPECT_EQ(field(kWizardRatio)->isEnabled(), c.ratio) << c.adjust;
    }
    // The level chosen is the column the price comes from.
    standardConditions();
    set(kWizardFromItem, "W02");
    set(kWizardToItem, "");
    choose(kWizardPriceLevel, 1);
    EXPECT_EQ(process(), QStringList{"W02|BTL||19.00|"});
}

INSTANTIATE_MASTERS_ON_ENGINES(PromoWizardTest);

}  // namespace
