/*
 * Sorts a typed text into one kind of entry by looking for separators in a fixed order: "//", "/",
 * "**", then up to two single asterisks. The order decides the meaning, since each test sees only
 * what the earlier ones left. Nothing is looked up here, so a line number may lie beyond the bill.
 */
#include "pos/core/item_entry_text.h"

#include <algorithm>

#include <QRegularExpression>
#include <limits>
#include <optional>


namespace {

// A line number of a void: figures only. One beyond what an int holds lies beyond every
// bill, as the largest int does.
std::optional<int> lineNumberOf(const QString& text)
{
    static const QRegularExpression figures(QStringLiteral("^[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!figures.match(trimmed).hasMatch())
        return std::nullopt;
    bool fits = false;
    const int number = trimmed.toInt(&fits);
    return fits ? number : std::numeric_limits<int>::max();
}

}  // namespace

CItemEntryText ReadItemEntryText(const QString& typed, bool itemCodeMode, bool singleQuantity)
{
    CItemEntryText entry;
    QString text = typed;
    if (const qsizetype at = text.indexOf(QLatin1String("//")); at >= 0) {
        entry.kind = CItemEntryText::ChangePriceByCode;
        entry.code = text.left(at);
        entry.priceText = text.mid(at + 2);
        return entry;
    }
    if (const qsizetype at = text.indexOf(QLatin1Char('/')); at >= 0) {
        entry.kind = CItemEntryText::ChangePriceByLine;
        entry.lineText = text.left(at).trimmed();
        entry.lineNumber = lineNumberOf(entry.lineText).value_or(0);
        entry.priceText = text.mid(at + 1);
        return entry;
    }
    entry.itemCode = itemCodeMode;
    // Removed before single asterisks are sought: left in, "**A1" would read as an empty quantity
    // followed by a void that names no line.
    if (const qsizetype at = text.indexOf(QLatin1String("**")); at >= 0) {
        text.remove(at, 2);
        entry.itemCode = true;
    }
    if (const qsizetype at = text.indexOf(QLatin1Char('*')); at >= 0) {
        entry.quantityText = text.left(at);
        entry.onlyOne = singleQuantity;
        if (singleQuantity && entry.quantityText.trimmed().isEmpty())
            entry.quantityText = QStringLiteral("1");
        text = text.mid(at + 1);
    }
    if (const qsizetype at = text.indexOf(QLatin1Char('*')); at >= 0) {
        // What lies between the two asterisks; anything after the second is not used.
        const QString between = text.left(at).trimmed();
        if (between == QLatin1String("02") && !entry.itemCode) {
            entry.kind = CItemEntryText::BrowseItemList;
            return entry;
        }
        entry.kind = CItemEntryText::VoidLines;
        entry.voidText = between;
        const qsizetype dash = between.indexOf(QLatin1Char('-'));
        const std::optional<int> a = lineNumberOf(dash >= 0 ? between.left(dash) : between);
        const std::optional<int> b = dash >= 0 ? lineNumberOf(between.mid(dash + 1)) : a;
        // For "1*5-3*" a is 5 and b is 3, so the last line's text is "5" and the range becomes 3
        // to 5. Without a dash the index is -1, and mid(0) gives the whole text.
        entry.lastLineText = (a && b && *a > *b ? between.left(dash) : between.mid(dash + 1)).trimmed();
        if (!a || !b) {
            entry.voidRefused = true;
            return entry;
        }
        entry.firstLine = std::min(*a, *b);
        entry.lastLine = std::max(*a, *b);
        return entry;
    }
    entry.kind = CItemEntryText::Item;
    entry.code = text;
    return entry;
}
