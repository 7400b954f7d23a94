#pragma once
// The stock and receivable job: every posted document line moves its item's quantity,
// stock amount and average cost, the period, warehouse and unit balances and the lots;
// a full item reprocess rebuilds all of that from the stored lines; a credit note moves
// the customer's receivables.
//
// The job works on the connection it is given and never opens a transaction of its own
// inside a routine: the caller (Run, the reprocess per item, the queue drain per unit)
// holds one, so a failure or a stop leaves no item half posted. The item row is read
// under a row lock (FOR UPDATE on PostgreSQL; SQLite's writer holds the database).
//
// Progress goes out as signals, emitted on the thread that runs the job: connect them
// queued (the default across threads) to reach a window.

#include <QDate>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "framework/core/company_config.h"
#include "framework/core/thread_job.h"
#include "posting/stockjob/stock_held_writes.h"
#include "posting/stockjob/stock_posted_moves.h"

class CZDataSource;
class CZRowset;
namespace stockjob {
struct CReplayMark;
class CReplayMarks;
class CReplayDigest;
}  // namespace stockjob

// The document type a run posts; -1 rebuilds items from their stored lines.
enum StockJobType : int {
    StockJobReprocessItems = -1,
    StockJobSaleInvoice = 0,
    StockJobStockReservation = 1,
    StockJobSaleOrder = 2,
    StockJobCreditNote = 3,
    StockJobDebitNote1 = 4,
    StockJobPurchaseInvoice = 5,
    StockJobStockRefund = 6,
    StockJobDebitNote2 = 7,
    StockJobPurchaseOrder = 8,
    StockJobStockBalance = 9,
    StockJobFinishGoods = 10,
    StockJobStockIssue = 11,
    StockJobIssueReturn = 12,
    StockJobStockTransfer = 13,
    StockJobStockAdjust = 14,
};

// What a document run does with the document's lines.
enum StockJobMode : int {
    StockJobModeSave = 0,    // take back the lines of the last posting, then post the current ones
    StockJobModeDelete = 1,  // take back the current lines and delete them
    StockJobModeCancel = 2,  // take back the cancelled lines
};

// The movement kind every stored line carries in its MyType column.
enum MyType : int {
    MyTypeStockIn = 0,
    MyTypeFinishGoods = 1,
    MyTypePurchase = 2,
    MyTypeDebitNote2 = 3,
    MyTypeSale = 4,
    MyTypeCreditNote = 5,
    MyTypeDebitNote1 = 6,
    MyTypeStockRefund = 7,
    MyTypeIssue = 8,
    MyTypeIssueReturn = 9,
    MyTypeAdjustIn = 10,
    MyTypeAdjustOut = 11,
    MyTypeTransferIn = 12,
    MyTypeTransferOut = 13,
};

// The line the lot routines work on, filled by PostLine.
struct CStockLine {
    int Sign = 0;
    QString ItemCode;
    QString WHCode;
    QString ShelfCode;
    int LineNumber = 0;
    int MyType = 0;
    QString DocNo;
    QDate DocDate;
    int Period = -1;    // the accounting period of DocDate, -1 when none holds it
    double Qty = 0;     // in the item's stock unit
    double Amount = 0;  // what it moves the stock by: its cost when it is valued at cost
    // The document and line whose drawings an incoming line gives back (a goods return's
    // sale line); SourceLine -1: any line of the item on that document.
    QString SourceDocNo;
    int SourceLine = -1;
};

class CStockJob : public QObject, public CThreadJob {
    Q_OBJECT
public:
    explicit CStockJob(CZDataSource& db, QObject* parent = nullptr);
    // Stops the run and waits for it before the members go.
    ~CStockJob() override;

    int JobType = 0;
    int Mode = StockJobModeSave;
    QString DocNo;
    QString ItemTo;
    QString ItemFrom;
    QDate DateFrom;
    QDate DateTo;
    int StartPeriod = 1;
    QPointer<QStandardItemModel> ProgressList;  // rows of 8 columns when set
    int HeaderRow = 0;
    int RowCount = 0;
    int LinkSaleOrder = 0;
    int LinkPurchaseOrder = 0;
    int LinkCreditedInvoice = 0;
    int LinkRefundedInvoice = 0;
    CStockLine CurrentLine;

    CZDataSource& DataSource() const { return m_db; }

