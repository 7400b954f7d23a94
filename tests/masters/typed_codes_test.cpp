// A code typed where a look-up would pick it is looked up at the save as the pick would
// give it: one that no row holds is refused, naming the field and the code, with the
// cursor put there and nothing stored; one in another letter case is stored as its table
// holds it. The whole road on the item barcodes form, typed key by key and saved from its
// toolbar; then each other field and grid column of the master forms that takes a code.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "masters/masters_form_fixture.h"
#include "masters/prices/core/item_prices.h"
#include "masters/prices/screens/pos_frm_pomotion.h"
#include "masters/prices/screens/pos_promotion3.h"
#include "masters/prices/screens/trans_frm_bar_code.h"
#include "masters/prices/screens/trans_frm_price.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/record_toolbar.h"
#include "platform/ui/running_edit.h"
#include "qstring_printer.h"
#include "support/type_into.h"

namespace {

class TypedCodesTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"MSG_FIELD_CODE_UNKNOWN %1 %2", "ITEMCODE", "UINTCODE", "SHELF", "GET_GIFF", "24000", "28000",
                        "MSG_SAVE_FAILED", "MSG_REPLACE_STORED_BARCODES", "BARCODE_IN_USE", "BARCODE_DISCONTINUED"}));
        // An item whose code has letters, and a shelf of the till's warehouse.
        item = rows("SELECT Code FROM KXItem WHERE Code LIKE 'P%' ORDER BY Code").value(0);
        shelf = rows("SELECT Code FROM KXShelf WHERE WHCode = 'WH1' ORDER BY Code").value(0);
        ASSERT_FALSE(item.isEmpty());
        ASSERT_FALSE(shelf.isEmpty());
    }

    // The cursor stays in the field: the save, not leaving the field, looks the code up.
    static void typeInto(CKMergeEdit* field, const QString& text)
    {
        testsupport::TypeInto(field, text, testsupport::AfterTyping::StayInField);
    }

    QString item;
    QString shelf;
};

TEST_P(TypedCodesTest, AnUnknownItemIsRefusedAtTheSaveAndAKnownOneStoredAsPicked)
{
    auto form = openForm<CTransFrmBarCode>();
    const QString barcodes = "SELECT ItemCode, BarCode, UnitCode FROM KXBarCodeMaster WHERE BarCode = '8859999000017'";
    typeInto(form->ItemCodeField(), "NO-SUCH-ITEM");
    ASSERT_TRUE(form->Grid()->EditCell(kBarcodeColumn, 0, "8859999000017"));
    ASSERT_TRUE(form->Grid()->EditCell(kBarcodeUnitColumn, 0, "BTL"));
    ASSERT_TRUE(form->Grid()->EditCell(kBarcodeShelfColumn, 0, shelf));
    ASSERT_TRUE(form->recordToolBar()->Press(kCmdRecSave));
    EXPECT_EQ(messages, QStringList{"MSG_FIELD_CODE_UNKNOWN ITEMCODE NO-SUCH-ITEM"});
    EXPECT_EQ(QApplication::focusWidget(), form->ItemCodeField()->findChild<QLineEdit*>());
    EXPECT_EQ(rows(barcodes), QStringList{});
    EXPECT_TRUE(form->Modified);

    // The item typed in small letters is the item the list would pick (the user agrees to
    // replace its stored barcodes, which the grid never showed).
    messages.clear();
    typeInto(form->ItemCodeField(), item.toLower());
    ASSERT_TRUE(form->recordToolBar()->Press(kCmdRecSave));
    EXPECT_EQ(messages, QStringList{"MSG_REPLACE_STORED_BARCODES"});
    EXPECT_EQ(rows(barcodes), QStringList{item + "|8859999000017|BTL"});
    EXPECT_EQ(form->ItemCodeField()->GetData(), item);
    EXPECT_FALSE(form->Modified);
}

