// Every road that stores a promotion row or a charge takes it by the rule the till reads it
// by: each odd word, negative price and reversed range is refused on every road (the
// import and the wizard leave the row out and name it), and every row a road stores sells
// at the till at the least and the greatest quantity of its range. A card charge of the
// whole amount or more, and a member discount that no amount takes, are refused alike.

#include <QStatusBar>
#include <functional>

#include "backoffice/core/sale_price_import.h"
#include "framework/core/command_ids.h"
#include "framework/core/typed_number.h"
#include "framework/forms/typed_field.h"
#include "masters/config/screens/dlg_work_options_config.h"
#include "masters/config/screens/trans_frm_config.h"
#include "masters/masters_form_fixture.h"
#include "masters/people/screens/trans_frm_credit_card.h"
#include "masters/prices/core/promo_wizard.h"
#include "masters/prices/core/promotion_sets.h"
#include "masters/prices/core/sale_price.h"
#include "masters/prices/screens/dlg_promo_wizard_condition.h"
#include "masters/prices/screens/dlg_promo_wizard_ex_condition.h"
#include "masters/prices/screens/pos_frm_promo_wizard.h"
#include "masters/prices/screens/promo_candidate_model.h"
#include "masters/prices/screens/trans_frm_price.h"
#include "masters/prices/screens/trans_frm_promo_group.h"
#include "platform/core/ui_services.h"
#include "platform/ui/input_list_wnd.h"
#include "pos/core/card_charge.h"
#include "pos/core/pos_sale.h"
#include "pos/core/till_output.h"
#include "pos/core/till_services.h"
#include "support/shipped_texts.h"
#include "support/temp_workstation.h"

