/*
 * Checks that the till bills marked posted agree with the live ledger vouchers meant to hold them.
 * Four statements run in a fixed order (the formats' VAT lines, bills, voucher lines, vouchers),
 * since each row handler reads what earlier ones collected. Bills and vouchers meet under one key,
 * a bill's own number or a till and day, and a last pass over those keys appends the breaks. A
 * failed statement ends the audit before that pass.
 */
#include "support/books_audit_postings.h"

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

const char* const kPostedRule = "posted.in-voucher";

constexpr int kVatCondition = 2;
constexpr int kFullTaxBill = 3;

QString key(const QVariant& text) { return text.toString().trimmed().toUpper(); }
QString dayKey(const QString& machine, const QDate& date) { return machine + QLatin1Char(' ') + date.toString(Qt::ISODate); }

// What a posting's vouchers hold for one day of a till, or for one bill.
struct Posted {
    bool bill = false;
    double markedVat = 0;
    int vouchers = 0;
    double voucherVat = 0;
};

// The format's line of the VAT: its account and whether it is a credit.
struct VatLine {
    QString account;
    bool credit = true;
};

}  // namespace

void AuditPostedBills(CZDataSource& db, double amountTolerance, std::vector<BooksBreak>& breaks)
{
    const QString id = QLatin1String(kPostedRule);
    CZRowset rows(&db);
    const auto read = [&](const QString& sql, const std::function<void()>& take) {
        return ReadRuleRows(db, rows, id, sql, take, breaks);
    };
    std::map<QString, VatLine> vatLines;  // by format code
    std::map<QString, Posted> posted;     // by day and till, or by bill
    QSet<QString> bills;
    // An IsDebit of 1 is kept as credit = true. If a format has several lines of this condition,
    // the last one read wins.
    if (!read(QStringLiteral("SELECT Code, AccountCode, IsDebit FROM KXGLFormatSub WHERE Condition = %1"
                             " AND Code IN ('POS', 'POSCS')")
                  .arg(kVatCondition),
              [&] { vatLines[key(rows.value(0))] = {key(rows.value(1)), rows.value(2).toInt() == 1}; }) ||
        !read(QStringLiteral("SELECT DocNo, MachineNo, DocDate, PosStatus, COALESCE(TaxAmount, 0), IsPostGL,"
                             " IsCancel FROM KXArInvoice WHERE PosStatus IN (1, 2, 3)"),
              [&] {
                  const QString docNo = key(rows.value(0));
                  // Cancelled and unmarked bills are added too, ahead of the filter below, because
                  // this set decides whether a voucher number is read as a bill's or a day's.
                  bills.insert(docNo);
                  if (rows.value(5).toInt() != 1 || rows.value(6).toInt() != 0)
                      return;
                  const bool bill = rows.value(3).toInt() == kFullTaxBill;
                  // Bills of one till and date share an entry, so markedVat adds up: bills with
                  // VAT of 7 and 14 give 21.
                  Posted& of = posted[bill ? docNo : dayKey(key(rows.value(1)), rows.dateValue(QStringLiteral("DocDate")))];
                  of.bill = bill;
                  of.markedVat += rows.value(4).toDouble();
              }))
        return;
    // The VAT on each live voucher of the postings, by number, book and date.
    std::map<std::pair<QString, QString>, double> vatOf;
    if (!read(QStringLiteral("SELECT DocNo, COALESCE(BookCode, ''), AccountCode, SUM(COALESCE(Debit, 0)),"
                             " SUM(COALESCE(Credit, 0)) FROM KXTransSub WHERE Source = -1"
                             " AND COALESCE(IsCancel, 0) = 0 GROUP BY DocNo, COALESCE(BookCode, ''), AccountCode"),
              [&] {
                  const QString docNo = key(rows.value(0));
                  // A format that was not read gives an empty account here, and its vouchers then
                  // hold no VAT.
                  const VatLine& vat = vatLines[bills.contains(docNo) ? QStringLiteral("POSCS") : QStringLiteral("POS")];
                  if (vat.account.isEmpty() || key(rows.value(2)) != vat.account)
                      return;
                  const double net = rows.value(3).toDouble() - rows.value(4).toDouble();
                  // The sign is turned so that VAT on the format's own side is positive: debit 0
                  // and credit 70 make a net of -70, held as 70.
                  vatOf[{docNo, key(rows.value(1))}] += vat.credit ? -net : net;
              }) ||
        !read(QStringLiteral("SELECT DocNo, COALESCE(BookCode, ''), DocDate FROM KXTrans WHERE Source = -1"
                             " AND COALESCE(IsCancel, 0) = 0"),
              [&] {
                  const QString docNo = key(rows.value(0));
                  const auto vat = vatOf.find({docNo, key(rows.value(1))});
                  const double held = vat == vatOf.end() ? 0.0 : vat->second;
                  if (bills.contains(docNo)) {
                      const auto of = posted.find(docNo);
                      if (of != posted.end()) {
                          ++of->second.vouchers;
                          of->second.voucherVat += held;
                      }
                      return;
                  }
                  // A day's number needs something before its six digits: T01240131 passes and
                  // leaves T01, while a number ending in -C is passed over.
                  bool digits = docNo.size() > kDayDigits;
                  for (const QChar c : docNo.right(kDayDigits))
                      digits = digits && c.isDigit();
                  if (!digits)
                      return;
                  // The entry is created here if no marked bill made it, so a day voucher without
                  // marked bills is still compared, against a marked VAT of 0.
                  Posted& of = posted[dayKey(docNo.chopped(kDayDigits), rows.dateValue(QStringLiteral("DocDate")))];
                  ++of.vouchers;
                  of.voucherVat += held;
              }))
        return;
    for (const auto& [what, of] : posted) {
        const QString line = QStringLiteral("%1 %2: ").arg(id, what);
        // No voucher and two vouchers are both breaks, and the VAT is then left uncompared, as it
        // is when the format has no VAT account.
        if (of.vouchers != 1)
            breaks.push_back({id, line + QStringLiteral("live vouchers %1 vs one 1.0000").arg(AuditFigure(of.vouchers))});
        else if (!vatLines[of.bill ? QStringLiteral("POSCS") : QStringLiteral("POS")].account.isEmpty() &&
                 std::abs(of.voucherVat - of.markedVat) > amountTolerance)
            breaks.push_back({id, line + QStringLiteral("voucher's VAT %1 vs its marked bills' %2")
                                             .arg(AuditFigure(of.voucherVat), AuditFigure(of.markedVat))});
    }
}

QStringList PostedBillRules() { return {QLatin1String(kPostedRule)}; }

}  // namespace testsupport
