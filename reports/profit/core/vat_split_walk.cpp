/*
 * Turns the statement's rows into the summary's printed rows. Run first reads the whole rowset
 * into m_rows, then has ShareDiscounts replace each row's bill discount by that row's own share,
 * and only then adds the rows up by key. Sharing needs all of a bill's rows at once, and these may
 * stand under different keys. Amounts stay whole units from reading to printing, so the sums are
 * exact. AddKey adds each finished key to the page and grand tallies; AddPageSummary prints the
 * page tally and empties it.
 */
#include "reports/profit/core/vat_split_walk.h"

#include <QHash>

#include "framework/core/amount_helpers.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"
#include "reports/core/exact_total.h"

namespace {

constexpr int kVatSplitWeight = 400;

// The tax kinds of a line.
enum TaxKind { kTaxKindTaxable = 0, kTaxKindExempt = 1, kTaxKindZeroRated = 2 };

// discount * part / whole, cut toward zero, without overflow for any two amounts.
qint64 discountShareOf(qint64 discount, qint64 part, qint64 whole)
{
    // The whole must not be zero, which the caller sees to. 100 * 333 / 1000 gives 33.
    return qint64(static_cast<__int128>(discount) * part / whole);
}

}  // namespace

// Rows of 333, 333 and 334 in a bill of 1000 with a discount of 100 get 33 each, 99 in all; the
// unit left over goes to the third, which ends with 34.
QList<qint64> ShareBillDiscount(const QList<qint64>& rowAmounts, qint64 discount, qint64 lineTotal)
{
    QList<qint64> shares(rowAmounts.size(), 0);
    if (rowAmounts.isEmpty() || discount == 0)
        return shares;
    // Returns before the loop, where a zero total would be divided by.
    if (lineTotal == 0) {
        shares[0] = discount;
        return shares;
    }
    qint64 given = 0;
    qsizetype largest = 0;
    qint64 delivered = 0;
    for (qsizetype i = 0; i < rowAmounts.size(); ++i) {
        shares[i] = discountShareOf(discount, rowAmounts[i], lineTotal);
        given += shares[i];
        delivered += rowAmounts[i];
        // The strict comparison keeps the first of equally large rows.
        if (rowAmounts[i] > rowAmounts[largest])
            largest = i;
    }
    // Rows of 300 and 200 in a bill of 1000 with a discount of 99 take 29 and 19, and the 500 left
    // out takes 49. The 2 units still over stay with the left-out lines, as 500 is more than 300.
    const qint64 leftOut = lineTotal - delivered;
    if (leftOut != 0)
        given += discountShareOf(discount, leftOut, lineTotal);
    // What the cut shares leave goes on the largest row, unless the lines left out are larger.
    if (leftOut <= rowAmounts[largest])
        shares[largest] += discount - given;
    return shares;
}

// The member's info is an entry of a constant table, but the sink and the names are held by
// reference and must outlive the walk.
CVatSplitWalk::CVatSplitWalk(VatSplitMember member, CReportRowSink& sink, CNameLookups& names, ReportKeyText text,
                             int decimals)
    : m_member(member),
      m_info(VatSplitMemberOf(member)),
      m_sink(sink),
      m_names(names),
      m_text(std::move(text)),
      m_decimals(decimals)
{
}

void CVatSplitWalk::ReadRows(CZRowset& rowset)
{
    m_rows.clear();
    // GetFieldValue and GetFieldValueInt take a number one above columnIndex, while value takes
    // the index itself.
    const int key = rowset.columnIndex(QStringLiteral("KeyCode")) + 1;
    const int taxKind = rowset.columnIndex(QStringLiteral("ExceptTax")) + 1;
    const int docNo = rowset.columnIndex(QStringLiteral("DocNo"));
    const int amount = rowset.columnIndex(QStringLiteral("SumAmount"));
    const int netAmount = rowset.columnIndex(QStringLiteral("SumNetAmount"));
    const int discount = rowset.columnIndex(QStringLiteral("BillDiscount"));
    const int lineTotal = rowset.columnIndex(QStringLiteral("LineTotal"));
    // When the sink stops running, reading ends early and Run goes on with the rows read so far.
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        Row row;
        row.key = rowset.GetFieldValue(key);
        // The kind's leading figures: empty or other texts count as taxable.
        row.taxKind = rowset.GetFieldValueInt(taxKind);
        row.docNo = rowset.value(docNo).toString();
        row.amount = ExactTotal::UnitsOf(rowset.value(amount).toDouble(), m_decimals);
        row.netAmount = ExactTotal::UnitsOf(rowset.value(netAmount).toDouble(), m_decimals);
        row.discount = ExactTotal::UnitsOf(rowset.value(discount).toDouble(), m_decimals);
        row.lineTotal = ExactTotal::UnitsOf(rowset.value(lineTotal).toDouble(), m_decimals);
        m_rows << row;
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
}

