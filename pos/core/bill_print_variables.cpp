/*
 * Feeds a bill's print form from its stored rows. FillBillPrintTable fills the detail table with
 * one row for each line that is not cancelled, and GetBillFormVariable answers single fields from
 * a bill rowset the caller has opened. Numbers in the detail table take their decimals from the
 * company settings, while names come from look-ups by the codes the rows hold.
 */
#include "pos/core/bill_print_variables.h"

#include <QRegularExpression>

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/amount_text.h"
#include "platform/core/money_words.h"
#include "platform/db/zoledb.h"
#include "platform/printform/kx_ob_form.h"

namespace {

// Lines that print: every line of the bill not cancelled, in the order they were entered.
const QString kLinesQuery = QStringLiteral(
    "SELECT * FROM KXArInvoiceSub WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0 ORDER BY LineNumber, RowOrder");

// The decimals a number column prints with; -1 for a column printed as text.
int decimalsOf(const QString& variable)
{
    // The lists hold upper-case names and the comparison minds the case, so a variable written in
    // other letters gets -1 and prints as text.
    const CCompanyConfig& company = App().companyConfig;
    static const QStringList qty{QStringLiteral("CNQTY"), QStringLiteral("QTY"), QStringLiteral("OPPOSITEQTY")};
    static const QStringList amount{QStringLiteral("DISCOUNTAMOUNT"), QStringLiteral("AMOUNT"),
                                    QStringLiteral("NETAMOUNT"),      QStringLiteral("HOMEAMOUNT"),
                                    QStringLiteral("EXCHANGERATE"),   QStringLiteral("OLDPRICE")};
    static const QStringList cost{QStringLiteral("SUMOFCOST"), QStringLiteral("BALANCEAMOUNT")};
    if (qty.contains(variable))
        return company.QtyPoint;
    if (variable == QLatin1String("PRICE"))
        return company.PricePoint;
    if (amount.contains(variable))
        return company.AmountPoint;
    if (cost.contains(variable))
        return company.CostPoint;
    return -1;
}

// The integer the text starts with (leading blanks skipped); 0 when there is none.
int leadingInteger(const QString& text)
{
    // Only the front of the text has to be a number: " 2 x" reads as 2, where toInt() on the whole
    // text would give 0. Digits beyond the range of int also read as 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace

int BillPrintDetailCount(const QString& billNo)
{
    // The condition repeats the one in kLinesQuery; change both together, or the count no longer
    // matches the rows that print. A null IsCancel counts as not cancelled, and a query that fails
    // gives 0.
    CZRowset lines(&App().MainDataSource);
    return lines.Open(
               QStringLiteral("SELECT COUNT(*) FROM KXArInvoiceSub WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0"),
               {billNo})
               ? lines.GetFieldValueInt(1)
               : 0;
}

int FillBillPrintTable(const QString& billNo, CKXTableItem& table, const QString& tableName)
{
    // The answer is 1 on every path, also for another table's name, which is left untouched here.
    if (tableName != QLatin1String(kBillDetailTable))
        return 1;
    CZRowset lines(&App().MainDataSource);
    if (!lines.Open(kLinesQuery, {billNo}))
        return 1;
    // i numbers the lines for the NO column. Cancelled lines are not in the rowset, so the numbers
    // run without gaps: of three lines with the second cancelled, the others print as 1 and 2.
    for (int i = 1; !lines.IsEOF(); lines.FetchRow(), ++i) {
        // The form's own columns decide what is copied: each variable doubles as the name of the
        // field read from the bill line. Unit name, line number and item name are not taken from
        // that field but set after this loop.
        for (int column = 0; column < table.GetColSize(); ++column) {
            const QString variable = table.GetColVariable(column);
            const int decimals = decimalsOf(variable);
            table.InsertData(variable, decimals < 0 ? lines.GetFieldValue(variable)
                                                    : lines.GetFieldValueDoubleSTR(variable, decimals));
        }
        const QString itemCode = lines.GetFieldValue(QStringLiteral("ItemCode"));
        table.InsertData(QStringLiteral("UNITNAME"),
                         GetNameByCode(QStringLiteral("KXItemUnit"), lines.GetFieldValue(QStringLiteral("UnitCode"))));
        table.InsertData(QStringLiteral("NO"), QString::number(i));
        if (itemCode == QLatin1String(".")) {
            // A text line prints its text where an item prints its name.
            table.InsertData(QStringLiteral("ITEMCODE"), QString());
            table.InsertData(QStringLiteral("ITEMNAME"), lines.GetFieldValue(QStringLiteral("MyDescription")));
            table.InsertData(QStringLiteral("NAME_1"), GetItemName(itemCode));
        } else {
            table.InsertData(QStringLiteral("ITEMNAME"), GetItemName(itemCode));
        }
        table.AddNewRow();
    }
    return 1;
}

// The string is both question and answer: the variable's name goes in and its text comes out in
// its place, so a caller that still needs the name must keep a copy. Blanks and letter case do not
// matter, and a name that no branch knows is read as a column of the bill.
bool GetBillFormVariable(const CZRowset& bill, QString& name)
{
    name = name.trimmed().toUpper();
    const auto column = [&bill](const char* c) { return bill.GetFieldValue(QString::fromLatin1(c)); };
    const QString arCode = column("ArCode");
    // Bills of a full tax invoice carry the name and address typed for them.
    const int posStatus = leadingInteger(column("PosStatus"));
    // With status 2 or 3 the name and address come from the bill itself, otherwise from the
    // customer of ArCode. Telephone and fax come from that customer's row whatever the status.
    const bool ownCustomer = posStatus == 2 || posStatus == 3;
    // This and the next two are functions rather than values, so that only the branch taken does
    // its look-up or conversion.
    const auto customerField = [&arCode](const char* field) {
        return GetFieldByKey(QStringLiteral("KXAr"), QStringLiteral("Code"), QString::fromLatin1(field), arCode);
    };
    const auto saleField = [&column](const char* field) {
        return GetFieldByKey(QStringLiteral("KXSale"), QStringLiteral("Code"), QString::fromLatin1(field),
                             column("SaleCode"));
    };
    // Both worded forms of the total start from this one number, so they cannot differ in the
    // figure they spell out.
    const auto itemsTotal = [&column] {
        return AmountFromText(column("SumOfItemAmount"), App().companyConfig.AmountPoint, false);
    };

    if (name == QLatin1String("CUSTOMER_NAME"))
        name = ownCustomer ? column("ArName") : GetArName(arCode);
    else if (name == QLatin1String("SUMOFITEMAMOUNT_WORD"))
        name = XMoneyWord(itemsTotal(), kMoneyWordCurrency);
    else if (name == QLatin1String("SUMOFITEMAMOUNT_ENWORD"))
        name = XMoneyEngWord(itemsTotal(), kMoneyEngTitleCase);
    else if (name == QLatin1String("CUSTOMER_ADDRESS"))
        name = ownCustomer ? column("ArAddress") : customerField("BillAddress");
    else if (name == QLatin1String("CUSTOMER_TEL"))
        name = customerField("Telephone");
    else if (name == QLatin1String("CUSTOMER_FAX"))
        name = customerField("Fax");
    else if (name == QLatin1String("KXSALENAME"))
        name = saleField("Name");
    else if (name == QLatin1String("KXSALEADDRESS") || name == QLatin1String("SALEADDRESS"))
        name = saleField("Address");
    else if (name == QLatin1String("ABBREMARK"))
        name = App().posConfig.AbbRemark;
    else
        name = bill.GetFieldValue(name);
    return true;
}
