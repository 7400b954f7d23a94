// Cheque and credit-card status documents: cheques received passed, returned, cancelled
// or sold, cheques paid passed or cancelled, card slips cancelled (one routine on the
// document's table) and card slips passed. Their vouchers carry no currency and no
// department, project or allocation codes, and their header keeps the document's own
// description.

#include "posting/gl/gl_frame.h"
#include "posting/gl/gl_posting.h"

namespace {

// The Conditions every cheque and card document shares; the card pass adds its tax.
void chequeCondition(CGLPosting& engine, CGLConditionLine& line)
{
    switch (line.condition) {
    case 1:
        line.amount = line.Amount("SumChqAmount");
        return;
    case 2:
        line.amount = line.Amount("SumExpend");
        return;
    case 3: {
        // The net amount goes to the account of the document's bank book, whatever the
        // format line names; without a book the line is dropped.
        line.amount = line.Amount("NetAmount");
        const QString bookNo = line.Text("BookNo");
        line.account = line.amount > 0 && !bookNo.isEmpty() ? engine.GetBankBookAccount(bookNo).trimmed() : QString();
        return;
    }
    default:
        return;
    }
}

CGLRoutine chequeRoutine(CGLPosting& engine, const QString& table)
{
    CGLRoutine routine;
    routine.selection.table = table;
    routine.currency = false;
    routine.expandDescription = false;
    routine.codes = GLLineCodes::None;
    routine.condition = [&engine](CGLConditionLine& line) { chequeCondition(engine, line); };
    return routine;
}

}  // namespace

CGLPostResult CGLPosting::PostChequeDoc(const QString& table)
{
    // The table is a name of the company schema that the routines below pass; any other
    // text is refused rather than put into a statement.
    static const QStringList tables = {"KXChqInPass",  "KXChqInReturn",  "KXChqInCancel", "KXChqInSale",
                                       "KXChqOutPass", "KXChqOutCancel", "KXCreditCancel"};
    if (!tables.contains(table, Qt::CaseInsensitive)) {
        CGLPostResult result;
        result.AddFailure(QString(), QStringLiteral("not a cheque document table: ") + table);
        return result;
    }
    return RunRoutine(chequeRoutine(*this, table));
}

CGLPostResult CGLPosting::PostChqInPass() { return PostChequeDoc(QStringLiteral("KXChqInPass")); }
CGLPostResult CGLPosting::PostChqInReturn() { return PostChequeDoc(QStringLiteral("KXChqInReturn")); }
CGLPostResult CGLPosting::PostChqInCancel() { return PostChequeDoc(QStringLiteral("KXChqInCancel")); }
CGLPostResult CGLPosting::PostChqInSale() { return PostChequeDoc(QStringLiteral("KXChqInSale")); }
CGLPostResult CGLPosting::PostChqOutPass() { return PostChequeDoc(QStringLiteral("KXChqOutPass")); }
CGLPostResult CGLPosting::PostChqOutCancel() { return PostChequeDoc(QStringLiteral("KXChqOutCancel")); }
CGLPostResult CGLPosting::PostCreditCancel() { return PostChequeDoc(QStringLiteral("KXCreditCancel")); }

CGLPostResult CGLPosting::PostCreditPass()
{
    CGLRoutine routine = chequeRoutine(*this, QStringLiteral("KXCreditPass"));
    routine.transType = true;
    routine.condition = [this](CGLConditionLine& line) {
        if (line.condition == 4)
            line.amount = line.Amount("TaxAmount");
        else
            chequeCondition(*this, line);
    };
    return RunRoutine(routine);
}
