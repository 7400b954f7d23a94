/*
 * Adds a status list to the range dialog: the constructor creates it, OnInitDialog fills it, and
 * BuildSQLScript reads it together with the typed ranges.
 */
#include "reports/cashier/screens/rep_cn_coupon_dlg.h"

#include "reports/cashier/core/cn_coupon_report.h"
#include "reports/screens/rep_list_choice.h"

namespace {

ReportDialogFrame cnCouponDialog()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("CNCOUPON_TITLE")};
    frame.query = CnCouponRangeQuery();
    // The codes and numbers are typed; the edits offer no list of their own.
    frame.edits = {RangeEdit{RangeEditKind::Link}, RangeEdit{RangeEditKind::Link}, RangeEdit{RangeEditKind::Date},
                   RangeEdit{RangeEditKind::Date}};
    frame.pictureFile = QLatin1String(kCnCouponPictureFile);
    return frame;
}

}  // namespace

// The list is added to the dialog itself, so it can only be made once the base is constructed.
CRepCNCouponDlg::CRepCNCouponDlg(QWidget* parent)
    : CRepRangeDialog(cnCouponDialog(), parent), m_status(AddReportListChoice(*this, "CNCOUPON_STATUS", "Status"))
{
}

bool CRepCNCouponDlg::OnInitDialog()
{
    CRepRangeDialog::OnInitDialog();
    InitialReportListChoice(*m_status, CnCouponStatusChoices(AppKeyText()));
    return true;
}

CReportStatement CRepCNCouponDlg::BuildSQLScript()
{
    // One call yields both the statement and its condition lines; keeping the lines here makes
    // them describe the statement being returned.
    BuiltReportRanges built = BuildCnCouponQuery(TypedTexts(), ReportListChoice(*m_status), AppRangeContext());
    m_conditionLines = built.lines;
    return built.statement;
}
