#pragma once
// Named list configurations of the company: KXSysTRFormat holds a list's tables, standing
// filter, order, title, place and find settings, KXSysTRFind its columns line by line.
// The browse list (CExZList::Browse2) shows the query they describe.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/core/list_columns.h"

class CZRowset;

// How a typed find matches a shown value (Searchstyle).
constexpr int kFindFromStart = 0;
constexpr int kFindAnywhere = 1;
// Which rows a list reads (displaystyle): every row, or only the first kTopRowCount, a
// typed find then asking the database again.
constexpr int kShowAllRows = 0;
constexpr int kShowTopRows = 1;
constexpr int kTopRowCount = 500;

// The place of a list, FindRect: left, top, right and bottom, each followed by a tab.
// A blank place reads as these.
inline const QStringList kDefaultFindRect = {QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("750"),
                                             QStringLiteral("550")};
// The four parts of a stored place; a part counts only when a tab follows it, the others
// keep their defaults.
QStringList FindRectParts(const QString& stored);
// The stored form of four parts, as typed.
QString FindRectText(const QStringList& parts);
// The parts as a screen rectangle; a null one when they give no area.
QRect FindRectPlace(const QStringList& parts);

struct ListConfig {
    QString key;  // as stored
    QString title;
    QString mainTable;  // the table whose rows the list chooses
    QString joinTable;  // what the query reads: the main table or a join
    QString filterBy;   // a standing condition written by the administrator; may be empty
    QString sortBy;
    QList<ListColumn> columns;  // field: "Column", "Table.Column" or either with " AS Name"
    QRect place;                // where the list opens; null: where the window system puts it
    int searchStyle = kFindFromStart;
    int displayStyle = kShowAllRows;
};

// A stored title or column caption as the list shows it: a text key (capitals, digits and
// underscores, as the sample's lists hold) becomes its text in the user's language; any
// other text, such as one an administrator typed, shows as written.
QString ShownListText(const QString& stored);

// Reads the configuration of the key, matched without regard to letter case, through the
// rowset (which the list then reopens on its own query). Its title and captions are shown
// texts (ShownListText). False, with the reason, when the
// key has no row or no column lines.
bool LoadListConfig(CZRowset& rows, const QString& key, ListConfig& config, QString* why = nullptr);

// The list's statement: the configured columns first (so the list shows result columns
// 0..n-1), then every column of the main table, from the configured tables, under the
// standing filter and each further condition (parenthesised, joined by AND), in the
// configured order. The table, join, column and order names must be names of the company
// schema: false, with the reason, when one is not.
bool BuildListQuery(const ListConfig& config, const QStringList& conditions, QString& sql, QString* why = nullptr);

// The condition that finds the typed text in any shown column, at its start or anywhere
// by the search style, letter case aside; the pattern goes into values (one per column).
// Used with BuildListQuery, which checks the columns it names. Empty for an empty text.
QString FindCondition(const ListConfig& config, const QString& typed, QVariantList& values);
