#pragma once
// Texts for tests that check which message a form showed: every key given reads as the
// key itself, so a message recorder sees "MSG_..." instead of an empty text. A key given
// with its placeholders after a blank ("MSG_TWICE %1 %2") reads as all of that, so the
// recorder sees the arguments too.
// Header only: the test programs that use it link the framework, the support library
// does not.

#include <QStringList>

#include "framework/core/text_tables.h"
#include "platform/db/zoledb.h"

namespace testsupport {

// An empty text table of the program's shape in a database in memory, for the loaders.
inline bool OpenTextTable(CZDataSource& db)
{
    ConnectionSpec spec;
    spec.fileOrHost = QStringLiteral(":memory:");
    return db.Connect(spec) &&
           db.Execute(QStringLiteral("CREATE TABLE myresource (keycode TEXT, thaires TEXT, engres TEXT, userres1 TEXT,"
                                     " userres2 TEXT, userres3 TEXT, userres4 TEXT, userres5 TEXT, userres6 TEXT,"
                                     " userres7 TEXT, userres8 TEXT, userres9 TEXT, menuid REAL)")) >= 0;
}

inline bool LoadKeysAsTexts(TextTables& texts, const QStringList& keys)
{
    CZDataSource db;
    if (!OpenTextTable(db))
        return false;
    for (const QString& text : keys)
        if (db.Execute(QStringLiteral("INSERT INTO myresource (keycode, thaires, menuid) VALUES (?, ?, 0)"),
                       {text.section(QLatin1Char(' '), 0, 0), text}) != 1)
            return false;
    return texts.Load(db, 0);
}

}  // namespace testsupport
