#pragma once
// The goods-sales summary by item: one row per item, unit and bill with the item's name,
// its tax case as the item master gives it now, the unit's name, the quantity, the lines'
// own discounts, the VAT in the amount and the amount; a page summary right before the
// grand total of the discounts, VAT and amounts. Its dialog is the item-range one of the
// VAT split summaries.

#include "reports/core/exact_total.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/report_frame.h"
#include "reports/core/report_walk.h"

enum VatSplitByItemColumn {
    kItemColCode = 0,
    kItemColName,
    kItemColTaxCase,
    kItemColUnit,
    kItemColQty,
    kItemColDiscount,
    kItemColVat,
    kItemColAmount,
};

ReportRangeQuery VatSplitByItemRangeQuery();
ReportViewFrame VatSplitByItemViewFrame();
ReportDialogFrame VatSplitByItemDialogFrame();

// The item master's tax case and the unit's name, as the walk looks them up.
NameLookup ItemTaxCaseLookup();
NameLookup UnitNameLookup();

class CVatSplitByItemWalk : public CReportWalk {
public:
    CVatSplitByItemWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals, int qtyDecimals);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override;
    int GrandCount() const override { return m_grand.count; }

private:
    struct Tally {
        int count = 0;
        qint64 discount = 0;
        qint64 vat = 0;
        qint64 amount = 0;
    };
    void PutSums(const Tally& tally);
    QString TaxCaseText(const QString& itemCode);

    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    int m_decimals;
    int m_qtyDecimals;
    Tally m_page;
    Tally m_grand;
};
