/*
 * Gives a test a scratch company on one database engine, where it writes items and document lines,
 * queues requests, lets Drain work them off and reads the outcome back. Number and Text fetch
 * single figures, while Snapshot and Difference compare the whole state after two runs. SetUp also
 * pins the clock in the global UI services, so TearDown has to put it back. The insert helpers
 * assert inside themselves, and a failure there ends the helper but not the test that called it.
 * AddReturn queues its own requests; after AddPurchase or AddSale the test calls Queue itself.
 */
#pragma once
// A company for the stock job's tests on each engine: thirteen periods (the months of
// 2025 and January 2026), the company settings row, and helpers that add items and
// document lines and read figures back.

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <cmath>
#include <tuple>

#include "framework/core/app_context.h"
#include "platform/core/ui_services.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_queue.h"
#include "support/company_fixture.h"

namespace stocktest {

// The year is fixed, so a valid month and day falls in one of the first twelve periods.
inline QDate Day(int month, int day) { return QDate(2025, month, day); }

class StockFixture : public ::testing::TestWithParam<DbEngine> {
protected:
    // A skip or fatal failure leaves just this function. A derived SetUp that calls it must check
    // IsSkipped and HasFatalFailure before it goes on, as db may not be usable.
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db);
        QList<QVariantMap> periods;
        for (int p = 1; p <= 13; ++p) {
            // Each period ends the day before the next begins, so dates have neither gap nor
            // overlap. For p = 2 this gives 1 to 28 February 2025, and for p = 13 it gives 1 to 31
            // January 2026.
            const QDate start = QDate(2025, 1, 1).addMonths(p - 1);
            periods << QVariantMap{{"PeriodNo", p}, {"StartDate", start}, {"StopDate", start.addMonths(1).addDays(-1)}};
        }
        ASSERT_TRUE(testdb::insertRows(db, "KXPeriod", periods));
        ASSERT_TRUE(testdb::insertRows(db, "KXConfigurations",
                                       {{{"QtyPoint", 2}, {"PricePoint", 2}, {"CostPoint", 4}, {"AmountPoint", 2}}}));
        // A fixed time keeps anything stamped from this clock equal between runs. It lies in 2016,
        // before the first period.
        UiServices().now = [] { return QDateTime(QDate(2016, 10, 6), QTime(9, 0)); };
    }
    // The clock is global and would otherwise stay pinned for later tests. A derived TearDown must
    // call this one.
    void TearDown() override { ResetUiServices(); }

    void Exec(const QString& sql, const QVariantList& values = {})
    {
        // A negative result means the statement failed. Zero passes, so a statement that touches
        // no row is no error here.
        ASSERT_GE(db.Execute(sql, values), 0) << sql.toStdString();
    }

    // The stock figures go straight onto the item row with no document behind them. No packing row
    // is written, so an item with unitType 1 gets its rates through AddPacking.
    void AddItem(const QString& code, int unitType = 0, int costType = 0, double stockQty = 0, double averageCost = 0,
                 double amount = 0)
    {
        ASSERT_TRUE(testdb::insertRows(db, "KXItem",
                                       {{{"Code", code},
                                         {"Name1", code},
                                         {"DefStkUnitCode", "PCS"},
                                         {"UnitType", unitType},
                                         {"CostType", costType},
                                         {"StockQty", stockQty},
                                         {"AverageCost", averageCost},
                                         {"Amount", amount}}}));
    }
    void AddPacking(const QString& item, const QString& unit, double rate)
    {
        ASSERT_TRUE(testdb::insertRows(db, "KXStkPacking", {{{"ItemCode", item}, {"UnitCode", unit}, {"Rate", rate}}}));
    }
    // A purchase-invoice line (kind 2) into WH1/S1.
    void AddPurchase(const QString& docNo, const QDate& date, const QString& item, double qty, double amount,
                     int line = 0, const QString& unit = QStringLiteral("PCS"))
    {
        // The amount is for the whole line, not for one piece: 10 pieces at 10 each are passed as
        // 100. Just the line is written, without a document header.
        ASSERT_TRUE(testdb::insertRows(db, "KXAPINVOICESUB",
                                       {{{"DocNo", docNo},
                                         {"DocDate", date},
                                         {"ItemCode", item},
                                         {"UnitCode", unit},
                                         {"WHCode", "WH1"},
                                         {"ShelfCode", "S1"},
                                         {"LineNumber", line},
                                         {"Qty", qty},
                                         {"HomeAmount", amount}}}));
    }
    // A sale bill of the till (kind 4, PosStatus 1) with one line per item and quantity.
    void AddSale(const QString& docNo, const QDate& date, const QList<QPair<QString, double>>& lines,
                 const QString& unit = QStringLiteral("PCS"))
    {
        ASSERT_TRUE(testdb::insertRows(db, "KXArInvoice", {{{"DocNo", docNo}, {"DocDate", date}, {"PosStatus", 1}}}));
        // LineNumber is the index in the list, counted from 0, and AddReturn's line references
        // must use the same count. CnQty starts at the full quantity sold, as nothing has come
        // back yet.
        QList<QVariantMap> rows;
        for (int i = 0; i < lines.size(); ++i)
            rows << QVariantMap{{"DocNo", docNo},   {"DocDate", date},        {"ItemCode", lines[i].first},
                                {"UnitCode", unit}, {"WHCode", "WH1"},        {"ShelfCode", "S1"},
                                {"LineNumber", i},  {"Qty", lines[i].second}, {"CnQty", lines[i].second},
                                {"PosStatus", 1},   {"IsProcess", 0}};
        ASSERT_TRUE(testdb::insertRows(db, "KXARInvoiceSub", rows));
    }
    // A goods return of the till: the note, its lines pointing at the bill's lines
    // (line number and quantity), its processdoc row and one request per line.
    void AddReturn(const QString& noteNo, const QDate& date, const QString& billNo,
                   const QList<std::tuple<QString, int, double>>& lines)
    {
        ASSERT_TRUE(testdb::insertRows(db, "KXCreditNote",
                                       {{{"DocNo", noteNo}, {"DocDate", date}, {"ReturnMoney", 1}, {"IsPos", 1}}}));
        QList<QVariantMap> rows;
        for (const auto& [item, refLine, qty] : lines) {
            // The size is taken before the row is appended, so note lines are numbered 0, 1, 2 and
            // so on, whatever bill line they refer to.
            rows << QVariantMap{{"DocNo", noteNo},
                                {"DocDate", date},
                                {"ItemCode", item},
                                {"InvoiceNo", billNo},
                                {"UnitCode", "PCS"},
                                {"WHCode", "WH1"},
                                {"ShelfCode", "S1"},
                                {"DiscQty", qty},
                                {"RefLineNumber", refLine},
                                {"LineNumber", int(rows.size())},
                                {"IsPos", 1}};
            // An item that stands on two lines gets two requests. They are in the queue before the
            // note's lines are written, so no worker may be running meanwhile.
            Queue(item, date);
        }
        ASSERT_TRUE(testdb::insertRows(db, "KXCreditNoteSub", rows));
        ASSERT_TRUE(testdb::insertRows(db, "processdoc", {{{"DocNo", noteNo}, {"DocType", 5}}}));
    }
    void Queue(const QString& item, const QDate& date)
    {
        // Each call adds a row, even for an item and date already queued, and the drain counts its
        // requests by rows.
        ASSERT_TRUE(testdb::insertRows(
            db, "ProcessStock",
            {{{"ItemCode", item}, {"DocDate", date}, {"ProcessType", 12}, {"ProcessCase", 1}, {"FlowStatus", 1}}}));
    }

    // Works the whole queue off, as the program's worker does.
    CStockDrainResult Drain()
    {
        // The flag stays false, so the drain is never asked to stop early.
        const std::atomic<bool> stop{false};
        return DrainStockQueue(db, stop);
    }

    // A failed query or an empty result gives -999999, which no expected figure equals. A NULL,
    // such as a SUM over no rows, reads as 0 instead.
    double Number(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&db);
        if (!rows.Open(sql, values) || rows.IsEOF())
            return -999999;
        return rows.value(0).toDouble();
    }
    QString Text(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&db);
        if (!rows.Open(sql, values) || rows.IsEOF())
            return QStringLiteral("<none>");
        // GetFieldValue counts columns from 1 while value counts from 0, so both helpers read the
        // first column.
        return rows.GetFieldValue(1);
    }

    // Every row of the stock and receivable tables, as sorted texts without the row
    // numbers and the mark of who wrote a period row: what two runs must agree on.
    QStringList Snapshot()
    {
        static const char* const kTables[] = {
            "KXItem",       "KXStkPeriodBal", "KXStkWHPeriodBal", "KXStkWarehouse", "KXStkPacking",
            "KXLotMaster",  "KXLotOut",       "KXARInvoiceSub",   "KXArInvoice",    "KXCreditNoteSub",
            "KXCreditNote", "KXAR",           "KXARPeriodState",  "ProcessStock",   "processdoc"};
        QStringList all;
        for (const char* table : kTables) {
            CZRowset rows(&db);
            EXPECT_TRUE(rows.Open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))));
            QStringList tableRows;
            for (; !rows.IsEOF(); rows.FetchRow()) {
                QStringList cells;
                for (int c = 1; c <= rows.GetColumnCount(); ++c) {
                    const QString name = rows.GetFieldName(c);
                    if (name.compare(QLatin1String("RowOrder"), Qt::CaseInsensitive) == 0 ||
                        name.compare(QLatin1String("IsReProcess"), Qt::CaseInsensitive) == 0)
                        continue;
                    const QVariant value = rows.value(c - 1);
                    // Numbers are rounded to four decimals, so that tiny floating-point
                    // differences between two runs do not count: 1.23456 becomes 1.2346, and an
                    // integer 3 becomes 3.0000. Strings are kept out by type, because a code such
                    // as 007 also converts to a number and would lose its zeros.
                    cells << name.toLower() + QLatin1Char('=') +
                                 (value.isNull() ? QStringLiteral("NULL")
                                  : value.canConvert<double>() && value.typeId() != QMetaType::QString &&
                                          value.typeId() != QMetaType::QDate
                                      ? QString::number(std::round(value.toDouble() * 10000) / 10000, 'f', 4)
                                      : value.toString());
                }
                tableRows << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
            // The query has no ORDER BY, so the engine may return rows in a different order each
            // time.
            tableRows.sort();
            all += tableRows;
        }
        return all;
    }

    // The rows only one of two snapshots has: empty when they agree.
    static std::string Difference(const QStringList& expected, const QStringList& actual)
    {
        // A row that changed shows up twice, with "- " as expected and "+ " as found.
        QStringList lines;
        for (const QString& row : expected)
            if (!actual.contains(row))
                lines << QStringLiteral("- ") + row;
        for (const QString& row : actual)
            if (!expected.contains(row))
                lines << QStringLiteral("+ ") + row;
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    CAppContext app;  // the texts of progress rows and lines
    // Declared before db, so db is destroyed first, while its scratch database still exists.
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

}  // namespace stocktest
