/*
 * Keeps the open bill in memory and tells its views of changes through signals. Each change is
 * stored before its signal goes out, so a directly connected slot reads the new state. Storing a
 * line does not touch the totals: the caller works them out and hands them to SetTotals.
 */
#include "pos/core/pos_bill.h"

#include "framework/core/amount_helpers.h"
#include "platform/core/xhelpers.h"

double AmountAsWritten(double amount, int decimals)
{
    // With 2 decimals, 1.239 is written as 1.23 and counts as 1.23.
    return AmountFromText(FormatAmount(amount, decimals), decimals, false);
}

CBillNumber::CBillNumber(double amount, int decimals)
    : m_amount(amount), m_value(AmountAsWritten(amount, decimals)), m_decimals(decimals)
{
}

double AmountFromText(const CBillNumber& number, int decimals, bool round)
{
    // Without rounding, decimals is ignored and the value keeps the decimals it was built with.
    return round ? XRound(number.Value(), decimals) : number.Value();
}

const QStringList& CPosBillLine::HiddenColumnNames()
{
    // The order must match the Hidden enum, whose values index this list.
    static const QStringList names{QStringLiteral("RowOrder"),
                                   QStringLiteral("ExceptTax"),
                                   QStringLiteral("GroupCode"),
                                   QStringLiteral("BarCode"),
                                   QStringLiteral("UnitCode"),
                                   QStringLiteral("NetAmount"),
                                   QStringLiteral("DiscountAmount"),
                                   QStringLiteral("Status"),
                                   QStringLiteral("DISCOUNTM"),
                                   QStringLiteral("PromoType"),
                                   QStringLiteral("PromoStatus"),
                                   QStringLiteral("ItemCode"),
                                   QStringLiteral("P"),
                                   QStringLiteral("ShelfCode"),
                                   QStringLiteral("ModiPrice"),
                                   QStringLiteral("User")};
    return names;
}

// Reads P, not Mark, so a line marked C in Mark alone still counts.
bool CPosBillLine::IsVoided() const { return P.trimmed().toUpper() == QLatin1String("C"); }

CPosBill::CPosBill(QObject* parent) : QObject(parent) {}

int CPosBill::AppendLine(const CPosBillLine& line)
{
    m_lines.append(line);
    const int row = count() - 1;
    emit lineAdded(row);
    return row;
}

void CPosBill::SetLine(int row, const CPosBillLine& line)
{
    if (row < 0 || row >= count())
        return;
    m_lines[row] = line;
    emit lineChanged(row);
}

void CPosBill::SetTotals(const CPosBillTotals& totals)
{
    m_totals = totals;
    // Overwrites what SetOutstanding stored, so a payment's remainder must be set after the last
    // recalculation.
    m_outstanding = totals.Grand;
    emit totalsChanged();
}

void CPosBill::Clear()
{
    m_lines.clear();
    m_totals = {};
    m_outstanding = 0;
    BillMember.clear();
    BillSales.clear();
    BillDiscountWord.clear();
    BillCustomerName.clear();
    BillCustomerAddress.clear();
    CustomerTypeCode.clear();
    CustomerGroupCode.clear();
    HeldBillNo.clear();
    HeldBillRecalled = false;
    DeleteHeldBill = false;
    PromotionsApplied = false;
    PromotionQuestionAsked = false;
    PromotionMode = false;
    RoundingDiff = 0;
    // The only signal of a reset: neither totalsChanged nor lineChanged is sent, so views must
    // refresh totals here too.
    emit cleared();
}
