/*
 * Keeps users' column layouts in the local database and merges them with the columns a program
 * declares. LoadReportLayout and SaveReportLayout move a layout between the ReportUserLayout table
 * and memory, one table row per column. EffectiveBandLayout then combines a saved band with the
 * program's band, and TableCellTexts fills the added table columns from a data row. A column
 * number below zero marks a table column throughout; other numbers refer to the program's
 * declaration.
 */
#include "platform/report/report_user_layout.h"

#include "platform/db/schema_description.h"
#include "platform/db/zoledb.h"

namespace {

// Yields the align codes of CReportLayoutColumn: 2 puts numeric kinds at the right, 0 puts the
// rest at the left.
int alignOf(SchemaColumnKind kind)
{
    switch (kind) {
    case SchemaColumnKind::Integer:
    case SchemaColumnKind::Double:
    case SchemaColumnKind::Amount:
        return 2;
    default:
        return 0;
    }
}

// The result points into band, so it is valid only while band lives unchanged. EffectiveBandLayout
// searches in both directions with it: saved columns in the program's band and program columns in
// the saved one.
const CReportLayoutColumn* programColumn(const CReportBandLayout& band, int column)
{
    for (const CReportLayoutColumn& c : band)
        if (c.column == column)
            return &c;
    return nullptr;
}


}  // namespace

bool LoadReportLayout(CZDataSource& local, const QString& user, const QString& reportKey, CReportUserLayout& layout)
{
    // Cleared before the query, so a failed read cannot leave an earlier layout in the caller's
    // object.
    layout = {};
    CZRowset rows(&local);
    // COALESCE turns the NULLs that SaveReportLayout writes for empty texts back into empty texts.
    // The order by ItemNo matters, because the loop appends the columns as they come and their
    // position in the list is their position on the report.
    const bool read = rows.Open(QStringLiteral("SELECT BandNo, ColumnNo, COALESCE(FieldName, '') AS FieldName, "
                                               "COALESCE(Caption, '') AS Caption, Width, Align, IsShown, "
                                               "COALESCE(TextColour, '') AS TextColour "
                                               "FROM ReportUserLayout WHERE UserCode = ? AND ReportKey = ? "
                                               "ORDER BY BandNo, ItemNo"),
                                QVariantList{user, reportKey});
    if (!read)
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        CReportLayoutColumn column;
        column.column = rows.GetFieldValueInt(QStringLiteral("ColumnNo"));
        column.field = rows.value(QStringLiteral("FieldName")).toString();
        column.caption = rows.value(QStringLiteral("Caption")).toString();
        column.width = rows.GetFieldValueInt(QStringLiteral("Width"));
        column.align = rows.GetFieldValueInt(QStringLiteral("Align"));
        column.shown = rows.GetFieldValueInt(QStringLiteral("IsShown")) != 0;
        column.colour = rows.value(QStringLiteral("TextColour")).toString();
        // The first column of a band number creates that band in the map.
        layout.bands[rows.GetFieldValueInt(QStringLiteral("BandNo"))].append(column);
    }
    return !layout.isEmpty();
}

bool SaveReportLayout(CZDataSource& local, const QString& user, const QString& reportKey,
                      const CReportUserLayout& layout)
{
    // The old rows are deleted and the new ones inserted in one transaction, so a failure keeps
    // the earlier layout. A band without columns writes no row and is therefore absent after the
    // next load.
    CZTransaction transaction(local);
    if (!transaction.StartTransaction())
        return false;
    transaction.Execute(QStringLiteral("DELETE FROM ReportUserLayout WHERE UserCode = ? AND ReportKey = ?"),
                        QVariantList{user, reportKey});
    const QString insert = QStringLiteral(
        "INSERT INTO ReportUserLayout (UserCode, ReportKey, BandNo, ItemNo, ColumnNo, FieldName, Caption, Width, "
        "Align, IsShown, TextColour) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    for (auto band = layout.bands.cbegin(); band != layout.bands.cend(); ++band) {
        // The index is stored as ItemNo, which is what LoadReportLayout sorts by.
        for (int item = 0; item < band->size(); ++item) {
            const CReportLayoutColumn& c = band->at(item);
            transaction.Execute(insert, QVariantList{user, reportKey, band.key(), item, c.column, orNull(c.field),
                                                     orNull(c.caption), c.width, c.align, c.shown ? 1 : 0,
                                                     orNull(c.colour)});
        }
    }
    // A statement that failed marks the transaction, and Commit then rolls back.
    return transaction.Commit();
}

bool ResetReportLayout(CZDataSource& local, const QString& user, const QString& reportKey)
{
    // Zero is accepted as success; only a negative result is a failure.
    return local.Execute(QStringLiteral("DELETE FROM ReportUserLayout WHERE UserCode = ? AND ReportKey = ?"),
                         QVariantList{user, reportKey}) >= 0;
}

CReportBandLayout TableColumnsForLayout(const QString& table)
{
    CReportBandLayout columns;
    const SchemaTable* described = CompanySchema().table(table);
    if (described == nullptr)
        return columns;
    for (const SchemaColumn& schemaColumn : described->columns) {
        // The column number keeps its default of -1, which is what makes isTableColumn true for
        // it; width 100 and shown are defaults too.
        CReportLayoutColumn column;
        column.field = schemaColumn.name;
        column.caption = schemaColumn.name;
        column.align = alignOf(schemaColumn.kind);
        columns.append(column);
    }
    return columns;
}

CReportBandLayout EffectiveBandLayout(const CReportBandLayout& program, const CReportBandLayout* saved)
{
    if (saved == nullptr)
        return program;
    CReportBandLayout band;
    // With program columns 0, 1 and 2 and a saved band of 2, a table column, 0 and 5, the result
    // is 2, the table column, 0 and then 1: column 5 is no longer declared and 1 was missing from
    // the saved band.
    for (const CReportLayoutColumn& column : *saved) {
        if (column.isTableColumn()) {
            band.append(column);
            continue;
        }
        const CReportLayoutColumn* declared = programColumn(program, column.column);
        if (declared == nullptr)
            continue;
        CReportLayoutColumn shown = column;
        // Taken from the program each time, so a changed alignment in the declaration reaches
        // layouts saved before it.
        shown.align = declared->align;
        band.append(shown);
    }
    for (const CReportLayoutColumn& column : program)
        if (programColumn(*saved, column.column) == nullptr)
            band.append(column);
    return band;
}

QMap<int, QString> TableCellTexts(const CReportBandLayout& band, const CZRowset& row)
{
    QMap<int, QString> texts;
    // The key is the index in the whole band: for a program column followed by two table columns
    // the keys are 1 and 2, whether or not any of them is hidden.
    for (int position = 0; position < band.size(); ++position)
        if (band[position].isTableColumn())
            texts.insert(position, row.GetFieldValue(band[position].field));
    return texts;
}
