#pragma once
// Look-ups and the voucher delete that every posting routine shares. Each runs bound
// statements on the data source it is given (inside its open transaction, if any) and
// never shows a message.

#include <QString>

class CZDataSource;

// Removes the stored voucher (KXTrans and KXTransSub rows) of docNo. With source 0 only
// the rows of bookCode go; with any other source every row of the number and source, of
// whatever book. True when both deletes ran.
bool DeleteOldPostings(CZDataSource& db, const QString& docNo, const QString& bookCode, int source);

// The GL format's book and description template; both empty on a miss. True only when
// the format exists and names a book.
bool LoadGLFormat(CZDataSource& db, const QString& formatCode, QString& bookCode, QString& description);

// Which codes postings to an account carry. All 0 for an empty or unknown account.
struct CAccountSeparation {
    int DepartSeparate = 0;
    int ProjectSeparate = 0;
    int AllocateSeparate = 0;
    int JobSeparate = 0;
};
CAccountSeparation GetAccountSeparation(CZDataSource& db, const QString& account);

// RefNo (the bank book number) of a document's bank-transfer money row (PaymentType 3):
// KXRecMoney for kinds 0 and 2, KXPayMoney for any other kind. Empty when there is none.
QString GetMoneyRefNo(CZDataSource& db, const QString& docNo, int kind, int saveFrom);
// The account of a bank book; empty on a miss.
QString GetBankBookAccount(CZDataSource& db, const QString& bookNo);

// Cost (SumOfCost of the live lines, TransState 0) of a sale invoice, a credit note and a
// customer debit note; 0 when there is none.
double SumInvoiceCost(CZDataSource& db, const QString& docNo);
double SumCreditNoteCost(CZDataSource& db, const QString& docNo);
double SumDebitNoteCost(CZDataSource& db, const QString& docNo);
// Cost of a stock document's live lines: Amount for finished goods (KXFINISHGOODSSUB),
// SumOfCost for the other line tables; 0 for a table that holds no such lines.
double SumLineCost(CZDataSource& db, const QString& docNo, const QString& lineTable);

// The three accounts of an item accounting group; all empty on a miss (then false).
bool GetItemAccGroupAccounts(CZDataSource& db, const QString& groupCode, QString& itemAccount, QString& revenueAccount,
                             QString& costAccount);
