/*
 * Turns the rows of a line rowset, one at a time, into a new quantity, amount and average cost for
 * the item, and from there into balances, document links, lots and the line's own stored cost. Run
 * starts a document posting or a rebuild; PostLine and postRows walk the rows, and postOneLine
 * does the work for one. Normally the item's row is read and written for each line. While a
 * HeldPosting names an item and no progress list is set, its figures stay in memory instead, and
 * flushHeldWrites sends them together with the other held writes.
 */
#include "posting/stockjob/stock_job.h"

#include <QStandardItemModel>
#include <algorithm>
#include <utility>

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/typed_number.h"
#include "platform/core/xhelpers.h"
#include "platform/db/number_text.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/movement_kinds.h"
#include "posting/stockjob/stock_replay_mark.h"
#include "posting/stockjob/stock_sql.h"

using stockjob::MovementKind;
using stockjob::MovementKindOf;

CStockJob::CStockJob(CZDataSource& db, QObject* parent) : QObject(parent), m_db(db) {}

CStockJob::~CStockJob() { StopAndWait(); }

int CStockJob::Run()
{
    if (JobType == StockJobReprocessItems) {
        ReprocessItems();
        emit WM_STOCKJOB_PROGRESS(99, 0);
    } else {
        PostDocument();
    }
    // The stop flag goes up before the done signal, so whoever handles that signal finds the run
    // already marked as ended. Delete and cancel runs end without the signal.
    SetStop(1);
    if (Mode == StockJobModeSave)
        emit ID_STOCKJOB_DONE();
    return 0;
}

const CCompanyConfig& CStockJob::Settings()
{
    // Loaded once for the life of the job, so every line is rounded with the same decimals even if
    // the stored settings change meanwhile.
    if (!m_settingsLoaded) {
        int decimals = 0;
        m_settings.Load(m_db, decimals);
        m_settingsLoaded = true;
    }
    return m_settings;
}

void CStockJob::loadPeriods()
{
    m_periods.clear();
    CZRowset rows(&m_db);
    if (rows.Open(QStringLiteral("SELECT PeriodNo,StartDate,StopDate FROM KXPeriod ORDER BY PeriodNo")))
        for (; !rows.IsEOF(); rows.FetchRow())
            m_periods.push_back({rows.GetFieldValueInt(QStringLiteral("PeriodNo")),
                                 rows.dateValue(QStringLiteral("StartDate")),
                                 rows.dateValue(QStringLiteral("StopDate"))});
    m_periodsLoaded = true;
}

int CStockJob::PeriodOf(const QDate& date)
{
    if (!m_periodsLoaded)
        loadPeriods();
    if (!date.isValid())
        return -1;
    // Both ends of a period belong to it. Should two periods overlap, the one with the lower
    // number wins, because loadPeriods reads them in PeriodNo order.
    for (const PeriodRange& period : m_periods)
        if (date >= period.start && date <= period.stop)
            return period.no;
    return -1;
}

int CStockJob::BalancePeriodOf(const QDate& date)
{
    const int period = PeriodOf(date);
    // PeriodOf has loaded the periods by now, so an empty list means that there are none, and
    // min_element below can be dereferenced.
    if (period >= 0 || !date.isValid() || m_periods.empty())
        return period;
    // The earliest period is sought by start date, as the list is ordered by number. With periods
    // running from 1 January to 31 December, 31 December of the year before falls into the opening
    // balance, while 1 January of the year after stays at -1, as does a day in a gap between two
    // periods.
    const auto first = std::min_element(m_periods.begin(), m_periods.end(),
                                        [](const PeriodRange& a, const PeriodRange& b) { return a.start < b.start; });
    return date < first->start ? stockjob::kOpeningPeriod : period;
}

QDate CStockJob::PeriodStart(int period)
{
    if (!m_periodsLoaded)
        loadPeriods();
    for (const PeriodRange& range : m_periods)
        if (range.no == period)
            return range.start;
    return {};
}

