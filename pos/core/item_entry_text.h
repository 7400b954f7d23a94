#pragma once
// The small grammar of a text typed on the till's command line that is not a command:
//
//   code//price    change the price of the first line whose code is code
//   n/price        change the price of line n ("amount*" as the price: the line's new total)
//   q*rest         q is the quantity of what follows
//   ...**...       the first "**" is dropped and the code is an item code in either mode
//   02*            (after q*, barcode mode) choose an item from the list for quantity q
//   n*  a-b*       (after q*) void line n, or lines a to b in either order
//   code           a barcode or an item code
//
// A line number, to change the price of or to void, is figures only: "-1", "1.5", "1e0",
// "2abc" or nothing name no line.

#include <QString>

struct CItemEntryText {
    enum Kind { ChangePriceByCode, ChangePriceByLine, BrowseItemList, VoidLines, Item };
    Kind kind = Item;
    QString code;                  // ChangePriceByCode: the line's code; Item: the barcode or item code
    int lineNumber = 0;            // ChangePriceByLine: 0 when lineText is not figures only
    QString lineText;              // ChangePriceByLine: the part before "/"
    QString priceText;             // the part after "/" or "//"
    bool itemCode = false;         // Item: look the code up as an item code
    QString quantityText;          // Item, BrowseItemList: empty when no quantity was typed
    bool onlyOne = false;          // singleQuantity: the quantity typed ("1" when none) is sold as 1
    int firstLine = 0;             // VoidLines: the lines first..last; numbers below 1 are skipped
    int lastLine = 0;
    QString voidText;              // VoidLines: what was typed between the asterisks
    QString lastLineText;          // VoidLines: the last line's number as typed
    bool voidRefused = false;      // VoidLines: the text names no line (not figures only)
};

// Reads text (trimmed and lower-cased by the command line). itemCodeMode: the entry mode
// is item code. singleQuantity: a typed quantity always counts as 1 (the till's
// PromotionType 1).
CItemEntryText ReadItemEntryText(const QString& text, bool itemCodeMode, bool singleQuantity);
