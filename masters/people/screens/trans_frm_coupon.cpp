/*
 * Edits coupons as lines of a grid, on top of CGridMasterForm, which is given the table and the
 * layout. A line is a list of texts: the first four have a column, the rest stay with the row
 * unseen. ShowLine and GridLine translate the coupon type between stored number and combo choice.
 * A row's button opens a dialog on the hidden ranges and dates, and accepted values return to the
 * row through ShowLine.
 */
#include "masters/people/screens/trans_frm_coupon.h"

#include "framework/core/app_context.h"
#include "masters/people/core/grid_master_tables.h"
#include "masters/people/screens/dlg_coupon_detail.h"
#include "platform/ui/input_list_wnd.h"

namespace {

constexpr int kDetailValues = 6;  // StartBook to ExpireDate

const CGridMasterLayout kCouponLayout{10873,
                                      25001,
                                      "25000",
                                      "TransFrmCouponHlp",
                                      {{"CODE", 0.1, kGridText, 999, 0},
                                       {"NAME_DESCRIPTION", 0.3, kGridText, 999, 1},
                                       {"COUPON_TYPE", 0.1, kGridFixedList, 5, kCouponType},
                                       {"COUPON_VAL", 0.1, 0x24002, 999, kCouponVal}},
                                      {{"StartBook", 4},
                                       {"StopBook", 5},
                                       {"StartNo", 6},
                                       {"StopNo", 7},
                                       {"BeginDate", 8},
                                       {"ExpireDate", kCouponExpireDate},
                                       {"Status", kCouponStatus}},
                                      true};

}  // namespace

CTransFrmCoupon::CTransFrmCoupon(QWidget* parent) : CGridMasterForm(CouponTable(), kCouponLayout, parent)
{
    connect(Grid(), &CKInputListWnd::notify, this, [this](int code, int, int row) {
        if (code == kGridRowCommand)
            OnDetail(row);
    });
}

void CTransFrmCoupon::SetUpColumns()
{
    // The stored type number is used as the choice in this list, so reordering the entries would
    // change what stored coupons show.
    for (const char* entry : {"COUPON_TYPE_RETURN", "COUPON_TYPE_GENERAL", "COUPON_TYPE_OTHER"})
        Grid()->AddComboData(kCouponType, AppText(entry));
}

void CTransFrmCoupon::ShowLine(int row, const QStringList& line)
{
    CGridMasterForm::ShowLine(row, line);
    const QString type = line.value(kCouponType).trimmed();
    // An empty type must pass -1, because toInt() would turn it into 0, which is a real choice.
    Grid()->SetComboData(kCouponType, row, type.isEmpty() ? -1 : type.toInt());
}

QStringList CTransFrmCoupon::GridLine(int row) const
{
    QStringList line = CGridMasterForm::GridLine(row);
    line[kCouponType] = Grid()->GetComboData(kCouponType, row);
    return line;
}

void CTransFrmCoupon::OnDetail(int row)
{
    // Starts from the row as it stands in the grid, so edits not yet saved survive the dialog.
    QStringList line = GridLine(row);
    if (line.value(0).isEmpty())
        return;
    CDlgCouponDetail dialog(line.mid(kCouponStartBook, kDetailValues), this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const QStringList values = dialog.Values();
    for (int i = 0; i < kDetailValues; ++i)
        line[kCouponStartBook + i] = values[i];
    ShowLine(row, line);
}
