// Lots of items costed by lots: a receiving line makes (or moves) its lot, an outgoing
// line draws on the item's lots first in, first out, any other incoming line gives back
// to the lots its source drew on (what is left makes a lot of its own), and a take-back
// gives back exactly what the line drew or gave. So the lots always hold the stock.
// While the drain records what it posts, each lot a line draws on or gives back to is
// noted with its balance before the line (stock_posted_moves.h), so that a replay from an
// earlier day puts the lot back as it stood.

#include <QHash>
#include <QPair>
#include <algorithm>

#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/lot_numbers.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// Moves the lot's end-of-period balances from the line's period on.
void moveLotPeriods(CZDataSource& db, int period, double quantity, const QString& where, const QVariantList& key)
{
    const int periods = stockjob::RunningPeriodCount(period);
    if (periods == 0 || quantity == 0)
        return;
    QVariantList values;
    for (int i = 0; i < periods; ++i)
        values << quantity;
    db.Execute(
        QStringLiteral("UPDATE KXLotMaster SET %1 WHERE %2").arg(stockjob::RunningPeriodAssignments(period), where),
        values + key);
}

const char* const kLotOfLine = "BillLineNumber=? AND DocNo=? AND ItemCode=? AND TransType=?";

}  // namespace

void CStockJob::ResetCurrentLine() { CurrentLine = CStockLine{}; }

void CStockJob::noteLotMove(const QString& lotNumber, double qty, double balQty, double balAmount)
{
    if (m_recordMoves)
        m_moves.AddLot(
            {CurrentLine.ItemCode, CurrentLine.DocDate, lotNumber, CurrentLine.Period, qty, balQty, balAmount});
}

int CStockJob::CreateLot()
{
    const CStockLine& line = CurrentLine;
    const QVariantList lineKey = {line.LineNumber, line.DocNo, line.ItemCode, line.MyType};
    const QString where = QLatin1String(kLotOfLine);
    if (line.Sign < 0) {
        const double q = line.Sign * line.Qty;
        const double a = line.Sign * line.Amount;
        m_db.Execute(QStringLiteral("UPDATE KXLotMaster SET Qty=Qty+?,Amount=Amount+?,BalQty=BalQty+?,"
                                    "BalAmount=BalAmount+? WHERE %1")
                         .arg(where),
                     QVariantList{q, a, q, a} + lineKey);
        moveLotPeriods(m_db, line.Period, q, where, lineKey);
        return 1;
    }
    const int pricePoint = Settings().PricePoint;
    const double cost = line.Qty != 0 ? XRound(line.Amount / line.Qty, pricePoint) : 0.0;

    // Posted again, the line's lot keeps its number and moves by the difference.
    CZRowset lot(&m_db);
    if (lot.Open(QStringLiteral("SELECT LotNumber,Qty,Amount,BalQty,BalAmount FROM KXLotMaster WHERE %1").arg(where),
                 lineKey) &&
        !lot.IsEOF()) {
        const double dq = line.Qty - lot.value(QStringLiteral("Qty")).toDouble();
        const double da = line.Amount - lot.value(QStringLiteral("Amount")).toDouble();
        noteLotMove(lot.GetFieldValue(QStringLiteral("LotNumber")), dq, lot.value(QStringLiteral("BalQty")).toDouble(),
                    lot.value(QStringLiteral("BalAmount")).toDouble());
        lot.Close();
        m_db.Execute(
            QStringLiteral("UPDATE KXLotMaster SET WHCode=?,ShelfCode=?,DocDate=?,Qty=?,Cost=?,Amount=?,"
                           "BalQty=BalQty+?,BalAmount=BalAmount+?,TransPeriod=? WHERE %1")
                .arg(where),
            QVariantList{line.WHCode, line.ShelfCode, line.DocDate, line.Qty, cost, line.Amount, dq, da, line.Period} +
                lineKey);
        moveLotPeriods(m_db, line.Period, dq, where, lineKey);
        return 1;
    }
    lot.Close();

    QStringList numbers;
    if (lot.Open(QStringLiteral("SELECT LotNumber FROM KXLotMaster WHERE ItemCode=?"), {line.ItemCode}))
        for (; !lot.IsEOF(); lot.FetchRow())
            numbers << lot.GetFieldValue(QStringLiteral("LotNumber"));
    lot.Close();
    const QString lotNumber = stockjob::NextLotNumber(CurrentDateTime().date(), numbers);
    m_db.Execute(QStringLiteral("INSERT INTO KXLotMaster (ItemCode,LotNumber,WHCode,ShelfCode,BillLineNumber,"
                                "TransType,DocNo,DocDate,ExpireDate,MyDescription,Qty,Cost,Amount,BalAmount,BalQty,"
                                "TransPeriod) VALUES (?,?,?,?,?,?,?,?,NULL,NULL,?,?,?,?,?,?)"),
                 {line.ItemCode, lotNumber, line.WHCode, line.ShelfCode, line.LineNumber, line.MyType, line.DocNo,
                  line.DocDate, line.Qty, cost, line.Amount, line.Amount, line.Qty, line.Period});
    moveLotPeriods(m_db, line.Period, line.Qty, where, lineKey);
    return 1;
}