void CStockJob::AddProgressRow(const QString& date, const QString& number, const QString& description, double quantity,
                               double amount, int kind)
{
    if (!ProgressList)
        return;
    // The row number is taken on the job's thread, so rows keep the order in which the job
    // reported them, whenever the list's own thread gets to add them.
    const int row = RowCount++;
    const CCompanyConfig& settings = Settings();
    const QStringList cells = {QString::number(row),
                               date,
                               number,
                               description,
                               zoledb::fixedText(quantity, settings.QtyPoint),
                               zoledb::fixedText(amount, settings.AmountPoint),
                               QString::number(kind),
                               HeaderRow == 1 ? QStringLiteral("1") : QStringLiteral("0")};
    // The list may belong to a window of another thread: the row is added on its thread.
    QStandardItemModel* model = ProgressList.data();
    // Called directly when the list lives on this thread, otherwise queued to its thread. The
    // cells are copied into the call because this function may have returned by the time it runs,
    // and the items are created there too.
    QMetaObject::invokeMethod(model, [model, row, cells] {
        QList<QStandardItem*> items;
        for (const QString& cell : cells)
            items << new QStandardItem(cell);
        // insertRow refuses a position past the end, so a number larger than the list's present
        // length is brought down to an append.
        model->insertRow(qMin(row, model->rowCount()), items);
    });
}

QStringList CStockJob::TakeRefusedLines() { return std::exchange(m_refused, {}); }

void CStockJob::ClearProgressList()
{
    RowCount = 0;
    if (!ProgressList)
        return;
    QStandardItemModel* model = ProgressList.data();
    // Queued like the additions in AddProgressRow, so rows still waiting to be added go in first
    // and are then removed with the rest.
    QMetaObject::invokeMethod(model, [model] { model->removeRows(0, model->rowCount()); });
}

void CStockJob::PostLine(CZRowset& lines, int sign, const std::function<void(const CZRowset&)>& beforeEach)
{
    if (!lines.IsOpen())
        return;
    // The rowset is closed even when a stop ended the walk early; the rows not reached are not
    // posted.
    postRows(lines, sign, -1, beforeEach);
    lines.Close();
}

// Posts the rows from the current one on, up to endRow (-1: the last).
void CStockJob::postRows(CZRowset& lines, int sign, int endRow, const std::function<void(const CZRowset&)>& beforeEach,
                         const std::function<bool(const CZRowset&)>& walked)
{
    if (lines.IsEOF())
        return;
    // The count is that of the whole rowset, even when endRow ends the walk sooner.
    emit WM_STOCKJOB_PROGRESS(10, lines.GetRecordCount());
    // The stop flag is looked at between rows only, so a line once begun is carried through. The
    // row at endRow is not posted and stays current, which lets a caller go on from there.
    for (; !lines.IsEOF() && (endRow < 0 || lines.currentRow() < endRow) && StopFlag() == 0; lines.FetchRow()) {
        if (beforeEach)
            beforeEach(lines);
        // A row taken by `walked` has been seen by beforeEach, but it is neither counted as posted
        // nor signalled as progress.
        if (walked && walked(lines))
            continue;
        postOneLine(lines, sign);
        ++m_movementsPosted;
        emit WM_STOCKJOB_PROGRESS(11, 0);
    }
}

double CStockJob::stockQtyOf(double lineRate, double quantity, double stockRate)
{
    // Goes from the line's unit through the smallest unit to the stock unit: 3 boxes at rate 12,
    // with a stock unit of rate 6, are 12 * 3 / 6 = 6 stock units.
    return XRound(lineRate * quantity / stockRate, Settings().QtyPoint);
}

double CStockJob::costAt(double averageCost, double stockRate, double lineRate, double quantity)
{
    // The average is per stock unit, so it is first brought down to the smallest unit: at an
    // average of 60 with stock rate 6, 3 boxes of rate 12 cost 60 / 6 * 12 * 3 = 360. Only the end
    // result is rounded.
    return XRound(averageCost / stockRate * lineRate * quantity, Settings().CostPoint);
}

stockjob::CItemFigures CStockJob::figuresAfter(const stockjob::CItemFigures& before, double stockQty, double value,
                                               int direction)
{
    const CCompanyConfig& settings = Settings();
    stockjob::CItemFigures after;
    // The average is derived anew from quantity and amount; the one in `before` is not used. 10
    // units worth 100 plus 5 worth 65 give 15 worth 165, an average of 11. Rounding the quantity
    // first turns a tiny floating-point remainder into a true 0, so the division below is skipped
    // and the average becomes 0.
    after.stockQty = XRound(before.stockQty + direction * stockQty, settings.QtyPoint);
    after.amount = XRound(before.amount + direction * value, settings.CostPoint);
    after.averageCost = after.stockQty != 0 ? XRound(after.amount / after.stockQty, settings.CostPoint) : 0.0;
    return after;
}

