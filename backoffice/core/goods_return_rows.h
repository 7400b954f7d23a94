#pragma once
// What the goods-return files share about the rows a note is stored in: the stored header
// (what a re-save, delete or cancel must undo), one-number reads and the stock requests.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class CZDataSource;
class CZRowset;
struct CGoodsReturnLine;
struct CGoodsReturnSettings;

// The goods-return document codes of the shared document rows.
constexpr int kReturnSaveFrom = 5;      // VAT, withholding-tax, serial and lot rows
constexpr int kReturnSource = 7;        // voucher and VAT rows
constexpr int kReturnTaxProcess = 2;    // VAT rows
constexpr int kReturnProcessDoc = 5;    // processdoc rows the stock job takes up
constexpr int kReturnStockType = 12;    // ProcessStock requests
constexpr int kReturnFormatGroup = 35;  // the goods returns' GL formats
// Carried values (quantities, rates, amounts of the lines) keep more decimals than shown.
constexpr int kReturnCarriedDecimals = 5;
// ProcessStock cases: a new note, a note saved again, a note deleted or cancelled.
enum ReturnStockCase { kStockCaseNew = 1, kStockCaseResave = 2, kStockCaseRemoved = 3 };

// Sets *error (when given) and answers false.
bool ReturnFailed(QString* error, const QString& why);

// The note as it is stored.
struct CStoredReturn {
    QString DocNo;
    QString ArCode;
    QDate DocDate;
    QString PosDocNo;
    QString InvoiceNo;  // the returned sale's DocNo (its link row)
    QString CouponCode;
    int IsPostGL = 0;
    int IsConfirm = 0;
    int IsCancel = 0;
    QStringList ItemCodes;  // of its lines, in line order
};

// False when the read failed or (found false) there is no such note.
bool ReadStoredReturn(CZDataSource& db, const QString& docNo, CStoredReturn& stored, bool* found);

// The first column of the first row as a number; 0 when there is none or the read failed.
// The columns a returned line carries over unchanged from the row it is read from (a sale
// line or a stored note line): codes, the opposite unit and the tax case.
void ReadCarriedLineColumns(const CZRowset& rows, CGoodsReturnLine& line);

double FirstNumber(CZDataSource& db, const QString& sql, const QVariantList& values);

// One request per distinct usable item code (not empty, not a free-text "."), dated date.
bool QueueReturnItems(CZDataSource& db, const QStringList& itemCodes, const QDate& date, int processCase);

// Gives the points a removed note took (GiveBackNotePoints, before its rows go) back to
// whoever holds the sale's points now.
bool GiveBackReturnPoints(CZDataSource& db, const CStoredReturn& stored, const CGoodsReturnSettings& settings);

// Sets the sale's rows back to be looked at by the stock job: its lines that the note
// credited lose their IsProcess mark.
bool ReopenCreditedLines(CZDataSource& db, const QString& docNo);
