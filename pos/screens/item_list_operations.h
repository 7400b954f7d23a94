#pragma once
// Puts the till's item lists on the session: the item list and the barcode list ("02",
// "?", F4, the item button), the item list of a typed quantity (normal and promotion-item
// entry) and the item search ("021", Ctrl+F4). Every chosen item goes to item entry by
// its code as a value, and marks the bill as changed. The lists open through the browse
// list's chooser and the search dialog through the runner, so tests answer for the
// cashier. The sale screen installs them when it is made.

#include "masters/setup/screens/dlg_item_search.h"

class CTillSession;
class CTillView;

void InstallItemListOperations(CTillSession& session, CTillView& view, CDlgItemSearch::DialogRunner runner = {});
