#pragma once
// A report's columns as a user laid them out: which columns of a band are shown, in which
// order, under which caption and at which width, including columns of the table the report
// names. Kept per user and report key in the workstation's local database (table
// ReportUserLayout), so a layout follows the user on that workstation whatever company is
// open; forgetting it gives the program's layout back.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CZDataSource;
class CZRowset;

// One column of a laid-out band: a column the program declared (column >= 0, its number
// in the band), or a column of the report's table read from the row by name (column -1).
struct CReportLayoutColumn {
    int column = -1;
    QString field;  // the table's column; empty for a program column
    QString caption;
    int width = 100;
    int align = 0;  // 0 left, 1 centred, 2 right
    bool shown = true;
    QString colour;  // the text colour as "#rrggbb"; empty: the report's own

    bool isTableColumn() const { return column < 0; }
    bool operator==(const CReportLayoutColumn&) const = default;
};

// A band's columns in the order they are shown.
using CReportBandLayout = QList<CReportLayoutColumn>;

// A user's layout of one report: its bands by number (from 0, in the order the report
// closes them). A band the layout does not hold keeps the program's columns.
struct CReportUserLayout {
    QMap<int, CReportBandLayout> bands;
    bool isEmpty() const { return bands.isEmpty(); }
    bool operator==(const CReportUserLayout&) const = default;
};

// The user's saved layout of the report. False when none is saved or it cannot be read
// (the layout is then empty and the report keeps the program's layout).
bool LoadReportLayout(CZDataSource& local, const QString& user, const QString& reportKey, CReportUserLayout& layout);
// Replaces the user's saved layout of the report, whole or not at all. An empty layout
// is the same as ResetReportLayout.
bool SaveReportLayout(CZDataSource& local, const QString& user, const QString& reportKey,
                      const CReportUserLayout& layout);
// Forgets the user's saved layout of the report: the program's layout shows again.
bool ResetReportLayout(CZDataSource& local, const QString& user, const QString& reportKey);

// The columns of a company table that a layout may add, from the company schema in the
// table's order, captioned with their names, amounts and numbers aligned right. Empty when
// the table is not one of the schema's.
CReportBandLayout TableColumnsForLayout(const QString& table);

// The band as shown: the saved columns in their order, each program column with the
// program's alignment; program columns the saved layout lacks (a newer program added
// them) follow, shown; a saved program column the program no longer declares is dropped.
// Without a saved band the program's columns as they are.
CReportBandLayout EffectiveBandLayout(const CReportBandLayout& program, const CReportBandLayout* saved);

// The texts of the band's table columns from the rowset's current row, by position in the
// band as shown (hidden columns included, so positions match the layout).
QMap<int, QString> TableCellTexts(const CReportBandLayout& band, const CZRowset& row);
