#pragma once
// What the price and promotion grids share: the kind of their number columns, the length
// of a column without a limit, and the unit list of their unit columns.

#include <QString>

inline constexpr int kNumberKind = 0x24002;
inline constexpr int kNoLimit = 999;

inline const QString kUnitList = QStringLiteral("SELECT Code,Name FROM KXItemUnit ");
inline const QString kListLayout = QStringLiteral("CODE_ID$Code,Code,50^DESCRIPTION$Description,Name,150");
