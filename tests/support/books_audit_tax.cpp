/*
 * Checks the stored output tax rows against the till's bills, and the live vouchers of bills and
 * returns against their documents. The first check is a single statement, handed back as a rule
 * for its caller to run; the other two read rows into maps and sets, compare them in memory and
 * append breaks themselves. Both tax checks take a bill's exempt and zero-rated amounts from the
 * same SQL parts, so a bill's own row and its day's row are measured alike. Those parts expect the
 * bill under the alias b.
 */
#include "support/books_audit_tax.h"

#include <QDate>
#include <QSet>
#include <QVariant>
#include <cmath>
#include <functional>
#include <map>

#include "platform/db/zoledb.h"
#include "support/books_audit_rule.h"

namespace testsupport {

namespace {

// A till bill's own live VAT rows (a full tax invoice's, or the full-tax till's).
const QString kOwnRows = QStringLiteral(
    "SELECT DocNo, COUNT(*) AS Rows, SUM(COALESCE(BeforeTaxAmount, 0)) AS BeforeTax, SUM(COALESCE(TaxAmount, 0))"
    " AS Tax, SUM(COALESCE(ExceptTaxAmount, 0)) AS Exempt, SUM(COALESCE(ZeroTaxAmount, 0)) AS ZeroRated"
    " FROM KXOutputTax WHERE SaveFrom = -1 AND Source = -1 AND COALESCE(IsCancel, 0) = 0 GROUP BY DocNo");

// The rows a posted abbreviated bill stands in: its day's.
const QString kInDayRow = QStringLiteral("CASE WHEN b.PosStatus = 1 AND b.IsPostGL = 1 THEN 1 ELSE 0 END");

const char* const kDayTaxRule = "day.output-tax";
const char* const kVoucherDocumentRule = "voucher.document";

}  // namespace

// The taxable goods bore SumOfItemAmount less BeforeTaxAmount and TaxAmount; the rest of the
// discount is untaxed. With a discount of 30, items of 107, before-tax 90 and VAT 6.30, they bore
// 10.70, which leaves 19.30. A bill without a discount gives 0 whatever its other amounts are.
QString SaleUntaxedDiscount()
{
    return QStringLiteral(
        "(CASE WHEN COALESCE(b.DiscountAmount, 0) = 0 THEN 0 ELSE COALESCE(b.DiscountAmount, 0)"
        " - COALESCE(b.SumOfItemAmount, 0) + COALESCE(b.BeforeTaxAmount, 0) + COALESCE(b.TaxAmount, 0) END)");
}

// Takes the exempt goods' proportional share off their amount, rounded to two decimals. With
// exempt 100, zero-rated 200 and an untaxed discount of 10, the share is 3.33 and the result
// 96.67. The CASE avoids dividing by zero when a bill has no untaxed goods.
QString SaleExemptCharged()
{
    return QStringLiteral(
               "(COALESCE(b.ExceptTaxAmount, 0) - CASE WHEN COALESCE(b.ExceptTaxAmount, 0)"
               " + COALESCE(b.ZeroTaxAmount, 0) > 0 THEN ROUND(CAST(%1 * COALESCE(b.ExceptTaxAmount, 0)"
               " / (COALESCE(b.ExceptTaxAmount, 0) + COALESCE(b.ZeroTaxAmount, 0)) AS NUMERIC), 2) ELSE 0 END)")
        .arg(SaleUntaxedDiscount());
}

// Works out the remainder instead of rounding a second share, so the two charged amounts add up
// exactly to the untaxed goods less their discount. In the example of 100, 200 and 10 it gives 300
// - 10 - 96.67 = 193.33.
QString SaleZeroRatedCharged()
{
    return QStringLiteral("(COALESCE(b.ExceptTaxAmount, 0) + COALESCE(b.ZeroTaxAmount, 0) - %1 - %2)")
        .arg(SaleUntaxedDiscount(), SaleExemptCharged());
}

// A posted abbreviated bill counts as standing in one row, its day's, on top of any row of its
// own; one that also has its own row therefore counts 2 and is a break. Amounts are compared only
// where the bill has exactly one own row, since a day's row is compared in auditDayTax. The
// selected columns after the first two must stay in the order of the label pairs, found before
// wanted.
std::vector<AuditRule> TaxAndCounterRules(const QString& amountTolerance)
{
    return {
        {"sale.output-tax",
         QStringLiteral(
             "SELECT b.DocNo, COALESCE(b.TaxNo, ''), COALESCE(t.Rows, 0) + %2, CASE WHEN b.IsCancel = 0 THEN 1"
             " ELSE 0 END, COALESCE(t.BeforeTax, 0), COALESCE(b.BeforeTaxAmount, 0), COALESCE(t.Tax, 0),"
             " COALESCE(b.TaxAmount, 0), COALESCE(t.Exempt, 0), %3, COALESCE(t.ZeroRated, 0), %4"
             " FROM KXArInvoice b LEFT JOIN (%1) t ON t.DocNo = b.DocNo WHERE b.PosStatus IN (1, 2, 3) AND ("
             // A cancelled sale stands in no live row; a live one in exactly one, but an
             // abbreviated bill whose day is not posted yet in none.
             "(b.IsCancel <> 0 AND COALESCE(t.Rows, 0) > 0) OR (b.IsCancel = 0 AND COALESCE(t.Rows, 0) + %2 <> 1"
             " AND NOT (b.PosStatus = 1 AND b.IsPostGL = 0 AND COALESCE(t.Rows, 0) = 0))"
             " OR (b.IsCancel = 0 AND t.Rows = 1 AND (ABS(t.BeforeTax - COALESCE(b.BeforeTaxAmount, 0)) > %5"
             " OR ABS(t.Tax - COALESCE(b.TaxAmount, 0)) > %5 OR ABS(t.Exempt - %3) > %5"
             " OR ABS(t.ZeroRated - %4) > %5))) ORDER BY b.DocNo")
             .arg(kOwnRows, kInDayRow, SaleExemptCharged(), SaleZeroRatedCharged(), amountTolerance),
         {{"live rows", "wanted"},
          {"row BeforeTaxAmount", "bill's"},
          {"row TaxAmount", "bill's"},
          {"row ExceptTaxAmount", "as charged"},
          {"row ZeroTaxAmount", "as charged"}}},
    };
}

namespace {

// A posted day's row equals the bills it stands for, figure by figure: the live
// abbreviated bills of its date and till marked posted. A day posted with no row is a
// break as well.
void auditDayTax(CZDataSource& db, double tolerance, std::vector<BooksBreak>& breaks)
{
    const QString id = QLatin1String(kDayTaxRule);
    // Before-tax, VAT, exempt and zero-rated, in the order of the row's columns.
    constexpr int kFigures = 4;
    static const char* const kColumns[kFigures] = {"BeforeTaxAmount", "TaxAmount", "ExceptTaxAmount",
                                                   "ZeroTaxAmount"};
    // The row flag tells a stored tax row from the empty entry put in for a posted day that has
    // none.
    struct Figures {
        double amount[kFigures] = {};
        bool row = false;
    };
    std::map<std::pair<QString, QDate>, Figures> wanted;
    std::map<std::pair<QString, QDate>, Figures> stored;
    CZRowset rows(&db);
    // Both statements must select the four amounts from column 2 on, in the order of kColumns.
    // Amounts are added, not set, so a second live row for the same day shows up as an excess.
    const auto take = [&rows](Figures& figures) {
        for (int i = 0; i < kFigures; ++i)
            figures.amount[i] += rows.value(2 + i).toDouble();
    };
    if (!rows.Open(QStringLiteral("SELECT b.MachineNo, b.DocDate, SUM(COALESCE(b.BeforeTaxAmount, 0)),"
                                  " SUM(COALESCE(b.TaxAmount, 0)), SUM(%1), SUM(%2) FROM KXArInvoice b"
                                  " WHERE b.PosStatus = 1 AND b.IsCancel = 0 AND b.IsPostGL = 1"
                                  " GROUP BY b.MachineNo, b.DocDate")
                       .arg(SaleExemptCharged(), SaleZeroRatedCharged()))) {
        breaks.push_back({id, QStringLiteral("the rule's statement failed: ") + db.lastError()});
        return;
    }
    for (; !rows.IsEOF(); rows.FetchRow())
        take(wanted[{rows.value(0).toString().trimmed().toUpper(), rows.dateValue(QStringLiteral("DocDate"))}]);
    if (!rows.Open(
            QStringLiteral("SELECT DocNo, DocDate, COALESCE(BeforeTaxAmount, 0), COALESCE(TaxAmount, 0),"
                           " COALESCE(ExceptTaxAmount, 0), COALESCE(ZeroTaxAmount, 0) FROM KXOutputTax"
                           " WHERE SaveFrom = -1 AND Source = -1 AND IsPos = 2 AND COALESCE(IsCancel, 0) = 0"))) {
        breaks.push_back({id, QStringLiteral("the rule's statement failed: ") + db.lastError()});
        return;
    }
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString docNo = rows.value(0).toString().trimmed();
        // Cutting the six date digits leaves the till's number, so T01240131 is filed under T01.
        // The date itself is taken from DocDate, and the upper case matches the keys of wanted.
        Figures& day =
            stored[{docNo.left(docNo.size() - kDayDigits).toUpper(), rows.dateValue(QStringLiteral("DocDate"))}];
        take(day);
        day.row = true;
    }
    // Posted days without a row are added to stored, so the one loop below covers both sides.
    for (const auto& [day, bills] : wanted)
        if (!stored.count(day))
            stored[day] = {};
    for (const auto& [day, row] : stored) {
        // A stored row with no posted bills behind it is compared with zeros, so it is a break
        // once a figure exceeds the tolerance.
        const Figures bills = wanted.count(day) ? wanted.at(day) : Figures{};
        const QString what = QStringLiteral("%1 %2 %3").arg(id, day.first, day.second.toString(Qt::ISODate));
        if (!row.row) {
            breaks.push_back({id, what + QStringLiteral(": day rows 0.0000 vs a posted day's 1.0000")});
            continue;
        }
        QStringList pairs;
        bool off = false;
        for (int i = 0; i < kFigures; ++i) {
            off = off || std::abs(row.amount[i] - bills.amount[i]) > tolerance;
            // Every figure is listed, including those that agree, so a break shows the whole row
            // beside its bills.
            pairs << QStringLiteral("row %1 %2 vs its bills' %3")
                         .arg(QLatin1String(kColumns[i]), AuditFigure(row.amount[i]), AuditFigure(bills.amount[i]));
        }
        if (off)
            breaks.push_back({id, what + QStringLiteral(": ") + pairs.join(QStringLiteral("; "))});
    }
}

// Each live voucher of a goods return or of till bills has its document: the note; the bill
// (its voucher, or its reversal under the number and "-C"); or the day's bills of the till.
void auditVoucherDocuments(CZDataSource& db, std::vector<BooksBreak>& breaks)
{
    const QString id = QLatin1String(kVoucherDocumentRule);
    // Filled without regard to IsCancel: a voucher only needs its document to exist here, not to
    // be live.
    QSet<QString> notes, bills, days;
    CZRowset rows(&db);
    const auto read = [&](const QString& sql, const std::function<void()>& take) {
        return ReadRuleRows(db, rows, id, sql, take, breaks);
    };
    const auto key = [](const QVariant& text) { return text.toString().trimmed().toUpper(); };
    const auto dayKey = [&key](const QVariant& machine, const QDate& date) {
        return key(machine) + QLatin1Char('|') + date.toString(Qt::ISODate);
    };
    if (!read(QStringLiteral("SELECT DocNo FROM KXCreditNote"), [&] { notes.insert(key(rows.value(0))); }) ||
        !read(QStringLiteral("SELECT DocNo, MachineNo, DocDate FROM KXArInvoice WHERE PosStatus IN (1, 2, 3)"), [&] {
            bills.insert(key(rows.value(0)));
            days.insert(dayKey(rows.value(1), rows.dateValue(QStringLiteral("DocDate"))));
        }))
        return;
    // The result can be ignored, because ReadRuleRows records a failure as a break and nothing
    // follows that depends on these rows.
    read(QStringLiteral("SELECT DocNo, COALESCE(BookCode, ''), Source, DocDate FROM KXTrans"
                        " WHERE COALESCE(IsCancel, 0) = 0 AND Source IN (-1, 7) ORDER BY DocNo"),
         [&] {
             const QString docNo = key(rows.value(0));
             // Source 7 is looked up among the notes, -1 among bills and days. A voucher B12-C is
             // found through bill B12. For a day, one bill of that till and date is enough, posted
             // or not.
             const bool found = rows.value(2).toInt() == 7
                                    ? notes.contains(docNo)
                                    : bills.contains(docNo) ||
                                          (docNo.endsWith(QLatin1String("-C")) && bills.contains(docNo.chopped(2))) ||
                                          days.contains(dayKey(docNo.left(docNo.size() - kDayDigits),
                                                               rows.dateValue(QStringLiteral("DocDate"))));
             if (!found)
                 breaks.push_back({id, QStringLiteral("%1 %2 %3: live vouchers 1.0000 vs with a document 0.0000")
                                           .arg(id, rows.value(0).toString(), rows.value(1).toString())});
         });
}

}  // namespace

// The two checks share no state, so a failed statement in the first does not keep the second from
// running.
void AuditDayTaxAndVoucherDocuments(CZDataSource& db, double amountTolerance, std::vector<BooksBreak>& breaks)
{
    auditDayTax(db, amountTolerance, breaks);
    auditVoucherDocuments(db, breaks);
}

QStringList DayTaxAndVoucherDocumentRules()
{
    return {QLatin1String(kDayTaxRule), QLatin1String(kVoucherDocumentRule)};
}

}  // namespace testsupport
