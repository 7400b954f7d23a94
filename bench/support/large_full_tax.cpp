/*
 * Prepares a generated company for full tax invoices and their ledger postings, all in one
 * transaction. It changes the status of one till's bills, gives the bill lines a cost, and then
 * inserts the book, the machines, the accounts and the two formats that refer to them. A single
 * flag runs through the steps: after the first refused statement the rest are skipped and the
 * transaction is aborted.
 */
#include "bench/support/large_full_tax.h"

namespace {

struct FormatLine {
    const char* account;
    // In the rows below, 0 goes with cash and cost of sales, and 1 with sales, VAT and stock, the
    // accounts a sale credits.
    int isDebit;
    int condition;
};
// Cash received, cost of sales, sales, VAT, stock.
const FormatLine kFormatLines[] = {{"1101", 0, 5}, {"5101", 0, 11}, {"4101", 1, 1}, {"2102", 1, 2}, {"1201", 1, 12}};

// Returns false so that a caller can report and leave in one statement; error may be null.
bool fullTaxRefused(CZDataSource& db, QString* error)
{
    if (error)
        *error = db.lastError();
    return false;
}

}  // namespace

bool AddLargeFullTaxTill(CZDataSource& company, const QString& machine, int tills, const QString& tillPrefix,
                         QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return fullTaxRefused(company, error);
    // Only a negative result counts as failure, so an update that matches no rows passes.
    const auto run = [&company](const QString& sql, const QVariantList& values = {}) {
        return company.Execute(sql, values) >= 0;
    };
    // The status changes are limited to the given machine, while the cost goes on every line in
    // the company, at 60 percent of its net amount.
    bool ok = run(QStringLiteral("UPDATE KXArInvoice SET PosStatus = 3 WHERE MachineNo = ?"), {machine}) &&
              run(QStringLiteral("UPDATE KXArInvoiceSub SET PosStatus = 3 WHERE MachineNo = ?"), {machine}) &&
              run(QStringLiteral("UPDATE KXArInvoiceSub SET SumOfCost = NetAmount * 0.6")) &&
              run(QStringLiteral("INSERT INTO KXGLBook (Code, Name) VALUES ('SJ', 'Sales')"));
    // Numbers are built as the bills' tills are, prefix and then 1 upwards, so the rows match when
    // the same prefix is given.
    for (int till = 1; ok && till <= tills; ++till)
        ok = run(QStringLiteral("INSERT INTO TRmMachine (MachineNo, MachineCode, IsUse) VALUES (?, ?, 0)"),
                 {tillPrefix + QString::number(till), QStringLiteral("POS-%1").arg(till)});
    for (const char* account : {"1101", "1201", "2102", "4101", "5101"})
        ok = ok && run(QStringLiteral("INSERT INTO KXChartofAccount (Code, Name1, IsHeader) VALUES (?, ?, 0)"),
                       {QLatin1String(account), QLatin1String(account)});
    for (const char* format : {"POSCS", "POS"}) {
        ok = ok &&
             run(QStringLiteral("INSERT INTO KXGLFormat (Code, GLBookCode) VALUES (?, 'SJ')"), {QLatin1String(format)});
        // Restarts for each format, so both get the same five lines numbered 0 to 4.
        int lineNumber = 0;
        for (const FormatLine& line : kFormatLines)
            ok = ok &&
                 run(QStringLiteral("INSERT INTO KXGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {QLatin1String(format), lineNumber++, QLatin1String(line.account), line.isDebit, line.condition});
    }
    if (!ok) {
        // Read before Abort, because the rollback is itself a database call and could replace the
        // message.
        const QString why = company.lastError();
        tx.Abort();
        if (error)
            *error = why;
        return false;
    }
    return tx.Commit() || fullTaxRefused(company, error);
}
