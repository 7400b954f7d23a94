#pragma once
// The sample data the program ships (resources/sample, one file per table) copied into the
// company database: one table for the forms that offer their sample rows, or every table
// the sample company has for the administrator's transfer. Values are typed by the company
// schema and bound; RowOrder is left to the database.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CZDataSource;

// The tables of the sample folder, in the order of their file names.
QStringList SampleTableNames(const QString& folder);

// The texts of one column of a sample table, row by row; empty when the folder lacks the
// table or the table the column.
QStringList SampleColumnTexts(const QString& folder, const QString& table, const QString& column);

// Inserts every row of the sample table (its file found by name, letter case aside) into
// the company table of the same name, on the source's open transaction if any. The target
// is not emptied: callers delete what they replace first. A table the folder lacks copies
// nothing. False, with the table, the row and the database's error, when a row is refused.
// With a filter, only the rows whose filter column holds one of its values (letter case
// aside) are copied.
struct SampleRowFilter {
    QString column;
    QStringList values;
};
bool CopySampleTable(CZDataSource& company, const QString& folder, const QString& table, QString* error,
                     const SampleRowFilter& filter = {});

// Called before each table of a transfer: its name, the tables done, the tables in all.
using SampleTransferProgress = std::function<void(const QString& table, int done, int total)>;

// Replaces, in one transaction, every table of the sample folder by its sample rows; the
// company's other tables stay as they are. False, with nothing changed and the reason in
// *error, when any statement failed.
bool TransferSampleData(CZDataSource& company, const QString& folder, const SampleTransferProgress& progress,
                        QString* error);

// What a transfer would replace, read before it: the kinds of the company's rows it deletes
// (text keys, in one fixed order, each with the company's rows of its tables
// now) and whether this workstation's till settings go with them. They do when the stored
// machine is the company's (TillMachineIsCompanys), whose machines the transfer replaces;
// a machine of another company keeps its shift and cashier.
struct CSampleKindRows {
    QString kindKey;
    qint64 rows = 0;
};
struct CSampleTransferPlan {
    QList<CSampleKindRows> replaced;  // only the kinds of which the company has rows
    bool resetsTill = false;
    QString keptMachine;  // the other company's machine kept; empty when none is
};
CSampleTransferPlan PlanSampleTransfer(CZDataSource& company, const QString& folder);

// The text key of the kind of data a sample table holds (letter case aside); empty for a
// table of no named kind.
QString SampleTableKind(const QString& table);

// After a transfer that replaced the company's machines: the settings of the cashier, the
// shift and the machine go back to "no shift open". False when the settings store could
// not be written.
bool ResetTillAfterSampleTransfer();
