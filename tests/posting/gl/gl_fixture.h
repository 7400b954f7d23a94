/*
 * Sets up a scratch company database for the engine under test, seeds it with rows and builds the
 * posting engine over the same data source and company settings. A test adds its formats and
 * documents, calls renewEngine(), sets the members on engine(), runs a routine and compares
 * vouchers() with the lines it expects. The data source and the settings are shared by the
 * seeding, the posting and the reading back, so a later case of one test sees what the earlier
 * ones left.
 */
#pragma once
// A company with a chart of accounts, GL formats and documents to post, on each engine,
// and the vouchers read back as text lines that a test compares whole.

#include <gtest/gtest.h>

#include <QStringList>

#include "framework/core/app_context.h"
#include "framework/core/company_config.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_posting.h"
#include "support/company_fixture.h"

namespace gltest {

struct FormatLine {
    int condition;
    // 0 puts the amount on the debit side; 1 and 2 both put it on the credit side, as the frame
    // test's line {2, 2, "2100"} shows with Cr 7.00.
    int isDebit;
    // Empty where the routine finds the account itself, such as an item group's or the customer's.
    const char* account;
};

class GLFixture : public ::testing::TestWithParam<DbEngine> {
public:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db);
        company.AmountPoint = 2;
        // 1100 separates departments, 4100 projects; the others nothing.
        insert("KXChartofAccount", {{{"Code", "1100"}, {"DepartSeparate", 1}},
                                    {{"Code", "4100"}, {"ProjectSeparate", 1}},
                                    {{"Code", "2100"}},
                                    {{"Code", "1300"}}});
    }

    // The ASSERT leaves only this function, so a caller that must not go on after a failed insert
    // has to check HasFatalFailure().
    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(db, QString::fromLatin1(table), rows, &why)) << why.toStdString();
    }

    // Lines are numbered from 1 by their place in the list. Voucher lines keep these numbers, so
    // moving a format line changes the #numbers a test expects.
    void addFormat(const char* code, const char* book, const std::vector<FormatLine>& lines,
                   const char* description = "&BILLDESC&")
    {
        insert("KXGLFormat", {{{"Code", code}, {"GLBookCode", book}, {"GLDescription", description}}});
        QList<QVariantMap> rows;
        int number = 0;
        for (const FormatLine& line : lines)
            rows << QVariantMap{{"Code", code},
                                {"LineNumber", ++number},
                                {"Condition", line.condition},
                                {"IsDebit", line.isDebit},
                                {"AccountCode", line.account}};
        if (!rows.isEmpty())
            insert("KXGLFormatSub", rows);
    }

    // A voucher already stored for docNo: a header and one line.
    void addVoucher(const char* docNo, const char* book, int source)
    {
        insert("KXTrans", {{{"DocNo", docNo}, {"BookCode", book}, {"Source", source}, {"Amount", 1}}});
        insert("KXTransSub", {{{"DocNo", docNo},
                               {"BookCode", book},
                               {"Source", source},
                               {"LineNumber", 9},
                               {"AccountCode", "OLD"},
                               {"Debit", 1}}});
    }

    // A new engine with the members' defaults, for the next case of a table.
    void renewEngine() { m_engine.reset(); }

    // Built at the first call and kept until renewEngine(), so members set through several calls
    // land on one object; a reference held across renewEngine() dangles.
    CGLPosting& engine()
    {
        if (!m_engine)
            m_engine = std::make_unique<CGLPosting>(db, company);
        return *m_engine;
    }

    // Every voucher row: headers "H doc book source amount famount rate" and lines
    // "L doc book source #line account Dr debit/fdebit Cr credit/fcredit codes".
    QStringList vouchers()
    {
        QStringList out;
        CZRowset rs(&db);
        // EXPECT, since a fatal ASSERT needs a function returning void. ORDER BY fixes the row
        // order, so one expected list serves all engines.
        EXPECT_TRUE(
            rs.Open("SELECT DocNo, BookCode, Source, Amount, FAmount, FExchangeRate FROM KXTrans "
                    "ORDER BY DocNo, BookCode, Source"));
        for (int i = 0; i < rs.GetRecordCount(); ++i, rs.FetchRow())
            out << QStringLiteral("H %1 %2 %3 %4 %5 %6")
                       .arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(), number(rs.value(3)),
                            number(rs.value(4)), number(rs.value(5)));
        EXPECT_TRUE(
            rs.Open("SELECT DocNo, BookCode, Source, LineNumber, AccountCode, Debit, FDebit, Credit, FCredit, "
                    "COALESCE(DepartCode, ''), COALESCE(ProjectCode, ''), COALESCE(AllocateCode, '') "
                    "FROM KXTransSub ORDER BY DocNo, BookCode, Source, LineNumber"));
        for (int i = 0; i < rs.GetRecordCount(); ++i, rs.FetchRow()) {
            QString line = QStringLiteral("L %1 %2 %3 #%4 %5")
                               .arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                                    rs.value(3).toString(), rs.value(4).toString());
            // A side is shown if either of its amounts is not zero; a line with no amounts shows
            // neither side.
            if (rs.value(5).toDouble() != 0 || rs.value(6).toDouble() != 0)
                line += QStringLiteral(" Dr %1/%2").arg(number(rs.value(5)), number(rs.value(6)));
            if (rs.value(7).toDouble() != 0 || rs.value(8).toDouble() != 0)
                line += QStringLiteral(" Cr %1/%2").arg(number(rs.value(7)), number(rs.value(8)));
            // The two slashes keep each code in its place: D1// is a department alone, /P1/ a
            // project alone, and a bare // means no codes and is left out.
            const QString codes =
                QStringList{rs.value(9).toString(), rs.value(10).toString(), rs.value(11).toString()}.join(
                    QLatin1Char('/'));
            if (codes != QLatin1String("//"))
                line += QLatin1Char(' ') + codes;
            out << line;
        }
        return out;
    }

    // Fixed notation with two decimals: 107 reads 107.00, 1e12 is written out without an exponent,
    // and a null reads 0.00.
    static QString number(const QVariant& value) { return QString::number(value.toDouble(), 'f', 2); }

    // The texts of a refused document's reason.
    CAppContext app;
    // Members are destroyed in reverse order: the engine first, then the settings and data source
    // it was built over, and the scratch last. Keep this order when adding members.
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
    CCompanyConfig company;

private:
    std::unique_ptr<CGLPosting> m_engine;
};

// As one string, a mismatch is printed by GoogleTest as a line-by-line difference.
inline std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

}  // namespace gltest

#define GL_INSTANTIATE(suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
