/*
 * Finds the text a printed form shows for a variable name. GetFormVariable normalises the name,
 * deals with the Ctrl key, the '$' mark and formulas, then asks a chain of resolvers in a fixed
 * order: slip totals, company and page, parties, document, and last the host's own variables and
 * the columns of the printed row. A resolver answers nullopt for a name it does not know, which
 * passes the name on, while an empty text is a final answer. Most values hang on codes read from
 * the host's current print row, so that row must be the document being printed.
 */
#include "framework/core/form_variables.h"

#include <QStringList>
#include <optional>

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/amount_text.h"
#include "platform/core/date_words.h"
#include "platform/core/money_words.h"
#include "platform/core/ui_services.h"

namespace {

using OptionalText = std::optional<QString>;

// Reads from the host's print rowset at its current row, so the answer follows the document being
// printed.
QString DocumentValue(CFormVariableHost& host, const char* column)
{
    return host.printRowset().GetFieldValue(QLatin1String(column));
}

// Line 1, 2 or 3 of a text of several lines: line 1 is the whole text when it has a single
// line; a line the text does not have is empty.
QString LineOf(const QString& text, int line)
{
    const QStringList lines = text.split(u'\n');
    if (lines.size() < 2)
        return line == 1 ? text : QString();
    return line <= lines.size() ? lines[line - 1] : QString();
}

// One character of a ten-character tax number, the n-th written after prefix in name
// (out of 1..10 counts as 1); empty for a tax number of any other length.
QString TaxCharacter(const QString& taxNumber, const QString& name, int prefixLength)
{
    if (taxNumber.size() != 10)
        return QString();
    // LTD_TAX_3 with prefix length 8 leaves "3", which picks index 2. A suffix that is no number
    // converts to 0 and so falls back to the first character.
    int n = name.mid(prefixLength).toInt();
    if (n < 1 || n > 10)
        n = 1;
    return taxNumber.mid(n - 1, 1);
}

QString AmountWords(CFormVariableHost& host, const char* column, bool english)
{
    // The column is read as text and parsed back into a number, because the word functions take a
    // double.
    const double amount = AmountFromText(DocumentValue(host, column), 2, false);
    return english ? XMoneyEngWord(amount, kMoneyEngTitleCase) : XMoneyWord(amount, kMoneyWordCurrency);
}

// One row of a lookup table: the variable's name and the column of the party's record that holds
// its value. Names must be written in capitals, since GetFormVariable upper-cases the name before
// it is compared.
struct LookupVariable {
    const char* name;
    const char* column;
};

// The customer's fields, looked up by the document's ArCode.
const LookupVariable kCustomerFields[] = {{"AR_NAME_1", "Name1"},
                                          {"AR_NAME", "Name1"},
                                          {"AR_CREDIT_LIMIT", "DebtLimit1"},
                                          {"AR_CREDIT_BAL", "DebtLimitBal"},
                                          {"AR_LAST_PAY_DATE", "LastPayDate"},
                                          {"AR_NAME_2", "Name2"},
                                          {"AR_ADDRESS", "BillAddress"},
                                          {"AR_BILL_ADDRESS", "BillAddress"},
                                          {"AR_WORK_ADDRESS", "WorkAddress"},
                                          {"AR_TEL", "Telephone"},
                                          {"AR_FAX", "Fax"}};
// The supplier's fields, looked up by the document's ApCode.
const LookupVariable kSupplierFields[] = {
    {"AP_LTD_TAX_NO", "TaxNo"}, {"AP_NAME_1", "Name1"},         {"AP_NAME", "Name1"},    {"AP_NAME_2", "Name2"},
    {"AP_ADDRESS", "Address"},  {"AP_BILL_ADDRESS", "Address"}, {"AP_TEL", "Telephone"}, {"AP_FAX", "Fax"}};

// Amounts of the document in words: variable names, column, English.
struct WordsVariable {
    const char* name;
    // A second spelling with the same result: NETDEBTAMOUNTWORD prints what NETDEBT_AMOUNT_WORD
    // prints.
    const char* alias;
    const char* column;
    bool english;
};
const WordsVariable kAmountWords[] = {{"NETDEBT_AMOUNT_WORD", "NETDEBTAMOUNTWORD", "NetDebtAmount", false},
                                      {"NETDEBT_AMOUNT_WORD_ENG", "NETDEBTAMOUNTWORD_ENG", "NetDebtAmount", true},
                                      {"NET_AMOUNT_WORD", "NETAMOUNTWORD", "NetAmount", false},
                                      {"NET_AMOUNT_WORD_ENG", "NETAMOUNTWORD_ENG", "NetAmount", true},
                                      {"TOTALAMOUNT_WORD", "TOTALAMOUNTWORD", "TotalAmount", false},
                                      {"TOTALAMOUNT_WORD_ENG", "TOTALAMOUNTWORD_ENG", "TotalAmount", true}};

// The GL voucher's totals of the slip; none when the form has no slip source or the
// totals cannot be read, so the name goes on to the form's variables and the columns.
OptionalText SlipTotal(CFormVariableHost& host, const QString& name)
{
    if (host.PrintSource() == -1)
        return std::nullopt;
    CZRowset rowset(&host.dataSource());
    // Sums without a GROUP BY give one row even when no line matches, so the total is read below
    // without a test for the end of the rows.
    if (!rowset.Open(QStringLiteral("SELECT Sum(Debit) AS SumDebit, Sum(Credit) AS SumCredit FROM KXTransSub "
                                    "WHERE DocNo = ? AND Source = ?"),
                     {DocumentValue(host, "DocNo"), host.PrintSource()}, 1))
        return std::nullopt;
    // Both sums come from the same query; the name only chooses the column. Any name other than
    // SUM_CREDIT gets the debit total, so the caller must pass one of the two.
    return rowset.GetFieldValueDoubleSTR(
        name == u"SUM_CREDIT" ? QStringLiteral("SumCredit") : QStringLiteral("SumDebit"),
        App().companyConfig.AmountPoint);
}

QString DocumentDateWords(CFormVariableHost& host, bool thai)
{
    const QDate date = host.printRowset().dateValue(QStringLiteral("DocDate"));
    if (!date.isValid())
        return QString();
    // Thai dates count years in the Buddhist era, 543 ahead: 2024 is passed as 2567.
    return XGetDateWord(date.year() + (thai ? 543 : 0), date.month(), date.day(), thai ? 1 : 0);
}

// The company's settings, the pages and the user.
OptionalText CompanyOrPageVariable(CFormVariableHost& host, const QString& name, unsigned page)
{
    const CCompanyConfig& company = App().companyConfig;
    // page counts from 0 while the print counts from 1: page 0 of a three-page document gives
    // "1/3".
    if (name == u"PAGE_1")
        return QStringLiteral("%1/%2").arg(page + 1).arg(host.CurDocPageCount());
    // The last page prints nothing: with three pages, page 0 gives "1", page 1 gives "2" and page
    // 2 an empty text. The cast keeps the comparison signed, as the page count is reduced by one.
    if (name == u"PAGE_2")
        return int(page) == host.CurDocPageCount() - 1 ? QString() : QString::number(page + 1);
    if (name == u"USER_ID")
        return App().UserCode;
    if (name == u"TODAY")
        return CurrentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (name == u"COMPANY_NAME")
        return company.CompanyName;
    if (name == u"COMPANY_ADDRESS")
        return company.Address;
    for (int line = 1; line <= 3; ++line) {
        if (name == QStringLiteral("COMPANY_ADDRESS_%1").arg(line))
            return LineOf(company.Address, line);
    }
    if (name == u"COMPANY_TEL")
        return company.Telephone;
    if (name == u"COMPANY_TAXNO")
        return company.TaxNumber;
    // Takes every name with this prefix, so none of them reaches the later resolvers.
    if (name.startsWith(u"LTD_TAX_"))
        return TaxCharacter(company.TaxNumber, name, 8);
    if (name == u"MAX_ITEM")
        return QString::number(host.CurDocItemMax());
    // nullopt means the name is not one of these, and the search goes on. An empty setting
    // returned above is still an answer and ends it.
    return std::nullopt;
}

// The customer, the supplier, the contact and the salesperson of the document.
OptionalText PartyVariable(CFormVariableHost& host, const QString& name)
{
    CZDataSource& source = host.dataSource();
    // The names are compared whole, so AR_NAME and AR_NAME_1 cannot be mistaken for each other and
    // the order of the rows does not matter.
    for (const LookupVariable& field : kCustomerFields) {
        if (name == QLatin1String(field.name))
            return GetFieldByKey(source, "KXAR", "Code", field.column, DocumentValue(host, "ArCode"));
    }
    for (int line = 1; line <= 3; ++line) {
        // The same BillAddress that AR_ADDRESS prints whole, one line at a time.
        if (name == QStringLiteral("AR_ADDR_%1").arg(line))
            return LineOf(GetFieldByKey(source, "KXAR", "Code", "BillAddress", DocumentValue(host, "ArCode")), line);
    }
    if (name == u"AR_CODE")
        return DocumentValue(host, "ArCode");
    if (name.startsWith(u"AR_DELIVERY")) {
        const QString column = name == u"AR_DELIVERY_ADDRESS" ? QStringLiteral("Address")
                               : name == u"AR_DELIVERY_TEL"   ? QStringLiteral("Telephone")
                                                              : QString();
        // An AR_DELIVERY name other than the two above prints as itself and ends the search, so a
        // form variable or column with such a name is not reached.
        if (column.isEmpty())
            return name;
        // The address is looked up by customer and address code together, so the same code under
        // another customer does not match.
        return FirstFieldValue(source, "SELECT Address, Telephone FROM KXDeliveryAddr WHERE ArCode = ? AND Code = ?",
                               {DocumentValue(host, "ArCode"), DocumentValue(host, "DeliveryAddr")}, column);
    }
    for (const LookupVariable& field : kSupplierFields) {
        if (name == QLatin1String(field.name))
            return GetFieldByKey(source, "KXAP", "Code", field.column, DocumentValue(host, "ApCode"));
    }
    // The exact name AP_LTD_TAX_NO gives the whole number from the table above; AP_TAX_4 gives its
    // fourth character.
    if (name.startsWith(u"AP_TAX_"))
        return TaxCharacter(GetFieldByKey(source, "KXAP", "Code", "TaxNo", DocumentValue(host, "ApCode")), name, 7);
    if (name == u"AP_CODE")
        return DocumentValue(host, "ApCode");
    if (name == u"SALENAME")
        return GetFieldByKey(source, "KXSale", "Code", "NAME", DocumentValue(host, "SaleCode"));
    if (name == u"CONTACT_CODE")
        return DocumentValue(host, "ContactCode");
    // The contact is matched under the document's customer as well as by its own code.
    if (name == u"CONTACT_NAME")
        return FirstFieldValue(source,
                               "SELECT NAME FROM KXContactList WHERE Code = ? AND MyType = 0 AND ParentCode = ?",
                               {DocumentValue(host, "ContactCode"), DocumentValue(host, "ArCode")}, "NAME");
    return std::nullopt;
}

// The document's GL book, remarks, amounts and date in words.
OptionalText DocumentVariable(CFormVariableHost& host, const QString& name)
{
    if (name == u"DOC_NAME" || name == u"BOOK_NAME" || name == u"DOC_NAME2" || name == u"BOOK_NAME2") {
        // Two independent choices cover the four names: a final 2 takes the book from GLBookCode
        // instead of BookCode, and a leading DOC prints its TitleName instead of its Name.
        // DOC_NAME2 is thus the TitleName of the GLBookCode book.
        const char* bookColumn = name.endsWith(u'2') ? "GLBookCode" : "BookCode";
        const char* field = name.startsWith(u"DOC") ? "TitleName" : "Name";
        return GetFieldByKey(host.dataSource(), "KXGLBook", "Code", field, DocumentValue(host, bookColumn));
    }
    for (int line = 1; line <= 3; ++line) {
        if (name == QStringLiteral("REMARK_%1").arg(line))
            return LineOf(DocumentValue(host, "MyDescription"), line);
    }
    for (const WordsVariable& words : kAmountWords) {
        if (name == QLatin1String(words.name) || name == QLatin1String(words.alias))
            return AmountWords(host, words.column, words.english);
    }
    if (name == u"DOCDATE_THAI" || name == u"DOCDATE_ENG")
        return DocumentDateWords(host, name == u"DOCDATE_THAI");
    return std::nullopt;
}

// Sets a data source's number decimals while it lives, then puts the previous back.
class DecimalsScope {
public:
    // The previous setting is read in the initialiser list, before the body changes it. The source
    // is held by reference and must outlive this object.
    DecimalsScope(CZDataSource& source, int decimals) : m_source(source), m_previous(source.decimals())
    {
        ZOleDb_SetDecimal(m_source, decimals);
    }
    ~DecimalsScope() { ZOleDb_SetDecimal(m_source, m_previous); }
    // A copy would put the decimals back a second time when it is destroyed, perhaps after someone
    // else had set them.
    DecimalsScope(const DecimalsScope&) = delete;
    DecimalsScope& operator=(const DecimalsScope&) = delete;

private:
    CZDataSource& m_source;
    int m_previous;
};

}  // namespace

