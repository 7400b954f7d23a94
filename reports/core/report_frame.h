#pragma once
// What tells one report of the shared frame from another: its key, title, page, bands,
// grouped walk, and its parameter dialog's ranges and edits. A family declares one
// descriptor per report; the frame's view and dialog do the rest.

#include <QList>
#include <QString>
#include <QStringList>

#include "reports/core/grouped_walk.h"
#include "reports/core/report_key_text.h"
#include "reports/core/report_ranges.h"
#include "reports/core/report_walk.h"

// The report's title, in one of the forms the reports use.
struct ReportTitle {
    enum class Form {
        Key,         // the text of key
        MenuIds,     // the text of menu group id, "-", the text of the menu item id
        MenuIdKeys,  // the text of the group id as a key, " - ", the text of the item id as a key
    };
    Form form = Form::Key;
    QString key;  // Key
    QString groupId;
    QString itemId;
};

// The title's text by the program's texts, without the menus' mnemonic marks.
QString ReportTitleText(const ReportTitle& title);

// One column of a band: its caption's text key, width in the engine's units, and
// alignment (0 text, 2 numbers).
struct FrameColumn {
    QString captionKey;
    int width = 0;
    int align = 0;
};

// One band: the group bands outermost first, then the detail band. The band's number is
// the row level its rows are added with.
struct FrameBand {
    QList<FrameColumn> columns;
    int indent = 0;
};

struct ReportViewFrame {
    QString reportKey;  // names the user's saved layout
    ReportTitle title;
    int orientation = 2;  // 2 landscape, 1 portrait
    int paperSize = 9;    // A4
    QList<FrameBand> bands;
    QString userDefineTable;      // the table a user's layout may take columns from; "" none
    bool loadsUserLayout = true;  // false: always the program's layout
    GroupedReport rows;
    // A walk of the report's own in place of the grouped walk of rows; empty: the grouped.
    ReportWalkMaker makeWalk;
    // Name tables the report's own walk looks up, read before its rows are walked.
    QList<NameLookup> preloadedNames;
    QString conditionHeadingKey = QStringLiteral("CONDITIONPRINTREPORTSTANDDARD");  // heads the conditions
    bool asksOnFirstShow = false;  // the first showing asks for the ranges once the window is up
    // The columns the rows are built from, as a select list: when set and the user has no
    // layout of his own, a statement that reads "SELECT *" reads just these (a million
    // wide rows cost their every column). A user's layout may add any column of the
    // table, so with one the whole rows are read.
    QString readColumns;
};

// How a range's two edits are made.
enum class RangeEditKind {
    Date,
    Number,
    Link,       // a code with a look-up button: the browse list of browseConfig
    CodeTable,  // a drop-down of the rows of codeTableSql; with a browseConfig, a look-up too
    TextList,   // a drop-down of the texts of listTextKeys, each entry's value its position
};

struct RangeEdit {
    RangeEditKind kind = RangeEditKind::Link;
    QString browseConfig;                           // Link: the list configuration ("ItemTransConfig")
    QString chosenColumn = QStringLiteral("Code");  // Link: the chosen row's column put in the edit
    QString codeTableSql;                           // CodeTable: "SELECT * FROM KXSale"
    QString columns;                                // CodeTable: the drop-down's columns; empty: code and name
    QString linkTable;         // Link without a list configuration: the edit browses this table itself...
    QString linkColumns;       // ...in these columns ("caption,field,width^...")
    int decimals = 2;          // Number: the decimals shown
    QStringList listTextKeys;  // TextList: the entries' text keys, in the order of their values
};

struct ReportDialogFrame {
    ReportTitle title;
    QString baseTable;
    ReportRangeQuery query;
    QList<RangeEdit> edits;    // by range of query.ranges, same order; missing ones by default
    QString pictureFile;       // the example picture in the report folder; "" none
    bool showsOptions = true;  // the report options panel (a few dialogs have none)
    QList<int> rowOrder;       // the ranges as the dialog shows them, top to bottom; empty: query order
};

// The row of the dialog that shows the range.
int RangeRowOf(const ReportDialogFrame& frame, int range);

// A code edit whose look-up button opens the browse list of browseConfig.
RangeEdit LinkRangeEdit(const char* browseConfig);
// A drop-down of the rows of select, in columns ("caption,field,width^..."; empty: code
// and name).
RangeEdit CodeTableRangeEdit(const char* select, const char* columns = "");
// The same drop-down that also has a look-up button opening the browse list of
// browseConfig; the picked row's chosen column chooses the entry.
RangeEdit CodeTableLookUpRangeEdit(const char* select, const char* columns, const char* browseConfig,
                                   const char* chosenColumn);

// The edit a range gets by default: dates a date edit, numbers a number edit, cashiers a
// drop-down of the cashiers, other codes a code with a look-up button.
RangeEdit DefaultRangeEdit(RangeKind kind);
// The edits of the dialog's range: its declared ones, else the kind's default.
RangeEdit RangeEditOf(const ReportDialogFrame& frame, int range);