    // Posts every row of an open line rowset with sign 1 (post) or -1 (take back); the
    // rowset is closed afterwards. Rows are read by column name: the kind's quantity and
    // amount columns, or MyQty and MyAmount in a reprocess run.
    // `beforeEach`, when given, sees every row before it is posted.
    void PostLine(CZRowset& lines, int sign, const std::function<void(const CZRowset&)>& beforeEach = {});
    // Unit cost of an item on a sale invoice: SumOfCost / Qty of its line (SumOfCost
    // itself when Qty is 0); false with 0 when there is no such line.
    bool GetInvoiceUnitCost(const QString& itemCode, const QString& invoiceNo, double* unitCost);
    void AddProgressRow(const QString& date, const QString& number, const QString& description, double quantity,
                        double amount, int kind);
    // Empties the progress list and starts its rows again from 0.
    void ClearProgressList();
    // The lines PostLine refused since the last call, each naming its document and item:
    // a figure that is no number or more than the amount columns hold. Nothing of such a
    // line is written.
    QStringList TakeRefusedLines();

    // Balances of one line (see stock_balances.cpp).
    void UpdatePeriodBalance(const QString& itemCode, const QString& stockUnit, int period, int myType, double stockQty,
                             double value, int sign);
    void UpdateWarehousePeriodBalance(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                      const QString& unitCode, int period, double quantity, double value, int sign);
    void UpdateWarehouseBalance(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                const QString& unitCode, double quantity, double value, int sign);
    void UpdatePackingQty(int period, const QString& itemCode, const QString& unitCode, double quantity, int sign);

    // Lots of CurrentLine (see stock_lots.cpp).
    void ResetCurrentLine();
    int CreateLot();
    int ConsumeLots();
    // An incoming line that is no receipt: gives back to the lots what its source line
    // drew, the latest drawing first; what is left makes a lot of its own at its cost.
    int ReturnToLots();

    // Links of a line to the documents it came from (see stock_links.cpp).
    int PostSaleOrderLink(const QString& orderNo, const QString& itemCode, const QString& unitCode, double quantity,
                          double stockQty, int sign);
    int PostPurchaseOrderLink(const QString& orderNo, const QString& itemCode, const QString& unitCode, double quantity,
                              double stockQty, double price, int sign);
    int PostCreditedInvoiceQty(const QString& invoiceNo, const QString& itemCode, const QString& unitCode,
                               double quantity, int sign);
    int PostRefundedInvoiceQty(const QString& invoiceNo, const QString& itemCode, const QString& unitCode,
                               double quantity, int sign);
    // The supplier's and the item's last buying price from a purchase-invoice line.
    void UpdateLastBuyPrice(const QDate& docDate, const QString& apCode, const QString& itemCode,
                            const QString& unitCode, double price, double lineRate, double stockRate);

