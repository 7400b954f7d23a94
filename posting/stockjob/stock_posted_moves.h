#pragma once
// What the stock drain posted onto an item since its replay mark's period (KXStkPostedMove):
// one row per movement, in the order posted, with what it moved, the item's figures
// after it and a digest of the movement itself. With these, work dated before the mark
// replays the item from the day of that work, not from its period's first day: the figures
// stand as the last row before that day left them (or the last row of the day whose
// movement, and every one before it, still stands as posted), and what the rows after it
// moved is taken back from the balances (CStockJob::CatchUpItems). Beside them (KXStkPostedLotMove), each lot a movement drew on
// or gave back to, with the lot's balance before it, so the lots of an item costed by lots
// are put back as they stood before the day. The rows go with the mark: whatever clears the
// mark clears them (ClearReplayMark), those dated before the mark's period are forgotten
// when the mark moves to a later one (all but the latest, whose figures a replay from that
// period starts from), and a mark whose latest day the rows do not hold in full is not
// backed by them.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <vector>

class CZDataSource;

namespace stockjob {

struct CReplayMark;

struct CPostedMove {
    QString itemCode;
    QDate docDate;
    int period = -1;  // the balance period it moved, -1 none
    int myType = 0;
    QString whCode;
    QString shelfCode;
    QString unitCode;
    double qty = 0;       // in the line's unit
    double stockQty = 0;  // in the item's stock unit
    double amount = 0;    // the value it moved the stock by
    // The item's figures after it.
    double itemQty = 0;
    double itemCost = 0;
    double itemAmount = 0;
    QByteArray lineDigest;  // MovementDigest of the movement posted
};

// What a posted movement did to one of the item's lots it drew on or gave back to: the
// lot's balance before it and the quantity it moved from `period` on (-1: none).
struct CPostedLotMove {
    QString itemCode;
    QDate docDate;
    QString lotNumber;
    int period = -1;
    double qty = 0;
    double balQty = 0;  // the lot's balance before the movement
    double balAmount = 0;
};

// A lot as a replay from a day puts it back: its balance before the first movement from
// that day on touched it, and what those movements moved from each period on.
struct CLotTakeBack {
    QString itemCode;
    QString lotNumber;
    double balQty = 0;
    double balAmount = 0;
    QHash<int, double> qtyFromPeriod;
};

// The item's figures as a movement left them.
struct CItemFigures {
    double stockQty = 0;
    double averageCost = 0;
    double amount = 0;
};

// The rows a unit posts, written together once its items are done.
class CPostedMoves {
public:
    void Add(CPostedMove move) { m_moves.push_back(std::move(move)); }
    void AddLot(CPostedLotMove move) { m_lotMoves.push_back(std::move(move)); }
    void Clear()
    {
        m_moves.clear();
        m_lotMoves.clear();
    }
    // How many were added since the last Clear.
    int Count() const { return int(m_moves.size()); }
    bool Write(CZDataSource& db);

private:
    std::vector<CPostedMove> m_moves;
    std::vector<CPostedLotMove> m_lotMoves;
};

// An item's day from which the drain replays it (`day`), with `itemCode` its code.
using CItemDay = QPair<QString, QDate>;

// Where the drain takes an item's rows back from: those from `day` on, or, with
// `fromRow` set, those from that RowOrder on (the rows before it, of `day` too, stand).
struct CItemFrom {
    QString itemCode;
    QDate day;
    qint64 fromRow = 0;
};

// Where a movement lies among an item's movements of a day, in the order a rebuild posts
// them (stockjob::MovementQuery): by kind, document, line and row.
struct CMovementKey {
    int myType = 0;
    QString docNo;
    int lineNumber = 0;
    qint64 rowOrder = 0;
};

// A row as a replay compares it with the movement it posted.
struct CPostedRow {
    qint64 rowOrder = 0;
    QByteArray lineDigest;  // empty for a row recorded without one
    CItemFigures figures;
    // What the movement moved: its balance period, its quantity in the stock unit and its value.
    int period = -1;
    double stockQty = 0;
    double amount = 0;
};

// What the rows tell of an item to replay from its day.
struct CRewindStart {
    // The rows back the item's mark: they hold every movement of the mark's latest day
    // (rows posted before this record was kept have none).
    bool backed = false;
    // The latest row dated before the day: its date and the figures it left.
    bool found = false;
    QDate lastDay;
    CItemFigures figures;
};

// The start of each item (by upper-cased code) under its mark's latest day and count.
bool ReadRewindStarts(CZDataSource& db, const QList<CItemDay>& items, const QList<CReplayMark>& marks,
                      QHash<QString, CRewindStart>& starts);

// Each item's rows from where it is taken back (CItemFrom), in the order posted, by
// upper-cased code.
bool PostedRowsFrom(CZDataSource& db, const QList<CItemFrom>& items, QHash<QString, std::vector<CPostedRow>>& rows);

// What each item's rows from where it is taken back moved, summed by item, period, kind
// and place (stockQty and amount as posted, qty in the line's unit).
bool PostedMovesFrom(CZDataSource& db, const QList<CItemFrom>& items, std::vector<CPostedMove>& sums);

// Each lot the items' rows from their days on drew on or gave back to, as it stood before
// the first of them (lots made from the day on are not among them: they go with the day).
bool PostedLotMovesFrom(CZDataSource& db, const QList<CItemDay>& items, std::vector<CLotTakeBack>& lots);

// Forgets each item's rows from where it is taken back (and what the rows from its day on
// did to the lots: only an item whose rows are taken back from its day keeps its lots).
bool ForgetPostedMovesFrom(CZDataSource& db, const QList<CItemFrom>& items);
// Forgets every row of the item.
bool ForgetPostedMoves(CZDataSource& db, const QString& itemCode);
// Forgets each item's rows dated before its day but the latest of them, whose figures a
// replay from the day starts from; what they did to the lots goes whole: no replay from
// that day or later takes it back.
bool ForgetPostedMovesBefore(CZDataSource& db, const QList<CItemDay>& items);

// "(ItemCode IN (...) AND ((ItemCode=? AND DocDate<op>?) OR ...))" for the items, their
// values appended: the codes first, so that the engines find the rows by the item's index
// before they weigh each item's day.
QString ItemDayConditions(const QList<CItemDay>& items, const char* op, QVariantList& values);
// The same for the rows from where each item is taken back.
QString ItemFromConditions(const QList<CItemFrom>& items, QVariantList& values);

}  // namespace stockjob
