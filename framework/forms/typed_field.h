#pragma once
// Numbers typed in a form's edits and grid cells, read by the one rule for typed numbers
// (framework/core/typed_number.h), with the decimals the number field or column keeps, and
// the dates and times of a form's fields, and the codes typed where a look-up would pick
// them. A refused text is said in a message that names the field (the label the form
// shows for an edit, the column's heading for a cell) and the cursor goes to it; the
// answer is then empty. An empty field reads as 0.

#include <QList>
#include <QString>
#include <optional>

#include "platform/core/discount_word.h"

class CKInputListWnd;
class QWidget;
class CKMergeEdit;

std::optional<double> ReadTypedField(CKMergeEdit* field);
std::optional<double> ReadTypedCell(CKInputListWnd* grid, int column, int row);

// Whether every number field and number column within form that the user can type in
// holds a number it keeps, or nothing: the first that does not is said as ReadTypedField
// and ReadTypedCell say it. Every form's save and every dialog's OK read them first, so no
// text the strict reader refuses is taken as 0 or cut.
bool CheckTypedNumbers(QWidget* form);

// A field, or a grid's column, whose text is a discount word (or a charge word, read
// alike): every save that checks the typed numbers (CheckTypedNumbers) reads it by the
// strict rule whatever amount it will be taken from, with the decimals the till reads it
// with (ReadLineWordShape), and a word that does not read is said naming the field, or
// the column and its line. A form that knows the amount reads it against that too. A
// column of card charges (HoldsChargeWord) is read as the card dialog reads a charge with
// no amount (ReadCardChargeWord): no step of 100 % or more.
void HoldsDiscountWord(CKMergeEdit* field);
void HoldsDiscountWord(CKInputListWnd* grid, int column);
void HoldsChargeWord(CKInputListWnd* grid, int column);
bool IsDiscountWordField(const CKMergeEdit* field);
QList<int> DiscountWordColumns(const CKInputListWnd* grid);
// Whether every discount word field and column within form reads; the first that does
// not is said and the cursor goes there. Run by CheckTypedNumbers.
bool CheckTypedDiscountWords(QWidget* form);
// A column as a message names it with the line: "Discount, line 3".
QString GridLineCaption(const CKInputListWnd* grid, int column, int row);

// The discount word typed in the field, taken off amount (ReadTypedDiscountWord); a
// refused word is said naming the field, the cursor goes there, and the answer is empty.
std::optional<CDiscountWordResult> ReadTypedDiscountField(CKMergeEdit* field, double amount);

// The number an edit holds while the user is still typing (to show running sums): 0 when
// it holds none or no number. What is kept is read with ReadTypedField.
double TypedFieldValue(const CKMergeEdit* field);

// The label a form shows for the edit, without a closing colon; its object name when it
// has none.
QString FieldCaption(const QWidget* field);

// Whether every date and time field the user can type in within form holds a date or
// time that exists (or nothing). The first that does not is said in a message naming the
// field and what it holds, and the cursor goes there: a save takes no date as none.
bool CheckTypedDates(QWidget* form);

// A code field whose code must be one the table's column holds (company database), as its
// look-up would pick it; an empty field passes (a form that demands the code says so).
void RequireStoredCode(CKMergeEdit* field, const QString& table, const QString& column = QStringLiteral("Code"));
// The same for the cells of a grid's column.
void RequireStoredCode(CKInputListWnd* grid, int column, const QString& table,
                       const QString& keyColumn = QStringLiteral("Code"));

// Whether every code field and grid column within form (RequireStoredCode) the user can
// type in holds codes of its table, or nothing. A code the column holds in another letter
// case becomes the stored one, as the look-up gives it. The first that no row holds is
// said in a message naming the field (a column by its heading) and the code, and the
// cursor goes there.
bool CheckTypedCodes(QWidget* form);
