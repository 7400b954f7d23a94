#pragma once
// Till bills of the sample company's items made for the full tax invoice, on each engine
// (texts read as their keys, questions answered Yes unless a test says otherwise):
//
//   TI01  PosStatus 1, lines P01001, P01002, P01001 (a cancelled one), paid with the
//         return coupon TIRC and the general coupon TIGC, a card row and a money row
//   TI02  PosStatus 0
//   TI03  PosStatus 1, cancelled
//   TI04  a full tax invoice already (PosStatus 2, tax number TIX-0004, its output-tax row)
//   TI05  PosStatus 3, posted bill by bill (IsPostGL 1)
//   TI06  PosStatus 3 with the output-tax row its till wrote, with amounts
//   TI07  a full tax invoice posted to the ledger

#include <QDate>
#include <QStringList>
#include <ostream>

#include "backoffice/back_office_fixture.h"
#include "support/company_fixture.h"

// Texts in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class TaxInvoiceTest : public BackOfficeTest {
protected:
    void SetUp() override
    {
        BackOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char* number : {"TI01", "TI02", "TI03", "TI04", "TI05", "TI06", "TI07"})
            addBill(number);
        execute("UPDATE KXArInvoice SET PosStatus = 0 WHERE DocNo = 'TI02'");
        execute("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = 'TI03'");
        execute("UPDATE KXArInvoice SET PosStatus = 2, TaxNo = 'TIX-0004' WHERE DocNo IN ('TI04', 'TI07')");
        execute("UPDATE KXArInvoice SET PosStatus = 3 WHERE DocNo IN ('TI05', 'TI06')");
        execute("UPDATE KXArInvoice SET IsPostGL = 1 WHERE DocNo IN ('TI05', 'TI07')");
        execute("UPDATE KXArInvoice SET TaxNo = 'TIX-0007' WHERE DocNo = 'TI07'");
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), "KXOutputTax",
                                       {outputTax("TI04", "TIX-0004", 0, 0), outputTax("TI06", "TIT-0006", 100, 7),
                                        outputTax("TI07", "TIX-0007", 0, 0)},
                                       &why))
            << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "KXCoupon",
                                       {{{"Code", "TIRC"}, {"CouponType", 0}, {"CouponStatus", 1}},
                                        {{"Code", "TIGC"}, {"CouponType", 1}, {"CouponStatus", 1}}},
                                       &why))
            << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "KXCouponReceive",
                                       {{{"DocNo", "TI01"}, {"CouponCode", "TIRC"}, {"CouponType", 0}},
                                        {{"DocNo", "TI01"}, {"CouponCode", "TIGC"}, {"CouponType", 1}}},
                                       &why))
            << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "KXCreditCard", {{{"DocNo", "TI01"}, {"PosDocNo", "TI01"}}}, &why))
            << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "KXRECMONEY", {{{"DocNo", "TI01"}, {"DocDate", kBillDay}}}, &why))
            << why.toStdString();
    }

    CZDataSource& db() { return app->MainDataSource; }

    void execute(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_GE(db().Execute(sql, values), 0) << sql.toStdString() << " " << db().lastError().toStdString();
    }

    // Every row of the statement, its columns joined by '|'.
    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        return testdb::queryRows(db(), sql, values);
    }

    // What a save or a cancel of bill TI01 may touch, as it stands.
    QStringList state(const QString& docNo = QStringLiteral("TI01"))
    {
        return rows(
                   "SELECT PosStatus, TaxNo, ArCode, ArName, ArAddress, BillType, IsCancel FROM KXArInvoice WHERE "
                   "DocNo = ?",
                   {docNo}) +
               rows(
                   "SELECT LineNumber, PosStatus, TaxNo, ArCode, IsCancel FROM KXArInvoiceSub WHERE DocNo = ? ORDER BY "
                   "LineNumber",
                   {docNo}) +
               rows(
                   "SELECT TaxNo, TaxDate, ArCode, IsCancel, BeforeTaxAmount, TaxAmount, LastEditorCode FROM "
                   "KXOutputTax WHERE DocNo = ? ORDER BY RowOrder",
                   {docNo}) +
               rows("SELECT Code, CouponStatus FROM KXCoupon WHERE Code LIKE 'TI%' ORDER BY Code") +
               rows("SELECT CouponCode FROM KXCouponReceive WHERE DocNo = ? ORDER BY CouponCode", {docNo}) +
               rows("SELECT COUNT(*) FROM KXCreditCard WHERE DocNo = ?", {docNo}) +
               rows("SELECT COUNT(*) FROM KXRECMONEY WHERE DocNo = ?", {docNo}) +
               rows("SELECT COUNT(*) FROM ProcessStock") + rows("SELECT COUNT(*) FROM KXUserLogBook");
    }

    static inline const QDate kBillDay{2026, 12, 10};

private:
    void addBill(const QString& number)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoice",
                                       {{{"DocNo", number},
                                         {"DocDate", kBillDay},
                                         {"PosStatus", 1},
                                         {"ArCode", "CASH"},
                                         {"MachineNo", "T9"},
                                         {"SaleCode", "K01"},
                                         {"SumOfItemAmount", 107},
                                         {"BeforeTaxAmount", 100},
                                         {"TaxAmount", 7},
                                         {"TotalAmount", 107},
                                         {"NetDebtAmount", 107}}},
                                       &why))
            << why.toStdString();
        const auto line = [&](int lineNumber, const char* item, int cancelled) {
            return QVariantMap{{"DocNo", number},  {"DocDate", kBillDay},  {"LineNumber", lineNumber},
                               {"ItemCode", item}, {"UnitCode", "BTL"},    {"Qty", 2},
                               {"CnQty", 2},       {"Price", 17.5},        {"Amount", 35},
                               {"PosStatus", 1},   {"IsCancel", cancelled}};
        };
        ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoiceSub",
                                       {line(1, "P01001", 0), line(2, "P01002", 0), line(3, "P01001", 1)}, &why))
            << why.toStdString();
    }

    static QVariantMap outputTax(const char* docNo, const char* taxNo, double before, double tax)
    {
        return {{"DocNo", docNo},   {"SaveFrom", -1},      {"Source", -1}, {"DocDate", kBillDay},
                {"TaxNo", taxNo},   {"TaxDate", kBillDay}, {"IsPos", 1},   {"BeforeTaxAmount", before},
                {"TaxAmount", tax}, {"BookCode", "POS"}};
    }
};

#define INSTANTIATE_TAX_INVOICE_TEST(suite) INSTANTIATE_SCREEN_TEST(suite)
