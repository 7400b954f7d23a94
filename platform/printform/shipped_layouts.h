#pragma once
// The printed-form layouts the program ships (the sale's abbreviated and full tax invoices,
// the GL voucher slip): the shop keeps its own copies in the form folder.

#include <QString>

// Copies every shipped layout the folder has none of yet; the shop's own stay as they are.
// False when one could not be copied.
bool InstallShippedLayouts(const QString& folder);
