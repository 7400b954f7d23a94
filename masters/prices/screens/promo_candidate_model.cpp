/*
 * Feeds a table view from one promotion run and its list of candidates: the dates, group range and
 * discount word come from the run and repeat on each row, the rest from the candidate.
 * SetCandidates swaps both inside a model reset. The view then pulls cells through data, which
 * leaves the wording to text, and sends ticks back through setData. Candidates() hands out the
 * list itself, so code that changes it there must call Refresh afterwards, or the view may keep
 * showing the old cells.
 */
#include "masters/prices/screens/promo_candidate_model.h"

#include <utility>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/db/dates.h"

namespace {

// The headings' text keys after the check box's "S".
const char* const kHeadingKeys[kCandidateColumns - 1] = {"ITEMCODE",    "UINTCODE", "START_QTY",     "STOP_QTY",
                                                         "FROMDATE",    "TODATE",   "START_ARGROUP", "STOP_ARGROUP",
                                                         "PROMO_PRICE", "DISCOUNT", "BARCODE",       "*"};

}  // namespace

CPromoCandidateModel::CPromoCandidateModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_headings << QStringLiteral("S");
    for (const char* key : kHeadingKeys)
        m_headings << (QLatin1String(key) == QLatin1String("*") ? QStringLiteral("*") : AppText(key));
    // Both settings are copied once, so a later change of the company configuration does not reach
    // a model already built.
    m_qtyPoint = App().companyConfig.QtyPoint;
    m_yearType = App().companyConfig.YearType;
}

void CPromoCandidateModel::SetCandidates(const CPromoRun& run, QList<CPromoCandidate> candidates)
{
    // Run and list change between the two reset calls because the number of rows may change too; a
    // plain dataChanged would not tell the view that.
    beginResetModel();
    m_run = run;
    m_candidates = std::move(candidates);
    endResetModel();
}

void CPromoCandidateModel::Refresh()
{
    // With no rows the last index would be row -1, which is not valid. The signal covers changed
    // cells only, not rows added or removed.
    if (!m_candidates.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kCandidateColumns - 1));
}

int CPromoCandidateModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_candidates.size());
}

int CPromoCandidateModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kCandidateColumns;
}

QString CPromoCandidateModel::text(const CPromoCandidate& candidate, int column) const
{
    switch (column) {
    case 1:
        return candidate.ItemCode;
    case 2:
        return candidate.UnitCode;
    case 3:
        return FormatAmount(candidate.FromQty, m_qtyPoint);
    case 4:
        return FormatAmount(candidate.ToQty, m_qtyPoint);
    case 5:
        return dates::toDisplay(m_run.FromDate, m_yearType);
    case 6:
        return dates::toDisplay(m_run.ToDate, m_yearType);
    case 7:
        return m_run.FromArGroup;
    case 8:
        return m_run.ToArGroup;
    case 9:
        return candidate.Price;
    case 10:
        return m_run.DiscountWord;
    case 11:
        return candidate.BarCode;
    case 12:
        return candidate.Stored ? QStringLiteral("*") : QString();
    default:
        return {};
    }
}

QVariant CPromoCandidateModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_candidates.size())
        return {};
    const CPromoCandidate& candidate = m_candidates[index.row()];
    // Other columns give no check state, so the view draws a box in column 0 only.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return candidate.Ticked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole)
        return text(candidate, index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

bool CPromoCandidateModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked counts as a tick; a partial state is stored as unticked.
    m_candidates[index.row()].Ticked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CPromoCandidateModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Without this flag the view would draw the box but not let the user toggle it.
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CPromoCandidateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headings.size())
        return m_headings[section];
    // Vertical headers end up here, where Qt numbers the rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}