namespace {

double numberOf(const CZRowset& rows, const char* column)
{
    // A kind without such a column passes null and counts as 0.
    return column ? rows.value(QLatin1String(column)).toDouble() : 0.0;
}

QString textOf(const CZRowset& rows, const char* column)
{
    return rows.value(QLatin1String(column)).toString().trimmed();
}

}  // namespace

// Works out all the new figures first and refuses the line if one does not fit, before the first
// write. After that come the item, its balances, the document links, the lots and last the line's
// own cost. The order matters: the cost is taken at the average from before the movement, and the
// lots are given the value settled on here.
void CStockJob::postOneLine(CZRowset& lines, int sign)
{
    const QString itemCode = textOf(lines, "ItemCode");
    if (itemCode.isEmpty())
        return;
    const CCompanyConfig& settings = Settings();
    const int myType = lines.GetFieldValueInt(QStringLiteral("MyType"));
    const MovementKind& kind = MovementKindOf(myType);
    const bool reprocess = JobType == StockJobReprocessItems;
    // A reprocess run reads lines of many kinds through one query with common column names; a
    // document's rows have the columns named in the kind table.
    const double quantity = numberOf(lines, reprocess ? "MyQty" : kind.qtyColumn);
    double amount = numberOf(lines, reprocess ? "MyAmount" : kind.amountColumn);
    // Expense cost is added for a purchase document only; in a reprocess run MyAmount is taken as
    // the query delivers it.
    if (!reprocess && myType == MyTypePurchase && settings.UseExpCost == 1)
        amount += numberOf(lines, "SumOfExpCost");
    const QString unitCode = textOf(lines, "UnitCode");
    const QString docNo = textOf(lines, "DocNo");
    const QDate docDate = lines.dateValue(QStringLiteral("DocDate"));
    const QString dateText = docDate.toString(Qt::ISODate);
    const int rowOrder = lines.GetFieldValueInt(QStringLiteral("RowOrder"));
    const QString whCode = textOf(lines, "WHCode");
    const QString shelfCode = textOf(lines, "ShelfCode");
    // The way the stock really moves: taking back (-1) a sale, whose direction is -1, gives +1 and
    // brings the goods in again.
    const int effectiveSign = kind.direction * sign;
    const int period = BalancePeriodOf(docDate);

    if (ProgressList)
        AddProgressRow(dateText, docNo, AppText("STOCKJOB_LINE").arg(myType).arg(unitCode), quantity, amount, myType);

    // The item's figures: as the drain unit or the rebuild holds them, or its row, locked.
    UnitItem* const held = heldItem();
    CZRowset item(&m_db);
    // An item that moves no stock, or whose row is not found, ends the line here with nothing
    // written. With a held item no query runs and `item` stays unopened, which is why each figure
    // below is chosen by `held`.
    if (held ? !held->postable : !item.Open(stockjob::LockedItemSelect(m_db), {itemCode}) || item.IsEOF())
        return;
    const QString stockUnit = held ? held->stockUnit : textOf(item, "DefStkUnitCode");
    const int unitType = held ? held->unitType : item.GetFieldValueInt(QStringLiteral("UnitType"));
    const int costType = held ? held->costType : item.GetFieldValueInt(QStringLiteral("CostType"));
    const double stockQty = held ? held->stockQty : numberOf(item, "StockQty");
    const double averageCost = held ? held->averageCost : numberOf(item, "AverageCost");
    const double itemAmount = held ? held->amount : numberOf(item, "Amount");

    double stockRate = 1;
    double lineRate = 1;
    // For other items both rates stay 1, so the line's quantity is taken as stock units.
    if (unitType == 1) {
        stockRate = packingRate(&item, itemCode, stockUnit);
        lineRate = packingRate(&item, itemCode, unitCode);
    }

    double cost = costAt(averageCost, stockRate, lineRate, quantity);
    // A credit note brings goods back at the cost they were sold at. If the sale line is not
    // found, the cost at the current average stands.
    if (myType == MyTypeCreditNote)
        returnedCost(lines, itemCode, quantity, &cost);
    const double lineStockQty = stockQtyOf(lineRate, quantity, stockRate);
    const bool valuedAtCost = kind.costTable != nullptr;
    // Taking back a line valued at cost uses the cost stored on it, not today's: a sale posted at
    // 40 is taken back at 40 even if the average has since moved. Otherwise the item's amount
    // would not return to where it was. Kinds without a cost table move the stock by their amount.
    const double value = valuedAtCost ? (sign < 0 ? numberOf(lines, "SumOfCost") : cost) : amount;

    const stockjob::CItemFigures after = figuresAfter({stockQty, averageCost, itemAmount}, lineStockQty, value,
                                                      effectiveSign);
    const double newStockQty = after.stockQty;
    const double newAmount = after.amount;
    const double newAverage = after.averageCost;
    // A figure the columns cannot hold (or no number at all) would leave the item's
    // figures unreadable: the line is refused before anything of it is written.
    for (const double figure : {quantity, amount, value, lineStockQty, newStockQty, newAmount})
        if (!FitsAmountColumns(figure)) {
            m_refused
                << AppText("STOCKJOB_LINE_REFUSED").arg(docNo, itemCode, LargestTypedFigure(settings.AmountPoint));
            if (ProgressList)
                AddProgressRow(dateText, docNo, m_refused.last(), 0, 0, -99);
            return;
        }

    if (unitType == 1) {
        if (ProgressList)
            AddProgressRow({}, {}, AppText("STOCKJOB_UNIT_MOVE").arg(unitCode), effectiveSign * quantity, 0, -99);
        UpdatePackingQty(period, itemCode, unitCode, quantity, effectiveSign);
        if (ProgressList)
            AddProgressRow({}, {},
                           AppText("STOCKJOB_UNIT_RATES").arg(unitCode).arg(lineRate).arg(stockUnit).arg(stockRate), 0,
                           0, -99);
    }
    // A document posted on its own moves the item past what the drain last posted.
    if (!reprocess)
        stockjob::ClearReplayMark(m_db, itemCode);
    // The next movement of this item starts from these figures, and `changed` is what makes
    // flushHeldWrites send them.
    if (held) {
        held->stockQty = newStockQty;
        held->averageCost = newAverage;
        held->amount = newAmount;
        held->changed = true;
    }
    // Recorded only once the line is accepted, with the figures as they stand after it.
    if (m_recordMoves)
        m_moves.Add({itemCode, docDate, period, myType, whCode, shelfCode, unitCode, quantity, lineStockQty, value,
                     newStockQty, newAverage, newAmount, stockjob::MovementDigest(lines)});
    // With a held item nothing is written yet, so the update counts as done.
    const int updated = held ? 1 : stockjob::WriteItemFigures(m_db, itemCode, newStockQty, newAverage, newAmount);
    if (ProgressList)
        AddProgressRow({}, {},
                       updated == 1 ? AppText("STOCKJOB_ITEM_UPDATED").arg(newAverage)
                                    : AppText("STOCKJOB_ITEM_UPDATE_ERROR").arg(newAverage).arg(updated),
                       newStockQty, newAmount, -99);

    UpdateWarehouseBalance(itemCode, whCode, shelfCode, unitCode, quantity, value, effectiveSign);
    // Without a period only the item, unit and warehouse balances move. The period balance is
    // given the plain sign along with the kind, whereas the warehouse balances get the direction
    // already multiplied in.
    if (period >= 0) {
        UpdatePeriodBalance(itemCode, stockUnit, period, myType, lineStockQty, value, sign);
        UpdateWarehousePeriodBalance(itemCode, whCode, shelfCode, unitCode, period, quantity, value, effectiveSign);
    } else if (ProgressList) {
        AddProgressRow({}, {}, AppText("STOCKJOB_NO_PERIOD").arg(period).arg(dateText), 0, 0, -99);
    }

    if (LinkSaleOrder == 1)
        PostSaleOrderLink(textOf(lines, "SORefNo"), itemCode, unitCode, quantity, lineStockQty, sign);
    if (LinkCreditedInvoice == 1)
        PostCreditedInvoiceQty(textOf(lines, "InvoiceNo"), itemCode, unitCode, quantity, sign);
    if (LinkRefundedInvoice == 1)
        PostRefundedInvoiceQty(textOf(lines, "InvoiceNo"), itemCode, unitCode, quantity, sign);
    if (LinkPurchaseOrder == 1) {
        const double price = numberOf(lines, "Price");
        PostPurchaseOrderLink(textOf(lines, "PORefNo"), itemCode, unitCode, quantity, lineStockQty, price, sign);
        UpdateLastBuyPrice(docDate, textOf(lines, "ApCode"), itemCode, unitCode, price, lineRate, stockRate);
    }

    // The same condition as keepsLots(): cost type 1 and LotStatus 0.
    if (costType == 1 && settings.LotStatus == 0) {
        // Cleared first, because the source document and line are set for credit notes only and
        // would otherwise carry over from an earlier line.
        ResetCurrentLine();
        CurrentLine.Sign = sign;
        CurrentLine.ItemCode = itemCode;
        CurrentLine.WHCode = whCode;
        CurrentLine.ShelfCode = shelfCode;
        CurrentLine.LineNumber = lines.GetFieldValueInt(QStringLiteral("LineNumber"));
        CurrentLine.MyType = myType;
        CurrentLine.DocNo = docNo;
        CurrentLine.DocDate = docDate;
        CurrentLine.Period = period;
        CurrentLine.Qty = lineStockQty;
        CurrentLine.Amount = value;
        if (myType == MyTypeCreditNote) {
            CurrentLine.SourceDocNo = textOf(lines, "InvoiceNo");
            const QVariant refLine = lines.value(QStringLiteral("RefLineNumber"));
            // A note line that names no sale line may give back to any line of the item on that
            // invoice.
            CurrentLine.SourceLine = refLine.isNull() ? -1 : refLine.toInt();
        }
        // Chosen by the kind's direction and not by the effective sign: taking back a sale also
        // goes to ConsumeLots, which finds -1 in CurrentLine.Sign.
        if (kind.direction < 0)
            ConsumeLots();
        else if (kind.newLot)
            CreateLot();
        else
            ReturnToLots();
    }

    // A line whose stored cost the movement query read (LineCost) and that holds this
    // cost already is not written at all.
    const QVariant storedCost = lines.value(QStringLiteral("LineCost"));
    // Only kinds valued at cost store one, and only when posting: a take-back leaves the stored
    // cost alone.
    if (valuedAtCost && sign > 0 && (storedCost.isNull() || storedCost.toDouble() != cost)) {
        // The item is only noted here, once however many lines it has. Both codes are compared in
        // upper case because the two sets hold them that way.
        if (myType == MyTypeSale && m_narrowItems.contains(itemCode.toUpper()) &&
            !m_lockedSales.contains(docNo.toUpper()) && !m_outOfReach.contains(itemCode, Qt::CaseInsensitive))
            m_outOfReach << itemCode;
        // The table name comes from the kind table, never from the data.
        // Written only when it changed: a line rewritten for nothing would make every unit
        // that read it before run again.
        const QString table = QLatin1String(kind.costTable);
        // Captures copies, since a held write runs at the flush, when the rowset has long moved on
        // to other rows.
        const auto write = [this, table, cost, rowOrder] {
            return m_db.Execute(
                QStringLiteral("UPDATE %1 SET SumOfCost=? WHERE RowOrder=? AND (SumOfCost IS NULL OR SumOfCost<>?)")
                    .arg(table),
                {cost, rowOrder, cost});
        };
        // Remembered so that a credit note later in the same unit finds the new cost through
        // GetInvoiceUnitCost while the row still has the old one.
        if (holdingWrites() && myType == MyTypeSale)
            m_heldSaleCosts.insert(rowOrder, cost);
        // The insert is left empty on purpose: no row changed means that the line holds this cost
        // already, not that a row is missing.
        if (holdingWrites())
            hold({table,
                  QStringLiteral("SumOfCost=v.cost"),
                  QStringLiteral("t.RowOrder=v.r AND (t.SumOfCost IS NULL OR t.SumOfCost<>v.cost)"),
                  {QStringLiteral("r BIGINT"), QStringLiteral("cost NUMERIC")},
                  {rowOrder, cost},
                  itemCode.toUpper(),
                  QString::number(rowOrder),
                  write,
                  {}});
        else
            write();
        if (ProgressList)
            AddProgressRow({}, {}, AppText("STOCKJOB_COST_WRITTEN").arg(QLatin1String(kind.costTable)).arg(rowOrder), 0,
                           cost, -99);
    }
}