int CStockJob::ConsumeLots()
{
    const CStockLine& line = CurrentLine;
    const int pricePoint = Settings().PricePoint;
    CZRowset rows(&m_db);
    if (line.Sign < 0) {
        // Gives back what the line drew, once: its consumption rows go with it.
        const QVariantList lineKey = {line.ItemCode, line.DocNo, line.LineNumber, line.MyType};
        struct Drawn {
            QString lot;
            double qty;
            double cost;
        };
        std::vector<Drawn> drawn;
        if (rows.Open(QStringLiteral("SELECT LotNumber,LotQty,CostOfLot FROM KXLotOut WHERE ItemCode=? AND DocNo=? "
                                     "AND BillLineNumber=? AND TransType=? ORDER BY RowOrder"),
                      lineKey))
            for (; !rows.IsEOF(); rows.FetchRow())
                drawn.push_back({rows.GetFieldValue(QStringLiteral("LotNumber")),
                                 rows.value(QStringLiteral("LotQty")).toDouble(),
                                 rows.value(QStringLiteral("CostOfLot")).toDouble()});
        rows.Close();
        for (const Drawn& d : drawn) {
            const QVariantList lotKey = {line.ItemCode, d.lot};
            m_db.Execute(QStringLiteral("UPDATE KXLotMaster SET BalQty=BalQty+?,BalAmount=BalAmount+? "
                                        "WHERE ItemCode=? AND LotNumber=?"),
                         QVariantList{d.qty, d.cost} + lotKey);
            moveLotPeriods(m_db, line.Period, d.qty, QStringLiteral("ItemCode=? AND LotNumber=?"), lotKey);
        }
        m_db.Execute(QStringLiteral("DELETE FROM KXLotOut WHERE ItemCode=? AND DocNo=? AND BillLineNumber=? "
                                    "AND TransType=?"),
                     lineKey);
        return 1;
    }

    struct Lot {
        int rowOrder;
        QString number;
        double balQty;
        double balAmount;
        double cost;
    };
    std::vector<Lot> lots;
    if (rows.Open(QStringLiteral("SELECT RowOrder,LotNumber,BalQty,BalAmount,Cost FROM KXLotMaster WHERE ItemCode=? "
                                 "AND BalQty>0.0"),
                  {line.ItemCode}))
        for (; !rows.IsEOF(); rows.FetchRow())
            lots.push_back(
                {rows.GetFieldValueInt(QStringLiteral("RowOrder")), rows.GetFieldValue(QStringLiteral("LotNumber")),
                 rows.value(QStringLiteral("BalQty")).toDouble(), rows.value(QStringLiteral("BalAmount")).toDouble(),
                 rows.value(QStringLiteral("Cost")).toDouble()});
    rows.Close();
    std::sort(lots.begin(), lots.end(),
              [](const Lot& a, const Lot& b) { return stockjob::LotNumberLess(a.number, b.number); });

    double remaining = line.Qty;
    for (const Lot& lot : lots) {
        if (remaining <= 0)
            break;
        const bool usedUp = remaining > lot.balQty;
        const double taken = usedUp ? lot.balQty : remaining;
        const double costTaken = XRound(lot.cost * taken, pricePoint);
        noteLotMove(lot.number, -taken, lot.balQty, lot.balAmount);
        if (usedUp)
            m_db.Execute(QStringLiteral("UPDATE KXLotMaster SET BalQty=0.0,BalAmount=0.0 WHERE RowOrder=?"),
                         {lot.rowOrder});
        else
            m_db.Execute(QStringLiteral("UPDATE KXLotMaster SET BalQty=BalQty-?,BalAmount=BalAmount-? "
                                        "WHERE RowOrder=?"),
                         {taken, costTaken, lot.rowOrder});
        moveLotPeriods(m_db, line.Period, -taken, QStringLiteral("RowOrder=?"), {lot.rowOrder});
        m_db.Execute(QStringLiteral("INSERT INTO KXLotOut (ItemCode,LotNumber,BillLineNumber,TransType,DocNo,DocDate,"
                                    "LotQty,CostOfLot,TransPeriod) VALUES (?,?,?,?,?,?,?,?,?)"),
                     {line.ItemCode, lot.number, line.LineNumber, line.MyType, line.DocNo, line.DocDate, taken,
                      costTaken, line.Period});
        remaining -= taken;
    }
    return 1;
}