    // Rebuilds the items of ItemFrom/ItemTo, each in a transaction of its own (the
    // caller's when one is open); answers the items rebuilt. See stock_reprocess.cpp.
    int ReprocessItems();
    // Rebuilds one item from StartPeriod on, on the open transaction; `posted`, when
    // given, digests every movement it posted, in their order.
    bool ReprocessItem(const QString& itemCode, const QString& itemName, stockjob::CReplayDigest* posted = nullptr);
    // Sets the begin and end balances of each item's period rows from its first period
    // (the map's value) on, each from the period before it and its own movements: one
    // statement per period for all the items.
    bool SettlePeriods(const QMap<QString, int>& firstPeriodOfItem);
    // A drain unit's items (in code order), read once for the unit and locked on
    // PostgreSQL: the movements the unit posts after their marks start from these figures.
    bool LoadUnitItems(const QStringList& itemCodes);
    // The drain's work on a unit's items, each with the earliest day its requests date
    // from (invalid: a request without a date), on the open transaction, after
    // LoadUnitItems: an item's movements that follow the ones the last drain posted are
    // posted, when none of those changed and the work starts in the period the item was
    // last rebuilt from; an item planned to replay from its earliest day (UnitWork::rewinds,
    // from MayRewind) is replayed from that day (from its first movement that differs from
    // what was posted), onto the figures and balances as the movements before it left them
    // (stock_posted_moves.h); otherwise the item is rebuilt
    // from the period of its earliest day (the whole history when it has none). The marks come from `marks` (read for the
    // unit), and the marks they leave go there for the caller to write; the periods the
    // posted movements reach are left for the caller to settle: `unsettled` gets each
    // item's first such period (SettlePeriods). See stock_catch_up.cpp.
    // An item planned to follow its mark (UnitWork::followsMark, from FollowsMark) whose
    // marked movements changed, or planned to replay from its day whose posted movements do
    // not back its mark (or, costed by lots, were recorded without its lots), is rebuilt; with `outgrown`
    // given it is added there instead, and CatchUpItems answers false at once, having
    // written nothing it holds back.
    struct UnitWork {
        QString code;
        QDate earliest;
        bool followsMark = false;
        bool rewinds = false;
    };
    bool CatchUpItems(const QList<UnitWork>& items, stockjob::CReplayMarks& marks, QMap<QString, int>& unsettled,
                      QStringList* outgrown = nullptr);
    // The period an item's rebuild starts from for work from `earliest` (1: its whole history).
    int CatchUpStart(const QDate& earliest);
    // Whether work from `earliest` may be posted after the item's mark: the mark is set,
    // the work starts on or after its day and in the period it was rebuilt from.
    bool FollowsMark(const QDate& earliest, const stockjob::CReplayMark& mark);
    // Whether work from `earliest` that does not follow the mark may be replayed from its
    // own day: the mark is set and the day lies in a balance period, not before the period
    // the mark was rebuilt from.
    bool MayRewind(const QDate& earliest, const stockjob::CReplayMark& mark);
    // The movements posted (replayed) since the last call.
    int TakeMovementsPosted() { return std::exchange(m_movementsPosted, 0); }
    // The movements a replay walked again since the last call: posted before, their value
    // the same, only their record's running figures written anew (stock_walk.cpp).
    int TakeMovementsWalked() { return std::exchange(m_movementsWalked, 0); }
    // The most movements one CatchUpItems posts (`most`, -1: all), counted over its items
    // in code order, of the items it replays from their days or posts after their marks,
    // though each of those at least `leastPerItem`. An item with more left stops there: it
    // leaves its mark after the last movement posted, and TakeCutShortItems names it.
    void SetMovementsPerUnit(int most, int leastPerItem)
    {
        m_movementsPerUnit = most;
        m_leastPerItem = leastPerItem;
    }
    QStringList TakeCutShortItems() { return std::exchange(m_cutShort, {}); }
    // A unit on PostgreSQL that locked of its sales only those whose lines it means to
    // write (`narrowItems`, upper-cased codes: items it replays from a day, their late
    // lines' sales; `lockedSales`: the sales it locked, upper-cased numbers): a cost the
    // replay of such an item would write to a line of another sale (a movement whose value
    // the late work moved) makes CatchUpItems answer false at once, with the item in
    // TakeOutOfReachItems, so that the unit runs again with the item's sales from its day
    // locked. Empty sets: every sale a unit writes is locked.
    void SetNarrowLocks(QSet<QString> narrowItems, QSet<QString> lockedSales)
    {
        m_narrowItems = std::move(narrowItems);
        m_lockedSales = std::move(lockedSales);
    }
    QStringList TakeOutOfReachItems() { return std::exchange(m_outOfReach, {}); }

    // Posts the document DocNo of JobType (0 to 14) in Mode, in one transaction on the
    // job's connection (inside the caller's when one is open): all of it or nothing.
    // An unknown type posts nothing. False when the transaction was rolled back.
    bool PostDocument();
    // The routine of each document type (see stock_documents.cpp, stock_transfer.cpp,
    // stock_orders.cpp); each answers 1.
    int PostSaleInvoice();
    int PostStockReservation();
    int PostSaleOrder();
    int PostCreditNote();
    int PostDebitNote1();
    int PostPurchaseInvoice();
    int PostStockRefund();
    int PostDebitNote2();
    int PostPurchaseOrder();
    int PostStockBalance();
    int PostFinishGoods();
    int PostStockIssue();
    int PostIssueReturn();
    int PostStockTransfer();
    int PostStockAdjust();
    // Lines of a reservation, sale order or purchase order drawn on the document they
    // came from; 0 when the rowset is not open, else 1 (the rowset is closed).
    int PostQuotationLink(CZRowset& lines, int sign);
    int PostReservationLink(CZRowset& lines, int sign);
    int PostRequestLink(CZRowset& lines, int sign);

