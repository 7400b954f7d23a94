/*
 * Runs a fixed list of statements in order inside one transaction, stopping at the first refusal.
 * Rows are chosen by RowOrder, and later statements build on what earlier ones changed.
 */
#include "bench/support/large_shifts.h"

namespace {

bool refused(CZDataSource& company, QString* error)
{
    if (error)
        *error = company.lastError();
    return false;
}

}  // namespace

bool AddLargeShiftFigures(CZDataSource& company, QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return refused(company, error);
    // The order matters: the lines find their second-shift bills by the '02' set just before. SH
    // becomes SX in both the shift's DocNo and the bill's WorkNo, so the two still match. Bill 12
    // moves to shift 02; bill 11 stays in its shift but loses its WorkNo, as the numbers ending in
    // 1 are odd.
    const QString statements[] = {
        QStringLiteral("INSERT INTO KXSale (Code, Name) VALUES ('K01', 'แคชเชียร์ หนึ่ง'), ('K02', 'แคชเชียร์ สอง'),"
                       " ('SUP', 'หัวหน้า')"),
        QStringLiteral("INSERT INTO TRMCashierShift (DocNo, DocDate, CashierCode, MachineNo, ShiftCode, ShiftStatus,"
                       " BeginAmount) SELECT REPLACE(DocNo, 'SH', 'SX'), DocDate, 'K02', MachineNo, '02', 0, 500"
                       " FROM TRMCashierShift"),
        QStringLiteral("UPDATE KXArInvoice SET ShiftCode = '02', CashierCode = 'K02', WorkNo = REPLACE(WorkNo, 'SH',"
                       " 'SX') WHERE RowOrder % 2 = 0"),
        QStringLiteral("UPDATE KXARInvoiceSub SET ShiftCode = '02', CashierCode = 'K02' WHERE DocNo IN"
                       " (SELECT DocNo FROM KXArInvoice WHERE ShiftCode = '02')"),
        QStringLiteral("UPDATE KXArInvoice SET WorkNo = NULL WHERE RowOrder % 10 = 1"),
        QStringLiteral("UPDATE KXARInvoiceSub SET UserModify = 1, USERCODE = 'SUP' WHERE RowOrder % 50 = 0"),
    };
    for (const QString& statement : statements) {
        if (company.Execute(statement) < 0)
            return refused(company, error);
    }
    return tx.Commit() || refused(company, error);
}