QString GetFormVariable(CFormVariableHost& host, const QString& variableName, unsigned page)
{
    QString name = variableName.trimmed().toUpper();
    // While Ctrl is held the form prints the variables' names instead of their values, which shows
    // what a layout refers to. This comes first, so no query is run.
    if (HeldKeys().testFlag(Qt::ControlModifier))
        return name;
    // A '$' name prints only when the host reports the document's end page and is empty on the
    // others. The mark is cut off before the formula test, so "$=..." is still seen as a formula.
    if (name.contains(u'$')) {
        if (!host.IsEndPageOfCurDoc())
            return QString();
        name.remove(0, 1);
    }
    if (name.startsWith(u'#') || name.startsWith(u'='))
        return EvaluateFormFormula(host, name);
    // When the totals give no answer, the same name carries on through the steps below.
    if (name == u"SUM_CREDIT" || name == u"SUM_DEBIT") {
        if (OptionalText total = SlipTotal(host, name))
            return *total;
    }
    // The first resolver with an answer wins, so a name known here hides a form variable or column
    // of the same name.
    if (OptionalText value = CompanyOrPageVariable(host, name, page))
        return *value;
    if (OptionalText value = PartyVariable(host, name))
        return *value;
    if (OptionalText value = DocumentVariable(host, name))
        return *value;
    // The form's own variables and the document's columns print with the amount decimals.
    const DecimalsScope amounts(host.dataSource(), App().companyConfig.AmountPoint);
    // When the host answers true, the text that name holds after the call is what prints.
    if (host.GetCustomFormVariable(name, host.IsEndPageOfCurDoc()))
        return name;
    // The last resort is a column of the print row. The text is built before the decimals scope
    // ends, so it still gets the amount decimals.
    return host.printRowset().GetFieldValue(name);
}