namespace {

// The till's output and services, answering yes and saying nothing.
class QuietOutput : public CTillOutput {
public:
    void ShowStatus(const QString&) override {}
    void WriteDisplay(const QByteArray&) override {}
    void ShowDisplayLabelValue(int, const QString&, const QString&, int) override {}
    void ClearItemSounds() override {}
    void QueueItemWord(const QString&) override {}
    void QueueItemAmountAndWord(double, const QString&) override {}
    void QueueItemAmount(double) override {}
    void ShowItemPicture(const QString&) override {}
};
class YesServices : public CTillServices {
public:
    bool CheckStockForSale(const QString&, const QString&, const QString&, const QString&, double) override
    {
        return true;
    }
    bool ApprovePriceChange(QString*) override { return true; }
    void BrowseItem(const QString&, const QString&, const QString&) override {}
    bool CheckMember() override { return false; }
};

// A promotion of P01001 by the bottle (listed at 7.00 up to 11, 6.50 from 12) for
// December 2026, as each road is given it.
struct PromotionCase {
    const char* name;
    const char* word;
    const char* price;  // empty: none, the list's
    const char* from;
    const char* to;
    bool refused;
};

const PromotionCase kCases[] = {
    {"flat word above the price", "200", "", "1", "99999", true},
    {"percentage over 100", "150%", "", "1", "99999", true},
    {"decimal comma", "1,5%", "", "1", "99999", true},
    {"negative word", "-50", "", "1", "99999", true},
    {"no number", "abc", "", "1", "99999", true},
    {"flat word above the least line", "5", "", "0.01", "99999", true},
    {"negative price", "", "-5", "1", "99999", true},
    {"range the wrong way round", "10%", "", "50", "10", true},
    {"percentage from the least quantity", "10%", "", "0.01", "99999", false},
    {"flat word within one bottle", "5", "", "1", "99999", false},
    {"steps within a price", "10%,1", "6", "1", "500", false},
};

class PromotionRoadsTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
        app.posConfig.PromotionType = 0;
        app.posConfig.MemberMode = 0;
        app.companyConfig.YearType = 1;  // the wizard reads its dates as the forms show them
        UiServices().now = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
    }

    // Each road starts from the sample: no December promotion of the item, PG01 as given.
    void resetRoads()
    {
        execute("DELETE FROM TRMPromoPrice WHERE ItemCode = 'P01001' AND ToDate < ?", {QDate(2027, 1, 1)});
        execute(
            "UPDATE TRMPromoGroup SET StartItemGroup = '02', StopItemGroup = '02', SalePrice = 0,"
            " DiscountWord = '10%', FromQty = 0, ToQty = 99999, FromARGroup = 'G03', ToARGroup = 'G03'"
            " WHERE Code = 'PG01'");
        messages.clear();
    }

    // Whether a road stored the case's row: a December promotion of the item, or PG01 made
    // a group of the item's, from the case's From quantity (the wizard may store the rows
    // of other price tiers that it takes); and what was said.
    struct Outcome {
        bool stored = false;
        QStringList said;
    };
    Outcome outcome(const PromotionCase& c)
    {
        const double from = QString(c.from).toDouble();
        return {!rows("SELECT ItemCode FROM TRMPromoPrice WHERE ItemCode = 'P01001' AND ToDate < ? AND FromQty = ?"
                      " UNION ALL SELECT Code FROM TRMPromoGroup WHERE Code = 'PG01' AND StartItemGroup = '01'"
                      " AND FromQty = ?",
                      {QDate(2027, 1, 1), from, from})
                     .isEmpty(),
                messages};
    }

    Outcome priceForm(const PromotionCase& c)
    {
        auto form = openForm<CTransFrmPrice>();
        pickFromLists("P01001");
        form->ItemCodeField()->RequestSearch();
        const QStringList line{"", "BTL", c.from, c.to, "01/12/2026", "31/12/2026", "", "", c.price, c.word};
        const int last = form->PromotionGrid()->GetRecordCount();
        for (int cell = 0; cell < line.size(); ++cell)
            form->PromotionGrid()->SetData(line[cell], cell, last);
        form->onCommand(kCmdRecSave);
        return outcome(c);
    }

    // PG01 made a group of P01001's (01) for every customer.
    Outcome promotionGroups(const PromotionCase& c)
    {
        ViewHost host;
        host.showMenuBar = [](bool) {};
        auto form = openForm<CTransFrmPromoGroup>(host);
        CKInputListWnd* grid = form->Grid();
        grid->SetData("01", 2, 0);
        grid->SetData("01", 3, 0);
        grid->SetData(c.price, 6, 0);
        grid->SetData(c.word, 7, 0);
        for (const char* column : {"StartMember", "StopMember"})
            grid->SetShadowData("", column, 0);
        grid->SetShadowData(c.from, "StartQty", 0);
        grid->SetShadowData(c.to, "StopQty", 0);
        form->SaveGrid();
        return outcome(c);
    }

    // A promotion set's reward of the case's quantity: the reward dialog's check.
    Outcome promotionSet(const PromotionCase& c)
    {
        CPromotionReward reward;
        reward.ItemCode = "P01001";
        reward.UnitCode = "BTL";
        reward.DiscountWord = c.word;
        reward.PromoPrice = QString(c.price).toDouble();
        reward.Qty = QString(c.from).toDouble();
        const CRewardCheck check =
            CheckPromotionReward(reward, LeastListPrice(app.MainDataSource, "P01001", "BTL"), app.companyConfig);
        if (check.Field == RewardField::None)
            return {true, {}};
        return {false,
                {check.MessageKey.isEmpty() ? DiscountWordMessage(QString(), check.WordAmount, check.Word)
                                            : AppText(check.MessageKey.toLatin1().constData())}};
    }

    Outcome wizard(const PromotionCase& c)
    {
        auto form = openForm<CPosFrmPromoWizard>();
        const auto set = [&form](int id, const QString& text) {
            CKMergeEdit* field = form->ConditionPage()->Field(id);
            (field ? field : form->ExConditionPage()->Field(id))->SetData(text);
        };
        set(kWizardFromItem, "P01001");
        set(kWizardToItem, "P01001");
        set(kWizardFromUnit, "BTL");
        set(kWizardToUnit, "BTL");
        set(kWizardFromDate, "01/12/2026");
        set(kWizardToDate, "31/12/2026");
        set(kWizardFromQty, c.from);
        set(kWizardToQty, c.to);
        set(kWizardDiscount, c.word);
        const bool custom = *c.price != 0;
        form->ExConditionPage()
            ->Field(kWizardAdjust)
            ->SetComboData(custom ? kAdjustCustom : kAdjustEqual, kComboByPosition);
        if (custom)
            set(kWizardRatio, c.price);
        form->OnProcess();
        if (form->Candidates()->rowCount() > 0)
            form->OnSave();
        return outcome(c);
    }

    Outcome import(const PromotionCase& c)
    {
        execute("DELETE FROM KXPromoPrice");
        execute(
            "INSERT INTO KXPromoPrice (ItemCode, UnitCode, FromQty, ToQty, TaxType, SalePrice, DiscountWord,"
            " FromDate, ToDate) VALUES ('P01001', 'BTL', ?, ?, 1, ?, ?, ?, ?)",
            {QString(c.from).toDouble(), QString(c.to).toDouble(), QString(c.price).toDouble(),
             QString(c.word).isEmpty() ? QVariant() : QVariant(QString(c.word)), QDate(2026, 12, 1),
             QDate(2026, 12, 31)});
        CPriceImportChoice choice;
        choice.FromItem = choice.ToItem = "P01001";
        choice.TaxChoice = kImportAllTaxTypes;
        CPriceImportSettings settings;
        settings.AfterDecimalMode = 2;
        settings.Company = app.companyConfig;
        const CPriceImportResult result = ImportPrices(app.MainDataSource, choice, settings);
        EXPECT_TRUE(result.Ok) << result.Error.toStdString();
        for (const CRefusedPromotionRow& row : result.Refused) {
            EXPECT_EQ(row.ItemCode + row.UnitCode + QString::number(row.Line), "P01001BTL1");
            messages << row.Reason;
        }
        return outcome(c);
    }

    // Sells P01001 at each quantity on a bill of its own: what the till said.
    QStringList sell(const QStringList& quantities)
    {
        QStringList said;
        for (const QString& quantity : quantities) {
            QuietOutput output;
            YesServices services;
            CPosSale sale(output, services);
            sale.SetEntryMode(CPosSale::kEntryItemCode);
            messages.clear();
            sale.EnterItem(quantity + "*p01001");
            if (sale.bill().count() != 1 || !messages.isEmpty())
                said << quantity + ": " + messages.join('|');
        }
        return said;
    }
};

