// Rows the till could never apply are refused at their save, the message naming the field:
// a promotion set without dates, price and promotion lines with their bounds the wrong way
// round, promotion groups without dates or quantities. What the till can use is still
// saved. In English, so that the named fields show.

#include <QDate>
#include <QDialog>
#include <functional>

#include "framework/core/command_ids.h"
#include "masters/masters_form_fixture.h"
#include "masters/prices/screens/pos_promotion3.h"
#include "masters/prices/screens/trans_frm_price.h"
#include "masters/prices/screens/trans_frm_promo_group.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"
#include "support/shipped_texts.h"

namespace {

class NeverApplyingRowsTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
        CKMergeEdit::SetCompanyYearType(YearCommon);
    }

    // A new set on P06002 in PCS, with the dates given (an invalid date leaves one empty).
    bool saveSet(const QDate& start, const QDate& stop)
    {
        auto form = openForm<CPOSPromotion3>(nullptr, [](QDialog&) { return int(QDialog::Rejected); });
        form->SetUserAuthorization("SA", true, true, true);
        form->RecNew();
        form->CodeField()->SetData("PSX1");
        form->ItemCodeField()->SetData("P06002");
        emit form->ItemCodeField()->focusLost();
        form->UnitField()->SetComboData("PCS");
        form->QtyField()->SetData("1");
        if (start.isValid())
            form->StartDateField()->SetDate(start);
        if (stop.isValid())
            form->StopDateField()->SetDate(stop);
        return form->RecSave();
    }

    // P01001's stored lines, picked from the list, with one cell of one grid changed (0 the price list, 1 the
    // promotions, where a line is added first).
    bool savePrices(int grid, int column, const QString& text)
    {
        auto form = openForm<CTransFrmPrice>();
        pickFromLists("P01001");
        form->ItemCodeField()->RequestSearch();
        CKInputListWnd* lines = grid == 0 ? form->PriceGrid() : form->PromotionGrid();
        if (grid == 1) {
            const QStringList promotion{"", "BTL", "1", "99", "01/12/2026", "31/12/2026", "", "", "6", ""};
            for (int cell = 0; cell < promotion.size(); ++cell)
                lines->SetData(promotion[cell], cell, 0);
        }
        lines->SetData(text, column, 0);
        const int before = int(messages.size());
        form->onCommand(kCmdRecSave);
        return messages.size() == before;
    }

    // The sample's groups with PG01's date or hidden quantity changed.
    bool saveGroups(int column, const QString& shadowName, const QString& text)
    {
        ViewHost host;
        host.showMenuBar = [](bool) {};
        auto form = openForm<CTransFrmPromoGroup>(host);
        if (shadowName.isEmpty())
            form->Grid()->SetData(text, column, 0);
        else
            form->Grid()->SetShadowData(text, shadowName, 0);
        mainWindow.statusBar()->clearMessage();
        form->SaveGrid();
        // A save stored says so in the status bar, a refusal in a box.
        return messages.isEmpty() && !statusLine().isEmpty();
    }

    QStringList stored()
    {
        return rows("SELECT Code, StartDate, StopDate FROM TRMPromotion ORDER BY Code") +
               rows("SELECT UnitCode, FromQty, ToQty FROM TRMPriceList WHERE ItemCode = 'P01001' ORDER BY RowOrder") +
               rows(
                   "SELECT UnitCode, FromQty, ToQty, FromDate, ToDate FROM TRMPromoPrice WHERE ItemCode = 'P01001'"
                   " ORDER BY RowOrder") +
               rows("SELECT Code, FromDate, ToDate, FromQty, ToQty FROM TRMPromoGroup ORDER BY Code");
    }
};

TEST_P(NeverApplyingRowsTest, EachIsRefusedAtItsSaveNamingTheField)
{
    const QDate first(2027, 1, 1), last(2027, 1, 31);
    struct Case {
        const char* name;
        std::function<bool()> save;
        const char* message;
    };
    const Case cases[] = {
        {"set without dates", [&] { return saveSet({}, {}); },
         "Please enter From date: without it the till never applies this row."},
        {"set without a stop date", [&] { return saveSet(first, {}); },
         "Please enter To date: without it the till never applies this row."},
        {"set stopping before it starts", [&] { return saveSet(last, first); },
         "From date cannot be above To date: the till would never apply this row."},
        {"price line From above To", [&] { return savePrices(0, kPriceFromQty, "20"); },
         "From qty cannot be above To qty: the till would never apply this row."},
        {"promotion line quantities", [&] { return savePrices(1, kPromoToQty, "0.5"); },
         "From qty cannot be above To qty: the till would never apply this row."},
        {"promotion line dates", [&] { return savePrices(1, kPromoToDate, "30/11/2026"); },
         "From date cannot be above To date: the till would never apply this row."},
        {"group without dates", [&] { return saveGroups(4, {}, ""); },
         "Please enter From date: without it the till never applies this row."},
        {"group ending before it starts", [&] { return saveGroups(5, {}, "01/01/2026"); },
         "From date cannot be above To date: the till would never apply this row."},
        {"group without quantities", [&] { return saveGroups(0, "StopQty", ""); },
         "Please enter To qty: without it the till never applies this row."},
        {"group quantities reversed", [&] { return saveGroups(0, "StartQty", "100000"); },
         "From qty cannot be above To qty: the till would never apply this row."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const QStringList before = stored();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(messages.join('|'), QString::fromUtf8(c.message));
        EXPECT_EQ(stored(), before);
    }
}

// What the till can use: a set of one day, a price line of one quantity, a group from 0.
TEST_P(NeverApplyingRowsTest, RowsTheTillCanUseAreSaved)
{
    const QDate day(2027, 1, 1);
    EXPECT_TRUE(saveSet(day, day)) << messages.join('|').toStdString();
    EXPECT_TRUE(savePrices(0, kPriceToQty, "0")) << messages.join('|').toStdString();
    messages.clear();
    EXPECT_TRUE(saveGroups(0, "StartQty", "")) << messages.join('|').toStdString();
}

INSTANTIATE_MASTERS_ON_ENGINES(NeverApplyingRowsTest);

}  // namespace
