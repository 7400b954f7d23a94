// The formulas of a printed form's fields: "#" lookups and "=" calculations.
#include <QStringList>

#include "framework/core/app_context.h"
#include "framework/core/form_statements.h"
#include "framework/core/form_variables.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/typed_number.h"
#include "platform/core/amount_text.h"
#include "platform/core/money_words.h"

namespace {

const QString kFormulaError = QStringLiteral("#ERR");

bool StartsWith(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// The text of a function operand between its opening "name(" and its closing parenthesis,
// which is the operand's last character.
QString Argument(const QString& operand, int prefixLength)
{
    QString argument = operand.mid(prefixLength);
    argument.chop(1);
    return argument;
}

// "#COLUMN, TABLE,FIELD,KEY]": FIELD of the TABLE row whose KEY (Code when blank) equals
// the document's COLUMN. The character after the first comma is skipped, whatever it is.
QString Lookup(CFormVariableHost& host, QString text)
{
    text.remove(0, 1);
    int comma = text.indexOf(u',');
    if (comma < 0)
        return kFormulaError;
    const QString documentColumn = text.left(comma).trimmed();
    text.remove(0, comma + 2);
    comma = text.indexOf(u',');
    if (comma < 0)
        return kFormulaError;
    const QString table = text.left(comma).trimmed();
    text.remove(0, comma + 1);
    comma = text.indexOf(u',');
    if (comma < 0)
        return QString();
    const QString field = text.left(comma).trimmed();
    text.remove(0, comma + 1);
    QString keyColumn = text.section(u']', 0, 0).trimmed();
    if (keyColumn.isEmpty())
        keyColumn = QStringLiteral("Code");
    return GetFieldByKey(host.dataSource(), table, keyColumn, field, host.printRowset().GetFieldValue(documentColumn));
}

// The formula cut into operands at "/", "*", "-" and "+", left to right. A formula that
// names a words form or "=SQLEX(" is not cut at all ("=SQLEX(" reads as "=SQL("); an
// operand that opens a statement ("=SQL(", "=SQLTEXTLIST(") is never cut inside its
// parentheses, so "=SQL(SELECT COUNT(*) FROM KXITEM)" stays whole.
struct CutFormula {
    QStringList operands;
    QString operators;  // operators[k] stands before operands[k + 1]
};

int PastClosingParenthesis(const QString& text, int open)
{
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'') {
            const int close = text.indexOf(u'\'', i + 1);
            if (close < 0)
                break;
            i = close;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            return i + 1;
        }
    }
    return int(text.size());
}

CutFormula Cut(QString text)
{
    if (text.contains(QLatin1String("=TO_WORDENG("), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("=TO_WORDTHAI("), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("=SQLEX("), Qt::CaseInsensitive)) {
        text.replace(QLatin1String("=SQLEX("), QLatin1String("=SQL("), Qt::CaseInsensitive);
        return {{text}, {}};
    }
    CutFormula cut;
    int start = 0;
    int i = 0;
    while (i < text.size()) {
        if (i == start && (StartsWith(text.mid(i), "=SQL(") || StartsWith(text.mid(i), "=SQLTEXTLIST("))) {
            i = PastClosingParenthesis(text, int(text.indexOf(u'(', i)));
            continue;
        }
        const QChar c = text[i];
        if (c == u'/' || c == u'*' || c == u'-' || c == u'+') {
            cut.operands << text.mid(start, i - start);
            cut.operators += c;
            start = i + 1;
        }
        ++i;
    }
    cut.operands << text.mid(start);
    return cut;
}

// "=SQL(statement[,AMOUNT_FORMAT|,COST_FORMAT|,PRICE_FORMAT|,QTY_FORMAT])": column 1 of
// the first row, as text or, with a format, as a number with those decimals.
QString StatementValue(CFormVariableHost& host, const QString& operand)
{
    QString statement = Argument(operand, 5).trimmed();
    const CCompanyConfig& company = App().companyConfig;
    const std::pair<const char*, int> formats[] = {{",AMOUNT_FORMAT", company.AmountPoint},
                                                   {",COST_FORMAT", company.CostPoint},
                                                   {",PRICE_FORMAT", company.PricePoint},
                                                   {",QTY_FORMAT", company.QtyPoint}};
    int decimals = -1;
    for (const auto& [suffix, places] : formats) {
        if (statement.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
            statement.chop(int(qstrlen(suffix)));
            decimals = places;
        }
    }
    QString value;
    const QString refused = RunFormStatement(host, statement, decimals >= 0, [&](CZRowset& rows) {
        if (!rows.IsEOF())
            value = decimals >= 0 ? rows.GetFieldValueDoubleSTR(1, decimals) : rows.GetFieldValue(1);
    });
    return refused.isEmpty() ? value : refused;
}