void CVatSplitWalk::ShareDiscounts()
{
    // A bill's rows stand under several keys: gathered by bill, in the statement's order.
    // Rows without a discount have no share to take (the statement sums those bills' lines
    // without their bill).
    QHash<QString, QList<qsizetype>> bills;
    QList<QString> order;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].discount == 0)
            continue;
        // Bill numbers that fold alike are gathered as one bill.
        const QString bill = FoldedCode(m_rows[i].docNo);
        auto found = bills.find(bill);
        if (found == bills.end()) {
            order << bill;
            found = bills.insert(bill, {});
        }
        found->append(i);
    }
    for (const QString& bill : order) {
        const QList<qsizetype>& rows = bills[bill];
        QList<qint64> amounts;
        for (qsizetype i : rows)
            amounts << m_rows[i].amount;
        // The statement repeats the bill's discount and line total on its rows, so the first row's
        // serve for all. They must be read before the loop below writes the shares over the
        // discounts.
        const Row& first = m_rows[rows.first()];
        const QList<qint64> shares = ShareBillDiscount(amounts, first.discount, first.lineTotal);
        for (qsizetype j = 0; j < rows.size(); ++j)
            m_rows[rows[j]].discount = shares[j];
    }
}

void CVatSplitWalk::Run(CZRowset& rowset)
{
    m_page = m_grand = Tally{};
    ReadRows(rowset);
    ShareDiscounts();
    const bool byDate = m_member == VatSplitMember::Date;
    Tally key;
    QString keyText;
    bool keyOpen = false;  // a key "." or "" is a key like any other
    for (const Row& row : m_rows) {
        // Relies on the statement's order, which puts equal keys together. Codes that SameCode
        // matches are summed under the first one's spelling; dates must be equal as text.
        const bool same = keyOpen && (row.key == keyText || (!byDate && SameCode(row.key, keyText)));
        if (!same) {
            if (keyOpen)
                AddKey(keyText, key);
            key = Tally{};
            keyText = row.key;
            keyOpen = true;
        }
        switch (row.taxKind) {
        case kTaxKindTaxable:
            key.sums[kTaxable] += row.amount;
            // An amount of 10700 with a net amount of 10000 adds 10700 to the taxable goods and
            // 700 to the VAT.
            key.sums[kVat] += row.amount - row.netAmount;
            break;
        case kTaxKindExempt:
            key.sums[kExempt] += row.amount;
            break;
        case kTaxKindZeroRated:
            key.sums[kZero] += row.amount;
            break;
        default:  // no tax kind: only its share of the discount counts
            break;
        }
        key.sums[kDiscount] += row.discount;
    }
    if (!keyOpen)
        return;
    // No later row closes the last key. It must be added before the grand total is printed, since
    // AddKey feeds m_grand.
    AddKey(keyText, key);
    m_sink.InsertRowData(VatSplitLabelColumn(m_member), m_text(QStringLiteral("SUM_TOTAL")) + u' ' +
                                                            QString::number(m_grand.count) + u' ' +
                                                            m_text(QStringLiteral("LIST")));
    PutSums(m_grand);
    m_sink.AddRow(QString(), 0, 1, kVatSplitWeight);
}

void CVatSplitWalk::AddKey(const QString& keyText, Tally key)
{
    // The VAT is not added, being already inside the taxable goods: 10700 taxable, 5000 exempt and
    // a discount of 500 give 15200.
    key.sums[kTotal] = key.sums[kZero] + key.sums[kExempt] + key.sums[kTaxable] - key.sums[kDiscount];
    if (m_member == VatSplitMember::Date) {
        m_sink.InsertRowData(0, keyText);
    } else {
        m_sink.InsertRowData(0, keyText.isEmpty() ? m_text(QLatin1String(m_info.emptyKeyText)) : keyText);
        m_sink.InsertRowData(1, m_names.Name(m_info.name, keyText));
    }
    PutSums(key);
    // Counted once placed: a page this row finds full closes with the rows above it.
    m_sink.AddRow(QString(), 0, 0, kVatSplitWeight);
    for (Tally* tally : {&m_page, &m_grand}) {
        ++tally->count;
        for (size_t i = 0; i < key.sums.size(); ++i)
            tally->sums[i] += key.sums[i];
    }
}

void CVatSplitWalk::PutSums(const Tally& tally)
{
    // The order of the Sum values is that of the amount columns in VatSplitViewFrame; the two must
    // change together.
    const int first = VatSplitFirstAmountColumn(m_member);
    for (int i = 0; i < kSumCount; ++i)
        m_sink.InsertRowData(first + i, AmountUnitsView(tally.sums[size_t(i)], m_decimals));
}

void CVatSplitWalk::AddPageSummary()
{
    m_sink.InsertRowData(VatSplitLabelColumn(m_member),
                         m_text(QStringLiteral("SUM_LIST_PAGE")) + u' ' + QString::number(m_page.count) + u' ');
    PutSums(m_page);
    m_sink.AddRow(QString(), 0, 1, kVatSplitWeight);
    // Emptied only after its row is placed; m_grand keeps counting across pages.
    m_page = Tally{};
}
