// A credit note's effect on the customer's receivables: the note lowers what the
// customer owes (in home currency, and per currency when the company works in several),
// counts in the period's credit notes and lowers the open balance of the invoices it
// credits. What was applied is recorded, and taken back every figure moves by exactly
// the opposite amount.

#include "framework/core/lookup_helpers.h"
#include "framework/core/text_or_null.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/sale_locks.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// One credit note's effect on the receivables: what the customer no longer owes and the
// documents whose open balance it lowers.
struct CNoteEffect {
    // One document the note credits; billType picks the table through creditedTable, and diff is
    // the amount taken off that document's BillBalance.
    struct Credited {
        QString invoiceNo;
        int billType;
        double diff;
    };
    QString arCode;
    // -1 stands for no period: it is stored as NULL in the record, and PostArDebt and
    // PostArPeriodState then leave their period rows alone.
    int period = -1;
    QString currency;
    double rate = 0;
    // In the note's own currency; it is turned into home currency at `rate` only where a home
    // figure is moved.
    double netDebt = 0;
    std::vector<Credited> credited;
};

// The notes whose effect applies: those that credit the customer, not cancelled.
const char* const kNoteApplies = "ReturnMoney=0 AND IsCancel=0";

// Gives nullptr for a bill type without a table. PostReceivable tests for that before it records a
// document, so the types read back on a take-back have a table name for its UPDATE.
const char* creditedTable(int billType)
{
    return billType == 0 ? "KXARInvoice" : billType == 1 ? "KXARINVBALANCE" : billType == 2 ? "KXAROtherDebt" : nullptr;
}

}  // namespace

