#pragma once
// Posts the bills of one day and one full-tax-invoice till (PosStatus 3) to the ledger, one
// voucher per bill from the format "POSCS", and marks each posted bill (ISPOSTGL 1).
// A run is two passes: the bills in force get their vouchers; then each cancelled bill
// gets its voucher and a reversal under its number followed by "-C", so that it nets to
// nothing. Each bill is one transaction: the bill locked and its voucher worked out from
// it as it stands, its old voucher and reversal deleted, the new ones written, its mark set
// (with the run's user-log row, in the first bill that goes in); a bill whose write fails
// is rolled back, counted, and the run goes on. A bill cancelled since its pass began is
// left to the other pass or the next run.

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "posting/core/pos_bill_voucher.h"
#include "posting/core/pos_post_run.h"

class CZDataSource;
class CZReplanAsTablesGrow;

class CPostPosGL {
public:
    static const QString kFormatCode;  // "POSCS"

    explicit CPostPosGL(CZDataSource& db);

    // The format's book and its lines that name an account, in the order they are listed.
    bool LoadFormatLines();

    QDate Day;
    QString MachineNo;
    QString BookCode;
    QString Description;
    std::vector<CPosFormatLine> Lines;

    // The run of the button: both passes, one user-log row (inside the first bill's
    // transaction that stands, else on its own), the closing message with the counts (none
    // when a check stopped the run).
    CPosPostCounts OnPostGL(const CPosPostHooks& hooks);
    // The two passes alone.
    CPosPostCounts PostBills(const CPosPostHooks& hooks);
    // With the company's InventoryMethod 1: the bills of the day with a line without cost
    // are listed and the answer is false.
    bool CheckMissingCost(const CPosPostHooks& hooks);

private:
    struct Bill;
    struct GroupSum {
        QString code;
        double net = 0;
        double home = 0;
        int lines = 0;
    };
    enum class BillUnit { Failed, Posted, Gone, Unbalanced };
    QStringList billsOfPass(bool cancelled);
    // The bill of the pass with its cost and item groups; none when it is no longer of the
    // pass. False when a statement failed.
    bool readBill(const QString& docNo, bool cancelled, std::optional<Bill>* found);
    bool readGroups(const QString& docNo);
    bool needs(int condition) const;
    CPosVoucher billVoucher(const Bill& bill, int& groupCounter);
    void postPass(bool cancelled, const CPosPostHooks& hooks, CZReplanAsTablesGrow& replan, CPosPostCounts& counts);
    BillUnit postBill(const QString& docNo, bool cancelled, int& groupCounter, QString* error);
    bool markPosted(const QString& docNo, QString* error);
    bool writeRunLog(QString* error);
    QString itemAccount(const QString& group);

    CZDataSource& m_db;
    int m_decimals = 2;
    double m_cost = 0;               // of the bill being posted
    std::vector<GroupSum> m_groups;  // of the bill being posted
    bool m_logPending = false;
    std::map<QString, QString> m_itemAccounts;
};
