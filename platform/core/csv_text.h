#pragma once
// Comma-separated text as a spreadsheet reads it: UTF-8 with a byte-order mark (so that
// Thai letters come out right), lines ended by CR LF, and a field quoted when it holds a
// comma, a quote or a line break.

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// The field as it goes into a line: quoted, inner quotes doubled, when it must be.
QString CsvField(QStringView text);
// One line of fields, with its CR LF.
QString CsvLine(const QStringList& fields);
// The byte-order mark that opens the file.
inline constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// A table written whole to path: the captions, then the rows. False, with the reason,
// when the file cannot be written; an existing file is then left as it was.
bool WriteCsvFile(const QString& path, const QStringList& captions, const QList<QStringList>& rows,
                  QString* error = nullptr);
