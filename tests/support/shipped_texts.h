#pragma once
// The texts the program ships (":/texts/*.tsv"), loaded into a text table in one language,
// for tests that check the words a user sees. Header only: the test programs that use it
// link the framework, the support library does not.

#include <QDir>
#include <QFile>
#include <QStringList>

#include "framework/core/text_tables.h"
#include "platform/db/zoledb.h"
#include "support/key_texts.h"

namespace testsupport {

// languageIndex 0 is Thai, 1 English.
inline bool LoadShippedTexts(TextTables& texts, int languageIndex)
{
    CZDataSource db;
    if (!OpenTextTable(db))
        return false;
    const QDir folder(QStringLiteral(":/texts"));
    for (const QString& name : folder.entryList({QStringLiteral("*.tsv")})) {
        QFile source(folder.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList header = lines.value(0).trimmed().split(QLatin1Char('\t'));
        const qsizetype key = header.indexOf(QStringLiteral("keycode"));
        const qsizetype id = header.indexOf(QStringLiteral("menuid"));
        const qsizetype thai = header.indexOf(QStringLiteral("thaires"));
        const qsizetype english = header.indexOf(QStringLiteral("engres"));
        for (const QString& line : lines.mid(1)) {
            const QStringList fields = QString(line).remove(QLatin1Char('\r')).split(QLatin1Char('\t'));
            if (db.Execute(
                    QStringLiteral("INSERT INTO myresource (keycode, menuid, thaires, engres) VALUES (?, ?, ?, ?)"),
                    {fields.value(key), fields.value(id).toDouble(), fields.value(thai), fields.value(english)}) != 1)
                return false;
        }
    }
    return texts.Load(db, languageIndex);
}

}  // namespace testsupport
