#pragma once
// A cashier's shift on a sample till: stored open, with its starting change, before its
// first sale as opening a shift stores it; its cash in till added up by the till as each
// sale is saved; its takings handed in and the shift closed after its last sale, with the
// totals a close at the till writes.

#include <QDate>
#include <QString>

#include "pos/core/close_shift.h"
#include "pos/core/till_context.h"

// The shift docNo of the till's cashier on day, with beginAmount of starting change.
CClosingShift SampleShiftRow(const CTillContext& till, const QString& docNo, const QDate& day, const QString& shiftCode,
                             double beginAmount);

// Stores the shift open; false, with the reason, when the row is refused.
bool OpenSampleShift(const CTillContext& till, const CClosingShift& shift, QString* error);
// Hands in the shift's cash and card takings, then closes it with the totals of its bills,
// reckoned as the till's close reckons them.
bool CloseSampleShift(const CTillContext& till, const CClosingShift& shift, QString* error);
