// Lots of items costed by lots: a receiving line makes (or moves) its lot, every other
// line draws on the item's lots first in, first out, and a take-back gives back exactly
// what the line drew.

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
    if (lot.Open(QStringLiteral("SELECT Qty,Amount FROM KXLotMaster WHERE %1").arg(where), lineKey) && !lot.IsEOF()) {
        const double dq = line.Qty - lot.value(QStringLiteral("Qty")).toDouble();
        const double da = line.Amount - lot.value(QStringLiteral("Amount")).toDouble();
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
        double cost;
    };
    std::vector<Lot> lots;
    if (rows.Open(QStringLiteral("SELECT RowOrder,LotNumber,BalQty,Cost FROM KXLotMaster WHERE ItemCode=? AND "
                                 "BalQty>0.0"),
                  {line.ItemCode}))
        for (; !rows.IsEOF(); rows.FetchRow())
            lots.push_back(
                {rows.GetFieldValueInt(QStringLiteral("RowOrder")), rows.GetFieldValue(QStringLiteral("LotNumber")),
                 rows.value(QStringLiteral("BalQty")).toDouble(), rows.value(QStringLiteral("Cost")).toDouble()});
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