    // Applies (1) a credit note's effect on the receivables as the note stands, recording
    // what it applied, or takes back (-1) every recorded application of it; 1.
    int PostReceivable(const QString& noteNo, int sign);
    // Locks, in code order, the customers whose receivables PostReceivable moves for the
    // notes, both ways: a writer of several notes' receivables locks them first.
    bool LockReceivablesOf(const QStringList& noteNos);
    void PostArDebt(const QString& arCode, int period, double debt, double chqOnHand, double creditOnHand,
                    double chqReturn, const QString& currencyCode, double exchangeRate, int sign);
    void PostArPeriodState(const QString& arCode, int period, double debt, double creditNotes, double debitNotes,
                           double receipts, double exchangeProfit, int sign);

    // The company's settings, read from the job's connection on first use.
    const CCompanyConfig& Settings();
    // The accounting period holding a date; -1 when none does (or the date is invalid).
    int PeriodOf(const QDate& date);
    // The period whose balances a stock line of that date moves: PeriodOf, but a date
    // before the first period counts into the opening balance (stockjob::kOpeningPeriod).
    int BalancePeriodOf(const QDate& date);
    // The first day of a period; invalid when the period is unknown.
    QDate PeriodStart(int period);

signals:
    void WM_STOCKJOB_PROGRESS(int wParam, int lParam);
    void ID_STOCKJOB_DONE();

protected:
    int Run() override;

private:
    struct PeriodRange {
        int no;
        QDate start;
        QDate stop;
    };
    // An item of the drain unit as LoadUnitItems read it, its figures kept up to date by
    // the movements posted onto it.
    struct UnitItem {
        QString code;
        QString stockUnit;
        int unitType = 0;
        int costType = 0;
        bool postable = false;  // no service item
        double stockQty = 0;
        double averageCost = 0;
        double amount = 0;
        bool changed = false;
    };
    // While it lives, movements post as a rebuild's onto `item`, whose figures are kept in
    // memory (and its balance and cost writes held back too with holdBalances); the job
    // type and the item held before come back after.
    class HeldPosting {
    public:
        HeldPosting(CStockJob& job, UnitItem& item, bool holdBalances);
        ~HeldPosting();
        HeldPosting(const HeldPosting&) = delete;
        HeldPosting& operator=(const HeldPosting&) = delete;

