// The till's documents: goods returns (credit notes with IsPos 1) and sale bills, posted
// by the condition tables the other documents use. A return keeps rules of its own for
// what a coupon changes and for the zero-rated sales the till keeps apart.

#include "posting/gl/gl_condition_rules.h"
#include "posting/gl/gl_posting.h"

namespace {

using R = GLAmountRule;

const CGLDocumentRules kPosReturnRules{
    .table = "KXCreditNote",
    .extraTerms = "IsPos = 1",
    .partyColumn = "ArCode",
    .itemLines = &CGLPosting::PostCreditNoteLines,
    .cost = &CGLPosting::SumCreditNoteCost,
    .rules = {GLItems(1, 1, 0), GLPlain(4, "SumOfTaxAmount"), GLPlain(5, "NetDebtAmount"),
              GLRule(6, R::PartyAccount, "NetDebtAmount"), GLPlain(7, "SumOfWTax"), GLPlain(12, "CouponAmount"),
              GLCost(8), GLCost(9), GLItems(10, 2, 1, true), GLItems(11, 0, 1, true)}};

const CGLDocumentRules kPosSaleRules{.table = "KXArInvoice",
                                     .extraTerms = "COALESCE(IsPostGL, 0) = 0 AND PosStatus >= 1",
                                     .partyColumn = "ArCode",
                                     .bankKind = 0,
                                     .bankSaveFrom = 1,
                                     .itemLines = &CGLPosting::PostInvoiceLines,
                                     .cost = &CGLPosting::SumInvoiceCost,
                                     .rules = {GLPlain(1, "BeforeTaxAmount", "ExceptTaxAmount"),
                                               GLPlain(2, "TaxAmount"),
                                               GLPlain(3, "SumOfWTax"),
                                               GLPlain(4, "SumOfDeposit2"),
                                               GLPlain(5, "SumCashAmount"),
                                               GLPlain(6, "SumCreditAmount"),
                                               GLPlain(7, "SumChqAmount"),
                                               GLRule(8, R::Bank, "SumBankAmount"),
                                               GLPlain(9, "NetDebtAmount"),
                                               GLRule(10, R::PartyAccount, "NetDebtAmount"),
                                               GLPlain(11, "ChargeAmount"),
                                               GLPlain(12, "ExcessAmount1"),
                                               GLPlain(13, "ExcessAmount2"),
                                               GLPlain(14, "OtherIncome"),
                                               GLPlain(15, "OtherExpense"),
                                               GLRule(16, R::LessTaxPart, "SumOfItemAmount", "ExceptTaxAmount"),
                                               GLItems(17, 1, 0),
                                               GLRule(18, R::LessTaxPart, "DiscountAmount"),
                                               GLCost(19),
                                               GLCost(20),
                                               GLItems(21, 2, 1, true),
                                               GLItems(22, 0, 1, true)}};

// A return paid back with a coupon owes the customer nothing (Conditions 5 and 6): the
// coupon stands for the net (Condition 12), which a return paid in money does not post.
void returnCondition(CGLPosting& engine, CGLConditionLine& line)
{
    const CCompanyConfig& company = engine.company();
    const bool taxIncluded = line.Int("TaxType") == 1;
    const bool coupon = !line.Text("CouponCode").isEmpty();
    const double exempt = company.ExceptTax != 0 ? line.Amount("SumOfExceptTax") : 0.0;
    const double zeroRated = company.ZeroTaxRate != 0 ? line.Amount("SumOfZeroTax") : 0.0;
    const double discount = line.Amount("DiscountAmount");
    // Only a return with a tax number carries the discount's tax part; the discount line
    // (2) and the balance of discount and tax (13) take the same figure, so they agree.
    const bool discountLessTax = taxIncluded && !line.Text("TaxNo").isEmpty();
    const double discountPosted = discountLessTax ? discount - line.TaxPart(discount) : discount;
    switch (line.condition) {
    case 2:
        line.amount = discountPosted;
        return;
    case 3:
        line.amount = line.Amount("SumofBeforeTax") + exempt + zeroRated;
        return;
    case 13: {
        const double rest = zeroRated + exempt + line.Amount("SumOfTotalTax") - line.Amount("SumOfTaxAmount");
        line.amount = taxIncluded ? discountPosted + rest - discount : discount + rest;
        return;
    }
    case 5:
    case 6:
        if (coupon)
            return;
        break;
    case 12:
        if (!coupon)
            return;
        break;
    default:
        break;
    }
    ApplyConditionRules(engine, kPosReturnRules, line);
}

}  // namespace

CGLPostResult CGLPosting::PostPosReturns()
{
    CGLRoutine routine = ConditionRulesRoutine(*this, kPosReturnRules);
    routine.linePercent = false;
    routine.wait = GLStartWaitKind::PosNote;
    routine.condition = [this](CGLConditionLine& line) { returnCondition(*this, line); };
    return RunRoutine(routine);
}

CGLPostResult CGLPosting::PostPosSales() { return PostByConditionRules(*this, kPosSaleRules); }