TEST_P(PromotionRoadsTest, EachRowIsRefusedOnEveryRoadOrSellsAtEveryQuantityOfItsRange)
{
    using Road = std::function<Outcome(const PromotionCase&)>;
    const std::pair<const char*, Road> roads[] = {
        {"item prices", [this](const PromotionCase& c) { return priceForm(c); }},
        {"promotion groups", [this](const PromotionCase& c) { return promotionGroups(c); }},
        {"promotion set", [this](const PromotionCase& c) { return promotionSet(c); }},
        {"wizard", [this](const PromotionCase& c) { return wizard(c); }},
        {"import", [this](const PromotionCase& c) { return import(c); }},
    };
    for (const PromotionCase& c : kCases) {
        for (const auto& [roadName, road] : roads) {
            // A set's reward has one quantity, no range.
            if (QString(c.from).toDouble() > QString(c.to).toDouble() && QLatin1String(roadName) == "promotion set")
                continue;
            SCOPED_TRACE(std::string(c.name) + " by " + roadName);
            resetRoads();
            const Outcome done = road(c);
            EXPECT_EQ(done.stored, !c.refused) << done.said.join('|').toStdString();
            if (c.refused)
                EXPECT_FALSE(done.said.isEmpty());
            else if (QLatin1String(roadName) != "promotion set")
                EXPECT_EQ(sell({c.from, "1", c.to}), QStringList{});
        }
    }
}