void CStockJob::hold(stockjob::CHeldWrite write) { m_held.Hold(std::move(write)); }

void CStockJob::forgetHeldWrites()
{
    // Both go together: a sale cost left behind would be answered by GetInvoiceUnitCost although
    // its write was dropped.
    m_held.Clear();
    m_heldSaleCosts.clear();
}

CStockJob::HeldPosting::HeldPosting(CStockJob& job, UnitItem& item, bool holdBalances)
    : m_job(job), m_jobType(job.JobType), m_item(job.m_holdItem), m_balances(job.m_holdBalances)
{
    // Posing as a reprocess run makes postOneLine read MyQty and MyAmount and leave the item's
    // replay mark alone. The former values were saved by the initializers above, so nested holds
    // unwind correctly. Only the item's address is kept, so it must outlive this object.
    job.JobType = StockJobReprocessItems;
    job.m_holdItem = &item;
    job.m_holdBalances = holdBalances;
}

CStockJob::HeldPosting::~HeldPosting()
{
    m_job.JobType = m_jobType;
    m_job.m_holdItem = m_item;
    m_job.m_holdBalances = m_balances;
}

CStockJob::UnitItem CStockJob::unitItemOf(const CZRowset& row)
{
    UnitItem item;
    item.code = row.GetFieldValue(QStringLiteral("Code"));
    item.stockUnit = row.value(QStringLiteral("DefStkUnitCode")).toString().trimmed();
    item.unitType = row.GetFieldValueInt(QStringLiteral("UnitType"));
    item.costType = row.GetFieldValueInt(QStringLiteral("CostType"));
    // As the locked item select finds it: "StockType <> 1" holds for no NULL.
    item.postable = !row.isNull(QStringLiteral("StockType")) && row.GetFieldValueInt(QStringLiteral("StockType")) != 1;
    return item;
}

