// The receipt engine's variables: the bill's header, its lines, the company and the till.
#include "platform/core/amount_text.h"
#include "platform/core/money_words.h"
#include "platform/db/field_lookup.h"
#include "platform/db/number_text.h"
#include "platform/device/slip_bytes.h"
#include "platform/device/slip_printer.h"

// Turns variable names in a receipt text into printer bytes. SubstituteVariables walks the text,
// takes each name between two ampersands with an optional length in braces, and puts in what
// ResolveHeaderVariable answers. ResolveLineVariable answers names in the same way from the
// current row of m_Lines. Both trim and upper-case the name, try the special names first and then
// a column of that name, so a new special name hides a column called the same. They read the rows
// where m_Header and m_Lines stand and do not move them.
QByteArray CSlipPrinter::SubstituteVariables(const QByteArray& text)
{
    QByteArray result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = result.indexOf('&', from);
        const qsizetype close = open < 0 ? -1 : result.indexOf('&', open + 1);
        // An ampersand without a partner ends the work, and the rest of the text stays as it is.
        if (close < 0)
            return result;
        QByteArray name = result.mid(open + 1, close - open - 1);
        // -1 means no braces, so the value keeps its full length. AR_CODE{5} gives the name
        // AR_CODE and length 5; without a closing brace, everything after the opening one is read
        // as the number. A negative number becomes 0, which leaves an empty value.
        int length = -1;
        if (const qsizetype brace = name.indexOf('{'); brace >= 0) {
            const qsizetype end = name.indexOf('}', brace);
            length = qMax(0, LeadingInteger(name.mid(brace + 1, end < 0 ? -1 : end - brace - 1)));
            name = name.left(brace);
        }
        QByteArray value = ResolveHeaderVariable(name);
        // The cut counts bytes of the converted value, and a shorter value is not padded.
        if (length >= 0)
            value = value.left(length);
        result.replace(open, close - open + 1, value);
        // The search goes on behind the inserted value, so an ampersand inside a value is not
        // taken for the start of a variable. In "A&TIME&B" open is 1 and close 6; the value 12:30
        // replaces six bytes and from becomes 6, at the B.
        from = open + value.size();
    }
}

