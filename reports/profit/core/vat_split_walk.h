#pragma once
// The rows of the goods-sales summaries with the VAT split: one row per key with its
// taxable goods (amounts with VAT), the VAT in them, exempt and zero-rated goods, its share
// of the bills' discounts and the total sale (goods less discount), then the grand total.
// Pages close with the engine's summaries only.
//
// A bill's discount counts once: each of the bill's rows (a key and a tax kind) takes the
// share of its amount in the bill's line total, in whole units of the decimals with what
// is left over on the bill's largest row, so the shares add up to the discount exactly.
// Lines a range leaves out take their share with them.

#include <QList>
#include <array>

#include "reports/core/grouped_walk.h"
#include "reports/core/report_walk.h"
#include "reports/profit/core/vat_split_report.h"

// One bill's rows: their amounts and the bill's discount and line total, all in units.
// Gives each row's share of the discount, in the rows' order. A bill of line total zero
// puts the whole discount on its first row; what the rows leave of the line total (lines
// a range left out) stands as one more row, whose share is left out.
QList<qint64> ShareBillDiscount(const QList<qint64>& rowAmounts, qint64 discount, qint64 lineTotal);

class CVatSplitWalk : public CReportWalk {
public:
    CVatSplitWalk(VatSplitMember member, CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override;
    int GrandCount() const override { return m_grand.count; }

private:
    enum Sum { kTaxable = 0, kVat, kExempt, kZero, kDiscount, kTotal, kSumCount };
    struct Tally {
        int count = 0;
        std::array<qint64, kSumCount> sums{};
    };
    struct Row {
        QString key;
        int taxKind = 0;
        QString docNo;
        qint64 amount = 0;
        qint64 netAmount = 0;
        qint64 discount = 0;  // the bill's share for this row, once shared
        qint64 lineTotal = 0;
    };

    void ReadRows(CZRowset& rowset);
    void ShareDiscounts();
    void AddKey(const QString& keyText, Tally key);
    void PutSums(const Tally& tally);

    VatSplitMember m_member;
    const VatSplitMemberInfo& m_info;
    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    int m_decimals;
    QList<Row> m_rows;
    Tally m_page;
    Tally m_grand;
};
