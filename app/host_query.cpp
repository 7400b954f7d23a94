/*
 * Turns a key into a short text for the caller. The key is compared with one name after another:
 * fixed answers first, then values held in the application context, then lookups that read a
 * database. The two public calls only cut the result to its length. Nothing is cached here, so a
 * call sees the current user, options and rows. A lookup that fails or finds no row gives an empty
 * text or "0", and no error reaches the caller.
 */
#include "host_query.h"

#include "framework/core/app_context.h"
#include "framework/core/font_records.h"
#include "masters/core/password_columns.h"

namespace {

constexpr int kPathAnswerLength = 199;
constexpr int kAnswerLength = 254;
// A stored query answers at once or not at all: a till waits on the answer.
constexpr int kStatementTimeLimitMs = 5000;

bool sameKey(const QString& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString HostQuery::PathQuery(const QString& key) const
{
    const QString path = sameKey(key, "picture") ? m_app.GetPictureFolder() : QString();
    // Only a longer text is cut: a path of 240 characters comes back as its first 199, a shorter
    // one unchanged.
    return path.left(kPathAnswerLength);
}

QString HostQuery::Query(const QString& key, const QString& argument) const
{
    return answer(key, argument).left(kAnswerLength);
}

QString HostQuery::answer(const QString& key, const QString& argument) const
{
    struct Fixed {
        const char* key;
        const char* answer;
    };
    static const Fixed fixed[] = {
        {"GETCURRENT_USERGROUP", ""},  {"GET_ISUSERGROUP", "0"},     {"KXS_GET_DATESTYLE", "0"},
        {"KXS_GET_NUMSTYLE", "0"},     {"KXS_GET_ISCUSTGROUP", "0"}, {"KXS_GET_CUSTGROUP", ""},
        {"KXS_GET_PROCESSSTYLE", "1"}, {"KXS_GET_REPORTSTYLE", "1"}, {"KXS_GET_GLPOSTING_METHOD", "1"},
    };
    // These are tried before the context is consulted, so a key in this table never reaches the
    // tests below.
    for (const Fixed& entry : fixed)
        if (sameKey(key, entry.key))
            return QString::fromLatin1(entry.answer);
    if (sameKey(key, "GETCURRENT_USERID") || sameKey(key, "KXS_GET_CURRENTUSERID"))
        return m_app.UserCode;
    if (sameKey(key, "KXS_GET_MAXAFTERDECIMAL"))
        return QString::number(m_app.DecimalCount);
    if (sameKey(key, "KXS_GET_ISEXPORTREPORT"))
        return userOption(13);
    if (sameKey(key, "KXS_GET_PRINTREPORT"))
        return userOption(1);
    if (sameKey(key, "KXS_GET_SHOWCOST"))
        return userOption(5);
    if (sameKey(key, "KXS_GET_CHANGEREPORT"))
        return userOption(6);
    if (sameKey(key, "KXS_GET_USERNOTEDIT_DOC"))
        return companyNotEditDoc();
    if (sameKey(key, "KXS_GET_CURRENTSALE"))
        return currentSale();
    if (sameKey(key, "KXS_GET_FONT_FILENAME"))
        return fontFile();
    if (sameKey(key, "sql"))
        return firstValue(argument);
    return {};
}

// Options count from 1 and the array from 0: option 13 reads element 12. The number is not
// checked, so it must lie between 1 and the array's size.
QString HostQuery::userOption(int option) const { return QString::number(m_app.UserOptionFlags[size_t(option - 1)]); }

QString HostQuery::companyNotEditDoc() const
{
    CZRowset row(&m_app.MainDataSource);
    QString value;
    if (row.Open(QStringLiteral("SELECT IsNotEditdoc FROM KXconfigurations WHERE companyname = ?"),
                 {m_app.companyConfig.CompanyName}) &&
        !row.IsEOF())
        value = row.GetFieldValue(1).trimmed();
    // "0" covers a failed query, a missing row, a blank field and the word NULL in any letter
    // case.
    return value.isEmpty() || value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("0")
                                                                                             : value;
}

QString HostQuery::currentSale() const
{
    CZRowset row(&m_app.MainDataSource);
    if (!row.Open(QStringLiteral("SELECT code FROM kxsale WHERE userid = ?"), {m_app.UserCode}) || row.IsEOF())
        return {};
    // GetFieldValue counts fields from 1, so 1 is the only column selected.
    return row.GetFieldValue(1);
}

QString HostQuery::fontFile() const { return FontFilePath(m_app.GetDataFolder(), m_app.UserCode); }

// Runs on the connection that only reads, so that nothing the text does can change the
// company database; errors are not shown.
QString HostQuery::firstValue(const QString& select) const
{
    CZRowset row;
    // Handed over before Open on each call, so the column list is in place when the text runs.
    m_app.ReadOnlyQueries.Protect(SalePasswordColumns());
    if (m_app.ReadOnlyQueries.Open(m_app.MainDataSource, select, kStatementTimeLimitMs, row) !=
            CZReadOnlySource::Outcome::Done ||
        row.IsEOF())
        return {};
    return row.GetFieldValue(1);
}
