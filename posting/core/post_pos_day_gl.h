#pragma once
// Posts the bills of one sale date and one till (PosStatus 1 and 2) to the ledger as one
// voucher from the format "POS", with the day's output-tax row (of the bills still
// abbreviated: a full tax invoice has its own), one output-tax row per cancelled bill, and
// the bills marked posted (IsPostGL 1).
//
// Show computes the voucher's lines for the date and till then chosen; the user may edit
// their amounts. Post writes those lines for that same date and till, and refuses when
// either was changed since Show. The whole post is one transaction, its user-log row with
// it: it locks the day's bills and works the voucher out again from them; when the bills
// are no longer those Show worked it out from (a till sold since, a bill was cancelled),
// nothing is written and the new voucher takes the shown one's place, to be posted after
// a look. So the voucher, the day's VAT row and the marks always describe the same bills.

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

// The voucher as worked out from the day's bills: its lines and the first and last bill.
struct CPosDayVoucher {
    std::vector<CPosDayRow> Rows;
    QString FirstBillNo;
    QString LastBillNo;

    // The same bill range and the same lines, their amounts equal at the decimals.
    bool SameAs(const CPosDayVoucher& other, int decimals) const;
};

enum class PosDayPostResult {
    Refused,    // a check failed; nothing written
    Confirmed,  // the voucher is confirmed in the ledger; nothing written
    Changed,    // the day's bills changed since Show; nothing written, the new voucher shown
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

    // Post: the checks, then the voucher; one user-log row once the checks passed (in the
    // post's transaction when it stands).
    PosDayPostResult OnPostGL();
    bool ValidateVoucher();
    bool CheckBalance();
    PosDayPostResult PostVoucher();

private:
    enum class DayUnit { Failed, Confirmed, Changed, Written };
    bool workOutDay(const CPosFormat& format, CPosDayVoucher* day, QString* error);
    void takeShown(const CPosDayVoucher& day);
    bool writeDay(const QString& docNo, DayUnit* unit, QString* error);
    bool writePostLog();
    bool writeDayTax(const QString& docNo, const QString& stamp, QString* error);
    bool writeCancelledBillTaxes(const QString& stamp, QString* error);
    bool addGroupRows(const CPosFormatLine& line, std::vector<CPosDayRow>& dayRows);
    bool couponLeftOver(int decimals, double* leftOver);

    CZDataSource& m_db;
    bool m_shown = false;
    CPosFormat m_shownFormat;     // the format Show worked the voucher out by
    CPosDayVoucher m_shownDay;    // as Show worked it out, before the user's edits
    CPosDayVoucher m_changedDay;  // as the last post found the bills, when they had changed
    QDate m_shownDate;
    QString m_shownMachine;
};