// Per unit, the till reads a word against one unit's price with the price's decimals,
// whatever the quantity: the roads read it so too.
TEST_P(PromotionRoadsTest, PerUnitDiscountsAreReadAgainstOneUnitWithThePriceDecimals)
{
    app.companyConfig.DiscountMethod = 1;
    app.companyConfig.PricePoint = 1;
    const PromotionCase cases[] = {
        {"flat word within one unit from the least quantity", "5", "", "0.01", "99999", false},
        {"more decimals than a price keeps", "0.05", "", "1", "99999", true},
    };
    for (const PromotionCase& c : cases) {
        for (const auto& [roadName, road] :
             {std::pair<const char*, std::function<Outcome(const PromotionCase&)>>{
                  "item prices", [this](const PromotionCase& c) { return priceForm(c); }},
              {"import", [this](const PromotionCase& c) { return import(c); }}}) {
            SCOPED_TRACE(std::string(c.name) + " by " + roadName);
            resetRoads();
            const Outcome done = road(c);
            EXPECT_EQ(done.stored, !c.refused) << done.said.join('|').toStdString();
            if (!c.refused)
                EXPECT_EQ(sell({c.from, c.to}), QStringList{});
        }
    }
}

// A card type's charge of the whole amount or more is refused at the master; a flat charge
// not below the card amount at the card payment, naming the amount. A member discount
// that no amount takes is refused where it is typed.
TEST_P(PromotionRoadsTest, ChargesOfTheWholeAmountAndUnreadableMemberDiscountsAreRefused)
{
    struct Word {
        const char* word;
        bool chargeRefused;
        bool memberRefused;
    };
    const Word words[] = {{"100%", true, false},      {"150%", true, true}, {"1,5%", true, true},
                          {"-50", true, true},        {"abc", true, true},  {"99.5%", false, false},
                          {"1,000,000", false, false}};
    testsupport::TempWorkstation workstation;
    for (const Word& w : words) {
        SCOPED_TRACE(w.word);
        auto cards = openForm<CTransFrmCreditCard>();
        cards->Grid()->SetData(w.word, 2, 0);
        messages.clear();
        const QStringList before = rows("SELECT Code, ChargeWord FROM TRMCreditType ORDER BY Code");
        cards->SaveGrid();
        EXPECT_EQ(rows("SELECT Code, ChargeWord FROM TRMCreditType ORDER BY Code") == before, w.chargeRefused);
        EXPECT_EQ(messages.isEmpty(), !w.chargeRefused);

        auto config = openForm<CTransFrmConfig>();
        CDlgWorkOptionsConfig& options = config->WorkOptionsPage();
        options.MemberMode()->SetComboData(1, kComboByPosition);
        emit options.MemberMode()->choiceChanged();
        options.MemberDisc()->SetData(w.word);
        messages.clear();
        EXPECT_EQ(CheckTypedNumbers(&options), !w.memberRefused);
        EXPECT_EQ(messages.isEmpty(), !w.memberRefused);
    }
    // At the card payment of 1,000.
    const TypedDiscountWord flat = ReadCardChargeWord(1000, "1,000,000", 2);
    EXPECT_EQ(flat.status, TypedDiscountWord::ChargeNotBelowAmount);
    EXPECT_EQ(DiscountWordMessage(QString(), 1000, flat),
              "The charge 1,000,000 is not below the card amount of 1,000.00.");
    EXPECT_EQ(CardCharge("1,000,000", 1000, 2), 0);
    EXPECT_EQ(CardCharge("999.99", 1000, 2), 999.99);
    EXPECT_EQ(CardCharge("3%", 1000, 2), 30);
}

INSTANTIATE_MASTERS_ON_ENGINES(PromotionRoadsTest);

}  // namespace
