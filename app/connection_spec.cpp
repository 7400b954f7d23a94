#include "connection_spec.h"

namespace {

// How long a log-on waits for a server that does not answer.
const QString kServerConnectOptions = QStringLiteral("connect_timeout=10");

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// "host", "host:port", "[v6 address]" or "[v6 address]:port"; false for a bad port.
bool splitHostAndPort(const QString& server, QString& host, int& port)
{
    port = 0;
    QString portText;
    if (server.startsWith(QLatin1Char('['))) {
        const qsizetype close = server.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        host = server.mid(1, close - 1);
        const QString rest = server.mid(close + 1);
        if (rest.isEmpty())
            return true;
        if (!rest.startsWith(QLatin1Char(':')))
            return false;
        portText = rest.mid(1);
    } else if (server.count(QLatin1Char(':')) == 1) {
        host = server.section(QLatin1Char(':'), 0, 0);
        portText = server.section(QLatin1Char(':'), 1);
    } else {
        host = server;  // no port, or a bare v6 address
        return true;
    }
    bool ok = false;
    port = portText.toInt(&ok);
    return ok && port > 0 && port <= 65535;
}

}  // namespace

std::optional<ConnectionSpec> MakeConnectionSpec(const StoredConnection& connection, const QString& user,
                                                 const QString& password)
{
    const CZProvider providers;
    const CZProviderInfo* provider = providers.find(connection.provider);
    if (!provider)
        return std::nullopt;

    ConnectionSpec spec;
    spec.engine = provider->engine;
    const QString& server = connection.serverDsn;
    switch (spec.engine) {
    case DbEngine::SQLite:
        // The file holds no accounts: the log-on checks the user against the local
        // user table before it connects, and nothing is handed to the file.
        spec.fileOrHost = server;
        return spec;
    case DbEngine::PostgreSQL:
        if (!splitHostAndPort(server, spec.fileOrHost, spec.port))
            return std::nullopt;
        spec.database = connection.databaseName;
        spec.options = kServerConnectOptions;
        break;
    case DbEngine::ODBC:
        spec.fileOrHost = server;
        break;
    }
    spec.user = user;
    spec.password = password;
    return spec;
}

std::optional<StoredConnection> FindStoredConnection(CZDataSource& localDatabase, const QString& companyName)
{
    // Matched here rather than in SQL: letter case is folded for every script, and the
    // typed name never becomes part of a statement.
    CZRowset rows(&localDatabase);
    if (!rows.Open(QStringLiteral("SELECT SERVER_DSN, DATABASE_NAME, PROVIDER, COMPANY_NAME FROM DBCONNECTION")))
        return std::nullopt;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        if (rows.GetFieldValue(QStringLiteral("COMPANY_NAME")).compare(companyName, Qt::CaseInsensitive) != 0)
            continue;
        return StoredConnection{withoutTrailingBlanks(rows.GetFieldValue(QStringLiteral("SERVER_DSN"))),
                                withoutTrailingBlanks(rows.GetFieldValue(QStringLiteral("DATABASE_NAME"))),
                                withoutTrailingBlanks(rows.GetFieldValue(QStringLiteral("PROVIDER"))),
                                rows.GetFieldValue(QStringLiteral("COMPANY_NAME"))};
    }
    return std::nullopt;
}
