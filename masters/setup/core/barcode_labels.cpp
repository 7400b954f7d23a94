/*
 * Turns quantities per line into running totals, then finds the line behind any label position by
 * searching them. Prepare must run first, since FieldText uses its lines, totals and labels per
 * page.
 */
#include "masters/setup/core/barcode_labels.h"

#include <algorithm>
#include <cmath>

namespace {

// One resolver of the layout's field names: the prefix of its fields and the text of a line.
struct LabelResolver {
    const char* prefix;
    QString (*text)(const CLabelLine& line);
};

const LabelResolver kLabelResolvers[] = {
    {"BARCODE", [](const CLabelLine& line) { return QLatin1Char('*') + line.Barcode + QLatin1Char('*'); }},
    {"LABEL", [](const CLabelLine& line) { return line.Barcode; }},
    {"NAMEF", [](const CLabelLine& line) { return line.Name; }},
    {"NAMES", [](const CLabelLine& line) { return line.ShortName; }},
    {"PRICE", [](const CLabelLine& line) { return line.Price; }},
    {"UNIT", [](const CLabelLine& line) { return line.UnitName; }},
};

// The position a field names: the digits after the prefix, as a whole number read from
// the front; 0 when none follow.
int positionAfter(const QString& name, int prefixLength)
{
    long long position = 0;
    for (int i = prefixLength; i < name.size() && name[i].isDigit() && position < 1000000000; ++i)
        position = position * 10 + name[i].digitValue();
    return int(position);
}

}  // namespace

// Commas are dropped first, so "1,000" gives 1000, while "2.5", "-1" and anything above 1000000
// are refused. On refusal *quantity is left untouched.
bool ReadLabelQuantity(const QString& text, int* quantity)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    if (plain.isEmpty()) {
        *quantity = 0;
        return true;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || value < 0 || value != std::floor(value) || value > 1000000)
        return false;
    *quantity = int(value);
    return true;
}

void CBarcodeLabelRun::Prepare(const QList<CLabelLine>& lines, int perPage)
{
    m_lines = lines;
    m_cumulative.clear();
    int total = 0;
    for (const CLabelLine& line : m_lines) {
        total += std::max(line.Quantity, 0);
        m_cumulative.push_back(total);
    }
    m_perPage = perPage;
    // The sum rounds up: 25 labels at 10 per page give (25 + 9) / 10 = 3 pages.
    m_pages = perPage < 1 ? 1 : (total + perPage - 1) / perPage;
}

int CBarcodeLabelRun::LineOfLabel(long long target) const
{
    if (target < 1)
        return -1;
    const auto found = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), target);
    return found == m_cumulative.end() ? -1 : int(found - m_cumulative.begin());
}

QString CBarcodeLabelRun::FieldText(const QString& name, unsigned page) const
{
    // No prefix in the table begins another, so a name matches one resolver at most; a new prefix
    // that overlaps would make the table's order matter.
    for (const LabelResolver& resolver : kLabelResolvers) {
        const QLatin1String prefix(resolver.prefix);
        if (!name.startsWith(prefix, Qt::CaseSensitive))
            continue;
        const int position = positionAfter(name, int(prefix.size()));
        // With 10 labels per page, position 3 on page 1 is label 13. The page is widened before
        // multiplying so the product does not overflow.
        const int line = position < 1 ? -1 : LineOfLabel(static_cast<long long>(page) * m_perPage + position);
        if (line >= 0) {
            const QString text = resolver.text(m_lines[line]);
            if (!text.isEmpty())
                return text;
        }
    }
    return QString();
}
