#include "reports/cashier/core/cashier_daily_collection.h"

#include "framework/core/amount_helpers.h"
#include "platform/db/zoledb.h"
#include "reports/core/exact_total.h"

namespace {

// The bill's columns of the rowset, found once per run.
struct BillColumns {
    int docDate, cashier, machineNo, shift, docNo, netDebt, cash, change, credit, charge, coupon;

    explicit BillColumns(const CZRowset& rows)
        : docDate(rows.columnIndex(QStringLiteral("DocDate"))),
          cashier(rows.columnIndex(QStringLiteral("CASHIERCODE"))),
          machineNo(rows.columnIndex(QStringLiteral("MachineNo"))),
          shift(rows.columnIndex(QStringLiteral("ShiftCode"))),
          docNo(rows.columnIndex(QStringLiteral("DocNo"))),
          netDebt(rows.columnIndex(QStringLiteral("NetDebtAmount"))),
          cash(rows.columnIndex(QStringLiteral("SumCashAmount"))),
          change(rows.columnIndex(QStringLiteral("ChangeAmount"))),
          credit(rows.columnIndex(QStringLiteral("SumCreditAmount"))),
          charge(rows.columnIndex(QStringLiteral("CHARGEAMOUNT"))),
          coupon(rows.columnIndex(QStringLiteral("CoupongAmount")))
    {
    }
};

QString textAt(const CZRowset& rows, int index0) { return index0 < 0 ? QString() : rows.value(index0).toString(); }

}  // namespace

