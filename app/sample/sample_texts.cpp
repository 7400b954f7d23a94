/*
 * Looks a key up in the tab-separated tables of the resource folder, in file name order, and hands
 * back the Thai text of the first row that matches.
 */
#include "app/sample/sample_texts.h"

#include <QDir>

#include "platform/admin/sample_company_tsv.h"

namespace {

const QString kTextSource = QStringLiteral(":/texts");

}  // namespace

bool ReadShippedThaiText(const QString& key, QString& text, QString* error)
{
    const QDir dir(kTextSource);
    for (const QString& file : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        // The text source is tab-separated under a header line, as the sample tables are.
        SampleTable table;
        // One table that cannot be read ends the search, even if a later one has the key.
        if (!ReadSampleTable(dir.filePath(file), table, error))
            return false;
        const qsizetype keyColumn = table.columns.indexOf(QStringLiteral("keycode"));
        const qsizetype thaiColumn = table.columns.indexOf(QStringLiteral("thaires"));
        // A table lacking either column is passed over and is no error.
        if (keyColumn < 0 || thaiColumn < 0)
            continue;
        for (const QStringList& row : table.rows) {
            if (row[keyColumn].compare(key, Qt::CaseInsensitive) == 0) {
                text = row[thaiColumn];
                return true;
            }
        }
    }
    if (error)
        *error = "no text " + key + " in " + kTextSource;
    return false;
}
