#pragma once
// The return coupon of a goods return printed from its own layout ("คูปองจากการรับคืน.kfm"):
// one page for the coupon's row, whose variables are answered like the note's (the
// amount in Thai and English words, the references to the note and the sale).

#include <QString>

#include "backoffice/core/goods_return_print.h"
#include "framework/core/form_variables.h"
#include "platform/db/zoledb.h"
#include "platform/printform/kx_ob_form.h"

class QPagedPaintDevice;

class CReturnCouponPrint : public CFormVariableHost {
public:
    CReturnCouponPrint(CZDataSource& db, CReturnPrintRefs refs);

    // Loads the coupon layout from the form folder; false, with the reason, when it does not.
    bool LoadLayout(const QString& formFolder, QString* why);
    // Opens the coupon's row and registers its one page; false when the code has no row.
    bool OpenCoupon(const QString& couponCode);
    // Draws the page (fromPage..toPage as the print runner gives them) onto the device.
    bool PrintPages(QPagedPaintDevice& device, int fromPage, int toPage);

    // CFormVariableHost
    const CZRowset& printRowset() const override { return m_coupon; }
    CZDataSource& dataSource() const override { return m_db; }
    bool GetCustomFormVariable(QString& name, bool lastPageOfDocument) override;
    bool IsEndPageOfCurDoc() const override { return m_engine.IsEndPageOfCurDoc(); }
    int CurDocPageCount() const override { return m_engine.CurDocPageCount(); }
    int CurDocItemMax() const override { return m_engine.CurDocItemMax(); }
    int PrintSource() const override { return -1; }

private:
    CZDataSource& m_db;
    CReturnPrintRefs m_refs;
    CZRowset m_coupon;
    CKXObForm m_engine;
};
