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

// Whether the item's rows back its mark: they hold every movement of the mark's latest day
// (rows posted before this record was kept have none).
bool PostedMovesBackMark(CZDataSource& db, const QString& itemCode, const CReplayMark& mark, bool* backed);

// The item's latest row dated before `day`: its date and the figures it left; false in
// `found` when there is none.
bool LastPostedMoveBefore(CZDataSource& db, const QString& itemCode, const QDate& day, QDate* date,
                          CItemFigures* figures, bool* found);

// What the item's rows from `day` on moved, summed by period, kind and place (stockQty and
// amount as posted, qty in the line's unit).
bool PostedMovesFrom(CZDataSource& db, const QString& itemCode, const QDate& day, std::vector<CPostedMove>& sums);

// Forgets the item's rows from `day` on (every row when `day` is invalid).
bool ForgetPostedMoves(CZDataSource& db, const QString& itemCode, const QDate& day = {});

}  // namespace stockjob
