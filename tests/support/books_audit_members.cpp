#include "support/books_audit_members.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/db/zoledb.h"

namespace testsupport {

namespace {

const char* const kRule = "member.counters";
constexpr double kQtyRoom = 1e-6;

// The four counters: points of the first and second kind, then amounts.
using Counters = std::array<double, 4>;

void add(Counters& to, const Counters& what, double sign = 1)
{
    for (size_t i = 0; i < to.size(); ++i)
        to[i] += sign * what[i];
}

// How the till counts points (its first TRmConfig row).
struct PointRules {
    int memberMode = 0;
    int markType = 0;
    int markCon = 0;
    double perMark[2] = {0, 0};

    bool countsPoints() const { return markType == 0 || markType == 2; }
    bool countsAmounts() const { return markType == 1 || markType == 2; }
    double points(double amount, int kind) const
    {
        if (std::round(perMark[kind] * 100) <= 0)
            return 0;
        return std::trunc(amount / perMark[kind] + (amount >= 0 ? 1e-9 : -1e-9));
    }
};

// What a note's lines (amount, promotion) take back by the rules: line by line, or once
// from the two totals.
Counters notePoints(const QList<QPair<double, bool>>& lines, const PointRules& rules)
{
    Counters taken{};
    double totals[2] = {0, 0};
    for (const auto& [amount, promotion] : lines) {
        const int kind = promotion ? 1 : 0;
        if (rules.markCon != 0) {
            totals[kind] += amount;
            continue;
        }
        if (rules.countsPoints())
            taken[size_t(kind)] += rules.points(amount, kind);
        if (rules.countsAmounts() && amount > 0)
            taken[size_t(2 + kind)] += amount;
    }
    if (rules.markCon != 0)
        for (const int kind : {0, 1}) {
            if (rules.countsPoints())
                taken[size_t(kind)] = rules.points(totals[kind], kind);
            if (rules.countsAmounts())
                taken[size_t(2 + kind)] = std::max(0.0, totals[kind]);
        }
    return taken;
}

}  // namespace

QString MemberCountersRule() { return QLatin1String(kRule); }

void AuditMemberCounters(CZDataSource& db, double amountTolerance, std::vector<BooksBreak>& breaks)
{
    const QString id = QLatin1String(kRule);
    CZRowset rows(&db);
    const auto read = [&](const QString& sql) {
        if (rows.Open(sql))
            return true;
        breaks.push_back({id, QStringLiteral("the rule's statement failed: ") + db.lastError()});
        return false;
    };
    const auto key = [](const QVariant& text) { return text.toString().trimmed().toUpper(); };

    PointRules rules;
    if (!read(QStringLiteral("SELECT MemberMode, MarkType, MARKCON, ValuePerMark1, ValuePerMark2 FROM TRmConfig")))
        return;
    if (!rows.IsEOF())
        rules = {rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(),
                 {rows.value(3).toDouble(), rows.value(4).toDouble()}};

    // The live bills that earned something: who holds their points and what they earned.
    // The holder is the bill's customer, or the one PointArCode names when a full tax
    // invoice named a buyer who is no member; a bill that earned nothing has none.
    QHash<QString, QString> holderOf;
    QHash<QString, Counters> earned;
    QHash<QString, Counters> expected;
    if (!read(QStringLiteral("SELECT DocNo, ArCode, PointArCode, COALESCE(SumMarkCount1, 0),"
                             " COALESCE(SumMarkCount2, 0), COALESCE(SumMarkValue1, 0), COALESCE(SumMarkValue2, 0)"
                             " FROM KXArInvoice WHERE PosStatus IN (1, 2, 3) AND IsCancel = 0"
                             " AND (COALESCE(SumMarkCount1, 0) <> 0 OR COALESCE(SumMarkCount2, 0) <> 0"
                             " OR COALESCE(SumMarkValue1, 0) <> 0 OR COALESCE(SumMarkValue2, 0) <> 0)")))
        return;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString bill = key(rows.value(0));
        const Counters added{rows.value(3).toDouble(), rows.value(4).toDouble(), rows.value(5).toDouble(),
                             rows.value(6).toDouble()};
        const QString kept = key(rows.value(2));
        holderOf[bill] = kept.isEmpty() ? key(rows.value(1)) : kept;
        earned[bill] = added;
        add(expected[holderOf[bill]], added);
    }

