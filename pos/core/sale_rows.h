#pragma once
// The rows one sale stores in its till's company database (the application's,
// App().MainDataSource, unless a till context is given): the bill header and lines with
// their stock-process requests, the shift's cash in till, the coupon, card and money rows,
// the removal of the held bill it came from, the output-tax row, the user-log row and the
// member's points. The caller runs them inside one transaction; each write answers false
// at the first failure, with error() saying why.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "pos/core/payment_state.h"
#include "pos/core/pos_bill.h"
#include "pos/core/sale_amounts.h"
#include "pos/core/sale_points.h"
#include "pos/core/sale_save_host.h"
#include "pos/core/till_context.h"

class CMakeSQLScript;
struct SaleLineItem;

// The price and amount columns of a bill line, in the order a sale's line and a held
// bill's line both write them: Price, UserModify, USERCODE, DiscountWord,
// DiscountAmount, Amount, NetAmount.
void AddLinePriceColumns(CMakeSQLScript& sqlRow, const CPosBillLine& line, const CCompanyConfig& company, double amount,
                         double netAmount);

// Everything the rows of one sale take, gathered before the first write.
struct CSaleRecord {
    QString DocNo;
    QDate WorkDate;
    QString BillTime;  // "HH:MM:SS " with its trailing blank, as the screen's clock shows it
    QDateTime Now;
    QString Customer;  // the bill's customer or member code
    QString Sales;     // the bill's salesperson code
    QString CustomerType;
    QString CustomerGroup;
    QString ArName;  // the customer's name and bill address on a full tax invoice
    QString ArAddress;
    CSaleShift Shift;
    CSaleAmounts Amounts;
    bool CountsPoints = false;  // the customer is a member and the till counts points
    int ServerTime = 0;         // the server's time of day (GetServerTime)
};

class CSaleRows {
public:
    // Asked before each write with its name ("KXArInvoice", "KXAr points", ...); a write it
    // refuses fails as a failed statement would. Tests use it to fail a save midway.
    using WriteCheck = std::function<bool(const QString& write)>;

    // The till at the counter (AppTillContext), or the given one.
    CSaleRows(const CSaleRecord& record, const CPosBill& bill, const CPosPaymentState& payment,
              const WriteCheck& check);
    CSaleRows(const CTillContext& till, const CSaleRecord& record, const CPosBill& bill,
              const CPosPaymentState& payment, const WriteCheck& check);

    bool WriteHeader();
    // Every line with an item code that is not voided, with its request to the stock
    // processor.
    bool WriteLines();
    bool AddCashInTill();
    // Replaces the bill's coupon rows and marks single coupons used.
    bool WriteCoupons();
    bool DeleteHeldBill();
    bool WriteCards();
    bool WriteCashMoney();
    bool WriteOutputTax();
    bool WriteUserLog();
    // The points the bill earned, added to the member's (the header stores the bill's).
    bool AddBillPoints();

    // The sums of the stored lines' amounts by point kind, 1 and 2.
    double PointBase1() const { return m_points.Base[0]; }
    double PointBase2() const { return m_points.Base[1]; }
    const QString& error() const { return m_error; }

private:
    // The stored line of the bill's row.
    CMakeSQLScript lineRow(int row, const CPosBillLine& line, const SaleLineItem& item) const;
    bool insert(const QString& write, const QString& table, CMakeSQLScript& row);
    bool execute(const QString& write, const QString& sql, const QVariantList& values);
    bool allowed(const QString& write);
    bool fail(const QString& why);

    const CTillContext m_till;
    const CSaleRecord& m_record;
    const CPosBill& m_bill;
    const CPosPaymentState& m_payment;
    const WriteCheck& m_check;
    const CSalePoints m_points;
    QString m_error;
};
