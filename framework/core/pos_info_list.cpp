/*
 * Cuts tab-separated rows into cells and writes them as a text file of fixed width.
 */
#include "framework/core/pos_info_list.h"

#include <QSaveFile>

#include "platform/core/csv_text.h"
#include "platform/core/private_file.h"
#include "platform/db/zoledb.h"

QStringList CutAtTabs(const QString& text)
{
    QStringList pieces;
    StrToArray(text, QStringLiteral("\t"), pieces);
    return pieces;
}

QByteArray PosInfoExportBytes(const QString& columnTitles, const QStringList& rows, int fieldCount)
{
    QString text = CutAtTabs(columnTitles).join(u'\t') + QStringLiteral("\r\n");
    for (const QString& row : rows) {
        // The width comes from fieldCount, at least 1, and not from the row: with 3, a row of two
        // cells gains an empty third and a fourth cell is dropped.
        const QStringList cells = CutAtTabs(row);
        QStringList line;
        for (int cell = 0; cell < qMax(fieldCount, 1); ++cell)
            line << cells.value(cell);
        text += line.join(u'\t') + QStringLiteral("\r\n");
    }
    return QByteArray(kUtf8ByteOrderMark) + text.toUtf8();
}

bool ExportPosInfo(const QString& path, const QString& columnTitles, const QStringList& rows, int fieldCount,
                   QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only at commit(), so a failed
    // step before that discards the new data.
    QSaveFile file(path);
    const QByteArray bytes = PosInfoExportBytes(columnTitles, rows, fieldCount);
    if (OpenPrivateFile(file) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}
