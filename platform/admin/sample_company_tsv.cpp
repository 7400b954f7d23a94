/*
 * Reads a tab-separated file into column names and rows of text, and converts single cells to
 * values for binding. ReadSampleTable takes the first line that is not empty as the header and
 * checks each later row against its width. SampleCellValue is a separate step, since the kind it
 * needs comes from the schema and not from the file.
 */
#include "sample_company_tsv.h"

#include <QFile>
#include <QFileInfo>

#include "platform/db/dates.h"

namespace {

QString unescape(const QString& cell)
{
    if (!cell.contains(QLatin1Char('\\')))
        return cell;
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell[i];
        // A backslash that ends the cell has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == cell.size()) {
            out += c;
            continue;
        }
        // The escaped character is consumed together with its backslash, so a cell written \\t
        // gives a backslash and the letter t, not a tab.
        const QChar next = cell[++i];
        if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            out += next;
    }
    return out;
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

}  // namespace

bool ReadSampleTable(const QString& path, SampleTable& table, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, "cannot read " + path);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    table = SampleTable{};
    table.name = QFileInfo(path).completeBaseName();
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // The line break after the last row leaves an empty piece behind it, which is no row.
        if (lines[n].isEmpty())
            continue;
        QStringList cells = lines[n].split(QLatin1Char('\t'));
        if (table.columns.isEmpty()) {
            table.columns = cells;
            continue;
        }
        if (cells.size() != table.columns.size())
            return fail(error, QStringLiteral("%1 line %2: %3 cells for %4 columns")
                                   .arg(path)
                                   .arg(n + 1)
                                   .arg(cells.size())
                                   .arg(table.columns.size()));
        // Unescaping must come after the split at tabs: a tab written as \t inside a cell would
        // otherwise cut that cell in two.
        for (QString& cell : cells)
            cell = unescape(cell);
        table.rows << cells;
    }
    // A header without rows is accepted and gives an empty table; only a file without a header
    // fails.
    return !table.columns.isEmpty() || fail(error, path + " has no column names");
}

QVariant SampleCellValue(const QString& cell, SchemaColumnKind kind, bool* ok)
{
    *ok = true;
    // Checked before the kind, so an empty cell of a text column is NULL too, not an empty text,
    // and ok stays true.
    if (cell.isEmpty())
        return {};
    QVariant value;
    switch (kind) {
    case SchemaColumnKind::Auto:
    case SchemaColumnKind::Integer:
    case SchemaColumnKind::Flag:
        value = cell.toLongLong(ok);
        break;
    case SchemaColumnKind::Double:
    case SchemaColumnKind::Amount:
        value = cell.toDouble(ok);  // always the C locale's decimal point
        break;
    case SchemaColumnKind::Date:
        value = dates::fromIsoDate(cell);
        *ok = value.toDate().isValid();
        break;
    case SchemaColumnKind::Timestamp:
        value = dates::fromIsoDateTime(cell);
        *ok = value.toDateTime().isValid();
        break;
    case SchemaColumnKind::Text:
        return cell;
    }
    // A number that fails to parse comes back as 0; dropping the value keeps that 0 from passing
    // for a real one.
    return *ok ? value : QVariant();
}
