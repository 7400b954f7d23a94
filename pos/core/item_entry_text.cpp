#include "pos/core/item_entry_text.h"

#include <algorithm>

#include "framework/core/settings_values.h"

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
        entry.lineNumber = SettingInt(text.left(at));
        entry.priceText = text.mid(at + 1);
        return entry;
    }
    entry.itemCode = itemCodeMode;
    if (const qsizetype at = text.indexOf(QLatin1String("**")); at >= 0) {
        text.remove(at, 2);
        entry.itemCode = true;
    }
    if (const qsizetype at = text.indexOf(QLatin1Char('*')); at >= 0) {
        entry.quantityText = singleQuantity ? QStringLiteral("1") : text.left(at);
        entry.quantityRefused = singleQuantity && !text.left(at).trimmed().isEmpty() && SettingInt(text.left(at)) != 1;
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
        if (const qsizetype dash = between.indexOf(QLatin1Char('-')); dash >= 0) {
            const int a = SettingInt(between.left(dash));
            const int b = SettingInt(between.mid(dash + 1));
            entry.firstLine = std::min(a, b);
            entry.lastLine = std::max(a, b);
        } else {
            entry.firstLine = entry.lastLine = SettingInt(between);
        }
        return entry;
    }
    entry.kind = CItemEntryText::Item;
    entry.code = text;
    return entry;
}
