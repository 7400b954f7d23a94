#pragma once
// The gross-profit walk over the sale lines its statement returns. The keyed and date
// reports list every line under a bold header of its key, with a counted subtotal per
// key; the item report shows one row per run of lines of one item, unit and price with
// the run's sums. A line's gross amount is its quantity times its price, its profit the
// net amount less the cost, its percentage the profit over the net amount (empty when the
// net amount is 0). All end with the page summaries and the grand total.
//
// Every money cell and sum is written with the amount decimals and summed exactly in
// whole units; quantities with the quantity decimals, prices with the price decimals.

#include <QList>
#include <QMap>
#include <QString>
#include <vector>

#include "platform/core/amount_text.h"
#include "reports/core/grouped_walk.h"
#include "reports/profit/core/gross_profit_report.h"

// The report's bands: the group band (none in the item report), then the line band.
QList<FrameBand> GrossProfitBands(GrossProfitMember member);
// The names the walk looks up, to be read before the rows.
QList<NameLookup> GrossProfitLookups(GrossProfitMember member, const GrossProfitSettings& settings);
// The line's columns the walk reads, as a select list.
QString GrossProfitReadColumns(GrossProfitMember member);

// The profit's share of the net amount in percent as the report writes it: the share
// rounded to decimals and written as FormatAmount writes it, empty when the net amount is
// 0. A share of fewer than twelve figures in units of at most six decimals is written from
// its units into room of its own (a million lines make no string for it); a larger one
// as FormatAmount writes it.
class GrossProfitPercentText {
public:
    GrossProfitPercentText(qint64 netUnits, qint64 costUnits, int decimals);
    QStringView view() const { return m_large.isNull() ? m_units.view() : QStringView(m_large); }
    operator QStringView() const { return view(); }

private:
    AmountUnitsText m_units{0, 0, 0};
    QString m_large;
};

class CGrossProfitWalk : public CReportWalk {
public:
    CGrossProfitWalk(GrossProfitMember member, const GrossProfitSettings& settings, CReportRowSink& sink,
                     CNameLookups& names, ReportKeyText text);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override;
    int GrandCount() const override { return m_grand.count; }

private:
    // Counted rows with their quantity (quantity units) and money sums (amount units).
    struct Sums {
        int count = 0;
        qint64 qty = 0;
        qint64 gross = 0;
        qint64 discount = 0;
        qint64 amount = 0;
        qint64 net = 0;
        qint64 cost = 0;
        void Add(const Sums& other);
    };
    // The rowset's column numbers (from 0), found by name once per run.
    struct Columns {
        int key = -1;
        int docDate = -1;
        int docNo = -1;
        int item = -1;
        int unit = -1;
        int currency = -1;
        int price = -1;
        int qty = -1;
        int discount = -1;
        int amount = -1;
        int net = -1;
        int cost = -1;
    };

    Sums ReadLine(const CZRowset& rowset, double price) const;
    void RunLines(CZRowset& rowset);
    void RunItems(CZRowset& rowset);
    void OpenGroup(const CZRowset& rowset, const QString& key);
    void AddLine(const CZRowset& rowset, const Sums& line, double price);
    void AddItemRow(const Sums& run);
    void AddTotalRow(const QString& labelKey, const Sums& sums, int level);
    void PutMoney(int firstColumn, const Sums& sums, QStringView symbol);
    QString Label(const QString& key, int count) const;
    int LineLevel() const;
    int Column(int column) const;

    GrossProfitMember m_member;
    Columns m_columns;
    GrossProfitSettings m_settings;
    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    NameLookup m_groupName;
    NameLookup m_unitName;
    NameLookup m_itemName;
    NameLookup m_currency;
    // The tables asked on every line, kept for the run rather than found by their lookups.
    const CNameTable* m_itemNames = nullptr;
    const CNameTable* m_unitNames = nullptr;
    const CNameTable* m_currencySymbols = nullptr;  // none: no symbols shown
    // The run's item, unit and price, and the user's columns of its first line.
    QString m_runItem;
    QString m_runUnit;
    double m_runPrice = 0;
    QMap<int, QString> m_runOwnerTexts;
    std::vector<char16_t> m_withSymbol;  // a money cell and its currency's symbol, its room kept from line to line
    Sums m_group;
    Sums m_page;
    Sums m_grand;
};