double CStockJob::packingRate(CZRowset* rows, const QString& itemCode, const QString& unitCode)
{
    if (!heldItem())
        return GetPackingRate(rows, itemCode, unitCode);
    // Upper-cased so that codes differing only in case share an entry; the tab keeps item A with
    // unit BC apart from item AB with unit C.
    const QString key = itemCode.toUpper() + QChar(u'\t') + unitCode.toUpper();
    const auto known = m_packingRates.constFind(key);
    if (known != m_packingRates.cend())
        return *known;
    const double rate = GetPackingRate(rows, itemCode, unitCode);
    m_packingRates.insert(key, rate);
    return rate;
}

bool CStockJob::flushHeldWrites()
{
    // However many movements an item had, only its last figures are sent: three sales make one
    // update of its row. They are queued behind the writes the movements held.
    for (const UnitItem& item : std::as_const(m_unitItems)) {
        if (!item.changed)
            continue;
        // In the order of the columns named below, which the joint statement binds by position.
        const QVariantList values = {item.stockQty, item.averageCost, item.amount, item.code};
        hold({QStringLiteral("KXITEM"),
              QStringLiteral("StockQty=v.q,AverageCost=v.cost,Amount=v.a"),
              QStringLiteral("t.Code=v.code"),
              {QStringLiteral("q DOUBLE PRECISION"), QStringLiteral("cost DOUBLE PRECISION"),
               QStringLiteral("a NUMERIC"), QStringLiteral("code citext")},
              values,
              item.code.toUpper(),
              item.code.toUpper(),
              [this, item] {
                  // The item is captured by value, so the statement sends the figures as they were
                  // when it was queued.
                  return stockjob::WriteItemFigures(m_db, item.code, item.stockQty, item.averageCost, item.amount);
              },
              {}});
    }
    return m_held.Flush(m_db);
}

