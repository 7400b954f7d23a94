// Receipts, payments and deposits: documents whose amounts all stand in the header. The
// receipt's and the payment's SumHomeAmount1 is already in home currency, so it goes to
// the ledger unconverted on either side and a foreign-currency voucher balances.

#include "posting/gl/gl_condition_rules.h"
#include "posting/gl/gl_posting.h"

namespace {

using R = GLAmountRule;

// The first argument of each rule is the Condition a format line stores in KXGLFormatSub, so
// renumbering one here changes what the stored formats post. Conditions 1 and 2 read the same
// SumHomeAmount1 and differ in the rule, 2 using PartyAccount. Only these two are wrapped in
// GLHome.
const CGLDocumentRules kReceiptRules{
    .table = "KXReceipt1",
    .partyColumn = "ArCode",
    .bankKind = 0,
    .bankSaveFrom = 2,
    .rules = {GLHome(GLPlain(1, "SumHomeAmount1")), GLHome(GLRule(2, R::PartyAccount, "SumHomeAmount1")),
              GLPlain(3, "SumOfWTax"), GLPlain(4, "TaxAmount"), GLPlain(5, "DiscountAmount"),
              GLPlain(6, "SumCashAmount"), GLPlain(7, "SumChqAmount"), GLRule(8, R::Bank, "SumBankAmount"),
              GLPlain(9, "SumCreditAmount"), GLPlain(10, "ChargeAmount"), GLPlain(11, "ExcessAmount1"),
              GLPlain(12, "ExcessAmount2"), GLPlain(13, "OtherIncome"), GLPlain(14, "OtherExpense")}};

// Withholding tax takes two Conditions here, 3 and 4, which read the same SumOfWTax under the
// company and the person rule. The later numbers therefore differ from the receipt's: TaxAmount is
// 4 there and 5 here, SumBankAmount 8 there and 9 here.
const CGLDocumentRules kPaymentRules{
    .table = "KXPayment",
    .partyColumn = "ApCode",
    .supplier = true,
    .bankKind = 1,
    .bankSaveFrom = 2,
    .rules = {GLHome(GLPlain(1, "SumHomeAmount1")), GLHome(GLRule(2, R::PartyAccount, "SumHomeAmount1")),
              GLRule(3, R::WTaxCompany, "SumOfWTax"), GLRule(4, R::WTaxPerson, "SumOfWTax"), GLPlain(5, "TaxAmount"),
              GLPlain(6, "DiscountAmount"), GLPlain(7, "SumCashAmount"), GLPlain(8, "SumChqAmount"),
              GLRule(9, R::Bank, "SumBankAmount"), GLPlain(10, "ExcessAmount1"), GLPlain(11, "ExcessAmount2"),
              GLPlain(12, "OtherIncome"), GLPlain(13, "OtherExpense")}};

// Unlike the receipt, a deposit has no PartyAccount rule and no GLHome amount, and its
// bankSaveFrom is 0 instead of 2.
const CGLDocumentRules kARDepositRules{
    .table = "KXARDeposit",
    .partyColumn = "ARCode",
    .bankKind = 0,
    .bankSaveFrom = 0,
    .rules = {GLPlain(1, "BeforeTaxAmount"), GLPlain(2, "TaxAmount"), GLPlain(3, "SumOfWTax"),
              GLPlain(4, "SumCashAmount"), GLPlain(5, "SumCreditAmount"), GLPlain(6, "SumChqAmount"),
              GLRule(7, R::Bank, "SumBankAmount"), GLPlain(8, "ChargeAmount"), GLPlain(9, "ExcessAmount")}};

// Not a mirror of the customer deposit: cash is Condition 5 here and 4 there, and the excess comes
// from ExcessAmount2, not ExcessAmount. Column names are plain text, so the compiler catches no
// mix-up.
const CGLDocumentRules kAPDepositRules{
    .table = "KXAPDeposit",
    .partyColumn = "ApCode",
    .supplier = true,
    .bankKind = 1,
    .bankSaveFrom = 0,
    .rules = {GLPlain(1, "BeforeTaxAmount"), GLPlain(2, "TaxAmount"), GLRule(3, R::WTaxCompany, "SumOfWTax"),
              GLRule(4, R::WTaxPerson, "SumOfWTax"), GLPlain(5, "SumCashAmount"), GLPlain(6, "SumChqAmount"),
              GLRule(7, R::Bank, "SumBankAmount"), GLPlain(8, "ExcessAmount2")}};

}  // namespace

CGLPostResult CGLPosting::PostReceipt() { return PostByConditionRules(*this, kReceiptRules); }

CGLPostResult CGLPosting::PostPayment() { return PostByConditionRules(*this, kPaymentRules); }

CGLPostResult CGLPosting::PostARDeposit() { return PostByConditionRules(*this, kARDepositRules); }

CGLPostResult CGLPosting::PostAPDeposit() { return PostByConditionRules(*this, kAPDepositRules); }
