#pragma once
// The bill open at the till: its lines in the order the sale grid shows them, the running
// totals and what else belongs to one bill only. The grid is a view of this model and is
// never read back: logic reads and writes the lines here, and the view follows the
// signals.
//
// Every cell of a line is a text, as the grid shows it: amounts, quantities and prices
// are written with FormatAmount and read with AmountFromText, so a zero is an empty cell.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct CPosBillLine {
    // The eight visible cells, in column order.
    enum Column { ColCode, ColName, ColQuantity, ColUnit, ColPrice, ColTotal, ColMark, ColTax, VisibleColumns };
    // The sixteen hidden cells, in order; HiddenColumnNames() gives their names.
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

    QString Code;      // the item code, or the text the cashier typed or scanned
    QString Name;
    QString Quantity;
    QString Unit;      // the unit's name
    QString Price;     // unit price
    QString Total;     // line amount
    QString Mark;      // " P ": "P" promotion-priced, "C" voided
    QString TaxKind;   // " S ": "V" taxable, "N" exempt, "Z" zero-rated

    QString RowOrder;
    QString ExceptTax;  // the item's ExceptTax as stored
    QString GroupCode;
    QString BarCode;
    QString UnitCode;
    QString NetAmount;
    QString DiscountAmount;
    QString Status;
    QString DISCOUNTM;  // the line's discount word
    QString PromoType;
    QString PromoStatus;
    QString ItemCode;
    QString P;          // "C" voided; the promotion steps also write "0" and "1"
    QString ShelfCode;
    QString ModiPrice;  // "1" once the price was changed by hand
    QString User;       // who approved the price change

    static const QStringList& HiddenColumnNames();
    // The cell of a visible or hidden column; out of range: a shared empty text.
    const QString& cell(Column column) const;
    QString& cell(Column column);
    const QString& hidden(Hidden column) const;
    QString& hidden(Hidden column);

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
    void SetTotals(const CPosBillTotals& totals);

    // Empties the lines, the totals and the state below, for the next bill.
    void Clear();

    // State of the bill besides its lines, all reset by Clear.
    QString BillMember;  // the bill's customer or member code
    QString BillSales;   // the bill's salesperson code
    QString BillDiscountWord;
    QString BillCustomerName;
    QString BillCustomerAddress;
    QString CustomerTypeCode;
    QString CustomerGroupCode;
    QString HeldBillNo;     // the held bill this one came from
    bool HeldBillRecalled = false;
    bool DeleteHeldBill = false;
    bool PromotionsApplied = false;  // the promotion pass has run on this bill
    bool PromotionMode = false;      // items typed now are promotion lines
    double RoundingDiff = 0;

signals:
    void lineAdded(int row);
    void lineChanged(int row);
    void totalsChanged();
    void cleared();

private:
    QList<CPosBillLine> m_lines;
    CPosBillTotals m_totals;
};
