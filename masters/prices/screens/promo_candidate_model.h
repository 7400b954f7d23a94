#pragma once
// The wizard's candidates as the list shows them: 13 columns, the first the check box the
// user ticks, the last "*" for a candidate stored already.

#include <QAbstractTableModel>
#include <QList>

#include "masters/prices/core/promo_wizard.h"

inline constexpr int kCandidateColumns = 13;

class CPromoCandidateModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CPromoCandidateModel(QObject* parent = nullptr);

    void SetCandidates(const CPromoRun& run, QList<CPromoCandidate> candidates);
    const CPromoRun& Run() const { return m_run; }
    QList<CPromoCandidate>& Candidates() { return m_candidates; }
    // The text the list shows in a column of a candidate's row.
    QString Text(int row, int column) const { return text(m_candidates.at(row), column); }
    // After the candidates changed in place (a save marked them stored).
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const CPromoCandidate& candidate, int column) const;

    CPromoRun m_run;
    QList<CPromoCandidate> m_candidates;
    QStringList m_headings;
    int m_qtyPoint = 2;
    int m_yearType = 1;
};
