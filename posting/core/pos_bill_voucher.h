#pragma once
// What the two postings of till bills to the ledger share: the GL format they read, the
// voucher they build in memory and write, the difference conditions and the balance test.
// A voucher of till bills is stored under its number and book with Source -1; writing it
// again replaces it.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CZDataSource;
class CZRowset;

// Origin code of every ledger row made from till bills.
constexpr int kPosVoucherSource = -1;

// Conditions whose meaning both postings share.
constexpr int kConditionItemGroups = 13;
constexpr int kConditionDiffAbove = 14;
constexpr int kConditionDiffBelow = 15;

// One line of a GL format as the posting dialogs list it.
struct CPosFormatLine {
    QString AccountCode;
    QString AccountName;  // empty for an unknown code or a header account
    int IsDebit = 0;      // 0 puts the amount on the debit side, any other value on the credit side
    int Condition = 0;
    bool DebitSide() const { return IsDebit == 0; }
};

struct CPosFormat {
    bool Found = false;  // the format's row exists
    QString BookCode;
    std::vector<CPosFormatLine> Lines;  // ordered by IsDebit, then by the format's own order
};

// The format's book and lines; lines with an empty account are kept (the callers decide).
CPosFormat LoadPosFormat(CZDataSource& db, const QString& formatCode);

// The amount of a difference condition (14: a positive difference, 15: a negative one,
// as a positive amount); none for any other condition or a difference of 0 at decimals.
std::optional<double> DiffConditionAmount(int condition, double diffAmount, int decimals);

// The sale figures of till bills (one bill's, or the sums of a day's) as the till stores
// them: the bill discount lowers the before-tax part and the VAT only by the taxable items'
// share of it, while the exempt and zero-rated totals stay as their items add up. The rest
// of the discount is what those items bore.
struct CPosSaleFigures {
    double taxableItems = 0;  // TotalAmount: the taxable items with their VAT, before the discount
    double beforeTax = 0;
    double tax = 0;
    double exempt = 0;
    double zeroRated = 0;
    double discount = 0;

    // The part of the bill discount the exempt and zero-rated items bore.
    double UntaxedDiscount(int decimals) const;
    // What was sold, net of the bill discount and without VAT: with the VAT it is what the
    // customer owes.
    double NetSales(int decimals) const;
    // The exempt and zero-rated sales as charged: each less its part of UntaxedDiscount, the
    // part in proportion to its total (the zero-rated sales take what rounding leaves). They
    // are what a VAT row reports, and they add up to NetSales less the before-tax amount.
    double NetExempt(int decimals) const;
    double NetZeroRated(int decimals) const;
    // What was taken beyond the bill when coupons alone cover it: coupons give no change, so
    // the customer leaves the rest of their value with the shop. 0 for any other bill.
    static double CouponLeftOver(double netDebt, double coupon, double takenOtherwise, double roundingDiff,
                                 int decimals);
};

// What till bills sold and how they were paid (one bill's, or the sums of a day's).
struct CPosBillMoney {
    CPosSaleFigures sold;
    double cash = 0, change = 0, credit = 0, charge = 0, coupon = 0;
};

// The money at the rowset's row, its columns named as the bill header's own (TotalAmount,
// BeforeTaxAmount, SumCashAmount, ...), each rounded to decimals.
CPosBillMoney ReadPosBillMoney(CZRowset& rows, int decimals);

struct CPosVoucherRow {
    QString AccountCode;
    double Debit = 0;
    double Credit = 0;
    int LineNumber = 0;
    QString DepartCode;
    // An item-group row also carries the foreign amounts and is stored confirmed.
    bool GroupRow = false;
    double FDebit = 0;
    double FCredit = 0;
};

struct CPosVoucher {
    QString DocNo;
    QString BookCode;
    QDate DocDate;
    QString Description;
    std::vector<CPosVoucherRow> Rows;

    double DebitTotal(int decimals) const;
    double CreditTotal(int decimals) const;
    // Both totals, each rounded to the amount decimals, agree at two decimals.
    bool Balances(int decimals) const;
    // The voucher that undoes this one: the same rows under DocNo + "-C" with the sides
    // exchanged; a row that was a debit takes its line number plus 100.
    CPosVoucher Reversal() const;
};

// Deletes the vouchers of the numbers in the book (headers and rows, Source -1), one
// statement per table. False, with the database's error, when a delete failed.
bool DeletePosVouchers(CZDataSource& db, const QStringList& docNos, const QString& bookCode, QString* error);
// Writes the header (Amount = the debit total) and every row with an amount, on the
// caller's transaction. False, with the database's error, at the first refused row.
bool WritePosVoucher(CZDataSource& db, const CPosVoucher& voucher, int decimals, QString* error);
