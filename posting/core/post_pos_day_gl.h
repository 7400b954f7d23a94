#pragma once
// Posts the bills of one sale date and one till (PosStatus 1 and 2) to the ledger as one
// voucher from the format "POS", with the day's output-tax row (of the bills still
// abbreviated: a full tax invoice has its own), one output-tax row per cancelled bill, and
// the bills marked posted (IsPostGL 1).
//
// Show computes the voucher's lines for the date and till then chosen; the user may edit
// their amounts. Post writes those lines for that same date and till, and refuses when
// either was changed since Show. The whole post is one transaction.

#include <QDate>
#include <QString>
#include <vector>

#include "posting/core/pos_bill_voucher.h"
#include "posting/core/pos_post_run.h"

class CZDataSource;

// One line of the day's voucher as the grid shows it.
struct CPosDayRow {
    QString AccountCode;
    QString AccountName;
    int IsDebit = 0;
    int Condition = 0;
    double Debit = 0;
    double Credit = 0;
};

enum class PosDayPostResult {
    Refused,    // a check failed; nothing written
    Confirmed,  // the voucher is confirmed in the ledger; nothing written
    Failed,     // the database refused a write; everything rolled back
    Posted,
};

class CPostPosDayGL {
public:
    static const QString kFormatCode;  // "POS"

    explicit CPostPosDayGL(CZDataSource& db);

    QDate SaleDate;
    QString MachineNo;
    QString BookCode;
    QString Description;
    // From the last Show: the voucher's lines and the day's first and last bill.
    std::vector<CPosDayRow> Rows;
    QString FirstBillNo;
    QString LastBillNo;
    QString DayTaxNo;
    double DebitTotal = 0;
    double CreditTotal = 0;

    // The till, then the date's two-digit year, month and day as the screen shows it.
    static QString VoucherNoOf(const QString& machine, const QDate& date, int yearType);
    QString VoucherNo() const;
    // The first bill number, a dash and the run number of the last one.
    static QString MakeDayTaxNo(const QString& firstBillNo, const QString& lastBillNo);

    // The format's book and its lines without amounts.
    bool LoadFormatLines();
    // Show: the day's voucher lines for the current date and till.
    bool CalculateVoucher(const CPosPostHooks& hooks);
    // Informative: the day's lines without cost are listed; the calculation goes on.
    void CheckMissingCost(const CPosPostHooks& hooks);
    double RowsDebit() const;
    double RowsCredit() const;

    // Post: the checks, the voucher and one user-log row once the checks passed.
    PosDayPostResult OnPostGL();
    bool ValidateVoucher();
    bool CheckBalance();
    PosDayPostResult PostVoucher();

private:
    bool writeDay(const QString& docNo, QString* error);
    bool writeDayTax(const QString& docNo, const QString& stamp, QString* error);
    bool writeCancelledBillTaxes(const QString& stamp, QString* error);
    void addGroupRows(const CPosFormatLine& line);
    double couponLeftOver(int decimals);

    CZDataSource& m_db;
    bool m_shown = false;
    QDate m_shownDate;
    QString m_shownMachine;
};
