// A credit note's effect on the customer's receivables: the note lowers what the
// customer owes (in home currency, and per currency when the company works in several),
// counts in the period's credit notes and lowers the open balance of the invoices it
// credits. Taken back, every figure moves by exactly the opposite amount.

#include "framework/core/lookup_helpers.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_sql.h"

int CStockJob::PostReceivable(const QString& noteNo, int sign)
{
    // All of the note's receivables or none: inside the caller's transaction, or one
    // of its own when it is called on its own.
    stockjob::CUnitTransaction unit(m_db);
    if (!unit.Started())
        return 1;
    CZRowset note(&m_db);
    if (!note.Open(QStringLiteral("SELECT ArCode,NetDebtAmount,CurrencyCode,DocDate,ExchangeRate FROM KXCreditNote "
                                  "WHERE DocNo=? AND ReturnMoney=0"),
                   {noteNo}) ||
        note.IsEOF())
        return 1;
    const CCompanyConfig& settings = Settings();
    const QString arCode = note.GetFieldValue(QStringLiteral("ArCode")).trimmed();
    const double netDebt = note.value(QStringLiteral("NetDebtAmount")).toDouble();
    const QString currency = note.GetFieldValue(QStringLiteral("CurrencyCode")).trimmed();
    const double rate = note.value(QStringLiteral("ExchangeRate")).toDouble();
    const int period = PeriodOf(note.dateValue(QStringLiteral("DocDate")));
    note.Close();

    // A credit note is a debt the customer no longer has.
    PostArDebt(arCode, period, -netDebt, 0, 0, 0, currency, rate, sign);
    const double homeAmount =
        settings.MultiCurrency == 1 && rate > 0 ? XRound(netDebt * rate, settings.AmountPoint) : netDebt;
    PostArPeriodState(arCode, period, 0, homeAmount, 0, 0, 0, sign);

    struct Credited {
        QString invoiceNo;
        double diff;
        int billType;
    };
    std::vector<Credited> credited;
    CZRowset rows(&m_db);
    if (rows.Open(QStringLiteral("SELECT InvoiceNo,DiffAmount,BillType FROM KXInvCreditNote WHERE CreditNoteNo=? AND "
                                 "ReturnMoney=0 AND ReturnStatus=1"),
                  {noteNo}))
        for (; !rows.IsEOF(); rows.FetchRow())
            credited.push_back({rows.GetFieldValue(QStringLiteral("InvoiceNo")),
                                rows.value(QStringLiteral("DiffAmount")).toDouble(),
                                rows.GetFieldValueInt(QStringLiteral("BillType"))});
    rows.Close();
    for (const Credited& c : credited) {
        const char* table = c.billType == 0   ? "KXARInvoice"
                            : c.billType == 1 ? "KXARINVBALANCE"
                            : c.billType == 2 ? "KXAROtherDebt"
                                              : nullptr;
        if (table)
            m_db.Execute(
                QStringLiteral("UPDATE %1 SET BillBalance=BillBalance-? WHERE DocNo=?").arg(QLatin1String(table)),
                {sign * c.diff, c.invoiceNo});
    }
    unit.Commit();
    return 1;
}

void CStockJob::PostArDebt(const QString& arCode, int period, double debt, double chqOnHand, double creditOnHand,
                           double chqReturn, const QString& currencyCode, double exchangeRate, int sign)
{
    const CCompanyConfig& settings = Settings();
    double amounts[4] = {sign * debt, sign * chqOnHand, sign * creditOnHand, sign * chqReturn};
    if (settings.MultiCurrency == 1 && !currencyCode.isEmpty() && exchangeRate > 0) {
        if (period != -1) {
            const QVariantList key = {arCode, currencyCode, period};
            if (m_db.Execute(QStringLiteral("UPDATE KXARDebtTable SET DebtAmount=DebtAmount+?,ChqOnHand=ChqOnHand+?,"
                                            "CreditOnHand=CreditOnHand+?,ChqReturn=ChqReturn+? WHERE ArCode=? AND "
                                            "CurrencyCode=? AND PeriodNo=?"),
                             QVariantList{amounts[0], amounts[1], amounts[2], amounts[3]} + key) != 1)
                m_db.Execute(QStringLiteral("INSERT INTO KXARDebtTable (DebtAmount,ChqOnHand,CreditOnHand,ChqReturn,"
                                            "ArCode,CurrencyCode,PeriodNo) VALUES (?,?,?,?,?,?,?)"),
                             QVariantList{amounts[0], amounts[1], amounts[2], amounts[3]} + key);
        }
        for (double& amount : amounts)
            amount = XRound(amount * exchangeRate, settings.AmountPoint);
    }
    m_db.Execute(QStringLiteral("UPDATE KXAR SET DebtAmount=DebtAmount+?,ChqOnHand=ChqOnHand+?,"
                                "CreditOnHand=CreditOnHand+?,ChqReturn=ChqReturn+? WHERE Code=?"),
                 {amounts[0], amounts[1], amounts[2], amounts[3], arCode});
    // The credit still available moves against the debt and never falls below 0.
    m_db.Execute(QStringLiteral("UPDATE KXAR SET DebtLimitBal=DebtLimitBal-? WHERE Code=? AND DebtLimit1>0.0"),
                 {amounts[0], arCode});
    m_db.Execute(QStringLiteral("UPDATE KXAR SET DebtLimitBal=0.0 WHERE Code=? AND DebtLimitBal<0.0"), {arCode});
}

void CStockJob::PostArPeriodState(const QString& arCode, int period, double debt, double creditNotes, double debitNotes,
                                  double receipts, double exchangeProfit, int sign)
{
    if (period == -1)
        return;
    const QVariantList amounts = {sign * debt, sign * creditNotes, sign * debitNotes, sign * receipts,
                                  sign * exchangeProfit};
    const QVariantList key = {arCode, period};
    if (m_db.Execute(QStringLiteral("UPDATE KXARPeriodState SET DebtAmount=DebtAmount+?,CNAmount=CNAmount+?,"
                                    "DebitAmount=DebitAmount+?,ReceiptAmount=ReceiptAmount+?,"
                                    "ExchangeProfit=ExchangeProfit+? WHERE ArCode=? AND PeriodNo=?"),
                     amounts + key) == 1) {
        m_db.Execute(
            QStringLiteral("UPDATE KXARPeriodState SET EndAmount=DebtAmount-CNAmount+DebitAmount-ReceiptAmount "
                           "WHERE ArCode=? AND PeriodNo=?"),
            key);
        return;
    }
    const double end = sign * (debt - creditNotes + debitNotes - receipts);
    m_db.Execute(QStringLiteral("INSERT INTO KXARPeriodState (DebtAmount,CNAmount,DebitAmount,ReceiptAmount,"
                                "ExchangeProfit,EndAmount,ArCode,PeriodNo) VALUES (?,?,?,?,?,?,?,?)"),
                 amounts + QVariantList{end} + key);
}
