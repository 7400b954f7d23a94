#pragma once
// The rows of the point movement report: per member a bold header (code and name), the
// brought-forward row when the run has a from date and the member's balances before it
// are not all zero (at two decimals), then one row per movement with what it added to,
// took from and left in each accumulation, and a subtotal row with the member's received
// and used sums and last balances. Numbers show as whole numbers, the fraction cut.

#include <memory>

#include "reports/cashier/core/point_movement_report.h"
#include "reports/core/name_lookups.h"
#include "reports/core/report_walk.h"

class CPointMovementWalk : public CReportWalk {
public:
    CPointMovementWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text,
                       std::shared_ptr<const CPointBroughtForward> broughtForward);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override {}
    int GrandCount() const override { return m_count; }

private:
    void OpenMember(const QString& code);
    void CloseMember();
    void PutNumber(int column, qint64 units);

    CReportRowSink& m_sink;
    CNameLookups& m_names;
    std::shared_ptr<const CPointBroughtForward> m_broughtForward;
    // Looked up once: the walk writes them on every movement and every member.
    const QString m_purchaseText;
    const QString m_redemptionText;
    const QString m_broughtForwardText;
    const QString m_memberTotalText;
    const CNameTable* m_arNames = nullptr;  // the members' names, found when the walk starts
    PointBalances m_balance{};
    PointBalances m_received{};
    PointBalances m_used{};
    int m_count = 0;
};
