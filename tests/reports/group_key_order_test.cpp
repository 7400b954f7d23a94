// The order of a code key on both engines: NULL and '' one group ahead of the codes, in
// which the terms after the key decide; codes differing only in case one group.
#include <gtest/gtest.h>

#include "framework/company_app_fixture.h"
#include "reports/core/group_key_order.h"

namespace {

class GroupKeyOrderTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dates interleave the NULL and '' keys, and the two spellings of "ab".
        const struct {
            const char* docNo;
            QVariant cashier;
            int day;
        } lines[] = {
            {"B1", QString("b"), 1}, {"B2", QVariant(), 4},    {"B3", QString(""), 3}, {"B4", QString("ab"), 6},
            {"B5", QVariant(), 2},   {"B6", QString("AB"), 5}, {"B7", QString(""), 1},
        };
        QList<QVariantMap> rows;
        for (const auto& line : lines)
            rows << QVariantMap{{"DocNo", line.docNo},
                                {"LineNumber", 1},
                                {"DocDate", QDate(2024, 1, line.day)},
                                {"ItemCode", "I"},
                                {"CashierCode", line.cashier}};
        insert("KXARInvoiceSub", rows);
    }

    QStringList column(const QString& sql)
    {
        QStringList values;
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(sql)) << app.MainDataSource.lastError().toStdString();
        for (; rows.IsOpen() && !rows.IsEOF(); rows.FetchRow())
            values << rows.GetFieldValue(1);
        return values;
    }
};

TEST_P(GroupKeyOrderTest, EmptyKeysAreOneGroupOrderedByTheNextTerms)
{
    ASSERT_EQ(column("SELECT COUNT(*) FROM KXARInvoiceSub WHERE CashierCode IS NULL"), QStringList{"2"});
    const QString key = GroupKeyOrder("CashierCode", GetParam());
    EXPECT_EQ(column("SELECT DocNo FROM KXARInvoiceSub ORDER BY " + key + ", DocDate, DocNo"),
              (QStringList{"B7", "B5", "B3", "B2", "B6", "B4", "B1"}));
    // Grouped by the same term: one row for the empty keys, one for both spellings of "ab".
    EXPECT_EQ(column("SELECT COUNT(*) FROM KXARInvoiceSub GROUP BY " + key + " ORDER BY " + key),
              (QStringList{"4", "2", "1"}));
}

INSTANTIATE_ON_ENGINES(GroupKeyOrderTest);

}  // namespace
