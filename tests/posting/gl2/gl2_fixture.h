#pragma once
// A small company for the ledger routines of receipts, payments, invoices, notes and stock
// documents: one customer, suppliers of each person type, a bank book, two item accounting
// groups (and an item without one), and helpers that make a document with its lines, a
// GL format of one line per Condition, and read the voucher back.

#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <utility>
#include <vector>

#include "framework/core/app_context.h"
#include "posting/gl/gl_posting.h"
#include "posting/gl/gl_start_waiter.h"
#include "support/company_fixture.h"
#include "support/temp_workstation.h"

namespace gl2test {

// The date of every document made here.
inline const QDate kDocDate{2024, 3, 15};

// One voucher line as written.
struct VoucherLine {
    int lineNumber = 0;
    QString account;
    double fDebit = 0, fCredit = 0, debit = 0, credit = 0;
    QString departCode;
};

// The voucher header, when there is one.
struct VoucherHeader {
    int count = 0;  // headers stored under the number
    double amount = 0, fAmount = 0, rate = 0;
    int transType = 0;
    QString currency, description;
};

// A format line: Condition, side (0 debit, 1 credit), account and department.
struct FormatLine {
    int condition;
    int isDebit;
    QString account;
    QString departCode = {};
};

class Gl2Fixture : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override;

    CZDataSource& db() { return app.MainDataSource; }

    // Inserts rows or fails the test.
    void insert(const QString& table, const QList<QVariantMap>& rows);
    // A format (book "GL") holding the given lines in order.
    void makeFormat(const QString& code, const QList<FormatLine>& lines);
    // The lines all on one side and, after them, each line's contra: the same Condition on
    // the other side, on account "CONTRA" (or the one the Condition puts in its place), so
    // that the voucher balances whatever the lines post. sideByAccount reads one side back.
    void makeFormatWithContra(const QString& code, const QList<FormatLine>& lines);
    // A format with one debit line per Condition 1..last, each on account "A<condition>",
    // and their contras.
    void makeEveryConditionFormat(const QString& code, int last);
    // A document row dated kDocDate with the given columns and format.
    void makeDocument(const QString& table, const QString& docNo, const QString& format,
                      const QVariantMap& columns = {});
    // Item lines IT1 (group AG1), IT2 (group AG2) and IT3 (no group) of a document; each map
    // gives the line's columns.
    void makeLines(const QString& table, const QString& docNo, const QList<QVariantMap>& lines);

    // Posts one document (or, with noWrite, runs it dry) through the index, on an engine
    // made with the company settings as they are now; Source 5.
    CGLPostResult post(int index, const QString& docNo, bool noWrite = false);
    // Posts every document of kDocDate through the index.
    CGLPostResult postRange(int index);

    // Voucher lines of a document, in LineNumber order.
    std::vector<VoucherLine> lines(const QString& docNo);
    // Debit minus credit (home amounts) per account of a document's voucher.
    QMap<QString, double> netByAccount(const QString& docNo);
    // The debits (side 0) or the credits (side 1) per account of the rows on that side.
    QMap<QString, double> sideByAccount(const QString& docNo, int side);
    VoucherHeader header(const QString& docNo);

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    // Stands in for the pause while a credit note waits for the stock job: never sleeps.
    CGLStartScriptedWaiter waiter;
    CGLStartWaiter* startWaiter = &waiter;  // the one the engines of post() get
};

std::string EngineName(const ::testing::TestParamInfo<DbEngine>& info);

}  // namespace gl2test
