#include "pos/core/pos_bill.h"

#include <array>

namespace {

using Cell = QString CPosBillLine::*;

constexpr std::array<Cell, CPosBillLine::VisibleColumns> kVisible{
    &CPosBillLine::Code,  &CPosBillLine::Name,  &CPosBillLine::Quantity, &CPosBillLine::Unit,
    &CPosBillLine::Price, &CPosBillLine::Total, &CPosBillLine::Mark,     &CPosBillLine::TaxKind};

constexpr std::array<Cell, CPosBillLine::HiddenColumns> kHidden{
    &CPosBillLine::RowOrder,    &CPosBillLine::ExceptTax, &CPosBillLine::GroupCode,      &CPosBillLine::BarCode,
    &CPosBillLine::UnitCode,    &CPosBillLine::NetAmount, &CPosBillLine::DiscountAmount, &CPosBillLine::Status,
    &CPosBillLine::DISCOUNTM,   &CPosBillLine::PromoType, &CPosBillLine::PromoStatus,    &CPosBillLine::ItemCode,
    &CPosBillLine::P,           &CPosBillLine::ShelfCode, &CPosBillLine::ModiPrice,      &CPosBillLine::User};

// What an out-of-range column reads; written-to copies are thrown away.
QString& spareCell()
{
    static QString spare;
    spare.clear();
    return spare;
}

}  // namespace

const QStringList& CPosBillLine::HiddenColumnNames()
{
    static const QStringList names{
        QStringLiteral("RowOrder"),  QStringLiteral("ExceptTax"),   QStringLiteral("GroupCode"),
        QStringLiteral("BarCode"),   QStringLiteral("UnitCode"),    QStringLiteral("NetAmount"),
        QStringLiteral("DiscountAmount"), QStringLiteral("Status"), QStringLiteral("DISCOUNTM"),
        QStringLiteral("PromoType"), QStringLiteral("PromoStatus"), QStringLiteral("ItemCode"),
        QStringLiteral("P"),         QStringLiteral("ShelfCode"),   QStringLiteral("ModiPrice"),
        QStringLiteral("User")};
    return names;
}

const QString& CPosBillLine::cell(Column column) const
{
    return column >= 0 && column < VisibleColumns ? this->*kVisible[size_t(column)] : spareCell();
}

QString& CPosBillLine::cell(Column column)
{
    return column >= 0 && column < VisibleColumns ? this->*kVisible[size_t(column)] : spareCell();
}

const QString& CPosBillLine::hidden(Hidden column) const
{
    return column >= 0 && column < HiddenColumns ? this->*kHidden[size_t(column)] : spareCell();
}

QString& CPosBillLine::hidden(Hidden column)
{
    return column >= 0 && column < HiddenColumns ? this->*kHidden[size_t(column)] : spareCell();
}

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
    emit totalsChanged();
}

void CPosBill::Clear()
{
    m_lines.clear();
    m_totals = {};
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
    PromotionMode = false;
    RoundingDiff = 0;
    emit cleared();
}
