// The promotion sets form on the sample company: the marks of main items through new,
// stored, changed, shared and deleted sets; loading a set without lines after one with
// them; renaming; the item-and-unit clash; items picked with and without Shift; the
// reward dialog's checks and round trip; and a failure at any write of a save or a
// delete leaving the tables as they were.

#include <QDialog>
#include <QGroupBox>

#include "masters/masters_form_fixture.h"
#include "masters/prices/core/promotion_sets.h"
#include "masters/prices/screens/dlg_promotion_reward.h"
#include "masters/prices/screens/pos_promotion3.h"
#include "masters/setup/screens/dlg_item_search.h"
#include "platform/core/ui_services.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"
#include "support/key_texts.h"
#include "support/shipped_texts.h"

namespace {

class PromotionSetFormTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"24000", "MSG_SAVE_FAILED", "MSG_DELETE_FAILED", "MESS_NOT_SAVE_PROMO3",
                        "MESS_NOTSAVE_PROMO3_0", "MESS_NOTSAVE_PROMO3_01", "MESS_NOTDELETE_PROMO3",
                        "ITME_PROMOTION_NO03", "MESS_PROMOPRICE_NEGATIVE",
                        "MESS_ERROR_PRICE_LITTLE_ZERO", "PROMO_FREE_GOODS", "BARTER_STATUS", "BART_STATUS",
                        "MSG_DISCOUNT_NEGATIVE %1", "MSG_DISCOUNT_PERCENT_OVER_100 %1", "MSG_DISCOUNT_ABOVE_AMOUNT %1 %2",
                        "MSG_NOT_A_NUMBER %1", "MSG_FIELD_NUMBER_REFUSED %1 %2"}));
        form = openForm<CPOSPromotion3>(nullptr, [this](QDialog& dialog) {
            ++dialogs;
            return script ? script(dialog) : int(QDialog::Rejected);
        });
        form->SetUserAuthorization("SA", true, true, true);
    }

    void TearDown() override
    {
        form.reset();
        MasterFormTest::TearDown();
    }

    void load(const QString& code)
    {
        ASSERT_EQ(form->OpenFormRecords("Code = ?", {code}), 1);
        ASSERT_TRUE(form->LoadCurrentRecord());
    }

    // A new set on the main item in the unit, from today on, without lines.
    void newSet(const QString& code, const QString& item, const QString& unit)
    {
        form->RecNew();
        form->CodeField()->SetData(code);
        typeMainItem(item);
        form->UnitField()->SetComboData(unit);
        form->QtyField()->SetData("1");
        form->StartDateField()->SetDate(QDate(2026, 1, 1));
        form->StopDateField()->SetDate(QDate(2026, 12, 31));
    }

    void typeMainItem(const QString& item)
    {
        form->ItemCodeField()->SetData(item);
        emit form->ItemCodeField()->focusLost();
    }

    QString marks(const QStringList& items)
    {
        QStringList found;
        for (const QString& item : items)
            found << rows("SELECT PromoType FROM KXItem WHERE Code = ?", {item}).value(0);
        return found.join('|');
    }

    // The column's texts joined by "|".
    std::string column(CKInputListWnd* grid, int at)
    {
        QStringList texts;
        for (int row = 0; row < grid->GetRecordCount(); ++row)
            texts << grid->GetData(at, row);
        return texts.join('|').toStdString();
    }

    std::string found(const QString& sql, const QVariantList& values = {})
    {
        return rows(sql, values).join(';').toStdString();
    }

    std::string shown() const { return messages.join('|').toStdString(); }

    std::unique_ptr<CPOSPromotion3> form;
    std::function<int(QDialog&)> script;
    int dialogs = 0;
};

