// What the cash-in and point-movement dialogs show: their edits' own captions where these
// differ from the printed conditions' keys, and titles made of menu texts without the
// menus' mnemonic marks.

#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <memory>

#include "reports/cashier/core/income_reports.h"
#include "reports/cashier/core/point_movement_report.h"
#include "reports/cashier/screens/rep_income_dlgs.h"
#include "reports/cashier/screens/rep_point_movement_dlg.h"
#include "reports/sales/core/sale_line_reports.h"
#include "support/report_screen_fixture.h"

namespace {

class DialogCaptionsTest : public testsupport::ReportScreenTest {
protected:
    // Builds the label's object name from the side and the range's index, so the hand-in number
    // range, index 3, is looked up as "FromLabel3" and "ToLabel3". The range constants used in the
    // cases must therefore match the numbers the dialogs give their labels.
    static QString label(const QWidget& dialog, const char* side, int range)
    {
        const auto* shown = dialog.findChild<QLabel*>(QLatin1String(side) + QString::number(range));
        // A label that is not found gives a text no caption uses, so the comparison fails with a
        // readable message instead of dereferencing null.
        return shown ? shown->text() : QStringLiteral("<none>");
    }
};

struct CaptionCase {
    const char* name;
    // A factory rather than a widget, so that each dialog is built only when its case runs and is
    // destroyed before the next one.
    std::function<std::unique_ptr<QWidget>()> make;
    int range;
    QString from;  // the captions shown, in English
    QString to;
};

TEST_P(DialogCaptionsTest, RangesShowTheirOwnCaptionsElseTheConditionKeys)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The return type is spelled out because new gives a raw pointer of the dialog's own class,
    // while the case table needs one common type for all four dialogs.
    const auto cashier = [] { return std::unique_ptr<QWidget>(new CRepIncomeByCashierDlg); };
    const auto shift = [] { return std::unique_ptr<QWidget>(new CRepIncomeByShiftDlg); };
    const auto department = [] { return std::unique_ptr<QWidget>(new CRepIncomeByDeptDlg); };
    const auto movement = [] { return std::unique_ptr<QWidget>(new CRepPointMovementDlg); };
    // Most cases expect literal captions. The cashier range takes its expectation from the loaded
    // texts, which ties the label to its two condition keys whatever their wording is.
    const CaptionCase cases[] = {
        {"cash in by cashier: hand-in dates", cashier, kIncomeRangeDate, "From hand-in date", "To hand-in date"},
        {"cash in by shift: hand-in numbers", shift, kIncomeRangeDocNo, "From hand-in no.", "To hand-in no."},
        {"cash in by department: hand-in numbers", department, kIncomeRangeDocNo, "From hand-in no.", "To hand-in no."},
        {"cash in: the cashier range keeps its condition keys", cashier, kIncomeRangeCashier,
         App().GetText("FROM_CASHIERNO"), App().GetText("TO_CASHIERNO")},
        {"point movement: members' codes", movement, kPointMoveRangeMember, "From member code", "To member code"},
        {"point movement: the dates keep their condition keys", movement, kPointMoveRangeDate, "From date", "To date"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> dialog = c.make();
        EXPECT_EQ(label(*dialog, "FromLabel", c.range), c.from);
        EXPECT_EQ(label(*dialog, "ToLabel", c.range), c.to);
    }
}

// Titles taken from menu texts ("Sales &Income Cash-in", "By &Cashier") show no mnemonic
// marks, in the view and in its dialog alike.
TEST_P(DialogCaptionsTest, MenuNamedTitlesShowNoMnemonicMarks)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // The separator belongs to each title: the cash-in titles join their parts with " - ", the
    // sale lines title with a bare "-". Each row pairs the view's title with its dialog's, so a
    // mark left in either one fails.
    const struct {
        ReportTitle view;
        ReportTitle dialog;
        const char* shown;
    } cases[] = {
        {IncomeViewFrame(IncomeKey::Cashier).title,
         IncomeDialogFrame(IncomeKey::Cashier, App().MainDataSource.engine()).title,
         "Sales Income Cash-in - By Cashier"},
        {IncomeViewFrame(IncomeKey::Shift).title,
         IncomeDialogFrame(IncomeKey::Shift, App().MainDataSource.engine()).title, "Sales Income Cash-in - By Shift"},
        {IncomeViewFrame(IncomeKey::Department).title,
         IncomeDialogFrame(IncomeKey::Department, App().MainDataSource.engine()).title,
         "Sales Income Cash-in - By Department"},
        {SaleLineViewFrame(SaleLineKey::Date).title,
         SaleLineDialogFrame(SaleLineKey::Date, App().MainDataSource.engine()).title, "Sale Lines-By Date"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportTitleText(c.view), QString::fromUtf8(c.shown));
        EXPECT_EQ(ReportTitleText(c.dialog), QString::fromUtf8(c.shown));
    }
}

// Runs both tests once for each engine the test setup lists, with the engine's name as the suffix
// of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, DialogCaptionsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