QByteArray CSlipPrinter::ResolveHeaderVariable(const QByteArray& variable)
{
    const QByteArray name = TrimmedUpper(variable);
    // Two ampersands side by side give an empty name, so both vanish from the text.
    if (name.isEmpty())
        return QByteArray();
    // Without a header row even the company names stay unresolved: the result is the bare name,
    // trimmed and in upper case, without its ampersands.
    if (!m_Header.IsOpen() || m_Header.IsEOF())
        return name;
    // Gives the raw text of a column as a lookup key, where HeaderColumn gives printer bytes.
    const auto column = [this](const char* field) { return m_Header.GetFieldValue(QLatin1String(field)); };
    if (name == "COMPANY_NAME")
        return SlipBytes(m_Settings.CompanyName);
    if (name == "COMPANY_TAXNO")
        return SlipBytes(m_Settings.TaxNumber);
    if (name == "COMPANY_ADDRESS")
        return SlipBytes(m_Settings.Address);
    if (name == "COMPANY_TEL")
        return SlipBytes(m_Settings.Telephone);
    if (name == "AR_CODE")
        return HeaderColumn(QStringLiteral("ARCODE"));
    if (name == "AR_NAME")
        return LookUp(QStringLiteral("KXAr"), QStringLiteral("Code"), NameColumn(m_Settings.DefaultArName),
                      column("ARCODE"));
    if (name == "TIME")
        return HeaderColumn(QStringLiteral("BillTime"));
    if (name == "DISCOUNT_AMOUNT")
        return HeaderColumn(QStringLiteral("DiscountAmount"));
    // Counts the bill's valid lines; a failed query and a bill without such lines both give 0.
    if (name == "DETAIL_COUNT") {
        const std::optional<int> count = RowCountOf(QStringLiteral(
            "SELECT DocNo FROM KXARInvoiceSub WHERE DocNo = ? AND TransState = 0 AND PosStatus = 1 AND IsCancel = 0 "
            "ORDER BY LineNumber"));
        return QByteArray::number(count.value_or(0));
    }
    // The grouping gives one row for each pair of item and unit, so an item on two lines with the
    // same unit counts once, and with two units twice. A null unit counts as an empty one. With no
    // rows the name itself is returned, not 0.
    if (name == "ITEM_COUNT") {
        const std::optional<int> count = RowCountOf(QStringLiteral(
            "SELECT ItemCode,COALESCE(UnitCode, '') AS UnitCode,sum(Amount) FROM KXARInvoiceSub WHERE DocNo = ? AND "
            "TransState = 0 AND PosStatus = 1 AND IsCancel = 0 GROUP BY ItemCode,COALESCE(UnitCode, '') "
            "ORDER BY ItemCode,COALESCE(UnitCode, '')"));
        return count ? QByteArray::number(*count) : name;
    }
    if (name == "SUM_QTY") {
        return SumQuantity().value_or(name);
    }
    if (name == "SALE_CODE")
        return HeaderColumn(QStringLiteral("SaleCode"));
    if (name == "SALE_NAME")
        return LookUp(QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name"), column("SaleCode"));
    if (name == "CASHIER_CODE")
        return HeaderColumn(QStringLiteral("CashierCode"));
    if (name == "CASHIER_NAME")
        return HeaderColumn(QStringLiteral("CashierCode")) + '/' +
               LookUp(QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name"), column("CashierCode"));
    // Adds the change back to the cash: SumCashAmount 80 and ChangeAmount 20 print as 100.
    if (name == "TRECEIVEAMOUNT") {
        const double received =
            HeaderAmount(QStringLiteral("ChangeAmount")) + HeaderAmount(QStringLiteral("SumCashAmount"));
        return SlipBytes(XMoneyFormat(received, QStringLiteral("-"), QString(), m_Settings.AmountPoint));
    }
    if (name == "ITEMS_AMOUNT") {
        // Every item of the bill: the taxable total that SumOfItemAmount holds, the exempt
        // and the zero-rated ones.
        const double items = HeaderAmount(QStringLiteral("SumOfItemAmount")) +
                             HeaderAmount(QStringLiteral("ExceptTaxAmount")) +
                             HeaderAmount(QStringLiteral("ZeroTaxAmount"));
        // The decimals printed come from the data source, not from m_Settings.AmountPoint as for
        // TRECEIVEAMOUNT.
        return SlipBytes(zoledb::fixedText(items, m_Source.decimals()));
    }
    if (name == "EXCHANGE") {
        const QByteArray change = HeaderColumn(QStringLiteral("ChangeAmount"));
        // A missing column also arrives here as empty, so it prints as 0.00 too.
        return change.isEmpty() ? QByteArrayLiteral("0.00") : change;
    }
    if (name == "CREDITAMOUNT")
        return HeaderColumn(QStringLiteral("CreditBaseAmount"));
    if (name == "CHARGE_AMOUNT")
        return HeaderColumn(QStringLiteral("ChargeAmount"));
    if (name == "CR_CHARGE_AMOUNT")
        return HeaderColumn(QStringLiteral("SumCreditAmount"));
    if (name == "ABBREMARK")
        return m_RemarkLine;
    if (name == "CREDITTYPENAME")
        return LookUp(QStringLiteral("TRMCREDITTYPE"), QStringLiteral("Code"), QStringLiteral("Name"),
                      column("CREDITTYPE"));
    // These names differ from their columns in KXAr, so they need a table; it is built once, on
    // the first call that gets this far.
    static const QList<std::pair<QByteArray, QString>> memberTotals{
        {"ARSUMOFMARK1", QStringLiteral("SumOfMark1")},
        {"ARSUMOFMARK2", QStringLiteral("SumOfMark2")},
        {"ARSUMOFAMOUNT1", QStringLiteral("SUMOFAMOUNT1")},
        {"ARSUMOFAMOUNT2", QStringLiteral("SUMOFAMOUNT2")},
    };
    for (const auto& [variableName, field] : memberTotals) {
        if (name == variableName)
            return LookUp(QStringLiteral("KXAr"), QStringLiteral("Code"), field, column("ArCode"));
    }
    // Any other name is tried as a header column; an unknown one prints as nothing.
    return HeaderColumn(QString::fromLatin1(name));
}

QByteArray CSlipPrinter::ResolveLineVariable(const QByteArray& variable)
{
    const QByteArray name = TrimmedUpper(variable);
    // Without a current line the result is empty, unlike the header's variables, which then give
    // their name.
    if (name.isEmpty() || !m_Lines.IsOpen() || m_Lines.IsEOF())
        return QByteArray();
    const auto column = [this](const char* field) { return m_Lines.GetFieldValue(QLatin1String(field)); };
    // Item fields are columns of the line's own row, under names that start with kLineItemPrefix,
    // so they need no lookup.
    const auto item = [&](const QString& field) {
        return SlipBytes(m_Lines.GetFieldValue(QLatin1String(kLineItemPrefix) + field));
    };
    if (name == "SHORT_NAME" || name == "NAME_1")
        return item(QStringLiteral("ShortName"));
    if (name == "ITEMNAME1")
        return item(QStringLiteral("Name1"));
    if (name == "ITEMNAME2")
        return item(QStringLiteral("Name2"));
    if (name == "ITEMNAME")
        return item(NameColumn(m_Settings.DefaultItemName));
    if (name == "UNIT")
        return LookUp(QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name"), column("UnitCode"));
    if (name == "VATTYPE")
        return m_Lines.GetFieldValueInt(QStringLiteral("ExceptTax")) == 0 ? QByteArrayLiteral("V") : QByteArray();
    if (name == "PROMOSTATUS")
        return m_Lines.GetFieldValueInt(QStringLiteral("PromoStatus")) == 1 ? QByteArrayLiteral("P") : QByteArray();
    if (name == "QTY") {
        // Keeps the whole part and drops the fraction without rounding: 1,250.75 becomes 1250.75
        // and then 1250. Without a point indexOf gives -1, and left(-1) returns the whole text.
        QString qty = column("Qty");
        qty.remove(QLatin1Char(','));
        return SlipBytes(qty.left(qty.indexOf(QLatin1Char('.'))));
    }
    if (name == "BARCODE_NAME")
        return LookUp(QStringLiteral("KXBARCODEMASTER"), QStringLiteral("barcode"), QStringLiteral("barcodemame"),
                      column("BARCODE"));
    const QString columnName = QString::fromLatin1(name);
    return m_Lines.columnIndex(columnName) < 0 ? QByteArray() : SlipBytes(m_Lines.GetFieldValue(columnName));
}

QByteArray CSlipPrinter::HeaderColumn(const QString& column) const
{
    return m_Header.columnIndex(column) < 0 ? QByteArray() : SlipBytes(m_Header.GetFieldValue(column));
}

QByteArray CSlipPrinter::LookUp(const QString& table, const QString& keyColumn, const QString& field,
                                const QString& keyValue) const
{
    return SlipBytes(GetFieldByKey(m_Source, table, keyColumn, field, keyValue));
}

// Runs a query whose single placeholder takes the bill's DocNo. A failed query and an empty result
// both give nullopt, so callers cannot tell them apart.
std::optional<int> CSlipPrinter::RowCountOf(const QString& sql) const
{
    CZRowset rows(&m_Source);
    if (!rows.Open(sql, {m_Header.GetFieldValue(QStringLiteral("DocNo"))}) || rows.IsEOF())
        return std::nullopt;
    return rows.GetRecordCount();
}

std::optional<QByteArray> CSlipPrinter::SumQuantity() const
{
    // A SUM without GROUP BY gives one row even when no line matches, so nullopt here does not
    // stand for a bill without lines.
    CZRowset sum(&m_Source);
    if (!sum.Open(QStringLiteral("SELECT SUM(Qty) AS sumqty FROM KXArInvoiceSub WHERE DocNo = ? AND TransState = 0 "
                                 "AND PosStatus = 1 AND IsCancel = 0"),
                  {m_Header.GetFieldValue(QStringLiteral("DocNo"))}) ||
        sum.IsEOF())
        return std::nullopt;
    const double qty = AmountFromText(sum.GetFieldValue(QStringLiteral("sumqty")), m_Settings.QtyPoint, false);
    return SlipBytes(FormatAmount(qty, m_Settings.QtyPoint, m_Settings.DeficitStatus));
}

double CSlipPrinter::HeaderAmount(const QString& column) const
{
    return m_Header.GetFieldValueDouble(column, m_Settings.AmountPoint);
}