// Bought items of kinds 0, 1 and 3 keep their marks throughout; a main item is 3 while
// any set heads with it and goes back to 0 when the last one lets it go.
TEST_P(PromotionSetFormTest, MarksFollowTheMainItemsOfTheSets)
{
    const QStringList items{"P01001", "P01002", "P01003", "P06003", "P01005", "P01017"};
    const struct {
        const char* name;
        std::function<void()> step;
        const char* marks;  // of items, in order
    } steps[] = {
        {"NewSet",
         [&] {
             newSet("PSX1", "P01001", "BTL");
             int row = 0;
             for (const char* bought : {"P06003", "P01005", "P01017"})
                 form->BoughtGrid()->SetData(bought, kSetItemCode, row++);
             ASSERT_TRUE(form->RecSave());
         },
         "3|0|0|0|1|3"},
        {"StoredSetWithTheSameMainItem",
         [&] {
             load("PSX1");
             form->NameField()->SetData("renamed");
             ASSERT_TRUE(form->RecSave());
         },
         "3|0|0|0|1|3"},
        {"ChangedMainItem",
         [&] {
             load("PSX1");
             typeMainItem("P01002");
             ASSERT_TRUE(form->RecSave());
         },
         "0|3|0|0|1|3"},
        {"MainItemSharedWithAnotherSet",
         [&] {
             newSet("PSX2", "P01002", "PCS");  // another unit of the same item
             ASSERT_TRUE(form->RecSave());
             load("PSX1");
             typeMainItem("P01003");
             ASSERT_TRUE(form->RecSave());
         },
         "0|3|3|0|1|3"},
        {"DeleteOfOneOfTwoSets",
         [&] {
             load("PSX1");
             form->UnitField()->SetComboData("PCS");
             typeMainItem("P01002");
             ASSERT_TRUE(form->RecSave());
             load("PSX2");
             ASSERT_TRUE(form->RecDelete());
         },
         "0|3|0|0|1|3"},
        {"DeleteOfTheLastSet",
         [&] {
             load("PSX1");
             ASSERT_TRUE(form->RecDelete());
         },
         "0|0|0|0|1|3"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        EXPECT_EQ(marks(items), s.marks);
    }
    EXPECT_TRUE(rows("SELECT Code FROM TRMPromotion WHERE Code LIKE 'PSX%'").isEmpty());
    EXPECT_TRUE(rows("SELECT PromoCode FROM TRMPromotionSub1 WHERE PromoCode LIKE 'PSX%'").isEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = 10010").value(0), "8");
}

TEST_P(PromotionSetFormTest, ASetWithoutLinesShowsNoneAndARenamedSetKeepsItsLines)
{
    load("PS0002");
    EXPECT_EQ(column(form->BoughtGrid(), kSetItemCode), "P06003");
    EXPECT_EQ(column(form->RewardGrid(), kSetItemCode), "P06004");
    execute("DELETE FROM TRMPromotionSub2 WHERE PromoCode = 'PS0001'");
    load("PS0001");  // has rewards no more and never had bought items
    EXPECT_EQ(form->BoughtGrid()->GetRecordCount(), 0);
    EXPECT_EQ(form->RewardGrid()->GetRecordCount(), 0);
    ASSERT_TRUE(form->RecSave());
    EXPECT_TRUE(rows("SELECT ItemCode FROM TRMPromotionSub1 WHERE PromoCode = 'PS0001'").isEmpty());

    load("PS0002");
    form->CodeField()->SetData("PS0102");
    ASSERT_TRUE(form->RecSave());
    EXPECT_EQ(found("SELECT Code, ItemCode, UnitCode FROM TRMPromotion WHERE Code LIKE 'PS0_02'"), "PS0102|P06002|BTL");
    EXPECT_EQ(found("SELECT PromoCode, ItemCode FROM TRMPromotionSub1 WHERE ItemCode = 'P06003'"), "PS0102|P06003");
    EXPECT_EQ(found("SELECT PromoCode, ItemCode FROM TRMPromotionSub2 WHERE ItemCode = 'P06004'"), "PS0102|P06004");
    EXPECT_EQ(marks({"P06002"}), "3");

    // Renamed onto another stored set's code: refused by the code field.
    form->CodeField()->SetData("PS0001");
    messages.clear();
    EXPECT_FALSE(form->RecSave());
    EXPECT_EQ(messages.size(), 1);
}

TEST_P(PromotionSetFormTest, AnItemAndUnitHeadOneSetOnly)
{
    const struct {
        const char* name;
        std::function<void()> fill;
    } cases[] = {
        {"New", [&] { newSet("PSX1", "P06002", "BTL"); }},
        {"Stored",
         [&] {
             load("PS0001");
             typeMainItem("P06002");
             form->UnitField()->SetComboData("BTL");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        c.fill();
        EXPECT_FALSE(form->RecSave());
        EXPECT_EQ(shown(), "MESS_NOTSAVE_PROMO3_01");
    }
    EXPECT_EQ(found("SELECT Code FROM TRMPromotion WHERE ItemCode = 'P06002'"), "PS0002");
    // Its own item and unit again, and the same item in another unit, are saved.
    load("PS0002");
    EXPECT_TRUE(form->RecSave());
    newSet("PSX1", "P06002", "PCS");
    EXPECT_TRUE(form->RecSave());
}

TEST_P(PromotionSetFormTest, TheMainItemIsPlainOrAnotherSetsMainItem)
{
    const struct {
        const char* item;
        const char* shown;  // the item code field afterwards
        bool refused;
    } cases[] = {
        {"P01001", "P01001", false}, {"P01017", "P01017", false},  // kinds 0 and 3
        {"P01005", "P01005", true},  {"P02006", "P02006", true},   // promotion prices
        {"NOSUCH", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        form->RecNew();
        messages.clear();
        typeMainItem(c.item);
        EXPECT_EQ(form->ItemCodeField()->GetData(), c.shown);
        EXPECT_EQ(messages, c.refused ? QStringList{"MESS_NOTSAVE_PROMO3_0"} : QStringList{});
        EXPECT_EQ(form->UnitField()->GetComboData().isEmpty(), c.refused || !*c.shown);
    }
    // Saving the refused kind is refused again.
    newSet("PSX1", "P01001", "BTL");
    form->ItemCodeField()->SetData("P01005");
    messages.clear();
    EXPECT_FALSE(form->RecSave());
    EXPECT_EQ(shown(), "MESS_NOTSAVE_PROMO3_0");
}

// Shift picks through the item search: the bought grid stops at the first item with
// promotion prices; the reward grid takes every item. Without Shift the item list.
TEST_P(PromotionSetFormTest, ItemsArePickedWithShiftFromTheSearchOrFromTheList)
{
    UiServices().heldKeys = [] { return Qt::ShiftModifier; };
    script = [](QDialog& dialog) {
        auto& search = static_cast<CDlgItemSearch&>(dialog);
        search.SearchItems();
        for (int row = 0; row < search.RowCount(); ++row) {
            const QString code = search.CellText(row, 1);
            search.SetTicked(row, code == "P01001" || code == "P01005" || code == "P01006");
        }
        search.ConfirmChoice();
        return dialog.result();
    };
    form->RecNew();
    form->OnBoughtItemButton(kSetItemCode, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(column(form->BoughtGrid(), kSetItemCode), "P01001");
    EXPECT_EQ(column(form->BoughtGrid(), kSetUnit), "BTL");
    EXPECT_EQ(shown(), "MESS_NOTSAVE_PROMO3_0");
    EXPECT_EQ(form->BoughtGrid()->GetSelectedRow(), 0);

    messages.clear();
    form->OnRewardItemButton(kSetItemCode, 0);
    EXPECT_EQ(column(form->RewardGrid(), kSetItemCode), "P01001|P01005|P01006");
    EXPECT_TRUE(messages.isEmpty());
    form->OnRewardItemButton(kSetItemName, 0);  // other columns have no pick
    EXPECT_EQ(dialogs, 2);

    UiServices().heldKeys = [] { return Qt::KeyboardModifiers(); };
    int browsed = 0;
    CExZList::SetChooser([&](const CExZList& list) {
        ++browsed;
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, 0) == "P06003")
                return row;
        return -1;
    });
    form->OnBoughtItemButton(kSetItemCode, 0);
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(column(form->BoughtGrid(), kSetItemCode), "P06003");
}

TEST_P(PromotionSetFormTest, TheRewardDialogChecksAndCarriesALinesValues)
{
    const struct {
        const char* name;
        int field;
        const char* typed;
        const char* message;  // empty: accepted
    } cases[] = {
        {"NegativePrice", kRewardPriceEdit, "-1", "MESS_PROMOPRICE_NEGATIVE"},
        // A word is read as the till reads it, against the reward's price of 20.
        {"NegativeWord", kRewardDiscountEdit, "-5%", "MSG_DISCOUNT_NEGATIVE -5%"},
        {"WordOverThePrice", kRewardDiscountEdit, "200", "MSG_DISCOUNT_ABOVE_AMOUNT 200 20.00"},
        {"WordOver100Percent", kRewardDiscountEdit, "150%", "MSG_DISCOUNT_PERCENT_OVER_100 150%"},
        {"WordWithADecimalComma", kRewardDiscountEdit, "1,5%", "1,5%"},
        {"NegativeFreeQty", kRewardFreeQtyEdit, "-2", "MESS_ERROR_PRICE_LITTLE_ZERO"},
        {"NegativeQty", kRewardQtyEdit, "-3", "MESS_ERROR_PRICE_LITTLE_ZERO"},
        {"NegativeExchange", kRewardExchangeEdit, "-10", "MSG_DISCOUNT_NEGATIVE -10"},
        {"Accepted", kRewardPriceEdit, "25.50", ""},
    };
    load("PS0004");  // a promotion-price reward: price 20, quantity 1
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        bool accepted = false;
        script = [&](QDialog& dialog) {
            auto& reward = static_cast<CDlgPromotionReward&>(dialog);
            reward.OnInitDialog();
            EXPECT_EQ(reward.Field(kRewardQtyEdit)->GetDouble(), 1);
            reward.Field(c.field)->SetData(c.typed);
            reward.OnOK();
            accepted = dialog.result() == QDialog::Accepted;
            return dialog.result();
        };
        form->OnRewardDetail(0);
        EXPECT_EQ(accepted, !*c.message);
        // A refused word's message names the field before it.
        ASSERT_EQ(messages.size(), *c.message ? 1 : 0);
        if (*c.message)
            EXPECT_TRUE(messages.first().contains(QString::fromUtf8(c.message))) << messages.first().toStdString();
    }
    EXPECT_EQ(form->RewardGrid()->GetShadowData("PromoPrice", 0), "25.50");
    // A zero shows as an empty cell and is stored as 0.
    script = [](QDialog& dialog) {
        auto& reward = static_cast<CDlgPromotionReward&>(dialog);
        reward.OnInitDialog();
        reward.Field(kRewardQtyEdit)->SetData("0");
        reward.Field(kRewardDiscountEdit)->SetData("5%");
        reward.OnOK();
        return dialog.result();
    };
    form->OnRewardDetail(0);
    EXPECT_EQ(form->RewardGrid()->GetShadowData("Qty", 0), "");
    ASSERT_TRUE(form->RecSave());
    EXPECT_EQ(
        found("SELECT PromoStatus, DiscountWord, PromoPrice, CASE WHEN Qty = 0 THEN 'zero' END FROM TRMPromotionSub2 "
              "WHERE PromoCode = ?",
              {"PS0004"}),
        "2|5%|25.50|zero");
    // A line without an item has no detail.
    const int before = dialogs;
    form->OnRewardDetail(5);
    EXPECT_EQ(dialogs, before);
}

// Whichever write of a save or a delete fails, every table is as before, the user log
// has no row and the user reads the database's error.
// Each kind of reward reads as its name in either language, in the reward list and as the
// reward dialog's groups: never a key, never with a colon after it.
// The reward kinds and the items' names (the main item and the rewards) in the user's language.
TEST_P(PromotionSetFormTest, TheRewardKindsReadAsTheirNamesInBothLanguages)
{
    const struct {
        int language;
        QStringList kinds;  // free goods, exchange purchase, promotion price
        const char* mainItem;
        const char* reward;
    } cases[] = {
        {0, {"ของแถม", "แลกซื้อ", "ราคาโปรโมชั่น"}, "กาแฟปรุงสำเร็จภูผา 3in1 27 ก. x 30 ซอง", "แก้วพลาสติกร่มไทร 50 ใบ"},
        {1,
         {"Free goods", "Exchange purchase", "Promotion price"},
         "Phupha Coffee 3in1 27 g x 30",
         "Romsai Plastic Cups 50 pcs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, c.language));
        app.LanguageIndex = c.language;
        form = openForm<CPOSPromotion3>(nullptr, [this](QDialog& dialog) { return script(dialog); });
        form->SetUserAuthorization("SA", true, true, true);
        EXPECT_EQ(form->RewardGrid()->ComboEntries(kSetRewardKind), c.kinds);
        load("PS0004");
        EXPECT_EQ(form->ItemNameField()->GetData(), QString::fromUtf8(c.mainItem));
        EXPECT_EQ(column(form->RewardGrid(), kSetItemName), c.reward);
        QStringList groups;
        script = [&groups](QDialog& dialog) {
            static_cast<CDlgPromotionReward&>(dialog).OnInitDialog();
            for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
                groups << box->title();
            return int(QDialog::Rejected);
        };
        form->OnRewardDetail(0);
        EXPECT_EQ(groups, (QStringList{c.kinds[2], c.kinds[0], c.kinds[1]}));
    }
}

TEST_P(PromotionSetFormTest, FailureAtAnyWriteLeavesTheTablesAsTheyWere)
{
    const QStringList tables{"SELECT * FROM TRMPromotion ORDER BY Code",
                             "SELECT * FROM TRMPromotionSub1 ORDER BY PromoCode, LineNumber",
                             "SELECT * FROM TRMPromotionSub2 ORDER BY RowOrder",
                             "SELECT Code, PromoType FROM KXItem ORDER BY Code", "SELECT * FROM KXUserLogBook"};
    const auto snapshot = [&] {
        QStringList all;
        for (const QString& sql : tables)
            all << rows(sql);
        return all;
    };
    const struct {
        const char* name;
        std::function<bool()> work;
        const char* failedKey;
        int questions;
        int writes;
    } cases[] = {
        // head, two deletes, a bought and a reward line, the new mark, the old mark, the log
        {"SaveWithNewMainItem",
         [&] {
             load("PS0002");
             typeMainItem("P01001");
             return form->RecSave();
         },
         "MSG_SAVE_FAILED", 0, 8},
        // two deletes, the head, the old mark, the log
        {"Delete",
         [&] {
             load("PS0002");
             return form->RecDelete();
         },
         "MSG_DELETE_FAILED", 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = snapshot();
        int writes = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            messages.clear();
            app.MainDataSource.FailNthChange(n);
            const bool done = c.work();
            if (!app.MainDataSource.ChangeFailureMet())
                break;
            ++writes;
            EXPECT_FALSE(done);
            // The delete's question, then the one message of the failure.
            ASSERT_EQ(messages.size(), c.questions + 1) << shown();
            EXPECT_TRUE(messages.last().startsWith(QString(c.failedKey) + "\n")) << shown();
            EXPECT_EQ(snapshot(), before);
        }
        app.MainDataSource.FailNthChange(0);
        EXPECT_EQ(writes, c.writes);
        EXPECT_NE(snapshot(), before);
    }
}

INSTANTIATE_MASTERS_ON_ENGINES(PromotionSetFormTest);

}  // namespace