// `sign` is 1 to apply the note and -1 to take it back. Both directions first fill the same
// CNoteEffect, one from the live note and one from the record, and then share the posting at the
// end. A note that does not apply, or a take-back without a record, moves no figure and still
// returns 1.
int CStockJob::PostReceivable(const QString& noteNo, int sign)
{
    // All of the note's receivables or none: inside the caller's transaction, or one
    // of its own when it is called on its own.
    stockjob::CUnitTransaction unit(m_db);
    if (!unit.Started())
        return 1;
    // A take-back moves exactly what was applied (the note may have been rewritten
    // since); applying reads the note as it stands and records what it applied.
    CNoteEffect effect;
    CZRowset rows(&m_db);
    // The take-back does not test kNoteApplies: a note that has been cancelled since it was
    // applied must still give back what it moved.
    if (sign < 0) {
        if (!rows.Open(QStringLiteral("SELECT ArCode,PeriodNo,CurrencyCode,ExchangeRate,NetDebtAmount,InvoiceNo,"
                                      "BillType,DiffAmount FROM KXCreditNoteArPosted WHERE CreditNoteNo=? "
                                      "ORDER BY RowOrder"),
                       {noteNo}))
            return 1;
        // No row means the note was not applied, so there is nothing to give back. The record is
        // deleted below, so a second take-back ends here too.
        bool any = false;
        for (; !rows.IsEOF(); rows.FetchRow()) {
            any = true;
            // The record holds two kinds of row: one for the customer, written without an
            // InvoiceNo, and one per credited document. The invoice number tells them apart.
            const QString invoiceNo = rows.GetFieldValue(QStringLiteral("InvoiceNo")).trimmed();
            if (!invoiceNo.isEmpty()) {
                effect.credited.push_back({invoiceNo, rows.GetFieldValueInt(QStringLiteral("BillType")),
                                           rows.value(QStringLiteral("DiffAmount")).toDouble()});
                continue;
            }
            effect.arCode = rows.GetFieldValue(QStringLiteral("ArCode")).trimmed();
            // The NULL stored for a note without a period becomes -1 again, the value the posting
            // methods test for.
            effect.period =
                rows.isNull(QStringLiteral("PeriodNo")) ? -1 : rows.GetFieldValueInt(QStringLiteral("PeriodNo"));
            effect.currency = rows.GetFieldValue(QStringLiteral("CurrencyCode")).trimmed();
            effect.rate = rows.value(QStringLiteral("ExchangeRate")).toDouble();
            // Added up, not assigned: with more than one customer row in the record, the take-back
            // covers their total, while customer, period, currency and rate are those of the last
            // row.
            effect.netDebt += rows.value(QStringLiteral("NetDebtAmount")).toDouble();
        }
        rows.Close();
        if (!any)
            return 1;
        // Removed in the same unit that moves the figures back, so the record and the figures
        // change together.
        m_db.Execute(QStringLiteral("DELETE FROM KXCreditNoteArPosted WHERE CreditNoteNo=?"), {noteNo});
    } else {
        // Applying needs the note as it stands to pass kNoteApplies; a cancelled note finds no row
        // and leaves before anything is recorded or posted.
        if (!rows.Open(QStringLiteral("SELECT ArCode,NetDebtAmount,CurrencyCode,DocDate,ExchangeRate FROM KXCreditNote "
                                      "WHERE DocNo=? AND %1")
                           .arg(QLatin1String(kNoteApplies)),
                       {noteNo}) ||
            rows.IsEOF())
            return 1;
        effect.arCode = rows.GetFieldValue(QStringLiteral("ArCode")).trimmed();
        effect.netDebt = rows.value(QStringLiteral("NetDebtAmount")).toDouble();
        effect.currency = rows.GetFieldValue(QStringLiteral("CurrencyCode")).trimmed();
        effect.rate = rows.value(QStringLiteral("ExchangeRate")).toDouble();
        effect.period = PeriodOf(rows.dateValue(QStringLiteral("DocDate")));
        rows.Close();
        // A note without such rows still lowers the customer's debt; it just has no document to
        // settle. Rows whose bill type has no table are dropped here, so they are neither recorded
        // nor posted.
        if (rows.Open(QStringLiteral("SELECT InvoiceNo,DiffAmount,BillType FROM KXInvCreditNote WHERE CreditNoteNo=? "
                                     "AND ReturnMoney=0 AND ReturnStatus=1"),
                      {noteNo}))
            for (; !rows.IsEOF(); rows.FetchRow())
                if (creditedTable(rows.GetFieldValueInt(QStringLiteral("BillType"))))
                    effect.credited.push_back({rows.GetFieldValue(QStringLiteral("InvoiceNo")),
                                               rows.GetFieldValueInt(QStringLiteral("BillType")),
                                               rows.value(QStringLiteral("DiffAmount")).toDouble()});
        rows.Close();
        // The customer row. Rate and amount are stored as used, so that a later change to the note
        // cannot alter what a take-back moves.
        m_db.Execute(QStringLiteral("INSERT INTO KXCreditNoteArPosted (CreditNoteNo,ArCode,PeriodNo,CurrencyCode,"
                                    "ExchangeRate,NetDebtAmount) VALUES (?,?,?,?,?,?)"),
                     {noteNo, TextOrNull(effect.arCode), effect.period < 0 ? QVariant() : QVariant(effect.period),
                      TextOrNull(effect.currency), effect.rate, effect.netDebt});
        // One row per document, with the customer columns left out; the take-back recognises it by
        // its InvoiceNo.
        for (const CNoteEffect::Credited& c : effect.credited)
            m_db.Execute(QStringLiteral("INSERT INTO KXCreditNoteArPosted (CreditNoteNo,InvoiceNo,BillType,DiffAmount) "
                                        "VALUES (?,?,?,?)"),
                         {noteNo, c.invoiceNo, c.billType, c.diff});
    }

    // From here both directions run the same code. The debt is negated and the direction travels
    // in `sign`: a note of 100 moves the debt by 1 * -100 = -100 when applied and by -1 * -100 =
    // +100 when taken back.
    const CCompanyConfig& settings = Settings();
    // A credit note is a debt the customer no longer has.
    PostArDebt(effect.arCode, effect.period, -effect.netDebt, 0, 0, 0, effect.currency, effect.rate, sign);
    // PostArPeriodState takes no currency or rate, so the amount is converted before the call: 100
    // at a rate of 35.5 with two decimals gives 3550.00.
    const double homeAmount = settings.MultiCurrency == 1 && effect.rate > 0
                                  ? XRound(effect.netDebt * effect.rate, settings.AmountPoint)
                                  : effect.netDebt;
    // Passed as a positive amount because CNAmount counts credit notes upwards; the period's
    // EndAmount subtracts it.
    PostArPeriodState(effect.arCode, effect.period, 0, homeAmount, 0, 0, 0, sign);
    // With a diff of 40 an open balance of 100 becomes 60 when applied; the take-back binds -40,
    // and subtracting that gives 100 again.
    for (const CNoteEffect::Credited& c : effect.credited)
        m_db.Execute(QStringLiteral("UPDATE %1 SET BillBalance=BillBalance-? WHERE DocNo=?")
                         .arg(QLatin1String(creditedTable(c.billType))),
                     {sign * c.diff, c.invoiceNo});
    unit.Commit();
    return 1;
}

// Looks in the notes and in the record, because a note may name another customer now than when it
// was applied: the take-back moves the old customer's figures and the new posting the new one's.
bool CStockJob::LockReceivablesOf(const QStringList& noteNos)
{
    // An empty list would give "IN ()", which is not valid SQL, and there is no customer to lock.
    if (noteNos.isEmpty())
        return true;
    QStringList marks;
    for (qsizetype i = 0; i < noteNos.size(); ++i)
        marks << QStringLiteral("?");
    // The list is put into the condition twice, so the note numbers are bound twice: three notes
    // make six values.
    const QString in = marks.join(QLatin1Char(','));
    return LockCustomersWhere(
        m_db,
        QStringLiteral("Code IN (SELECT ArCode FROM KXCreditNote WHERE DocNo IN (%1) AND %2) OR "
                       "Code IN (SELECT ArCode FROM KXCreditNoteArPosted WHERE CreditNoteNo IN (%1))")
            .arg(in, QLatin1String(kNoteApplies)),
        QVariantList(noteNos.begin(), noteNos.end()) + QVariantList(noteNos.begin(), noteNos.end()));
}

