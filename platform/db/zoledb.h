#pragma once
// The program's database layer: one data source per company connection, rowsets that
// buffer their whole result, and transactions. Every value from outside a statement is
// bound; statements that must be built in pieces quote through SqlQuote().

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

enum class DbEngine { SQLite, PostgreSQL, ODBC };

// Where a company lives. Passwords are handed to the server and never stored here.
struct ConnectionSpec {
    DbEngine engine = DbEngine::SQLite;
    QString fileOrHost;  // SQLite: the file path; PostgreSQL: host; ODBC: DSN
    int port = 0;        // PostgreSQL: 0 means the default port
    QString database;    // PostgreSQL database name
    QString user;
    QString password;
    QString options;     // driver connect options, e.g. "connect_timeout=5"
    QString schema;      // PostgreSQL: search_path to use (tests use one schema each)
};

// Year type of dates read as text: 0 shows Buddhist-era years, 1 Common-era years.
enum YearTypeValue { YearBuddhist = 0, YearCommon = 1 };

class CZDataSource {
public:
    CZDataSource();
    ~CZDataSource();
    CZDataSource(const CZDataSource&) = delete;
    CZDataSource& operator=(const CZDataSource&) = delete;

    bool Connect(const ConnectionSpec& spec);
    bool IsConnect() const;
    void Disconnect();
    QString GetProviderName() const;  // "SQLite", "PostgreSQL" or "ODBC"
    DbEngine engine() const { return m_spec.engine; }
    const ConnectionSpec& spec() const { return m_spec; }

    // Rows changed by the statement, -1 on error.
    int Execute(const QString& sql);
    int Execute(const QString& sql, const QVariantList& values);     // '?' placeholders
    int Execute(const QString& sql, const QVariantMap& namedValues);  // ':name' placeholders

    QString lastError() const { return m_lastError; }
    QSqlDatabase database() const;

    // The library's settings, kept per data source rather than in globals.
    void SetDecimal(int decimals) { m_decimals = decimals; }
    int decimals() const { return m_decimals; }
    void SetYearType(int yearType) { m_yearType = yearType; }
    int yearType() const { return m_yearType; }
    void SetTurnOffZero(bool on) { m_turnOffZero = on; }
    bool turnOffZero() const { return m_turnOffZero; }
    void SetNullText(const QString& text) { m_nullText = text; }
    const QString& nullText() const { return m_nullText; }
    void SetTraceErrors(bool show) { m_traceErrors = show; }
    bool traceErrors() const { return m_traceErrors; }

    // Transaction bookkeeping used by CZTransaction; nested transactions are refused.
    bool inTransaction() const { return m_inTransaction; }
    void setInTransaction(bool on) { m_inTransaction = on; }

    // Records a failed statement: logged with its values masked; shown only with TRACEERR_ON.
    void reportError(const QString& sql, const QString& error);

private:
    ConnectionSpec m_spec;
    QString m_connectionName;
    QString m_lastError;
    QString m_nullText;
    int m_decimals = 2;
    int m_yearType = YearCommon;
    bool m_turnOffZero = false;
    bool m_traceErrors = false;
    bool m_inTransaction = false;
};

// A query result, buffered whole when opened: it stands on its first row, knows its
// record count at once, and holds no lock on the database while it is read.
class CZRowset {
public:
    explicit CZRowset(CZDataSource* source = nullptr);
    void SetDataSource(CZDataSource* source) { m_source = source; }

    // Opening again replaces the previous result. False (and no rows) when the query fails.
    bool Open(const QString& sql, int option = 0);
    bool Open(const QString& sql, const QVariantList& values, int option = 0);
    bool Open(const QString& sql, const QVariantMap& namedValues, int option = 0);
    bool IsOpen() const { return m_open; }
    void Close();

    int GetRecordCount() const { return int(m_rows.size()); }
    bool IsEOF() const { return m_current >= int(m_rows.size()); }
    bool FetchRow();  // true while a next row was reached
    bool MoveFirst();
    bool MoveTo(int row);
    int currentRow() const { return m_current; }