// Each field and grid column that takes a code refuses one no row holds, with nothing
// stored; the form is otherwise ready to save.
TEST_P(TypedCodesTest, EveryCodeFieldAndColumnRefusesAnUnknownCode)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CMyBaseDBFormView>()> fill;
        const char* message;
        const char* stored;  // rows the save would have written
    };
    const auto barcodeLine = [this](const QString& unit, const QString& shelfCode) {
        auto form = openForm<CTransFrmBarCode>();
        form->ItemCodeField()->SetData(item);
        form->Grid()->EditCell(kBarcodeColumn, 0, "8859999000024");
        form->Grid()->EditCell(kBarcodeUnitColumn, 0, unit);
        form->Grid()->EditCell(kBarcodeShelfColumn, 0, shelfCode);
        return std::unique_ptr<CMyBaseDBFormView>(std::move(form));
    };
    const auto priceLine = [this](const QString& itemCode, const QString& unit) {
        auto form = openForm<CTransFrmPrice>();
        form->ItemCodeField()->SetData(itemCode);
        const QStringList line{"", unit, "0", "10", "9"};
        for (int column = 0; column < line.size(); ++column)
            form->PriceGrid()->EditCell(column, 0, line[column]);
        return std::unique_ptr<CMyBaseDBFormView>(std::move(form));
    };
    const auto promotionSet = [this](const QString& mainItem, const QString& bought) {
        auto form = openForm<CPOSPromotion3>(nullptr, [](QDialog&) { return 0; });
        form->SetUserAuthorization("SA", true, true, true);
        form->RecNew();
        form->CodeField()->SetData("PSX1");
        form->ItemCodeField()->SetData(mainItem);
        form->UnitField()->SetComboData("BTL");
        form->QtyField()->SetData("1");
        form->StartDateField()->SetDate(QDate(2026, 1, 1));
        form->StopDateField()->SetDate(QDate(2026, 12, 31));
        form->BoughtGrid()->EditCell(kSetItemCode, 0, bought);
        form->BoughtGrid()->EditCell(kSetUnit, 0, "BTL");
        form->BoughtGrid()->EditCell(kSetQty, 0, "1");
        return std::unique_ptr<CMyBaseDBFormView>(std::move(form));
    };
    const Case cases[] = {
        {"BarcodeUnit", [&] { return barcodeLine("NOUNIT", shelf); }, "MSG_FIELD_CODE_UNKNOWN UINTCODE NOUNIT",
         "SELECT BarCode FROM KXBarCodeMaster WHERE BarCode = '8859999000024'"},
        {"BarcodeShelf", [&] { return barcodeLine("BTL", "NOSHELF"); }, "MSG_FIELD_CODE_UNKNOWN SHELF NOSHELF",
         "SELECT BarCode FROM KXBarCodeMaster WHERE BarCode = '8859999000024'"},
        {"PriceItem", [&] { return priceLine("NOITEM", "BTL"); }, "MSG_FIELD_CODE_UNKNOWN ITEMCODE NOITEM",
         "SELECT ItemCode FROM TRMPriceList WHERE ItemCode = 'NOITEM'"},
        {"PriceUnit", [&] { return priceLine(item, "NOUNIT"); }, "MSG_FIELD_CODE_UNKNOWN UINTCODE NOUNIT",
         "SELECT ItemCode FROM TRMPriceList WHERE UnitCode = 'NOUNIT'"},
        {"SetMainItem", [&] { return promotionSet("NOITEM", item); }, "MSG_FIELD_CODE_UNKNOWN ITEMCODE NOITEM",
         "SELECT Code FROM TRMPromotion WHERE Code = 'PSX1'"},
        {"SetBoughtItem", [&] { return promotionSet(item, "NOITEM"); }, "MSG_FIELD_CODE_UNKNOWN ITEMCODE NOITEM",
         "SELECT Code FROM TRMPromotion WHERE Code = 'PSX1'"},
        {"GiftItem",
         [this] {
             auto form = openForm<CPosFrmPomotion>();
             form->CodeField()->SetData("IPX9");
             form->ItemField(0)->SetData("NOITEM");
             return std::unique_ptr<CMyBaseDBFormView>(std::move(form));
         },
         "MSG_FIELD_CODE_UNKNOWN GET_GIFF NOITEM", "SELECT GroupCode FROM TRMItemPromotion WHERE GroupCode = 'IPX9'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        std::unique_ptr<CMyBaseDBFormView> form = c.fill();
        ASSERT_TRUE(form->onCommand(kCmdRecSave));
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(rows(c.stored), QStringList{});
    }
}

INSTANTIATE_MASTERS_ON_ENGINES(TypedCodesTest);

}  // namespace