// Takes amounts in the document's currency. For a document with currency and rate it moves the
// customer's KXARDebtTable row in that currency first, then converts the amounts and moves the
// KXAR totals in home currency. The KXAR totals move even when the period is -1.
void CStockJob::PostArDebt(const QString& arCode, int period, double debt, double chqOnHand, double creditOnHand,
                           double chqReturn, const QString& currencyCode, double exchangeRate, int sign)
{
    const CCompanyConfig& settings = Settings();
    // The order is that of the columns in the statements below; the sign is applied once, here.
    double amounts[4] = {sign * debt, sign * chqOnHand, sign * creditOnHand, sign * chqReturn};
    if (settings.MultiCurrency == 1 && !currencyCode.isEmpty() && exchangeRate > 0) {
        if (period != -1) {
            const QVariantList key = {arCode, currencyCode, period};
            // The count of changed rows tells whether the row exists: the first posting for a
            // customer, currency and period changes none and inserts it with the same values.
            if (m_db.Execute(QStringLiteral("UPDATE KXARDebtTable SET DebtAmount=DebtAmount+?,ChqOnHand=ChqOnHand+?,"
                                            "CreditOnHand=CreditOnHand+?,ChqReturn=ChqReturn+? WHERE ArCode=? AND "
                                            "CurrencyCode=? AND PeriodNo=?"),
                             QVariantList{amounts[0], amounts[1], amounts[2], amounts[3]} + key) != 1)
                m_db.Execute(QStringLiteral("INSERT INTO KXARDebtTable (DebtAmount,ChqOnHand,CreditOnHand,ChqReturn,"
                                            "ArCode,CurrencyCode,PeriodNo) VALUES (?,?,?,?,?,?,?)"),
                             QVariantList{amounts[0], amounts[1], amounts[2], amounts[3]} + key);
        }
        // Converted in place, so this must stay after the KXARDebtTable statements, which need the
        // unconverted amounts: -100 at 35.5 goes into that table as -100 and into KXAR as -3550.
        for (double& amount : amounts)
            amount = XRound(amount * exchangeRate, settings.AmountPoint);
    }
    m_db.Execute(QStringLiteral("UPDATE KXAR SET DebtAmount=DebtAmount+?,ChqOnHand=ChqOnHand+?,"
                                "CreditOnHand=CreditOnHand+?,ChqReturn=ChqReturn+? WHERE Code=?"),
                 {amounts[0], amounts[1], amounts[2], amounts[3], arCode});
    // The credit still available moves against the debt and never falls below 0.
    m_db.Execute(QStringLiteral("UPDATE KXAR SET DebtLimitBal=DebtLimitBal-? WHERE Code=? AND DebtLimit1>0.0"),
                 {amounts[0], arCode});
    // Cut off in a statement of its own, after the subtraction: 50 left and a debt of 80 gives
    // -30, which becomes 0.
    m_db.Execute(QStringLiteral("UPDATE KXAR SET DebtLimitBal=0.0 WHERE Code=? AND DebtLimitBal<0.0"), {arCode});
}

// Adds to the customer's row of one period and brings its EndAmount in line. Amounts must already
// be in home currency, since nothing is converted here.
void CStockJob::PostArPeriodState(const QString& arCode, int period, double debt, double creditNotes, double debitNotes,
                                  double receipts, double exchangeProfit, int sign)
{
    if (period == -1)
        return;
    const QVariantList amounts = {sign * debt, sign * creditNotes, sign * debitNotes, sign * receipts,
                                  sign * exchangeProfit};
    const QVariantList key = {arCode, period};
    // One changed row means the period row was there; otherwise the code goes on to insert it.
    if (m_db.Execute(QStringLiteral("UPDATE KXARPeriodState SET DebtAmount=DebtAmount+?,CNAmount=CNAmount+?,"
                                    "DebitAmount=DebitAmount+?,ReceiptAmount=ReceiptAmount+?,"
                                    "ExchangeProfit=ExchangeProfit+? WHERE ArCode=? AND PeriodNo=?"),
                     amounts + key) == 1) {
        // A second statement because the expressions of an UPDATE see the row as it was before it:
        // worked out in the first one, EndAmount would miss the amounts just added.
        m_db.Execute(
            QStringLiteral("UPDATE KXARPeriodState SET EndAmount=DebtAmount-CNAmount+DebitAmount-ReceiptAmount "
                           "WHERE ArCode=? AND PeriodNo=?"),
            key);
        return;
    }
    // The same formula as for an existing row, with exchange profit left out of it. A credit note
    // of 100 as the period's first posting gives 0 - 100 + 0 - 0 = -100.
    const double end = sign * (debt - creditNotes + debitNotes - receipts);
    m_db.Execute(QStringLiteral("INSERT INTO KXARPeriodState (DebtAmount,CNAmount,DebitAmount,ReceiptAmount,"
                                "ExchangeProfit,EndAmount,ArCode,PeriodNo) VALUES (?,?,?,?,?,?,?,?)"),
                 amounts + QVariantList{end} + key);
}
