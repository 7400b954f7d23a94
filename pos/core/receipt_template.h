#pragma once
// The receipt template the program ships ("pos.fom", a 40-column Thai receipt for the
// sample company). The shop keeps its own copy in the forms folder and may change it.

#include <QString>

inline constexpr char kReceiptTemplateFile[] = "pos.fom";

// Copies the shipped template into folder when the folder has none; a template already
// there, the shop's own, stays as it is. False when the folder holds none afterwards.
bool InstallReceiptTemplate(const QString& folder);