    private:
        CStockJob& m_job;
        const int m_jobType;
        UnitItem* const m_item;
        const bool m_balances;
    };
    void postOneLine(CZRowset& lines, int sign);
    // The rounding every posting applies (postOneLine): a line's quantity in the item's
    // stock unit, what a quantity of the line's unit costs at the item's average, and the
    // item's figures after a movement of `stockQty` worth `value` in `direction`.
    double stockQtyOf(double lineRate, double quantity, double stockRate);
    double costAt(double averageCost, double stockRate, double lineRate, double quantity);
    // What a returned line of `quantity` costs at its sale line's cost (the line names the
    // sale in InvoiceNo); false, `cost` untouched, when the sale has no line of the item.
    bool returnedCost(const CZRowset& line, const QString& itemCode, double quantity, double* cost);
    stockjob::CItemFigures figuresAfter(const stockjob::CItemFigures& before, double stockQty, double value,
                                        int direction);
    // Notes, while the drain records its movements, that CurrentLine moved lot `lotNumber`
    // by `qty` from its period on, the lot's balance being `balQty` and `balAmount` before.
    void noteLotMove(const QString& lotNumber, double qty, double balQty, double balAmount);
    // `walked`, when given, may take a row instead of posting it (true: nothing of it is posted).
    void postRows(CZRowset& lines, int sign, int endRow, const std::function<void(const CZRowset&)>& beforeEach,
                  const std::function<bool(const CZRowset&)>& walked = {});
    void loadPeriods();
    // The item's code, units, cost type and whether it moves stock, from a row of KXITEM
    // with Code, DefStkUnitCode, UnitType, CostType and StockType; its figures left at 0.
    static UnitItem unitItemOf(const CZRowset& row);
    // The insert halves of the balance updates: a row the update found none (or several) of.
    void insertWarehouseBalance(const QString& item, const QString& wh, const QString& shelf, const QString& unit,
                                double q, double v);
    void insertWarehousePeriodBalance(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                      const QString& unitCode, int period, double q, double v);
    // Whether postOneLine holds its balance writes back for flushHeldWrites.
    bool holdingWrites() const { return m_holdItem != nullptr && m_holdBalances && !ProgressList; }
    // The item whose figures postOneLine keeps in memory instead of reading and writing
    // its row for every movement (none while a progress list shows each write).
    UnitItem* heldItem() const { return ProgressList ? nullptr : m_holdItem; }
    // A unit's rate between a unit of the item and its smallest one: read once per unit
    // while an item is held (master data does not change inside the unit's transaction).
    double packingRate(CZRowset* rows, const QString& itemCode, const QString& unitCode);
    void hold(stockjob::CHeldWrite write);
    // Forgets the held writes and the sale costs among them.
    void forgetHeldWrites();
    // Sends the held writes and the unit's changed item figures.
    bool flushHeldWrites();
    // 1 when the movements after the mark (rows `first` to `end` of `movements`, the
    // item's, from the mark's day or earlier) were posted, 0 when the marked ones changed
    // (nothing was written), -1 when a statement failed.
    int appendAfterMark(const QString& itemCode, const stockjob::CReplayMark& mark, CZRowset& movements, int first,
                        int end, stockjob::CReplayMarks& marks, QMap<QString, int>& unsettled);
    // Leaves the mark of an item the unit posted (`posted` digests its movements; `keepsLots`:
    // as CReplayMark::keepsLots) under
    // `anchorPeriod`, or under the period before its latest day's when that is later: the
    // item's movements recorded before that period are then forgotten once the unit's are
    // written (m_movedAnchors).
    void leaveMark(const QString& itemCode, int anchorPeriod, const stockjob::CReplayDigest& posted, bool keepsLots,
                   stockjob::CReplayMarks& marks);
    // The figures a rebuild of each item from its start period begins with, by upper-cased
    // code: the item's balance at the end of the period before (none from 1, the whole history).
    QHash<QString, stockjob::CItemFigures> rebuildStartFigures(const QList<QPair<QString, int>>& itemStarts);
    // A unit's item replayed from the day of its earliest work (stock_rewind.cpp).
    struct Rewind {
        QString code;
        QDate day;
        int period = -1;  // the balance period of the day
        int anchorPeriod = 0;  // its mark's
        bool keepsLots = false;  // its mark's
        // Where the replay starts: the figures the last movement kept, or before the day,
        // left, or (none found) those the mark's rebuild started from.
        stockjob::CRewindStart start;
        int firstRow = 0;  // its rows in the unit's movements of replayed items
        int endRow = 0;
        // Its movements from the day on that stand as the rows posted for them, in order:
        // kept, with the figures of the last of them to start from, and the rows from
        // `fromRow` on taken back (0: none kept, the rows from the day on).
        int keptRows = 0;
        qint64 fromRow = 0;
        // The movements of the day before those read (skipKeptPrefixes), which stand as
        // posted: how many, and where the last of them lies; the rows read and compared
        // begin after it.
        int skippedRows = 0;
        stockjob::CMovementKey readAfter;
        bool tookBack = false;  // movements from its day on were taken back
        // The digests of the movements posted before from the first one taken back on, with
        // how many of each: the replay posts them again without taking from the unit's bound.
        QHash<QByteArray, int> postedAgain;
        // The rows recorded for them, by digest (a digest recorded twice is left out): what
        // each moved, for walking it again (stock_walk.cpp).
        QHash<QByteArray, stockjob::CPostedRow> postedBefore;
    };
    // Takes a movement of the replay that was posted before and whose posting would move
    // the same (the same quantity and value into the same balance rows, its line's stored
    // cost already what it would write) without posting it: the item's running figures move
    // on, its record is written anew, and what it moved goes into `walked` (by balance row),
    // to be given back to the balances the replay took it from. False (nothing done) when
    // it cannot be shown to move the same: the replay posts it.
    bool walkPosted(UnitItem& item, const CZRowset& movement, const Rewind& rewind,
                    QHash<QString, stockjob::CPostedMove>& walked);
    // Moves the item's balances (warehouse, period, warehouse-period, unit) by what a
    // sum of movements of one kind and balance row moved, posted (1) or taken back (-1).
    void moveBalancesBy(const UnitItem& item, const stockjob::CPostedMove& sum, int sign);
    // The unit's items planned to replay from their days (UnitWork::rewinds) that may, by
    // upper-cased code, and those that may not (`refused`: their posted movements do not
    // back their marks, or do not keep what they did to the lots of an item costed by lots,
    // or their day lies in no period); reads only.
    bool readRewinds(const QList<UnitWork>& items, const stockjob::CReplayMarks& marks,
                     QHash<QString, Rewind>& rewinds, QStringList& refused);
    // Whether the item's movements draw on and make lots.
    bool keepsLots(const UnitItem& item) { return item.costType == 1 && Settings().LotStatus == 0; }
    // Puts the lots of the replayed items costed by lots back as they stood before their
    // days (stock_rewind.cpp).
    bool putLotsBack(const QHash<QString, Rewind>& rewinds);
    // Opens the items' movements from the last day each posted before its day, noting each
    // item's rows, keeps those that stand as posted (keepUnchangedRows), takes back from
    // the balances what the rows after them moved, and drops their warehouse-period rows
    // of later periods.
    bool takeBack(QHash<QString, Rewind>& rewinds, CZRowset& movements);
    // Finds, for items whose days hold many rows posted, the leading movements of the day
    // that stand as posted without reading them (stock_kept_prefix.cpp): the figures to
    // start from and where to read from.
    bool skipKeptPrefixes(QHash<QString, Rewind>& rewinds);
    // The digest the mark of an item replayed from its day takes of the movements skipped.
    bool digestSkippedRows(const Rewind& rewind, stockjob::CReplayDigest& posted);
    // Compares each item's movements from its day on with the rows posted for them, in
    // order, and keeps the leading ones of the day's period whose digests agree: the replay
    // starts after them. An item costed by lots keeps none (its lots' record is by day, not
    // by movement).
    bool keepUnchangedRows(QHash<QString, Rewind>& rewinds, CZRowset& movements);
    // Once the unit's movements are written and recorded: drops the balance rows of the
    // replayed items that only the movements taken back had made.
    bool dropRowsTakenBack(const QHash<QString, Rewind>& rewinds);
    // DELETE FROM table WHERE ItemCode IN (items) AND (conditions or-ed), values bound after
    // the codes.
    bool deleteOfItems(const QSet<QString>& items, const char* table, const QStringList& conditions,
                       const QVariantList& values);
    // Posts the item's movements from its day on, after those kept, onto the figures the
    // movements before them left.
    bool replayFromDay(Rewind& rewind, CZRowset& movements, stockjob::CReplayMarks& marks,
                       QMap<QString, int>& unsettled);

