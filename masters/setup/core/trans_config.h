#pragma once
// The configuration of a transaction key, as the three pages of the transaction
// configuration form hold it: the find list (KXSysTRFormat's list columns and the list's
// columns in KXSysTRFind), the printed forms (KXSysTRFom and the slip and withholding-tax
// forms) and the document numbering (KXSysTRDocG and the number format). Each page loads
// and saves its own part; the form saves the three in one transaction, the find list
// first, since it writes the key's KXSysTRFormat row whole and the other two update it.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/list_config.h"

class CZDataSource;

// One line of the find list's columns as typed.
struct CFindColumnLine {
    QString FieldName;
    QString ColText;
    QString SortBy;
    QString ColWidth;  // may carry thousands commas
    int ColAlign = 0;  // 0 left, 1 centre, 2 right
};

struct CFindConfig {
    QString MainTable;
    QString JoinTable;
    QString SortBy;
    QString FilterBy;
    QString TransTitle;
    QStringList FindRect = kDefaultFindRect;  // left, top, right, bottom as typed
    int Searchstyle = kFindFromStart;
    int displaystyle = kShowAllRows;
    // In grid order; a line without a field name is not stored, but keeps its place in
    // the line numbers of the others.
    QList<CFindColumnLine> Columns;
};

struct CFormFilesConfig {
    QString SlipFomName;
    QString WTaxFomName;
    QStringList FormFiles;  // in grid order; empty lines are not stored
};

struct CDocGroupLine {
    QString GoupCode;
    QString GoupDesc;
};

struct CDocFormatConfig {
    QString DocFormat;
    QList<CDocGroupLine> Groups;  // lines without a code are not stored
};

// Each Load reads the key's stored part (blank values where nothing is stored) and
// answers false when the rows cannot be read; each Save replaces the key's part and
// answers false when a statement fails (callers run the saves in one transaction).
bool LoadFindConfig(CZDataSource& source, const QString& key, CFindConfig& config);
bool SaveFindConfig(CZDataSource& source, const QString& key, const CFindConfig& config);
bool LoadFormFiles(CZDataSource& source, const QString& key, CFormFilesConfig& config);
bool SaveFormFiles(CZDataSource& source, const QString& key, const CFormFilesConfig& config);
bool LoadDocFormat(CZDataSource& source, const QString& key, CDocFormatConfig& config);
bool SaveDocFormat(CZDataSource& source, const QString& key, const CDocFormatConfig& config);

// A typed column width: its commas removed, read as a whole number (0 when it is none).
int FindColumnWidth(const QString& typed);

// The find list that the page's settings describe, as the browse list shows it; the
// key names it in messages.
ListConfig FindListConfig(const QString& key, const CFindConfig& config);

// The keys whose configuration the template restores, in order.
extern const QStringList kTemplateKeys;

// Replaces the configuration of the template keys, and of no other key, by the rows the
// sample company (the table files in sampleFolder) holds for them, in one transaction.
// False, with the reason, when a file cannot be read or a statement fails; nothing is
// changed then.
bool LoadTransTemplate(CZDataSource& source, const QString& sampleFolder, QString* error);
