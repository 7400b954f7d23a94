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

// What a till bill charged for its exempt and zero-rated goods: their totals less their part
// of the bill discount, which is the discount less what the taxable goods bore.
const QString kUntaxedCharged = QStringLiteral(
    "(COALESCE(b.ExceptTaxAmount, 0) + COALESCE(b.ZeroTaxAmount, 0) - CASE WHEN COALESCE(b.DiscountAmount, 0) = 0"
    " THEN 0 ELSE COALESCE(b.DiscountAmount, 0) - (COALESCE(b.TotalAmount, 0) - COALESCE(b.BeforeTaxAmount, 0)"
    " - COALESCE(b.TaxAmount, 0)) END)");

// A till bill's own live VAT rows (a full tax invoice's, or the full-tax till's).
const QString kOwnRows = QStringLiteral(
    "SELECT DocNo, COUNT(*) AS Rows, SUM(COALESCE(BeforeTaxAmount, 0)) AS BeforeTax, SUM(COALESCE(TaxAmount, 0))"
    " AS Tax, SUM(COALESCE(ExceptTaxAmount, 0)) AS Exempt, SUM(COALESCE(ZeroTaxAmount, 0)) AS ZeroRated"
    " FROM KXOutputTax WHERE SaveFrom = -1 AND Source = -1 AND COALESCE(IsCancel, 0) = 0 GROUP BY DocNo");

// The rows a posted abbreviated bill stands in: its day's.
const QString kInDayRow = QStringLiteral("CASE WHEN b.PosStatus = 1 AND b.IsPostGL = 1 THEN 1 ELSE 0 END");

const char* const kDayTaxRule = "day.output-tax";
const char* const kVoucherDocumentRule = "voucher.document";

// The day row's number is the till's number and the date's six digits.
constexpr int kDayDigits = 6;

QString figure(double value) { return QString::number(value, 'f', 4); }

}  // namespace

std::vector<AuditRule> TaxAndCounterRules(const QString& amountTolerance)
{
    return {
        {"sale.output-tax",
         QStringLiteral(
             "SELECT b.DocNo, COALESCE(b.TaxNo, ''), COALESCE(t.Rows, 0) + %2, CASE WHEN b.IsCancel = 0 THEN 1"
             " ELSE 0 END, COALESCE(t.BeforeTax, 0), COALESCE(b.BeforeTaxAmount, 0), COALESCE(t.Tax, 0),"
             " COALESCE(b.TaxAmount, 0), COALESCE(t.Exempt, 0) + COALESCE(t.ZeroRated, 0), %3, COALESCE(t.Exempt, 0),"
             " COALESCE(b.ExceptTaxAmount, 0), COALESCE(t.ZeroRated, 0), COALESCE(b.ZeroTaxAmount, 0)"
             " FROM KXArInvoice b LEFT JOIN (%1) t ON t.DocNo = b.DocNo WHERE b.PosStatus IN (1, 2, 3) AND ("
             // A cancelled sale stands in no live row; a live one in exactly one, but an
             // abbreviated bill whose day is not posted yet in none.
             "(b.IsCancel <> 0 AND COALESCE(t.Rows, 0) > 0) OR (b.IsCancel = 0 AND COALESCE(t.Rows, 0) + %2 <> 1"
             " AND NOT (b.PosStatus = 1 AND b.IsPostGL = 0 AND COALESCE(t.Rows, 0) = 0))"
             " OR (b.IsCancel = 0 AND t.Rows = 1 AND (ABS(t.BeforeTax - COALESCE(b.BeforeTaxAmount, 0)) > %4"
             " OR ABS(t.Tax - COALESCE(b.TaxAmount, 0)) > %4 OR ABS(t.Exempt + t.ZeroRated - %3) > %4"
             " OR t.Exempt < -%4 OR t.ZeroRated < -%4 OR t.Exempt > COALESCE(b.ExceptTaxAmount, 0) + %4"
             " OR t.ZeroRated > COALESCE(b.ZeroTaxAmount, 0) + %4))) ORDER BY b.DocNo")
             .arg(kOwnRows, kInDayRow, kUntaxedCharged, amountTolerance),
         {{"live rows", "wanted"},
          {"row BeforeTaxAmount", "bill's"},
          {"row TaxAmount", "bill's"},
          {"row exempt + zero-rated", "as charged"},
          {"row ExceptTaxAmount", "at most bill's"},
          {"row ZeroTaxAmount", "at most bill's"}}},
    };
}