    int GetColumnCount() const { return int(m_names.size()); }
    QString GetFieldName(int number) const;  // numbers count from 1
    int columnIndex(const QString& name) const;  // 0-based, -1 when absent; ignores case

    // Values of the current row as text: NULL as the null text, numbers with the data
    // source's decimals (zero as empty with TurnOffZero), dates by its year type.
    QString GetFieldValue(const QString& name) const;
    QString GetFieldValue(int number) const;  // numbers count from 1
    int GetFieldValueInt(const QString& name) const;
    int GetFieldValueInt(int number) const;
    double GetFieldValueDouble(const QString& name, int decimals) const;
    double GetFieldValueDouble(int number, int decimals) const;
    QString GetFieldValueDoubleSTR(const QString& name, int decimals) const;
    QVariant value(const QString& name) const;  // the raw value (invalid when absent)
    QVariant value(int index0) const;
    bool isNull(const QString& name) const;
    QDate dateValue(const QString& name) const;

private:
    bool load(QSqlQuery& query);
    QString textOf(const QVariant& v) const;

    CZDataSource* m_source = nullptr;
    bool m_open = false;
    int m_current = 0;
    QStringList m_names;
    std::vector<QVector<QVariant>> m_rows;
};

// One database transaction on a data source. Rolled back on destruction when neither
// Commit nor Abort ran. A second transaction on the same source is refused.
class CZTransaction {
public:
    explicit CZTransaction(CZDataSource& source);
    ~CZTransaction();
    CZTransaction(const CZTransaction&) = delete;
    CZTransaction& operator=(const CZTransaction&) = delete;

    bool StartTransaction();
    int Execute(const QString& sql);
    int Execute(const QString& sql, const QVariantList& values);
    int Execute(const QString& sql, const QVariantMap& namedValues);
    bool Commit();
    bool Abort();
    bool isActive() const { return m_active; }
    QString lastError() const;

private:
    CZDataSource& m_source;
    bool m_active = false;
};

// The providers this build offers.
struct CZProviderInfo {
    QString name;         // stored in DBCONNECTION.PROVIDER
    QString description;  // shown to the user
    DbEngine engine;
};
class CZProvider {
public:
    CZProvider();
    int GetCount() const { return int(m_list.size()); }
    const CZProviderInfo& at(int i) const { return m_list[size_t(i)]; }
    // Finds a provider by name without regard to case; nullptr when unknown.
    const CZProviderInfo* find(const QString& name) const;

private:
    std::vector<CZProviderInfo> m_list;
};

// The configuration named on the command line (a settings file of the layer).
class CZOledbConfig {
public:
    void SetConfigName(const QString& name) { m_name = name; }
    bool LoadConfig();
    void Release();
    QString configName() const { return m_name; }

private:
    QString m_name;
};

bool InitEnvironment();
void FreeEnvironment();
void SetNullValue(CZDataSource& source, const QString& text);
void ZOleDb_SetDecimal(CZDataSource& source, int decimals);
void ZOleDb_SetYearType(CZDataSource& source, int yearType);
void ZOleDb_TurnOffZero(CZDataSource& source);
void TRACEERR_OFF(CZDataSource& source);
void TRACEERR_ON(CZDataSource& source);

// Splits text at a separator into the array (emptied first); answers the count.
int StrToArray(const QString& text, const QString& separator, QStringList& array);

// A text literal for a statement built in pieces: quoted, inner quotes doubled.
QString SqlQuote(const QString& text);
// A LIKE pattern matching values that begin with prefix: % _ and \ are escaped;
// use it as "col LIKE ? ESCAPE '\'".
QString LikePrefix(const QString& prefix);
// True when name is one of the allowed table or column names (without regard to case).
bool IsAllowedIdentifier(const QString& name, const QStringList& allowed);
