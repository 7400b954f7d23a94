/*
 * Answers a printed form's questions about stored goods returns: it selects the notes of a range,
 * finds one of them again by number, fills the detail table and turns a layout variable into its
 * text. The RowOrder handed out by the range query is the key the single-note query expects,
 * together with the same range limits. Header rows come through the rowset the caller passes in,
 * while the lines are read from the application's main data source. A failed read of the lines is
 * not reported; the table then stays without them.
 */
#include "backoffice/core/goods_return_print.h"

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/amount_text.h"
#include "platform/core/money_words.h"
#include "platform/db/zoledb.h"
#include "platform/printform/kx_ob_form.h"

namespace {

// The decimals a number column of the note's lines prints with; -1 for a text column.
int decimalsOf(const QString& variable)
{
    // The name lists are built once, but the decimals are read from the company settings on each
    // call. Names are compared exactly, in capitals, so any other spelling counts as a text
    // column.
    const CCompanyConfig& company = App().companyConfig;
    static const QStringList qty{QStringLiteral("DISCQTY"), QStringLiteral("BILLQTY"), QStringLiteral("TEMPQTY"),
                                 QStringLiteral("OPPOSITEQTY")};
    static const QStringList amount{QStringLiteral("DISCOUNTAMOUNT"), QStringLiteral("AMOUNT"),
                                    QStringLiteral("NETAMOUNT"),      QStringLiteral("HOMEAMOUNT"),
                                    QStringLiteral("EXCHANGERATE"),   QStringLiteral("SALEDISCAMOUNT"),
                                    QStringLiteral("OLDAMOUNT")};
    if (qty.contains(variable))
        return company.QtyPoint;
    if (variable == QLatin1String("PRICE"))
        return company.PricePoint;
    if (variable == QLatin1String("SUMOFCOST"))
        return company.CostPoint;
    if (amount.contains(variable))
        return company.AmountPoint;
    return -1;
}

// Reads one column of the KXAr row whose Code is arCode; field must be a plain ASCII column name.
QString customerField(const QString& arCode, const char* field)
{
    return GetFieldByKey(QStringLiteral("KXAr"), QStringLiteral("Code"), QString::fromLatin1(field), arCode);
}

}  // namespace

bool OpenReturnPrintRange(CZRowset& rows, const QString& from, const QString& to)
{
    // The count takes in notes outside the range and notes that are not the till's, so the numbers
    // rise with DocNo but may start above 1 and have gaps: if A1 is no till note, A2 and A3 get 2
    // and 3.
    return rows.Open(QStringLiteral("SELECT n.*, (SELECT COUNT(*) FROM KXCreditNote m WHERE m.DocNo <= n.DocNo)"
                                    " AS RowOrder FROM KXCreditNote n WHERE n.DocNo BETWEEN ? AND ? AND n.IsPos = 1"
                                    " ORDER BY n.DocNo"),
                     {from, to});
}

bool OpenReturnPrintNote(CZRowset& rows, int rowOrder, const QString& from, const QString& to)
{
    // The count must stay the same expression as in OpenReturnPrintRange, or the numbers would
    // point at other notes. With A1, A2 and A3 stored, number 3 meets A3, the one note with three
    // numbers up to its own.
    return rows.Open(QStringLiteral("SELECT n.* FROM KXCreditNote n WHERE n.DocNo BETWEEN ? AND ?"
                                    " AND (SELECT COUNT(*) FROM KXCreditNote m WHERE m.DocNo <= n.DocNo) = ?"),
                     {from, to, rowOrder}) &&
           !rows.IsEOF();
}

int ReturnPrintDetailCount(const QString& docNo)
{
    CZRowset lines(&App().MainDataSource);
    // A failed read gives 0, the same as a note without lines.
    return lines.Open(QStringLiteral("SELECT COUNT(*) FROM KXCreditNoteSub WHERE DocNo = ? AND IsPos = 1"), {docNo}) &&
                   !lines.IsEOF()
               ? lines.GetFieldValueInt(1)
               : 0;
}

