// Bodies to follow.
#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_coupon.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_points.h"
#include "backoffice/core/goods_return_save.h"

// Gives the goods-return functions bodies that return fixed results and touch neither the database
// nor the note they are handed. Functions that answer bool return false, LoadSourceLines returns
// -1 rather than a count of 0, PostReturnGL returns kReturnPostFailed, and the amounts and points
// come back as 0. Texts, checks, settings and point lists come back default-constructed, and
// RecalcTotals leaves its note as it was. A QString* passed for a reason is not written, so a
// caller that shows it after a false sees whatever it put there itself. ReturnCouponExpiry is the
// exception that computes: it adds the days to the given date by the calendar, so 31 January plus
// 30 days is 2 March in a common year, 0 days gives the same date back, and an invalid date stays
// invalid. No function here calls another or keeps state, so the order of calls does not change an
// answer.
CGoodsReturnSettings CurrentGoodsReturnSettings() { return {}; }
bool LoadSourceBill(CZDataSource&, int, const QString&, CGoodsReturnNote&, const CGoodsReturnSettings&) { return false; }
int LoadSourceLines(CZDataSource&, CGoodsReturnNote&, const CGoodsReturnSettings&) { return -1; }
double ReturnChargePerUnit(const QString&, double) { return 0; }
double NetUnitPrice(const CGoodsReturnLine&, const CGoodsReturnSettings&) { return 0; }
double ReturnLineAmount(const CGoodsReturnLine&, double, const CGoodsReturnSettings&) { return 0; }
bool SetReturnQty(CGoodsReturnNote&, size_t, double, const CGoodsReturnSettings&) { return false; }
bool SetReturnDiscount(CGoodsReturnNote&, double, const CGoodsReturnSettings&) { return false; }
void RecalcTotals(CGoodsReturnNote&, const CGoodsReturnSettings&) {}
bool LoadGoodsReturn(CZDataSource&, const QString&, CGoodsReturnNote&, const CGoodsReturnSettings&, int) { return false; }
bool LoadReturnCoupon(CZDataSource&, CGoodsReturnNote&) { return false; }
bool WriteReturnCoupon(CZDataSource&, const CGoodsReturnNote&, int) { return false; }
bool ReturnCouponCodeTaken(CZDataSource&, const QString&, const QString&) { return false; }
QDate ReturnCouponExpiry(const QDate& d, int days) { return d.addDays(days); }
QString NextReturnCouponCode(CZDataSource&, const QDate&, int) { return {}; }
QString NextReturnCouponNo(CZDataSource&, const QDate&, int) { return {}; }
double RefundPayAmount(CZDataSource&, const QString&, double, double, double, int) { return 0; }
QString GoodsReturnRefusalText(const CGoodsReturnCheck&, bool) { return {}; }
CGoodsReturnCheck ConfirmSaveData(CZDataSource&, CGoodsReturnNote&, CDocumentDetail&, const CGoodsReturnSettings&) { return {}; }
bool WriteGoodsReturn(CZDataSource&, CGoodsReturnNote&, CDocumentDetail&, const CGoodsReturnSettings&, QString*) { return false; }
bool SaveGoodsReturn(CZDataSource&, CGoodsReturnNote&, CDocumentDetail&, const CGoodsReturnSettings&, QString*) { return false; }
GoodsReturnPost PostReturnGL(CZDataSource&, const CGoodsReturnNote&, CDocumentDetail&, CGLStartWaiter&, int, QString*) { return kReturnPostFailed; }
QString GoodsReturnPostText(GoodsReturnPost) { return {}; }
bool UpdateBillBalance(CZDataSource&, const QString&, int, double) { return false; }
bool IsValidMember(CZDataSource&, const QString&, const QDate&) { return false; }
int PointsOf(double, double, int) { return 0; }
CReturnPoints ReturnPointsOf(const std::vector<CReturnPointLine>&, const CGoodsReturnSettings&) { return {}; }
std::vector<CReturnPointLine> PointLinesOf(const CGoodsReturnNote&) { return {}; }
bool StoredPointLines(CZDataSource&, const QString&, std::vector<CReturnPointLine>&) { return false; }
bool ApplyReturnPoints(CZDataSource&, const QString&, const CReturnPoints&, int) { return false; }
CGoodsReturnCheck ConfirmDeleteData(const CGoodsReturnNote&) { return {}; }
bool DeleteGoodsReturn(CZDataSource&, const CGoodsReturnNote&, CDocumentDetail&, const CGoodsReturnSettings&, QString*) { return false; }
CGoodsReturnCheck ConfirmCancelReturn(CZDataSource&, const QString&) { return {}; }
bool CancelReturnRows(CZDataSource&, const CGoodsReturnNote&, CDocumentDetail&, const CGoodsReturnSettings&, QString*) { return false; }