    // What their live returns took back from the holder: what each note keeps that it took;
    // a note stored before it kept that, what its lines take, and once such a note is among
    // the returns of a bill returned whole, everything the bill earned.
    if (rules.memberMode == 1) {
        QHash<QString, double> left;  // per bill, what its lines have left to return
        if (!read(QStringLiteral("SELECT s.DocNo, SUM(s.Qty) FROM KXARInvoiceSub s JOIN KXArInvoice b"
                                 " ON b.DocNo = s.DocNo WHERE b.PosStatus IN (1, 2, 3) AND b.IsCancel = 0"
                                 " GROUP BY s.DocNo")))
            return;
        for (; !rows.IsEOF(); rows.FetchRow())
            left[key(rows.value(0))] = rows.value(1).toDouble();
        QHash<QString, QHash<QString, QList<QPair<double, bool>>>> notesOf;  // bill -> note -> lines
        QHash<QString, Counters> keptBy;                                     // note -> what it keeps it took
        if (!read(
                QStringLiteral("SELECT c.InvoiceNo, c.DocNo, COALESCE(c.DiscQty, 0), COALESCE(c.Amount, 0),"
                               " CASE WHEN s.PriceStatus = 1 THEN 1 ELSE 0 END, n.SumMarkCount1, n.SumMarkCount2,"
                               " n.SumMarkValue1, n.SumMarkValue2"
                               " FROM KXCreditNoteSub c JOIN KXCreditNote n ON n.DocNo = c.DocNo"
                               " LEFT JOIN KXARInvoiceSub s ON s.DocNo = c.InvoiceNo AND s.LineNumber = c.RefLineNumber"
                               " WHERE n.IsPos = 1 AND COALESCE(n.IsCancel, 0) = 0"
                               " AND COALESCE(c.IsCancel, 0) = 0 AND COALESCE(c.TransState, 0) = 0")))
            return;
        for (; !rows.IsEOF(); rows.FetchRow()) {
            const QString bill = key(rows.value(0));
            left[bill] -= rows.value(2).toDouble();
            notesOf[bill][key(rows.value(1))] << qMakePair(rows.value(3).toDouble(), rows.value(4).toInt() == 1);
            if (!rows.value(5).isNull())
                keptBy[key(rows.value(1))] = {rows.value(5).toDouble(), rows.value(6).toDouble(),
                                              rows.value(7).toDouble(), rows.value(8).toDouble()};
        }
        for (auto bill = notesOf.cbegin(); bill != notesOf.cend(); ++bill) {
            if (!holderOf.contains(bill.key()))
                continue;
            Counters taken{};
            bool allKept = true;
            for (auto note = bill->cbegin(); note != bill->cend(); ++note) {
                allKept = allKept && keptBy.contains(note.key());
                add(taken, keptBy.contains(note.key()) ? keptBy.value(note.key()) : notePoints(note.value(), rules));
            }
            if (!allKept && left.value(bill.key()) <= kQtyRoom)
                taken = earned.value(bill.key());
            add(expected[holderOf.value(bill.key())], taken, -1);
        }
    }

    // What redemptions took.
    if (!read(QStringLiteral(
            "SELECT h.ArCode, SUM(CASE WHEN s.REWARDTYPE = 1 AND s.PromoType = 0 THEN s.MARKUSE ELSE 0 END),"
            " SUM(CASE WHEN s.REWARDTYPE = 1 AND s.PromoType = 1 THEN s.MARKUSE ELSE 0 END),"
            " SUM(CASE WHEN s.REWARDTYPE = 0 AND s.PromoType = 0 THEN s.MARKUSE ELSE 0 END),"
            " SUM(CASE WHEN s.REWARDTYPE = 0 AND s.PromoType = 1 THEN s.MARKUSE ELSE 0 END)"
            " FROM KXMMBREWARDSUB s JOIN KXMemberReward h ON h.DocNo = s.DocNo GROUP BY h.ArCode")))
        return;
    for (; !rows.IsEOF(); rows.FetchRow())
        add(expected[key(rows.value(0))],
            {rows.value(1).toDouble(), rows.value(2).toDouble(), rows.value(3).toDouble(), rows.value(4).toDouble()},
            -1);

    if (!read(
            QStringLiteral("SELECT Code, COALESCE(SumOfMark1, 0), COALESCE(SumOfMark2, 0),"
                           " COALESCE(SumOfAmount1, 0), COALESCE(SumOfAmount2, 0), MemberID FROM KXAr ORDER BY Code")))
        return;
    // Only a member earns points, and a full tax invoice gives them to none but a member:
    // whoever holds a bill's points is one.
    QMultiHash<QString, QString> billsHeldBy;
    for (auto bill = holderOf.cbegin(); bill != holderOf.cend(); ++bill)
        billsHeldBy.insert(bill.value(), bill.key());
    static const char* const names[] = {"SumOfMark1", "SumOfMark2", "SumOfAmount1", "SumOfAmount2"};
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString customer = key(rows.value(0));
        if (rows.value(5).toString().trimmed().isEmpty() && billsHeldBy.contains(customer)) {
            QStringList bills = billsHeldBy.values(customer);
            bills.sort();
            breaks.push_back({id, QStringLiteral("%1 %2: holds the points of %3 vs no member holds a bill's points")
                                      .arg(id, rows.value(0).toString(), bills.join(QStringLiteral(", ")))});
        }
        const Counters wanted = expected.value(customer);
        bool off = false;
        QStringList figures;
        for (size_t i = 0; i < wanted.size(); ++i) {
            const double stored = rows.value(int(i) + 1).toDouble();
            off = off || std::abs(stored - wanted[i]) > amountTolerance;
            figures << QStringLiteral("%1 %2 vs live bills less returned and redeemed %3")
                           .arg(QLatin1String(names[i]), QString::number(stored, 'f', 4),
                                QString::number(wanted[i], 'f', 4));
        }
        if (off)
            breaks.push_back({id, QStringLiteral("%1 %2: %3")
                                      .arg(id, rows.value(0).toString(), figures.join(QStringLiteral("; ")))});
    }
}

}  // namespace testsupport
