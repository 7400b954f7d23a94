#pragma once
// The hint the status line gives at the start of a bill. It names what the command line
// looks up in the entry mode in force, so a scanned barcode is never refused in the item
// code mode while the hint says barcodes work, nor a quantity offered that the till
// will not take.

#include <QString>

// True when the till's promotion sets count every scan as one item: a typed quantity
// ("2*code") is not taken, so the hint does not offer it.
bool TillSellsOneAtATime();

// CPosSale::kEntryBarcode or kEntryItemCode.
QString EntryHint(int entryMode);
