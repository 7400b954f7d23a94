#pragma once
// Condition tables of the routines whose amounts stand in the document's header:
// receipts, payments, deposits, invoices, notes, returns to suppliers and the till's bills
// and goods returns. Each routine
// is a table of rules, one per Condition it knows; a Condition without a rule posts
// nothing. The rules say what each Condition takes: a column as it stands, the
// customer's or supplier's account, the bank book of the transfer row, one
// of the two withholding-tax lines by the supplier's person type, an amount less its tax
// part, the document's cost or its item lines by accounting group.

#include <vector>

#include "posting/gl/gl_frame.h"

enum class GLAmountRule {
    Plain,         // the column (plus the exempt column when the company keeps exempt sales apart)
    PartyAccount,  // the column, on the customer's or supplier's own account
    Bank,          // the column, on the account of the bank book that the transfer row names
    WTaxCompany,   // the column, only for a supplier of person type 0 (or one not on file)
    WTaxPerson,    // the column, only for a supplier of person type 1
    LessTaxPart,   // the column less its tax part when prices include tax (TaxType 1), plus exempt
    DocumentCost,  // the cost of the document's lines, on the line's own account
    ItemLines,     // the lines by accounting group (account kind, amount kind)
    RefundLines,   // the returned lines by accounting group, on their item accounts
};

struct CGLConditionRule {
    int condition;
    GLAmountRule rule;
    const char* column = nullptr;
    const char* exemptColumn = nullptr;  // added when the company's ExceptTax is on
    int accountKind = 0;                 // ItemLines
    int amountKind = 0;                  // ItemLines
    bool perpetualOnly = false;          // posts only with InventoryMethod 1 (cost figures)
    bool inHomeCurrency = false;         // the amount is already a home amount: never converted at the rate
};

// Shorthands for the tables.
CGLConditionRule GLPlain(int condition, const char* column, const char* exemptColumn = nullptr);
CGLConditionRule GLRule(int condition, GLAmountRule rule, const char* column = nullptr,
                        const char* exemptColumn = nullptr);
CGLConditionRule GLItems(int condition, int accountKind, int amountKind, bool perpetualOnly = false);
CGLConditionRule GLCost(int condition);
// The same rule for an amount that is already in home currency.
CGLConditionRule GLHome(CGLConditionRule rule);

struct CGLDocumentRules {
    const char* table;
    const char* extraTerms = nullptr;   // fixed selection terms
    const char* partyColumn = nullptr;  // customer or supplier code
    bool supplier = false;              // supplier side: party account from KXAp, TransType 1
    int bankKind = 0;                   // GetMoneyRefNo's kind and save-from code for the Bank rule
    int bankSaveFrom = 0;
    CGLConditionLine::GroupedLines itemLines = nullptr;
    double (CGLPosting::*cost)(const QString& docNo) = nullptr;
    std::vector<CGLConditionRule> rules;
};

// The routine over rules.table with its party column, posting by these rules; a routine
// that posts some Conditions its own way sets its condition and calls ApplyConditionRules
// for the rest.
CGLRoutine ConditionRulesRoutine(CGLPosting& engine, const CGLDocumentRules& rules);

// Posts every document the engine's selection finds in rules.table by these rules.
CGLPostResult PostByConditionRules(CGLPosting& engine, const CGLDocumentRules& rules,
                                   GLStartWaitKind wait = GLStartWaitKind::None);

// What one format line posts under the rules (the frame's Condition callback).
void ApplyConditionRules(CGLPosting& engine, const CGLDocumentRules& rules, CGLConditionLine& line);