    CZDataSource& m_db;
    CCompanyConfig m_settings;
    bool m_settingsLoaded = false;
    std::vector<PeriodRange> m_periods;
    bool m_periodsLoaded = false;
    QStringList m_refused;
    QHash<QString, UnitItem> m_unitItems;  // by upper-cased code
    UnitItem* m_holdItem = nullptr;        // the unit item whose movements are posted now
    bool m_holdBalances = false;           // its balance and cost writes are held too
    QHash<QString, double> m_packingRates; // by upper-cased item and unit, for the held item
    stockjob::CHeldWrites m_held;
    QHash<int, double> m_heldSaleCosts;  // the held costs of sold lines, by RowOrder
    // The movements a drain unit posts, recorded while CatchUpItems runs.
    stockjob::CPostedMoves m_moves;
    bool m_recordMoves = false;
    // The unit's items whose marks moved to a later period, with that period's first day.
    QList<stockjob::CItemDay> m_movedAnchors;
    int m_movementsPosted = 0;
    int m_movementsWalked = 0;
    int m_movementsPerUnit = -1;
    int m_leastPerItem = 1;
    int m_postedBeforeUnit = 0;  // m_movementsPosted when CatchUpItems began
    // Of the movements the unit posted since, those replayed up to where their items stood
    // before it: they take nothing from the other items' bound.
    int m_replayedInUnit = 0;
    QStringList m_cutShort;
    QSet<QString> m_narrowItems;  // SetNarrowLocks
    QSet<QString> m_lockedSales;
    QStringList m_outOfReach;
    // The row postRows stops before for an item whose movements from `row` on end before
    // `end`, within SetMovementsPerUnit's bound (the item noted as cut short when it bites).
    int boundedEnd(const QString& itemCode, int row, int end);
    // What the unit may still post onto an item: its bound less what it posted (but replays
    // of movements posted before), at least the item's share.
    int unitBound() const;
    // The same for a replay from a day: the movements it posted before (`postedAgain`, used
    // up) take nothing from the bound, so a late bill costs its own movements and, once,
    // those after it, and the replay never stops behind where the item stood for want of
    // bound.
    int boundedReplayEnd(Rewind& rewind, CZRowset& movements, int row);
};
