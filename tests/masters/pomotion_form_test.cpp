// The item-group promotions form on the sample company (which stores IP0001): a save of
// the code alone, insert against update (a renamed code included), the delete of the
// shown promotion whatever the code field says, a refused or failed write shown, and the
// item look-ups.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>

#include "framework/core/app_context.h"
#include "masters/prices/screens/pos_frm_pomotion.h"
#include "masters_form_fixture.h"
#include "platform/ui/running_edit.h"
#include "qstring_printer.h"

namespace {

class PomotionFormTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            testsupport::LoadKeysAsTexts(app.texts, {"24000", "MSG_SAVE_FAILED", "ITME_PROMOTION_NO01",
                                                     "ITME_PROMOTION_NO02", "ITME_PROMOTION_NO03", "UICTL_CODE_USED"}));
        app.companyConfig.YearType = 1;
        form = openForm<CPosFrmPomotion>();
    }
    void TearDown() override
    {
        form.reset();
        MasterFormTest::TearDown();
    }

    QStringList promotions()
    {
        return rows(
            "SELECT GroupCode, COALESCE(GroupName, ''), COALESCE(StartItemGroup, ''), StartDate, QtyChk,"
            " COALESCE(PromotionItem, ''), PromotionFor, PromotionType FROM TRMItemPromotion ORDER BY GroupCode");
    }
    void loadFirst() { ASSERT_TRUE(form->onCommand(kCmdRecNext)); }
    void save() { ASSERT_TRUE(form->onCommand(kCmdRecSave)); }

    std::unique_ptr<CPosFrmPomotion> form;
};

TEST_P(PomotionFormTest, ACodeAloneSavesEmptyTextsAndTheFirstChoices)
{
    // The next free code of the transaction's format is offered.
    EXPECT_EQ(form->CodeField()->GetData(), "IP0002");
    form->CodeField()->SetData("IPX1");
    save();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(promotions().value(1), "IPX1||||||0|0");
}

TEST_P(PomotionFormTest, NewCodesInsertAndLoadedPromotionsUpdateByTheirStoredCode)
{
    const QString stored = promotions().value(0);
    ASSERT_TRUE(stored.startsWith("IP0001|")) << stored.toStdString();
    loadFirst();
    EXPECT_EQ(form->CodeField()->GetData(), "IP0001");
    EXPECT_EQ(form->PromotionFor()->checkedId(), 1);
    form->Field("GroupName")->SetData("เครื่องดื่มลดราคา");
    form->Field("QtyChk")->SetData("3");
    form->PromotionType()->button(1)->setChecked(true);
    form->CodeField()->SetData("IP0009");  // renamed: the stored row takes the new code
    save();
    EXPECT_EQ(promotions(), QStringList{"IP0009|เครื่องดื่มลดราคา|01|01/01/2027|3.00||1|1"});

    // A new promotion goes in beside it; one under a stored code is refused before it.
    ASSERT_TRUE(form->onCommand(kCmdRecNew));
    form->CodeField()->SetData("IP0009");
    save();
    EXPECT_EQ(messages.size(), 1);  // the running field's own "already used"
    EXPECT_EQ(promotions().size(), 1);
    form->CodeField()->SetData("IP0010");
    form->Field("StartItemGroup")->SetComboData("02");
    form->Field("StartDate")->SetData("15/03/2027");
    save();
    EXPECT_EQ(promotions(),
              (QStringList{"IP0009|เครื่องดื่มลดราคา|01|01/01/2027|3.00||1|1", "IP0010||02|15/03/2027|||0|0"}));
    EXPECT_EQ(rows("SELECT WorkType FROM KXUserLogBook WHERE ShortWord = '24000' ORDER BY RowOrder"),
              (QStringList{"1", "0"}));

    // A failed write is shown and changes nothing.
    form->Field("GroupName")->SetData("changed");
    messages.clear();
    app.MainDataSource.FailNthChange(1);
    save();
    EXPECT_TRUE(app.MainDataSource.ChangeFailureMet());
    EXPECT_EQ(messages, QStringList{"MSG_SAVE_FAILED"});
    EXPECT_EQ(promotions().size(), 2);
    EXPECT_EQ(promotions().value(1), "IP0010||02|15/03/2027|||0|0");
}

TEST_P(PomotionFormTest, DeleteRemovesTheShownPromotionWhateverTheCodeFieldSays)
{
    execute("INSERT INTO TRMItemPromotion (GroupCode, GroupName) VALUES ('IP0005', 'other')");
    loadFirst();
    ASSERT_EQ(form->CodeField()->GetData(), "IP0001");
    form->CodeField()->SetData("IP0005");
    answer = false;
    ASSERT_TRUE(form->onCommand(kCmdRecDelete));
    EXPECT_EQ(messages, QStringList{"ITME_PROMOTION_NO03"});
    EXPECT_EQ(promotions().size(), 2);
    answer = true;
    ASSERT_TRUE(form->onCommand(kCmdRecDelete));
    EXPECT_EQ(rows("SELECT GroupCode FROM TRMItemPromotion"), QStringList{"IP0005"});
}

TEST_P(PomotionFormTest, EmptyCodeIsRefusedAndLookUpsFillTheItemFields)
{
    form->CodeField()->SetData("");
    save();
    EXPECT_EQ(messages, QStringList{"ITME_PROMOTION_NO01"});
    EXPECT_EQ(promotions().size(), 1);

    int browsed = 0;
    CExZList::SetChooser([&browsed](const CExZList& list) {
        ++browsed;
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, 0) == "P05020")
                return row;
        return -1;
    });
    for (int field = 0; field < kPomotionItemFields; ++field) {
        form->ItemField(field)->RequestSearch();
        EXPECT_EQ(form->ItemField(field)->GetData(), "P05020") << field;
    }
    EXPECT_EQ(browsed, kPomotionItemFields);
}

INSTANTIATE_MASTERS_ON_ENGINES(PomotionFormTest);

}  // namespace