int CStockJob::ReturnToLots()
{
    const CStockLine& line = CurrentLine;
    const QVariantList lineKey = {line.LineNumber, line.DocNo, line.ItemCode, line.MyType};
    const QString where = QLatin1String(kLotOfLine);
    CZRowset rows(&m_db);
    if (line.Sign < 0) {
        // What it gave back is drawn again (its drawings are negative), and its own lot
        // loses what it was made with.
        ConsumeLots();
        double qty = 0;
        double amount = 0;
        if (rows.Open(QStringLiteral("SELECT Qty,Amount FROM KXLotMaster WHERE %1").arg(where), lineKey) &&
            !rows.IsEOF()) {
            qty = rows.value(QStringLiteral("Qty")).toDouble();
            amount = rows.value(QStringLiteral("Amount")).toDouble();
        }
        rows.Close();
        if (qty == 0 && amount == 0)
            return 1;
        m_db.Execute(QStringLiteral("UPDATE KXLotMaster SET Qty=0.0,Amount=0.0,BalQty=BalQty-?,BalAmount=BalAmount-? "
                                    "WHERE %1")
                         .arg(where),
                     QVariantList{qty, amount} + lineKey);
        moveLotPeriods(m_db, line.Period, -qty, where, lineKey);
        return 1;
    }

    // The source line's drawings, the latest first; a lot takes back at most what the
    // source drew from it and what it has given out.
    struct Drawing {
        QString lot;
        double qty;
        double cost;
        double restorable;
    };
    std::vector<Drawing> drawings;
    // Each lot's balance as the line finds it, kept up to date as it gives back.
    QHash<QString, QPair<double, double>> balances;
    if (!line.SourceDocNo.isEmpty()) {
        QString sql = QStringLiteral(
            "SELECT o.LotNumber,o.LotQty,o.CostOfLot,m.Qty-m.BalQty AS GivenOut,m.BalQty,m.BalAmount FROM KXLotOut o "
            "JOIN KXLotMaster m ON m.ItemCode=o.ItemCode AND m.LotNumber=o.LotNumber "
            "WHERE o.ItemCode=? AND o.DocNo=? AND o.TransType=? AND o.LotQty>0.0");
        QVariantList values = {line.ItemCode, line.SourceDocNo, int(MyTypeSale)};
        if (line.SourceLine >= 0) {
            sql += QStringLiteral(" AND o.BillLineNumber=?");
            values << line.SourceLine;
        }
        if (rows.Open(sql + QStringLiteral(" ORDER BY o.RowOrder DESC"), values))
            for (; !rows.IsEOF(); rows.FetchRow()) {
                drawings.push_back({rows.GetFieldValue(QStringLiteral("LotNumber")),
                                    rows.value(QStringLiteral("LotQty")).toDouble(),
                                    rows.value(QStringLiteral("CostOfLot")).toDouble(),
                                    rows.value(QStringLiteral("GivenOut")).toDouble()});
                balances.insert(drawings.back().lot.toUpper(), {rows.value(QStringLiteral("BalQty")).toDouble(),
                                                                rows.value(QStringLiteral("BalAmount")).toDouble()});
            }
        rows.Close();
    }
    const int pricePoint = Settings().PricePoint;
    double remaining = line.Qty;
    for (const Drawing& d : drawings) {
        const double taken = std::min({remaining, d.qty, d.restorable});
        if (taken <= 0)
            continue;
        const double cost = XRound(d.cost / d.qty * taken, pricePoint);
        QPair<double, double>& balance = balances[d.lot.toUpper()];
        noteLotMove(d.lot, taken, balance.first, balance.second);
        balance.first += taken;
        balance.second += cost;
        const QVariantList lotKey = {line.ItemCode, d.lot};
        m_db.Execute(QStringLiteral("UPDATE KXLotMaster SET BalQty=BalQty+?,BalAmount=BalAmount+? "
                                    "WHERE ItemCode=? AND LotNumber=?"),
                     QVariantList{taken, cost} + lotKey);
        moveLotPeriods(m_db, line.Period, taken, QStringLiteral("ItemCode=? AND LotNumber=?"), lotKey);
        // Recorded as a negative drawing, so the take-back draws it again.
        m_db.Execute(
            QStringLiteral("INSERT INTO KXLotOut (ItemCode,LotNumber,BillLineNumber,TransType,DocNo,DocDate,"
                           "LotQty,CostOfLot,TransPeriod) VALUES (?,?,?,?,?,?,?,?,?)"),
            {line.ItemCode, d.lot, line.LineNumber, line.MyType, line.DocNo, line.DocDate, -taken, -cost, line.Period});
        remaining -= taken;
        if (remaining <= 0)
            return 1;
    }
    if (remaining <= 0)
        return 1;
    // The rest, or all of a line without a source, is a lot of its own at the line's cost.
    const CStockLine whole = CurrentLine;
    CurrentLine.Qty = remaining;
    CurrentLine.Amount = whole.Qty != 0 ? XRound(whole.Amount * remaining / whole.Qty, pricePoint) : whole.Amount;
    CreateLot();
    CurrentLine = whole;
    return 1;
}
