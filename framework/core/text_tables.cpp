/*
 * Loads one language's texts into two sorted vectors and answers lookups from them. Load reads the
 * same table twice, once for the menu ids and once for the keys, and sorts each result by the
 * comparison its finder searches with; sort and search must change together. Menu captions go
 * through the id lookup before their accelerator part is split off.
 */
#include "text_tables.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/db/zoledb.h"

namespace {

// Two ids closer than this are the same id.
constexpr double kIdTolerance = 0.0001;

// Keys compare byte by byte as unsigned values; a prefix sorts first.
bool keyLess(const QByteArray& a, const QByteArray& b)
{
    const auto common = size_t(std::min(a.size(), b.size()));
    // memcmp compares unsigned bytes, and equal beginnings leave the decision to the length: "OK"
    // sorts before "OKAY".
    const int order = std::memcmp(a.constData(), b.constData(), common);
    return order < 0 || (order == 0 && a.size() < b.size());
}

// The number an id text begins with, read as the C library's atof reads it (leading
// blanks skipped, the rest after the number ignored); 0 when it begins with none.
double leadingNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    // from_chars accepts a minus sign but no plus, which atof would take, so the plus is skipped
    // by hand.
    if (begin != end && *begin == '+')
        ++begin;
    // Digits and a point only: "nan", "inf" and exponents name no menu text.
    double value = 0;
    // Without a number at the start, value keeps its 0. The fixed format stops "1e3" at 1, while
    // "inf" and "nan" are still parsed and are turned to 0 by the check below.
    std::from_chars(begin, end, value, std::chars_format::fixed);
    return std::isfinite(value) ? value : 0;
}

// Reads one table of records; with an empty language column the texts stay empty.
template <typename Record>
bool readRecords(CZDataSource& db, const QString& sql, const QString& column, std::vector<Record>& out)
{
    out.clear();
    CZRowset rows(&db);
    if (!rows.Open(sql))
        return false;
    out.reserve(size_t(rows.GetRecordCount()));
    for (int row = 0; row < rows.GetRecordCount() && rows.MoveTo(row); ++row) {
        Record record;
        // The stored key gets the same upper-casing and UTF-8 conversion as the key in GetText; a
        // difference between the two would make keys unfindable.
        record.keycode = rows.value(QStringLiteral("keycode")).toString().toUpper().toUtf8();
        if (!column.isEmpty())
            record.text = rows.value(column).toString();
        record.menuid = rows.value(QStringLiteral("menuid")).toDouble();
        out.push_back(std::move(record));
    }
    return true;
}

}  // namespace

QString TextTables::LanguageColumn(int languageIndex)
{
    switch (languageIndex) {
    case 0:
        return QStringLiteral("thaires");
    case 1:
        return QStringLiteral("engres");
    default:
        // The user columns count from 1, so index 2 is userres1 and index 10 is userres9.
        if (languageIndex >= 2 && languageIndex < kLanguageCount)
            return QStringLiteral("userres%1").arg(languageIndex - 1);
        return {};
    }
}

bool TextTables::Load(CZDataSource& textDatabase, int languageIndex)
{
    const QString column = LanguageColumn(languageIndex);
    const bool menuRead = readRecords(
        textDatabase, QStringLiteral("select * from myresource where menuid > 0 order by menuid"), column, m_menuTexts);
    // The search needs the ids in the order of their double values, whatever order the query
    // delivered. The stable sort keeps rows with equal ids in query order, so the first of them is
    // found.
    std::stable_sort(m_menuTexts.begin(), m_menuTexts.end(),
                     [](const TextRecord& a, const TextRecord& b) { return a.menuid < b.menuid; });

    // Both queries run before their results are combined, so a failed menu query does not keep the
    // key texts from loading.
    const bool keysRead =
        readRecords(textDatabase, QStringLiteral("select * from myresource order by keycode"), column, m_keyTexts);
    // The database may order text by its own collation, while the binary search needs exactly the
    // byte order of keyLess.
    std::stable_sort(m_keyTexts.begin(), m_keyTexts.end(),
                     [](const TextRecord& a, const TextRecord& b) { return keyLess(a.keycode, b.keycode); });
    return menuRead && keysRead;
}

void TextTables::Clear()
{
    m_keyTexts.clear();
    m_menuTexts.clear();
}

const TextTables::TextRecord* TextTables::findKey(const QByteArray& upperKey) const
{
    const auto it =
        std::lower_bound(m_keyTexts.begin(), m_keyTexts.end(), upperKey,
                         [](const TextRecord& r, const QByteArray& key) { return keyLess(r.keycode, key); });
    if (it == m_keyTexts.end() || it->keycode != upperKey)
        return nullptr;
    return &*it;
}

const TextTables::TextRecord* TextTables::findMenuId(double id) const
{
    // Skips every id at or below the lower edge of the tolerance. For 12.5 the search stops at the
    // first id above 12.4999, so a stored 12.50003 is still found.
    const auto it = std::partition_point(m_menuTexts.begin(), m_menuTexts.end(),
                                         [id](const TextRecord& r) { return r.menuid <= id - kIdTolerance; });
    // The record found may lie far above the id, so the distance is checked on that side as well.
    if (it == m_menuTexts.end() || std::fabs(it->menuid - id) >= kIdTolerance)
        return nullptr;
    return &*it;
}

QString TextTables::GetText(const QString& key, bool appendColon) const
{
    QString lookup = key;
    if (lookup.startsWith(QLatin1Char('!'))) {
        lookup.remove(0, 1);
        appendColon = false;
    }
    const TextRecord* record = findKey(lookup.toUpper().toUtf8());
    if (!record)
        return {};

    QString text = record->text;
    if (text.contains(QLatin1String("\\n"))) {
        text.replace(QLatin1String("\\n"), QLatin1String("^"));
        text.replace(QLatin1Char('^'), QLatin1Char('\n'));
    }
    if (appendColon) {
        // Doubled colons are reduced first, so "Total::" becomes "Total:" and gets no second one.
        // A colon anywhere counts: "From: To" stays as it is.
        text.replace(QLatin1String("::"), QLatin1String(":"));
        if (!text.contains(QLatin1Char(':')))
            text += QLatin1Char(':');
    }
    return text;
}

QString TextTables::GetTextById(const QString& id) const
{
    const TextRecord* record = findMenuId(leadingNumber(id));
    // The fallback shows the id as it was written, not the number read from it.
    return record ? record->text : QLatin1Char('*') + id;
}

QString TextTables::TranslateMenuText(const QString& caption) const
{
    const qsizetype dollar = caption.indexOf(QLatin1Char('$'));
    if (dollar < 0)
        return caption.isEmpty() ? caption : QLatin1Char('*') + caption;
    const QString id = caption.left(dollar);
    if (id.isEmpty())
        return caption;

    // For "12.5$Open" with the stored text "Open@Ctrl+O" the result is "Open", a tab and "Ctrl+O".
    // The default text after "$" is not used: an unknown id shows as "*12.5".
    const QString text = GetTextById(id).trimmed();
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return text;
    return text.left(at) + QLatin1Char('\t') + text.mid(at + 1);
}
