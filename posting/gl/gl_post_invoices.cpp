// Credit and debit notes, purchase invoices and returns to suppliers: header amounts,
// with the item lines posted by accounting group and, for the customer's notes, the cost
// figures when the company keeps a perpetual inventory.

#include "posting/gl/gl_condition_rules.h"
#include "posting/gl/gl_posting.h"

namespace {

using R = GLAmountRule;

const CGLDocumentRules kCreditNoteRules{
    .table = "KXCreditNote",
    .partyColumn = "ArCode",
    .itemLines = &CGLPosting::PostCreditNoteLines,
    .cost = &CGLPosting::SumCreditNoteCost,
    .rules = {GLItems(1, 1, 0), GLRule(2, R::LessTaxPart, "DiscountAmount"),
              GLPlain(3, "SumofBeforeTax", "SumOfExceptTax"), GLPlain(4, "SumOfTaxAmount"), GLPlain(5, "NetDebtAmount"),
              GLRule(6, R::PartyAccount, "NetDebtAmount"), GLPlain(7, "SumOfWTax"), GLPlain(12, "CouponAmount"),
              GLCost(8), GLCost(9), GLItems(10, 2, 1, true), GLItems(11, 0, 1, true)}};

const CGLDocumentRules kARDebitNoteRules{
    .table = "KXDebitNote1",
    .partyColumn = "ARCode",
    .itemLines = &CGLPosting::PostARDebitNoteLines,
    .cost = &CGLPosting::SumDebitNoteCost,
    .rules = {GLPlain(1, "SumofBeforeTax", "SumOfExceptTax"), GLItems(2, 1, 0), GLPlain(3, "SumOfTaxAmount"),
              GLPlain(4, "SumOfWTax"), GLPlain(5, "NetDebtAmount"), GLRule(6, R::PartyAccount, "NetDebtAmount"),
              GLCost(7), GLCost(8), GLItems(9, 2, 1, true), GLItems(10, 0, 1, true)}};

// The goods and the service invoice post the same amounts under different Conditions:
// each entry is the amount's rule with its Condition for goods and for services.
struct PurchaseAmount {
    int goods;
    int services;
    CGLConditionRule rule;
};

std::vector<CGLConditionRule> purchaseRules(bool services)
{
    const PurchaseAmount amounts[] = {
        {1, 1, GLPlain(0, "BeforeTaxAmount", "ExceptTaxAmount")},
        {15, 2, GLItems(0, 1, 0)},
        {2, 3, GLPlain(0, "TaxAmount")},
        {3, 4, GLRule(0, R::WTaxCompany, "SumOfWTax")},
        {4, 5, GLRule(0, R::WTaxPerson, "SumOfWTax")},
        {5, 6, GLPlain(0, "SumOfDeposit2")},
        {6, 7, GLPlain(0, "SumCashAmount")},
        {7, 8, GLPlain(0, "SumChqAmount")},
        {8, 9, GLRule(0, R::Bank, "SumBankAmount")},
        {9, 10, GLPlain(0, "NetDebtAmount")},
        {10, 11, GLRule(0, R::PartyAccount, "NetDebtAmount")},
        {11, 12, GLPlain(0, "ExcessAmount1")},
        {12, 13, GLPlain(0, "ExcessAmount2")},
        {13, 14, GLPlain(0, "OtherIncome")},
        {14, 15, GLPlain(0, "OtherExpense")},
        {16, 16, GLPlain(0, "SumOfItemAmount", "ExceptTaxAmount")},
        {17, 17, GLRule(0, R::LessTaxPart, "DiscountAmount")},
    };
    std::vector<CGLConditionRule> rules;
    for (const PurchaseAmount& amount : amounts) {
        CGLConditionRule rule = amount.rule;
        rule.condition = services ? amount.services : amount.goods;
        rules.push_back(rule);
    }
    return rules;
}

// Goods purchases are bills of type 0 or 1, services of type 2 and above; an invoice the
// purchase form already posted itself is left alone.
const CGLDocumentRules kAPInvoiceRules{.table = "KXAPInvoice",
                                       .extraTerms = "COALESCE(IsPostGL, 0) = 0 AND COALESCE(BillType, 0) < 2",
                                       .partyColumn = "ApCode",
                                       .supplier = true,
                                       .bankKind = 1,
                                       .bankSaveFrom = 1,
                                       .itemLines = &CGLPosting::PostAPInvoiceLines,
                                       .rules = purchaseRules(false)};

const CGLDocumentRules kAPServiceInvoiceRules{.table = "KXAPInvoice",
                                              .extraTerms = "COALESCE(IsPostGL, 0) = 0 AND COALESCE(BillType, 0) >= 2",
                                              .partyColumn = "ApCode",
                                              .supplier = true,
                                              .bankKind = 1,
                                              .bankSaveFrom = 1,
                                              .itemLines = &CGLPosting::PostAPInvoiceLines,
                                              .rules = purchaseRules(true)};

const CGLDocumentRules kAPDebitNoteRules{
    .table = "KXDebitNote2",
    .partyColumn = "ApCode",
    .supplier = true,
    .itemLines = &CGLPosting::PostAPDebitNoteLines,
    .rules = {GLPlain(1, "SumofBeforeTax", "SumOfExceptTax"), GLItems(2, 1, 0), GLPlain(3, "SumOfTaxAmount"),
              GLRule(4, R::WTaxCompany, "SumOfWTax"), GLRule(5, R::WTaxPerson, "SumOfWTax"),
              GLPlain(6, "NetDebtAmount"), GLRule(7, R::PartyAccount, "NetDebtAmount")}};

const CGLDocumentRules kStockRefundRules{
    .table = "KxStkRefund",
    .partyColumn = "APCode",
    .supplier = true,
    .rules = {GLPlain(1, "SumofBeforeTax", "SumOfExceptTax"), GLPlain(2, "SumOfTaxAmount"),
              GLRule(3, R::WTaxCompany, "SumOfWTax"), GLRule(4, R::WTaxPerson, "SumOfWTax"),
              GLPlain(5, "NetDebtAmount"), GLRule(6, R::PartyAccount, "NetDebtAmount"),
              GLRule(7, R::LessTaxPart, "SumofDiffAmount", "SumOfExceptTax"), GLRule(8, R::RefundLines),
              GLRule(9, R::LessTaxPart, "DiscountAmount")}};

}  // namespace

// A note's voucher carries the costs the stock job works out, so a single note waits for
// the job to take it up first.
CGLPostResult CGLPosting::PostCreditNote()
{
    return PostByConditionRules(*this, kCreditNoteRules, GLStartWaitKind::AnyNote);
}

CGLPostResult CGLPosting::PostARDebitNote() { return PostByConditionRules(*this, kARDebitNoteRules); }

CGLPostResult CGLPosting::PostAPInvoice() { return PostByConditionRules(*this, kAPInvoiceRules); }

CGLPostResult CGLPosting::PostAPServiceInvoice() { return PostByConditionRules(*this, kAPServiceInvoiceRules); }

CGLPostResult CGLPosting::PostAPDebitNote() { return PostByConditionRules(*this, kAPDebitNoteRules); }

CGLPostResult CGLPosting::PostStockRefund() { return PostByConditionRules(*this, kStockRefundRules); }
