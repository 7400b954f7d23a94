#pragma once
// The bill open at the till: its lines in the order the sale grid shows them, the running
// totals and what else belongs to one bill only. The grid is a view of this model and is
// never read back: logic reads and writes the lines here, and the view follows the
// signals.
//
// Quantities, prices and amounts of a line are numbers (CBillNumber); the grid writes
// them (pos/screens/bill_grid.h). Codes, names, marks and flags are texts.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// A number of a bill line, with the decimals it is shown with. It counts as what its
// shown form reads back, so a line computes with exactly what the cashier sees: the
// fraction cut (not rounded) to the decimals from the six that "%lf" writes, as
// FormatAmount cuts it. (A negative amount of a company that writes negatives in
// parentheses reads back as 0.) An amount of 0 shows as an empty cell.
class CBillNumber {
public:
    CBillNumber() = default;
    CBillNumber(double amount, int decimals);

    // What the line counts with.
    double Value() const { return m_value; }
    // The amount as it was given, which the grid writes with the decimals.
    double Amount() const { return m_amount; }
    int Decimals() const { return m_decimals; }
    // Shows as an empty cell: the amount given was 0.
    bool IsEmpty() const { return m_amount == 0; }

private:
    double m_amount = 0;
    double m_value = 0;
    int m_decimals = 0;
};

// The amount as FormatAmount writes it with the decimals and AmountFromText reads it back.
double AmountAsWritten(double amount, int decimals);

// A line's number read as an amount, as reading its cell's text did: its value, rounded
// to decimals when asked. For the readers of the lines that read every cell as a text.
double AmountFromText(const CBillNumber& number, int decimals, bool round);

struct CPosBillLine {
    // The eight visible columns of the grid, in order.
    enum Column { ColCode, ColName, ColQuantity, ColUnit, ColPrice, ColTotal, ColMark, ColTax, VisibleColumns };
    // The sixteen hidden columns, in order; HiddenColumnNames() gives their names.
    enum Hidden {
        HidRowOrder,
        HidExceptTax,
        HidGroupCode,
        HidBarCode,
        HidUnitCode,
        HidNetAmount,
        HidDiscountAmount,
        HidStatus,
        HidDISCOUNTM,
        HidPromoType,
        HidPromoStatus,
        HidItemCode,
        HidP,
        HidShelfCode,
        HidModiPrice,
        HidUser,
        HiddenColumns
    };

    QString Code;  // the item code, or the text the cashier typed or scanned
    QString Name;        // the item's name the bill stores, as the company names items
    QString SecondName;  // the item's Name2: the name shown to a user of the second language
    CBillNumber Quantity;
    QString Unit;       // the unit's name
    CBillNumber Price;  // unit price
    CBillNumber Total;  // line amount
    QString Mark;       // " P ": "P" promotion-priced, "C" voided
    QString TaxKind;    // " S ": "V" taxable, "N" exempt, "Z" zero-rated

    QString RowOrder;
    QString ExceptTax;  // the item's ExceptTax as stored
    QString GroupCode;
    QString BarCode;
    QString UnitCode;
    CBillNumber NetAmount;
    CBillNumber DiscountAmount;
    QString Status;
    QString DISCOUNTM;  // the line's discount word
    QString PromoType;
    QString PromoStatus;
    QString ItemCode;
    QString P;  // "C" voided; the promotion steps also write "0" and "1"
    QString ShelfCode;
    QString ModiPrice;  // "1" once the price was changed by hand
    QString User;       // who approved the price change

    static const QStringList& HiddenColumnNames();

    // A voided line stays on the bill but counts nowhere: not in the totals, not as the
    // line a new entry joins, not in the stock sums, not in the promotion steps.
    bool IsVoided() const;
};

// The totals of the counted lines by tax kind.
struct CPosBillTotals {
    double Taxable = 0;
    double Exempt = 0;
    double ZeroRated = 0;
    double Grand = 0;
};

class CPosBill : public QObject {
    Q_OBJECT
public:
    explicit CPosBill(QObject* parent = nullptr);

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QList<CPosBillLine>& lines() const { return m_lines; }
    // row counts from 0; the cashier's line numbers count from 1.
    const CPosBillLine& line(int row) const { return m_lines.at(row); }

    // Adds a line at the end and answers its row.
    int AppendLine(const CPosBillLine& line);
    // Replaces a line; rows outside the bill are ignored.
    void SetLine(int row, const CPosBillLine& line);

    const CPosBillTotals& totals() const { return m_totals; }
    // New totals; the bill's outstanding amount becomes the grand total.
    void SetTotals(const CPosBillTotals& totals);

    // What the bill leaves to pay, as the large display shows it: the grand total while
    // items are entered; once a payment has been worked out, the amount due less what was
    // received (below 0: the change). 0 on a new bill.
    double Outstanding() const { return m_outstanding; }
    void SetOutstanding(double amount) { m_outstanding = amount; }

    // Empties the lines, the totals, the outstanding amount and the state below, for the
    // next bill.
    void Clear();

    // State of the bill besides its lines, all reset by Clear.
    QString BillMember;  // the bill's customer or member code
    QString BillSales;   // the bill's salesperson code
    QString BillDiscountWord;
    QString BillCustomerName;
    QString BillCustomerAddress;
    QString CustomerTypeCode;
    QString CustomerGroupCode;
    QString HeldBillNo;  // the held bill this one came from
    bool HeldBillRecalled = false;
    bool DeleteHeldBill = false;
    bool PromotionsApplied = false;       // the promotion pass has run on this bill
    bool PromotionQuestionAsked = false;  // the cashier was asked whether to run it
    bool PromotionMode = false;           // items typed now are promotion lines
    double RoundingDiff = 0;

signals:
    void lineAdded(int row);
    void lineChanged(int row);
    void totalsChanged();
    void cleared();

private:
    QList<CPosBillLine> m_lines;
    CPosBillTotals m_totals;
    double m_outstanding = 0;
};
