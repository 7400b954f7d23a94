// The till's documents: goods returns (credit notes with IsPos 1) and sale bills.

#include "platform/db/field_lookup.h"
#include "posting/gl/gl_frame.h"
#include "posting/gl/gl_posting.h"

namespace {

QString customerAccount(CGLPosting& engine, const CGLConditionLine& line)
{
    return GetFieldByKey(engine.db(), QStringLiteral("KXAr"), QStringLiteral("Code"), QStringLiteral("AccountCode"),
                         line.Text("ArCode"))
        .trimmed();
}

// A discount without its tax part when prices include tax (TaxType 1).
double discountBeforeTax(const CGLConditionLine& line, bool taxIncluded)
{
    const double discount = line.Amount("DiscountAmount");
    return taxIncluded ? discount - line.TaxPart(discount) : discount;
}

void returnCondition(CGLPosting& engine, CGLConditionLine& line)
{
    const CCompanyConfig& company = engine.company();
    const bool taxIncluded = line.Int("TaxType") == 1;
    const bool coupon = !line.Text("CouponCode").isEmpty();
    const double exempt = company.ExceptTax != 0 ? line.Amount("SumOfExceptTax") : 0.0;
    const double zeroRated = company.ZeroTaxRate != 0 ? line.Amount("SumOfZeroTax") : 0.0;
    switch (line.condition) {
    case 1:
        line.GroupRows(&CGLPosting::PostCreditNoteLines, 1, 0);
        return;
    case 2:
        line.amount = discountBeforeTax(line, taxIncluded && !line.Text("TaxNo").isEmpty());
        return;
    case 3:
        line.amount = line.Amount("SumofBeforeTax") + exempt + zeroRated;
        return;
    case 4:
        line.amount = line.Amount("SumOfTaxAmount");
        return;
    case 5:
        line.amount = coupon ? 0.0 : line.Amount("NetDebtAmount");
        return;
    case 6:
        line.amount = coupon ? 0.0 : line.Amount("NetDebtAmount");
        if (!coupon)
            line.account = customerAccount(engine, line);
        return;
    case 7:
        line.amount = line.Amount("SumOfWTax");
        return;
    case 12:
        line.amount = coupon ? line.Amount("CouponAmount") : 0.0;
        return;
    case 13: {
        const double discount = line.Amount("DiscountAmount");
        const double rest = zeroRated + exempt + line.Amount("SumOfTotalTax") - line.Amount("SumOfTaxAmount");
        line.amount = taxIncluded ? discount - line.TaxPart(discount) + rest - discount : discount + rest;
        return;
    }
    default:
        break;
    }
    if (company.InventoryMethod != 1)
        return;
    switch (line.condition) {
    case 8:
    case 9:
        line.amount = engine.SumCreditNoteCost(line.docNo);
        return;
    case 10:
        line.GroupRows(&CGLPosting::PostCreditNoteLines, 2, 1);
        return;
    case 11:
        line.GroupRows(&CGLPosting::PostCreditNoteLines, 0, 1);
        return;
    default:
        return;
    }
}

void saleCondition(CGLPosting& engine, CGLConditionLine& line)
{
    const CCompanyConfig& company = engine.company();
    const bool taxIncluded = line.Int("TaxType") == 1;
    const double exempt = company.ExceptTax != 0 ? line.Amount("ExceptTaxAmount") : 0.0;
    static const char* const kPlainAmounts[] = {
        nullptr,           "BeforeTaxAmount", "TaxAmount",   "SumOfWTax",     "SumOfDeposit2", "SumCashAmount",
        "SumCreditAmount", "SumChqAmount",    nullptr,       "NetDebtAmount", "NetDebtAmount", "ChargeAmount",
        "ExcessAmount1",   "ExcessAmount2",   "OtherIncome", "OtherExpense",
    };
    switch (line.condition) {
    case 1:
        line.amount = line.Amount("BeforeTaxAmount") + exempt;
        return;
    case 8: {
        // Bank transfers go to the account of the bank book their money row names.
        line.account.clear();
        line.amount = line.Amount("SumBankAmount");
        if (line.amount <= 0.0)
            return;
        const QString book = engine.GetMoneyRefNo(line.docNo, 0, 1);
        if (book.isEmpty())
            line.amount = 0.0;
        else
            line.account = engine.GetBankBookAccount(book);
        return;
    }
    case 10:
        line.amount = line.Amount("NetDebtAmount");
        line.account = customerAccount(engine, line);
        return;
    case 16: {
        const double items = line.Amount("SumOfItemAmount");
        line.amount = (taxIncluded ? items - line.TaxPart(items) : items) + exempt;
        return;
    }
    case 17:
        line.GroupRows(&CGLPosting::PostInvoiceLines, 1, 0);
        return;
    case 18:
        line.amount = discountBeforeTax(line, taxIncluded);
        return;
    default:
        break;
    }
    if (line.condition >= 2 && line.condition <= 15 && kPlainAmounts[line.condition]) {
        line.amount = line.Amount(kPlainAmounts[line.condition]);
        return;
    }
    if (company.InventoryMethod != 1)
        return;
    switch (line.condition) {
    case 19:
    case 20:
        line.amount = engine.SumInvoiceCost(line.docNo);
        return;
    case 21:
        line.GroupRows(&CGLPosting::PostInvoiceLines, 2, 1);
        return;
    case 22:
        line.GroupRows(&CGLPosting::PostInvoiceLines, 0, 1);
        return;
    default:
        return;
    }
}

}  // namespace

CGLPostResult CGLPosting::PostPosReturns()
{
    CGLRoutine routine;
    routine.selection.table = QStringLiteral("KXCreditNote");
    routine.selection.extraTerms = QStringLiteral("IsPos = 1");
    routine.partyColumn = QStringLiteral("ArCode");
    routine.linePercent = false;
    routine.wait = GLStartWaitKind::PosNote;
    routine.condition = [this](CGLConditionLine& line) { returnCondition(*this, line); };
    return RunRoutine(routine);
}

CGLPostResult CGLPosting::PostPosSales()
{
    CGLRoutine routine;
    routine.selection.table = QStringLiteral("KXArInvoice");
    routine.selection.extraTerms = QStringLiteral("COALESCE(IsPostGL, 0) = 0 AND PosStatus >= 1");
    routine.partyColumn = QStringLiteral("ArCode");
    routine.condition = [this](CGLConditionLine& line) { saleCondition(*this, line); };
    return RunRoutine(routine);
}
