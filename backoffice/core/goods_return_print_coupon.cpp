/*
 * Prints one coupon by handing the form engine callbacks that lead back to this object. The calls
 * go in order: LoadLayout, OpenCoupon, then PrintPages, which resolves variables against the row
 * OpenCoupon left open.
 */
#include "backoffice/core/goods_return_print_coupon.h"

#include <QDir>

// The data source is kept by reference and must outlive this object.
CReturnCouponPrint::CReturnCouponPrint(CZDataSource& db, CReturnPrintRefs refs)
    : m_db(db), m_refs(std::move(refs)), m_coupon(&db)
{
}

bool CReturnCouponPrint::LoadLayout(const QString& formFolder, QString* why)
{
    // Emptied first, so that a second load starts from a blank form.
    m_engine.DeleteContents();
    if (m_engine.GetFileData(QDir(formFolder).filePath(QString::fromUtf8(kReturnCouponLayout))))
        return true;
    if (why)
        *why = m_engine.LastError();
    return false;
}

bool CReturnCouponPrint::OpenCoupon(const QString& couponCode)
{
    m_coupon.Close();
    if (!m_coupon.Open(QStringLiteral("SELECT * FROM KXCoupon WHERE Code = ?"), {couponCode}) || m_coupon.IsEOF())
        return false;
    m_engine.AddDocProperty(1, 0, 0);
    return true;
}

bool CReturnCouponPrint::PrintPages(QPagedPaintDevice& device, int fromPage, int toPage)
{
    // The lambda captures nothing; the object arrives as owner, the "this" given to PrintJob.
    const auto variable = [](void* owner, const QString& name, unsigned page) {
        return GetFormVariable(*static_cast<CReturnCouponPrint*>(owner), name, page);
    };
    // A coupon has no lines to fill, and its single row is already open, so both callbacks just
    // answer 1.
    const auto noTable = [](void*, CKXTableItem*, const QString&) { return 1; };
    const auto theCoupon = [](void*, int) { return 1; };
    m_engine.OnPrepareFormPrinting();
    return m_engine.PrintJob(device, this, variable, noTable, theCoupon, fromPage, toPage);
}

bool CReturnCouponPrint::GetCustomFormVariable(QString& name, bool)
{
    return GetReturnFormVariable(m_coupon, m_refs, name);
}