namespace {

// A posted day's row equals the bills it stands for: the live abbreviated bills of its
// date and till marked posted. A day posted with no row is a break as well.
void auditDayTax(CZDataSource& db, double tolerance, std::vector<BooksBreak>& breaks)
{
    const QString id = QLatin1String(kDayTaxRule);
    struct Figures {
        double beforeTax = 0, tax = 0, untaxed = 0;
        bool row = false;
    };
    std::map<std::pair<QString, QDate>, Figures> wanted;
    std::map<std::pair<QString, QDate>, Figures> stored;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT b.MachineNo, b.DocDate, SUM(COALESCE(b.BeforeTaxAmount, 0)),"
                                  " SUM(COALESCE(b.TaxAmount, 0)), SUM(%1) FROM KXArInvoice b WHERE b.PosStatus = 1"
                                  " AND b.IsCancel = 0 AND b.IsPostGL = 1 GROUP BY b.MachineNo, b.DocDate")
                       .arg(kUntaxedCharged))) {
        breaks.push_back({id, QStringLiteral("the rule's statement failed: ") + db.lastError()});
        return;
    }
    for (; !rows.IsEOF(); rows.FetchRow())
        wanted[{rows.value(0).toString().trimmed().toUpper(), rows.dateValue(QStringLiteral("DocDate"))}] = {
            rows.value(2).toDouble(), rows.value(3).toDouble(), rows.value(4).toDouble(), false};
    if (!rows.Open(
            QStringLiteral("SELECT DocNo, DocDate, COALESCE(BeforeTaxAmount, 0), COALESCE(TaxAmount, 0),"
                           " COALESCE(ExceptTaxAmount, 0) + COALESCE(ZeroTaxAmount, 0) FROM KXOutputTax"
                           " WHERE SaveFrom = -1 AND Source = -1 AND IsPos = 2 AND COALESCE(IsCancel, 0) = 0"))) {
        breaks.push_back({id, QStringLiteral("the rule's statement failed: ") + db.lastError()});
        return;
    }
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString docNo = rows.value(0).toString().trimmed();
        Figures& day =
            stored[{docNo.left(docNo.size() - kDayDigits).toUpper(), rows.dateValue(QStringLiteral("DocDate"))}];
        day.beforeTax += rows.value(2).toDouble();
        day.tax += rows.value(3).toDouble();
        day.untaxed += rows.value(4).toDouble();
        day.row = true;
    }
    for (const auto& [day, bills] : wanted)
        if (!stored.count(day))
            stored[day] = {};
    for (const auto& [day, row] : stored) {
        const Figures bills = wanted.count(day) ? wanted.at(day) : Figures{};
        const QString what = QStringLiteral("%1 %2 %3").arg(id, day.first, day.second.toString(Qt::ISODate));
        if (!row.row) {
            breaks.push_back({id, what + QStringLiteral(": day rows 0.0000 vs a posted day's 1.0000")});
            continue;
        }
        if (std::abs(row.beforeTax - bills.beforeTax) > tolerance || std::abs(row.tax - bills.tax) > tolerance ||
            std::abs(row.untaxed - bills.untaxed) > tolerance)
            breaks.push_back(
                {id, what + QStringLiteral(": row BeforeTaxAmount %1 vs its bills' %2; row TaxAmount %3"
                                           " vs its bills' %4; row exempt + zero-rated %5 vs as charged %6")
                                .arg(figure(row.beforeTax), figure(bills.beforeTax), figure(row.tax), figure(bills.tax),
                                     figure(row.untaxed), figure(bills.untaxed))});
    }
}

// Each live voucher of a goods return or of till bills has its document: the note; the bill
// (its voucher, or its reversal under the number and "-C"); or the day's bills of the till.
void auditVoucherDocuments(CZDataSource& db, std::vector<BooksBreak>& breaks)
{
    const QString id = QLatin1String(kVoucherDocumentRule);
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
    read(QStringLiteral("SELECT DocNo, COALESCE(BookCode, ''), Source, DocDate FROM KXTrans"
                        " WHERE COALESCE(IsCancel, 0) = 0 AND Source IN (-1, 7) ORDER BY DocNo"),
         [&] {
             const QString docNo = key(rows.value(0));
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
