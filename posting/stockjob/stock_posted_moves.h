#pragma once
// What the stock drain posted onto an item since its replay mark's period (KXStkPostedMove):
// one row per movement, in the order posted, with what it moved and the item's figures
// after it. With these, work dated before the mark replays the item from the day of that
// work, not from its period's first day: the figures stand as the last row before that
// day left them, and what the rows from that day on moved is taken back from the balances
// (CStockJob::CatchUpItems). The rows go with the mark: whatever clears the mark clears
// them (ClearReplayMark), and a mark whose latest day the rows do not hold in full is not
// backed by them.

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
    void Clear() { m_moves.clear(); }
    // How many were added since the last Clear.
    int Count() const { return int(m_moves.size()); }
    bool Write(CZDataSource& db);

private:
    std::vector<CPostedMove> m_moves;
};

// An item's day from which the drain replays it (`day`), with `itemCode` its code.
using CItemDay = QPair<QString, QDate>;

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

// What each item's rows from its day on moved, summed by item, period, kind and place
// (stockQty and amount as posted, qty in the line's unit).
bool PostedMovesFrom(CZDataSource& db, const QList<CItemDay>& items, std::vector<CPostedMove>& sums);

// Forgets each item's rows from its day on.
bool ForgetPostedMovesFrom(CZDataSource& db, const QList<CItemDay>& items);
// Forgets every row of the item.
bool ForgetPostedMoves(CZDataSource& db, const QString& itemCode);

// "(ItemCode IN (...) AND ((ItemCode=? AND DocDate<op>?) OR ...))" for the items, their
// values appended: the codes first, so that the engines find the rows by the item's index
// before they weigh each item's day.
QString ItemDayConditions(const QList<CItemDay>& items, const char* op, QVariantList& values);

}  // namespace stockjob
