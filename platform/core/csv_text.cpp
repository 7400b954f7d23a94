/*
 * Turns rows of text into comma-separated lines and saves them as one file. WriteCsvFile sends the
 * captions and rows through CsvLine, which quotes each field by CsvField; QSaveFile puts the
 * result in place only at commit(), after every write has succeeded.
 */
#include "platform/core/csv_text.h"

#include <QSaveFile>

#include "platform/core/private_file.h"

QString CsvField(QStringView text)
{
    QString field = text.toString();
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r')) {
        // Inner quotes are doubled before the outer ones go on, which would otherwise be doubled
        // too: 5" pipe, wide becomes "5"" pipe, wide".
        field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        field = u'"' + field + u'"';
    }
    return field;
}

QString CsvLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        line += CsvField(fields[i]);
    }
    line += QStringLiteral("\r\n");
    return line;
}

bool WriteCsvFile(const QString& path, const QStringList& captions, const QList<QStringList>& rows, QString* error)
{
    QSaveFile file(path);
    const auto writeLine = [&file](const QStringList& fields) {
        const QByteArray bytes = CsvLine(fields).toUtf8();
        return file.write(bytes) == bytes.size();
    };
    bool written = OpenPrivateFile(file) && file.write(kUtf8ByteOrderMark, 3) == 3 && writeLine(captions);
    for (qsizetype row = 0; written && row < rows.size(); ++row)
        written = writeLine(rows[row]);
    if (written && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}
