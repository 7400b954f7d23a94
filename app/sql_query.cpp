#include "app/sql_query.h"

#include "framework/core/app_context.h"
#include "masters/core/password_statement.h"
#include "platform/db/read_only_source.h"

SqlQueryResult RunSqlQuery(CAppContext& app, const QString& typed)
{
    SqlQueryResult result;
    // A read that would show passwords is refused before it runs; anything but one read is
    // refused below, with its own message.
    if (IsSingleReadStatement(typed.trimmed())) {
        if (const QString passwords = PasswordHolderNamedIn(typed); !passwords.isEmpty()) {
            result.message = app.GetText(QStringLiteral("MSG_SQL_READS_PASSWORDS")).arg(passwords);
            return result;
        }
    }
    CZRowset rows;
    // The text goes as typed: its line breaks end any "--" comment in it.
    switch (app.ReadOnlyQueries.Open(app.MainDataSource, typed.trimmed(), kSqlQueryTimeLimitMs, rows)) {
    case CZReadOnlySource::Outcome::NotOneRead:
        result.message = app.GetText(QStringLiteral("MSG_CANT_USE_SQLCOMMAND"));
        return result;
    case CZReadOnlySource::Outcome::NotConnected:
        result.message = app.GetText(QStringLiteral("NOT_CONNET"));
        return result;
    case CZReadOnlySource::Outcome::Failed:
        result.message =
            app.GetText(QStringLiteral("MSG_SQL_QUERY_FAILED")).arg(app.ReadOnlyQueries.lastError().trimmed());
        return result;
    case CZReadOnlySource::Outcome::Done:
        break;
    }
    for (int field = 1; field <= rows.GetColumnCount(); ++field)
        result.columns << rows.GetFieldName(field);
    for (; !rows.IsEOF(); rows.FetchRow()) {
        QStringList row;
        for (int field = 1; field <= rows.GetColumnCount(); ++field)
            row << rows.GetFieldValue(field);
        result.rows << row;
    }
    return result;
}

QString SqlQueryClipboardText(const SqlQueryResult& result)
{
    QString text = result.columns.join(u'\t') + u'\n';
    for (const QStringList& row : result.rows)
        text += row.join(u'\t') + u'\n';
    return text;
}