// The cashiers' names: KXSale, Code to Name.
const NameLookup kCashierName{QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name")};

ReportRangeQuery CashierByDateRangeQuery()
{
    ReportRangeQuery query;
    query.baseSelect = QLatin1String(kCashierByDateSelect);
    query.ranges = {
        {RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"},
        {RangeKind::Cashier, "CashierCode", "FROM_CASHIER", "TO_CASHIER"},
        {RangeKind::Code, "ShiftCode", "FROM_SHIFT", "TO_SHIFT"},
        {RangeKind::Code, "SaleCode", "FROM_SALE_CODE", "TO_SALE_CODE"},
        {RangeKind::Code, "MachineCode", "FROM_MACHINE_CODE", "TO_MACHINE_CODE", {}, "%s   %s  %s   %s"},
        {RangeKind::Code, "DepartCode", "FROM_DEPART_CODE", "TO_DEPART_CODE"},
    };
    query.tail = QStringLiteral(" ORDER BY DocDate,CashierCode,ShiftCode ");
    return query;
}

CCashierDailyCollection::CCashierDailyCollection(CCollectionRowSink& sink, int amountDecimals)
    : m_sink(sink), m_decimals(amountDecimals)
{
}

void CCashierDailyCollection::LoadCashierNames(CZDataSource& source)
{
    m_names = std::make_unique<CNameLookups>(source);
    m_names->Preload(kCashierName);
}

QString CCashierDailyCollection::FormatUnits(qint64 units) const { return FormatAmountUnits(units, m_decimals); }

void CCashierDailyCollection::addSums(const Sums& sums)
{
    for (int i = 0; i < kCollectionAmounts; ++i)
        m_sink.InsertRowData(kColBillAmount + i, FormatUnits(sums[size_t(i)]));
}

void CCashierDailyCollection::addSubtotal(int textColumn)
{
    m_sink.InsertRowData(textColumn,
                         QStringLiteral("%1 %2 %3").arg(AppText("SUM")).arg(m_groupCount).arg(AppText("LIST")));
    addSums(m_group);
    m_sink.AddRow(QString(), kCollectionBillLevel, 1, 400);
    m_group.fill(0);
    m_groupCount = 0;
}

void CCashierDailyCollection::AddPageSummary()
{
    m_sink.InsertRowData(kColDocNo, QStringLiteral("%1 %2 ").arg(AppText("SUM_LIST_PAGE")).arg(m_pageCount));
    addSums(m_page);
    m_sink.AddRow(QString(), kCollectionBillLevel, 1, 400);
    m_page.fill(0);
    m_pageCount = 0;
}

void CCashierDailyCollection::Run(CZRowset& rows, const std::function<bool()>& goOn, const std::function<void()>& step)
{
    m_group.fill(0);
    m_page.fill(0);
    m_grand.fill(0);
    m_groupCount = m_pageCount = m_grandCount = 0;
    const BillColumns at(rows);
    const auto units = [&](int index0) {
        return index0 < 0 ? qint64(0) : ExactTotal::UnitsOf(rows.value(index0).toDouble(), m_decimals);
    };
    QVariant previousDate;
    QString previousCashier;
    bool dateOpen = false;
    bool cashierOpen = false;
    for (bool more = rows.IsOpen() && !rows.IsEOF(); more && goOn(); more = rows.FetchRow()) {
        // The date as the rowset shows it, written out only when it changes.
        const QVariant& date = at.docDate < 0 ? previousDate : rows.value(at.docDate);
        if (!dateOpen || date != previousDate) {
            if (m_groupCount > 0)
                addSubtotal(kColShiftCode);
            m_sink.InsertRowData(0, at.docDate < 0 ? QString() : rows.GetFieldValue(at.docDate + 1));
            m_sink.AddRow(QStringLiteral("0"), kCollectionDateLevel, 0, 400);
            previousDate = date;
            dateOpen = true;
            cashierOpen = false;
        }
        // Codes compare as the database orders them: without regard to case, so one
        // code spelled two ways is one group, headed by the first spelling met.
        const QString cashier = textAt(rows, at.cashier);
        if (!cashierOpen || cashier.compare(previousCashier, Qt::CaseInsensitive) != 0) {
            if (m_groupCount > 0)
                addSubtotal(kColShiftCode);
            m_sink.InsertRowData(0, cashier);
            m_sink.InsertRowData(1, m_names ? m_names->Name(kCashierName, cashier) : QString());
            m_sink.AddRow(QString(), kCollectionCashierLevel, 0, 400);
            previousCashier = cashier;
            cashierOpen = true;
            m_groupCount = 0;
        }

        const qint64 change = units(at.change);
        const qint64 charge = units(at.charge);
        Sums bill{};
        bill[kColBillAmount - 3] = units(at.netDebt);
        bill[kColCashReceived - 3] = units(at.cash) + change;
        bill[kColChange - 3] = change;
        bill[kColCashKept - 3] = bill[kColCashReceived - 3] - change;
        bill[kColCredit - 3] = units(at.credit) + charge;
        bill[kColCharge - 3] = charge;
        bill[kColCoupon - 3] = units(at.coupon);
        bill[kColMoneyTotal - 3] = bill[kColCashKept - 3] + bill[kColCredit - 3] + bill[kColCoupon - 3];

        m_sink.InsertRowData(kColMachineNo, textAt(rows, at.machineNo));
        m_sink.InsertRowData(kColShiftCode, textAt(rows, at.shift));
        m_sink.InsertRowData(kColDocNo, textAt(rows, at.docNo));
        addSums(bill);
        // The row may close the page first: the bill counts on the page it lands on.
        m_sink.AddRow(QStringLiteral("2"), kCollectionBillLevel, 0, 400);
        for (int i = 0; i < kCollectionAmounts; ++i) {
            m_group[size_t(i)] += bill[size_t(i)];
            m_page[size_t(i)] += bill[size_t(i)];
            m_grand[size_t(i)] += bill[size_t(i)];
        }
        ++m_pageCount;
        ++m_grandCount;
        ++m_groupCount;
        step();
    }
    if (m_groupCount > 0)
        addSubtotal(kColDocNo);
    AddPageSummary();
    if (m_grandCount > 0) {
        m_sink.InsertRowData(
            kColDocNo, QStringLiteral("%1 %2 %3").arg(AppText("SUM_TOTAL")).arg(m_grandCount).arg(AppText("LIST")));
        addSums(m_grand);
        m_sink.AddRow(QString(), kCollectionBillLevel, 1, 400);
    }
}

std::optional<CDrillDownRecord> CashierCollectionDrillDown(int column, int level, const QString& text)
{
    if (level != kCollectionBillLevel || column != kColDocNo || text.trimmed().isEmpty())
        return std::nullopt;
    return CDrillDownRecord{QStringLiteral("DocNo"), text.trimmed()};
}
