/*
 * Fills the ledger lines of a document from a table of rules, one rule per condition number of the
 * posting format. The small builders make the rules; ConditionRulesRoutine wraps a document's rule
 * set into a routine whose callback is ApplyConditionRules, and PostByConditionRules hands that
 * routine to the engine to run. For each line it is given, the callback looks up the rule and sets
 * the amount, and for some rules the account, or has the line or the engine work through detail
 * rows instead.
 */
#include "posting/gl/gl_condition_rules.h"

#include "platform/db/field_lookup.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_posting.h"

CGLConditionRule GLPlain(int condition, const char* column, const char* exemptColumn)
{
    return {condition, GLAmountRule::Plain, column, exemptColumn};
}

CGLConditionRule GLRule(int condition, GLAmountRule rule, const char* column, const char* exemptColumn)
{
    return {condition, rule, column, exemptColumn};
}

// No column is named, because the amounts come from the document's item rows, grouped by the two
// kinds.
CGLConditionRule GLItems(int condition, int accountKind, int amountKind, bool perpetualOnly)
{
    return {condition, GLAmountRule::ItemLines, nullptr, nullptr, accountKind, amountKind, perpetualOnly};
}

// The closing true is perpetualOnly, so a cost rule takes effect only in a company with
// InventoryMethod 1.
CGLConditionRule GLCost(int condition) { return {condition, GLAmountRule::DocumentCost, nullptr, nullptr, 0, 0, true}; }

// Works on its own copy, so it can wrap the result of another builder inside a rule table.
CGLConditionRule GLHome(CGLConditionRule rule)
{
    rule.inHomeCurrency = true;
    return rule;
}

namespace {

int supplierPersonType(CGLPosting& engine, const QString& apCode)
{
    return FirstFieldValue(engine.db(), QStringLiteral("SELECT PersonType FROM KXAP WHERE Code = ?"), {apCode},
                           QStringLiteral("PersonType"))
        .toInt();
}

// The same code is looked up among suppliers or customers depending on the document, so
// rules.supplier must match the column the code was read from.
QString partyAccount(CGLPosting& engine, const CGLDocumentRules& rules, const QString& code)
{
    return GetFieldByKey(engine.db(), rules.supplier ? QStringLiteral("KXAP") : QStringLiteral("KXAr"),
                         QStringLiteral("Code"), QStringLiteral("AccountCode"), code)
        .trimmed();
}

// The transfer's amount goes to the bank book's account whatever the format line names;
// without a transfer row or a book with an account the amount has no account, and no line.
void bankLine(CGLPosting& engine, const CGLDocumentRules& rules, CGLConditionLine& line, double amount)
{
    // Cleared before the checks, so that each early return leaves the line without the account the
    // format gave it.
    line.account.clear();
    if (amount <= 0.0)
        return;
    line.amount = amount;
    const QString book = engine.GetMoneyRefNo(line.docNo, rules.bankKind, rules.bankSaveFrom);
    if (book.trimmed().isEmpty())
        return;
    line.account = engine.GetBankBookAccount(book).trimmed();
}

}  // namespace

void ApplyConditionRules(CGLPosting& engine, const CGLDocumentRules& rules, CGLConditionLine& line)
{
    const CGLConditionRule* rule = nullptr;
    // The first rule with the line's condition wins, and a later one with the same number is never
    // reached. A condition without a rule leaves the line as it came.
    for (const CGLConditionRule& candidate : rules.rules)
        if (candidate.condition == line.condition) {
            rule = &candidate;
            break;
        }
    if (!rule)
        return;
    const CCompanyConfig& company = engine.company();
    if (rule->perpetualOnly && company.InventoryMethod != 1)
        return;
    line.homeIsAmount = rule->inHomeCurrency;
    const double value = rule->column ? line.Amount(rule->column) : 0.0;
    // Exempt sales join the amount only when the rule names their column and the company's
    // ExceptTax is set; otherwise they count as 0.
    const double exempt = rule->exemptColumn && company.ExceptTax != 0 ? line.Amount(rule->exemptColumn) : 0.0;
    switch (rule->rule) {
    case GLAmountRule::Plain:
        line.amount = value + exempt;
        return;
    case GLAmountRule::PartyAccount:
        line.amount = value;
        line.account = partyAccount(engine, rules, line.Text(rules.partyColumn));
        return;
    case GLAmountRule::Bank:
        bankLine(engine, rules, line, value);
        return;
    case GLAmountRule::WTaxCompany:
    case GLAmountRule::WTaxPerson: {
        // The two withholding rules share one document, and the supplier's PersonType decides
        // which of them gets the amount: 1 for the person line, 0 for the company line. A type
        // that does not read as a number becomes 0 and so takes the company line.
        const int wanted = rule->rule == GLAmountRule::WTaxPerson ? 1 : 0;
        if (supplierPersonType(engine, line.Text(rules.partyColumn)) == wanted)
            line.amount = value;
        return;
    }
    case GLAmountRule::LessTaxPart:
        // With TaxType 1 the value includes its tax: 107 with a tax part of 7 gives 100, plus any
        // exempt amount. With other types the value is taken whole.
        line.amount = (line.Int("TaxType") == 1 ? value - line.TaxPart(value) : value) + exempt;
        return;
    case GLAmountRule::DocumentCost:
        // The cost comes from an engine method chosen by the rule set, so a set with a
        // DocumentCost rule must have its cost member set.
        line.amount = (engine.*rules.cost)(line.docNo);
        return;
    case GLAmountRule::ItemLines:
        line.GroupRows(rules.itemLines, rule->accountKind, rule->amountKind);
        return;
    case GLAmountRule::RefundLines: {
        // The engine works through the refund lines itself and returns both sums by reference;
        // they are then added to this line's group.
        double home = 0.0;
        double docSum = 0.0;
        if (!engine.PostStockRefundLines(line.docNo, line.docDate, line.bookCode, line.lineCounter(), home, docSum,
                                         line.isDebit))
            line.Fail(engine.db().lastError());
        line.AddGroupSums(home, docSum);
        return;
    }
    }
}

CGLRoutine ConditionRulesRoutine(CGLPosting& engine, const CGLDocumentRules& rules)
{
    CGLRoutine routine;
    routine.selection.table = QLatin1String(rules.table);
    if (rules.extraTerms)
        routine.selection.extraTerms = QLatin1String(rules.extraTerms);
    routine.partyColumn = QLatin1String(rules.partyColumn);
    routine.transType = rules.supplier;
    // The callback holds references, not copies: the engine and the rule set must both outlive the
    // routine, so a temporary rule set must not be passed here.
    routine.condition = [&engine, &rules](CGLConditionLine& line) { ApplyConditionRules(engine, rules, line); };
    return routine;
}

// The routine is run before this call returns, so the caller's rule set need only last as long as
// the call.
CGLPostResult PostByConditionRules(CGLPosting& engine, const CGLDocumentRules& rules, GLStartWaitKind wait)
{
    CGLRoutine routine = ConditionRulesRoutine(engine, rules);
    routine.wait = wait;
    return engine.RunRoutine(routine);
}