bool CStockJob::returnedCost(const CZRowset& line, const QString& itemCode, double quantity, double* cost)
{
    double unitCost = 0;
    // `cost` is written only on success, which lets postOneLine pass in the average cost as the
    // fallback.
    if (!GetInvoiceUnitCost(itemCode, textOf(line, "InvoiceNo"), &unitCost))
        return false;
    *cost = XRound(unitCost * quantity, Settings().CostPoint);
    return true;
}

bool CStockJob::GetInvoiceUnitCost(const QString& itemCode, const QString& invoiceNo, double* unitCost)
{
    *unitCost = 0;
    CZRowset line(&m_db);
    // When the invoice has the item on several lines, the one with the lowest line number sets the
    // cost.
    if (!line.Open(QStringLiteral("SELECT RowOrder,SumOfCost,Qty FROM KXARInvoiceSub WHERE DocNo=? AND %1 "
                                  "ORDER BY LineNumber LIMIT 1")
                       .arg(stockjob::CheckedOnly(QStringLiteral("ItemCode=?"))),
                   {invoiceNo, itemCode}) ||
        line.IsEOF())
        return false;
    // A cost the unit posted and holds back is the line's cost already.
    const double sumOfCost = m_heldSaleCosts.value(line.GetFieldValueInt(QStringLiteral("RowOrder")),
                                                   numberOf(line, "SumOfCost"));
    // A line of 4 with a cost of 50 gives 12.5 each, so returnedCost values a return of 2 at 25.
    // With a quantity of 0 the whole cost stands as the unit cost, which avoids the division.
    const double qty = numberOf(line, "Qty");
    *unitCost = qty != 0 ? XRound(sumOfCost / qty, Settings().CostPoint) : sumOfCost;
    return true;
}
