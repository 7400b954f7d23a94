#pragma once
// The hint the status line gives at the start of a bill. It names what the command line
// looks up in the entry mode in force, so a scanned barcode is never refused in the item
// code mode while the hint says barcodes work.

#include <QString>

// CPosSale::kEntryBarcode or kEntryItemCode.
QString EntryHint(int entryMode);
