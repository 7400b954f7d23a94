#pragma once
// The grouped walk every front-store and sales report makes over its rowset, told once
// and driven by a descriptor: group header rows when the group key changes, detail rows,
// a subtotal per group, page summaries and a grand total (older style), or bold headers
// with counted subtotals and the user's own columns (newer style).
//
// Group keys compare as the database orders them: code keys without regard to case, so a
// code spelled two ways is one group headed by the first spelling met. Every change of
// key closes the running group, an empty key included, whose header shows an empty code.
// Sums are exact (ExactTotal), never accumulated doubles.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "reports/core/exact_total.h"
#include "reports/core/name_lookups.h"
#include "reports/core/report_key_text.h"
#include "reports/core/report_walk.h"

class CZRowset;

enum class ReportStyle { Older, Newer };

struct DetailColumn {
    QString field;                 // the rowset's column
    int column = 0;                // the report's column
    bool number = false;           // an amount, written in whole units of the decimals
    bool summed = false;           // added to the group, page and grand sums (numbers only)
    QStringList addedFields;       // numbers: more of the rowset's columns added to field, each rounded first
    QStringList subtractedFields;  // numbers: columns taken from it, each rounded first
    NameLookup name;               // text: the name of field's code instead of the code
    // Text: the text of the key at the position of the field's whole-number code instead
    // of the code ("" for a code with no key; an empty field counts as code 0).
    QStringList codeTextKeys;
};

struct GroupLevel {
    QString keyField;
    bool keyIsCode = true;  // compared without regard to case
    NameLookup name;        // the header's name by a lookup of the key...
    QString nameField;      // ...or read from the row when there is no lookup; "" neither
    QString headerLinks;    // the link columns of the header row
    bool subtotal = true;   // closed by a subtotal row (older style)
    int headerWeight = 0;   // the header row's font weight; 0: the style's own
    // The header shows the text of the key at the position of the key's whole-number code
    // in place of the key (as DetailColumn::codeTextKeys).
    QStringList keyTextKeys;
};

struct GroupedReport {
    ReportStyle style = ReportStyle::Older;
    QList<GroupLevel> groups;  // outermost first; none: every row at level 0
    QList<DetailColumn> details;
    QString detailLinks;         // the link columns of detail rows
    QString subtotalLinks;       // newer style: of subtotal rows
    int textColumn = 2;          // where the older style's count texts stand
    int innerTextColumn = -1;    // of the subtotals closed before the last row; -1: textColumn
    bool numbersAsText = false;  // numbers read as text (AmountFromText) instead of as numbers
    int decimals = 2;            // the company's amount decimals (the view sets them)
    // Without groups: a subtotal over all rows before the last page summary (older style);
    // a counted total row of all rows when the rows ran out (newer style).
    bool closingSubtotal = false;
};

// Where the walk puts its rows: the report view, or a test's recorder.
class CReportRowSink {
public:
    virtual ~CReportRowSink() = default;
    virtual void InsertRowData(int column, QStringView text) = 0;
    // The columns of the report's table that the user's layout added to the level's band.
    virtual void InsertOwnerRowData(const CZRowset& rowset, int level) = 0;
    // The same columns as texts, kept for a row added after the rowset moved on, and put
    // into the row being built.
    virtual QMap<int, QString> OwnerRowTexts(const CZRowset& rowset, int level) const
    {
        Q_UNUSED(rowset);
        Q_UNUSED(level);
        return {};
    }
    virtual void InsertOwnerTexts(const QMap<int, QString>& texts) { Q_UNUSED(texts); }
    virtual void AddRow(const QString& links, int level, int summary, int weight) = 0;
    virtual bool IsRunning() const = 0;
    virtual void StepIt() {}
};

// Reads every name table the report's groups and columns ask, before its rows are opened:
// a table first read while the rows are walked has the walk take all its remaining rows
// into memory.
void PreloadReportNames(const GroupedReport& report, CNameLookups& names);

class CGroupedWalk : public CReportWalk {
public:
    CGroupedWalk(const GroupedReport& report, CReportRowSink& sink, CNameLookups& names, ReportKeyText text);

    // Adds the report's rows, from the rowset's current row to its last or until the sink
    // stops running; older style ends with the last page summary and the grand total.
    void Run(CZRowset& rowset) override;
    // The summary row of the page the engine closes (older style), then a new page count.
    void AddPageSummary() override;
    // The rows walked so far in the run.
    int GrandCount() const override { return m_grand.count; }

private:
    struct Tally {
        int count = 0;
        std::vector<ExactTotal> sums;
        void Reset();
    };

    int DetailLevel() const;
    bool SameKey(const GroupLevel& level, const QString& a, const QString& b) const;
    void CloseGroup(int level, bool last);
    void OpenGroup(const CZRowset& rowset, int level, const QString& key);
    void AddDetail(const CZRowset& rowset);
    double Number(const CZRowset& rowset, int number) const;
    // The index in m_rowUnits of the rowset's column number, added when new.
    int NumberSource(int number);
    void PutSums(const Tally& tally);
    // The amount, or the words that say it overflowed.
    void PutAmount(int column, const ExactTotal& amount);
    // An older-style total row: "<key's text> <count> <LIST's text>" and the tally's sums.
    void AddCountedTotal(const QString& key, const Tally& tally);
    // A newer-style total row: "รวม", "<count>  รายการ" and the tally's sums.
    void AddNewerTotal(const Tally& tally, int level);
    // The text of the key at the position of the code (codeTextKeys).
    QString CodeText(const QStringList& keys, const QString& code) const;
    Tally NewTally() const;

    const GroupedReport& m_report;
    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    std::vector<QString> m_keys;                   // the running key of each level, as first met
    std::vector<QVariant> m_rawKeys;               // and its stored value in the last row
    std::vector<Tally> m_groups;                   // one per level
    std::vector<int> m_keyColumns;                 // the rowset's column number of each level's key
    std::vector<int> m_nameColumns;                // and of its name read from the row; 0 none
    std::vector<int> m_detailColumns;              // and of each detail column
    std::vector<const CNameTable*> m_detailNames;  // the names a detail column shows, or none
    // The amounts of a row: each column an amount reads is read and rounded to units once
    // (a column may be shown, added to others and subtracted in one row), then the
    // amounts add those units.
    std::vector<int> m_numberColumns;                 // the rowset's column numbers the amounts read
    std::vector<qint64> m_rowUnits;                   // and their units in the row being added
    std::vector<int> m_detailUnits;                   // each amount column's own units (its m_rowUnits index)
    std::vector<std::vector<int>> m_addedUnits;       // and the units added to it
    std::vector<std::vector<int>> m_subtractedUnits;  // and taken from it
    std::vector<qint64> m_summed;                     // the summed values of the row being added
    Tally m_page;
    Tally m_grand;
};
