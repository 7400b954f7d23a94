#pragma once
// Amounts as the program shows and reads them, satang rounding of cash totals, and small
// text helpers shared by forms, reports and the till.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/core/amount_text.h"

class CZDataSource;
class CCompanyConfig;

// Display text of an amount: thousands commas, decimals digits cut (not rounded) from the
// six that "%lf" writes, negatives by the company's DeficitStatus ("(1.00)" or "-1.00");
// 0 gives an empty text.
QString FormatAmount(double value, int decimals);
// The same for an amount in whole units of its decimals (FormatAmountUnits).
QString FormatAmountUnits(qint64 units, int decimals);
// The same text without allocating, for the rows of a report.
AmountUnitsText AmountUnitsView(qint64 units, int decimals);

// Rounds a cash amount to a quarter baht by the till's AfterDecimalMode.
void RoundSatang(double* amount);
// Mode 0 up to the next quarter, 1 down, 2 none, 3 nearest, any other drops the satang.
// A negative amount is rounded on its magnitude and keeps its sign.
void RoundSatangByMode(double* amount, int mode);

// Fills the first "&AR_NAME&" and "&AP_NAME&" with the names of code (when code is given)
// and the first "&BILLDESC&" with billDesc (when given); every placeholder left unfilled
// is removed. The result ends with a space.
QString ExpandDescription(const QString& pattern, const QString& code, const QString& billDesc);
// The same with the names read from db under the company's name settings.
QString ExpandDescription(CZDataSource& db, const CCompanyConfig& company, const QString& pattern, const QString& code,
                          const QString& billDesc);
// Appends the pieces of text between separators to parts, empty ones included.
void SplitString(const QString& text, QChar separator, QStringList* parts);

// Field types of the local desktop database, as VariantToText reads them.
enum LocalFieldType {
    LocalFieldByte = 2,
    LocalFieldInteger = 3,
    LocalFieldLong = 4,
    LocalFieldDouble = 7,
    LocalFieldDate = 8,
    LocalFieldText = 10,
    LocalFieldMemo = 12,
    LocalFieldFloat = 21,
};
// A local-database field value as text by its field type; unknown types give "".
QString VariantToText(int fieldType, const QVariant& value);