// "=SQLTEXTLIST(statement[,SEPARATE(n)])": column 1 of every row joined by ",", with a
// line feed after every n-th value.
QString StatementList(CFormVariableHost& host, const QString& operand)
{
    QString statement = Argument(operand, 13).trimmed();
    int perLine = -1;
    const int separate = int(statement.indexOf(QLatin1String(",SEPARATE("), 0, Qt::CaseInsensitive));
    if (separate >= 0) {
        perLine = statement.mid(separate + 10).section(u')', 0, 0).trimmed().toInt();
        statement.truncate(separate);
    }
    QString list;
    const QString refused = RunFormStatement(host, statement, false, [&](CZRowset& rows) {
        for (int count = 1; !rows.IsEOF(); rows.FetchRow(), ++count) {
            if (count > 1)
                list += u',';
            list += rows.GetFieldValue(1).remove(u'\r').remove(u'\n');
            if (perLine > 0 && count % perLine == 0)
                list += u'\n';
        }
    });
    return refused.isEmpty() ? list : refused;
}

// "=TO_WORDTHAI(column or select ...)" and "=TO_WORDENG(...)": the amount in words.
QString AmountInWords(CFormVariableHost& host, const QString& operand, bool thai)
{
    const QString argument = Argument(operand, thai ? 13 : 12).trimmed();
    double amount = 0;
    if (StartsWith(argument, "select ")) {
        const QString value = EvaluateFormFormula(host, "=SQLEX(" + argument + ")");
        if (value.startsWith(u'#'))
            return value;
        amount = AmountFromText(value, 2, false);
    } else {
        if (host.printRowset().columnIndex(argument) < 0)
            return FormSyntaxError(argument);
        amount = host.printRowset().GetFieldValueDouble(argument, 2);
    }
    return thai ? XMoneyWord(amount, kMoneyWordCurrency) : XMoneyEngWord(amount, kMoneyEngTitleCase);
}

// A plain operand: a column of the document, else a number written in the formula.
// Anything else is an error the formula prints instead of a value.
bool OperandValue(const CZRowset& document, const QString& operand, double* value, QString* error)
{
    QString name = operand;
    name.remove(u'=');
    name = name.trimmed();
    if (document.columnIndex(name) >= 0) {
        *value = CLocaleNumber(document.GetFieldValue(name).toLatin1());
        return true;
    }
    // A number written in the formula reads as a typed one: "1E308" or "inf" is no number.
    const TypedNumber number = ReadTypedNumber(name);
    if (number.ok()) {
        *value = number.value;
        return true;
    }
    *error = FormSyntaxError(name);
    return false;
}

// "len(COLUMN)" after an operator: the length of the document's column in characters.
bool LengthValue(const CZRowset& document, const QString& operand, double* value, QString* error)
{
    QString name = operand.mid(4);
    name.remove(u')');
    name = name.trimmed();
    if (document.columnIndex(name) < 0) {
        *error = FormSyntaxError(operand.trimmed());
        return false;
    }
    *value = double(document.GetFieldValue(name).size());
    return true;
}

QString Calculate(CFormVariableHost& host, QString formula)
{
    formula.remove(u'\r').remove(u'\n');
    const CutFormula cut = Cut(formula);
    const CZRowset& document = host.printRowset();
    double result = 0;
    for (int k = 0; k < cut.operands.size(); ++k) {
        const QString& operand = cut.operands[k];
        if (StartsWith(operand, "=SQLTEXTLIST("))
            return StatementList(host, operand);
        if (StartsWith(operand, "=SQL("))
            return StatementValue(host, operand);
        if (StartsWith(operand, "=TO_WORDTHAI("))
            return AmountInWords(host, operand, true);
        if (StartsWith(operand, "=TO_WORDENG("))
            return AmountInWords(host, operand, false);
        double value = 0;
        QString error;
        const bool known = StartsWith(operand, "LEN(") ? LengthValue(document, operand, &value, &error)
                                                       : OperandValue(document, operand, &value, &error);
        if (!known)
            return error;
        if (k == 0) {
            result = value;
            continue;
        }
        switch (cut.operators[k - 1].unicode()) {
        case u'*':
            result *= value;
            break;
        case u'+':
            result += value;
            break;
        case u'-':
            result -= value;
            break;
        default:
            if (value == 0)
                return FormSyntaxError(operand.trimmed());
            result /= value;
        }
        // Numbers that each fit can still multiply past what an amount can be.
        if (!FitsAmountColumns(result))
            return FormSyntaxError(operand.trimmed());
    }
    return XMoneyFormat(result, QStringLiteral("-"), QString(), App().companyConfig.AmountPoint);
}

}  // namespace

QString EvaluateFormFormula(CFormVariableHost& host, const QString& formula)
{
    if (formula.startsWith(u'#'))
        return Lookup(host, formula);
    if (formula.startsWith(u'='))
        return Calculate(host, formula);
    return kFormulaError;
}