int FillReturnPrintTable(const QString& docNo, CKXTableItem& table, const QString& tableName)
{
    if (tableName != QLatin1String(kReturnDetailTable))
        return 1;
    CZRowset lines(&App().MainDataSource);
    // A null IsCancel counts as not cancelled. A failed read still answers 1.
    if (!lines.Open(QStringLiteral("SELECT * FROM KXCreditNoteSub WHERE DocNo = ? AND COALESCE(IsCancel, 0) = 0"
                                   " AND IsPos = 1 ORDER BY LineNumber, RowOrder"),
                    {docNo}))
        return 1;
    // The printed number counts the rows read here, not the stored LineNumber: of three lines with
    // the second cancelled, the others print as 1 and 2.
    for (int number = 1; !lines.IsEOF(); lines.FetchRow(), ++number) {
        for (int column = 0; column < table.GetColSize(); ++column) {
            const QString variable = table.GetColVariable(column);
            const int decimals = decimalsOf(variable);
            table.InsertData(variable, decimals < 0 ? lines.GetFieldValue(variable)
                                                    : lines.GetFieldValueDoubleSTR(variable, decimals));
        }
        // The cells below are set after the column loop so that they replace what it put there; a
        // text line's "." in ITEMCODE, for example, gives way to an empty cell.
        table.InsertData(QStringLiteral("UNITNAME"),
                         GetNameByCode(QStringLiteral("KXItemUnit"), lines.GetFieldValue(QStringLiteral("UnitCode"))));
        table.InsertData(QStringLiteral("NO"), QString::number(number));
        const QString itemCode = lines.GetFieldValue(QStringLiteral("ItemCode"));
        if (itemCode == QLatin1String(".")) {
            // A text line prints its text where an item prints its name.
            table.InsertData(QStringLiteral("ITEMNAME"), lines.GetFieldValue(QStringLiteral("MyDescription")));
            table.InsertData(QStringLiteral("ITEMCODE"), QString());
        } else {
            table.InsertData(QStringLiteral("ITEMNAME"), GetItemName(itemCode));
        }
        table.AddNewRow();
    }
    return 1;
}

// The variable's name comes in and its value goes out through the same string. The tests must
// therefore stay one else-if chain: as separate ifs, a value just written could be taken for the
// next variable's name.
bool GetReturnFormVariable(const CZRowset& row, const CReturnPrintRefs& refs, QString& name)
{
    name = name.trimmed().toUpper();
    const QString arCode = row.GetFieldValue(QStringLiteral("ArCode"));
    // Called just for the two amount-in-words variables, so COUPONVAL is not looked up for the
    // others.
    const auto couponValue = [&row] {
        return AmountFromText(row.GetFieldValue(QStringLiteral("COUPONVAL")), App().companyConfig.AmountPoint, false);
    };
    if (name == QLatin1String("CUSTOMER_NAME"))
        name = GetArName(arCode);
    else if (name == QLatin1String("CUSTOMER_ADDRESS"))
        name = customerField(arCode, "BillAddress");
    else if (name == QLatin1String("CUSTOMER_TEL"))
        name = customerField(arCode, "Telephone");
    else if (name == QLatin1String("CUSTOMER_FAX"))
        name = customerField(arCode, "Fax");
    else if (name == QLatin1String("COUPON_AMOUNTWORD_TH"))
        name = XMoneyWord(couponValue(), kMoneyWordCurrency);
    else if (name == QLatin1String("COUPON_AMOUNTWORD_EN"))
        name = XMoneyEngWord(couponValue(), kMoneyEngTitleCase);
    else if (name == QLatin1String("POS_REFNO"))
        name = refs.PosRefNo;
    else if (name == QLatin1String("REFTAXNO"))
        name = refs.RefTaxNo;
    else if (name == QLatin1String("SALE_NAME"))
        name = GetFieldByKey(QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name"), refs.SaleCode);
    else
        name = row.GetFieldValue(name);
    return true;
}

// Note "CN1" and sale "S7" give "CN1 / S7".
QString ReturnPosRefNo(const QString& docNo, const QString& saleNo) { return docNo + QStringLiteral(" / ") + saleNo; }
