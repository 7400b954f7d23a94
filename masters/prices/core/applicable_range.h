#pragma once
// The From and To pairs a price or promotion row is applied by at the till (its dates,
// its quantities): the till takes a row only for a value between them, so a row with a
// bound missing or the two the wrong way round is stored for nothing. The saves of the
// price forms refuse such a row, naming the field.

#include <QString>

class QDate;

class CZDataSource;

enum class RangeFault { None, FromMissing, ToMissing, Reversed };

// Quantities as typed: a missing bound (when required) is a To not above 0, empty
// included; reversed is From above To.
RangeFault QuantityRangeFault(const QString& from, const QString& to, bool required);
// Dates: an invalid one is missing.
RangeFault DateRangeFault(const QDate& from, const QDate& to);
// Dates as typed or stored (ISO or the source's display form): a missing bound is an
// empty or unreadable text.
RangeFault DateRangeFault(CZDataSource& source, const QString& from, const QString& to);

// What the form says: the missing field named, or both when reversed; empty for None.
QString RangeFaultMessage(RangeFault fault, const QString& fromField, const QString& toField);
