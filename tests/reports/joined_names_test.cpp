// Item and customer names joined into a grouped report's statement give the rows the
// lookups give: a code spelled in other case finds its name, a code without an item or
// customer shows "", a column the statement names without its table keeps its meaning,
// and a statement that cannot take the join keeps the lookup.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "framework/company_app_fixture.h"
#include "recording_row_sink.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/joined_names.h"

namespace {

class JoinedNamesTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insert("KXItem", {{{"Code", "A'1"}, {"Name1", "ข้าว"}, {"Name2", "Rice"}, {"GroupCode", "ITEMS"}},
                          {{"Code", "B2"}, {"Name1", "เกลือ"}}});
        insert("KXAr", {{{"Code", "O'Neil"}, {"Name1", "โอนีล"}, {"Name2", "O'Neil Ltd"}}});
        insert("KXSale", {{{"Code", "C1"}, {"Name", "Cashier one"}}});
        const QDate day(2026, 12, 7);
        const auto line = [&](const char* doc, int number, const char* item, const char* ar, double amount) {
            return QVariantMap{{"DocNo", doc},      {"DocDate", day},   {"LineNumber", number},
                               {"ItemCode", item},  {"ArCode", ar},     {"CashierCode", "C1"},
                               {"GroupCode", "G1"}, {"Amount", amount}, {"PosStatus", 1}};
        };
        // Lines of an item spelled in other case, of items and customers that are gone,
        // and of no customer.
        insert("KXARInvoiceSub", {line("B1", 1, "A'1", "O'Neil", 10), line("B1", 2, "a'1", "o'neil", 20),
                                  line("B2", 1, "B2", "NOBODY", 30), line("B2", 2, "GONE", "", 40),
                                  line("B3", 1, "b2", nullptr, 50), line("B3", 2, "gone", "O'NEIL", 60)});
    }

    // By item: each group headed by the item's name, each line its customer's name, the
    // item's name again and the cashier's (a code table: always looked up).
    static GroupedReport byItem()
    {
        GroupedReport rows;
        rows.groups = {{"ItemCode", true, ItemNameLookup()}};
        DetailColumn customer{"ArCode", 2};
        customer.name = ArNameLookup();
        DetailColumn item{"ItemCode", 3};
        item.name = ItemNameLookup();
        DetailColumn cashier{"CashierCode", 4};
        cashier.name = {"KXSale", "Code", "Name"};
        rows.details = {{"DocNo", 1}, customer, item, cashier, {"Amount", 5, true, true}};
        return rows;
    }

    QStringList walked(const CReportStatement& statement, const GroupedReport& rows)
    {
        QString error;
        const QStringList walkedRows = WalkedRows(app.MainDataSource, statement, rows, [](const QString& key) { return key; }, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return walkedRows;
    }
};

TEST_P(JoinedNamesTest, JoinedNamesGiveTheRowsOfTheLookupsAndOnlyPlainStatementsTakeThem)
{
    const struct {
        const char* sql;
        bool joins;
    } cases[] = {
        // GroupCode is a column of the items too: named without its table it stays the line's.
        {"SELECT ItemCode, DocNo, ArCode, CashierCode, Amount FROM KXARInvoiceSub WHERE GroupCode = ?"
         " ORDER BY ItemCode, DocNo, LineNumber",
         true},
        {"SELECT * FROM KXARInvoiceSub AS l\nWHERE l.GroupCode = ? AND DocNo IN (SELECT DocNo FROM KXARInvoiceSub"
         " GROUP BY DocNo) ORDER BY ItemCode, DocNo, LineNumber",
         true},
        {"select ItemCode, DocNo, ArCode, CashierCode, SUM(Amount) AS Amount from KXARInvoiceSub"
         " where GroupCode = ? group by ItemCode, DocNo, ArCode, CashierCode order by ItemCode, DocNo, ArCode",
         false},
        {"SELECT ItemCode, DocNo, ArCode, CashierCode, Amount FROM KXARInvoiceSub WHERE GroupCode = ?"
         " UNION ALL SELECT Code, '', '', '', 0 FROM KXItem ORDER BY 1, 2",
         false},
        {"SELECT DISTINCT ItemCode, DocNo, ArCode, CashierCode, Amount FROM KXARInvoiceSub WHERE GroupCode = ?"
         " ORDER BY ItemCode, DocNo, ArCode",
         false},
        {"SELECT s.ItemCode, s.DocNo, s.ArCode, s.CashierCode, s.Amount FROM KXARInvoiceSub s, KXArInvoice h"
         " WHERE s.GroupCode = ? AND h.DocNo = s.DocNo ORDER BY s.ItemCode, s.DocNo, s.LineNumber",
         false},
    };
    for (int nameSetting : {0, 1}) {
        app.companyConfig.DefaultItemName = nameSetting;
        app.companyConfig.DefaultArName = nameSetting;
        const GroupedReport rows = byItem();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.sql) + " with name setting " + std::to_string(nameSetting));
            const CReportStatement statement{c.sql, {"G1"}};
            const NamesJoinedRun run = JoinReportNames(statement, rows);
            const QStringList looked = walked(statement, rows);
            EXPECT_EQ(walked(run.statement, run.rows), looked);
            EXPECT_EQ(run.statement != statement, c.joins) << run.statement.sql.toStdString();
            EXPECT_EQ(!run.rows.groups[0].nameField.isEmpty(), c.joins);
            EXPECT_EQ(run.rows.details[1].name.IsEmpty(), c.joins);
            EXPECT_EQ(run.rows.details[2].name.IsEmpty(), c.joins);
            EXPECT_FALSE(run.rows.details[3].name.IsEmpty());  // the cashier's name is looked up
            if (!c.joins)
                continue;
            // The groups and lines as the lookups give them (first statement's order).
            const QString rice = nameSetting == 0 ? "ข้าว" : "Rice";
            const QString salt = nameSetting == 0 ? "เกลือ" : "";
            const QString oneil = nameSetting == 0 ? "โอนีล" : "O'Neil Ltd";
            EXPECT_EQ(looked.filter(QRegularExpression("^0 0 ")),
                      QStringList({"0 0 400 |A'1|" + rice, "0 0 400 |B2|" + salt, "0 0 400 |GONE|"}));
            EXPECT_TRUE(looked.contains("1 0 400 ||B1|" + oneil + "|" + rice + "|Cashier one|20.00"))
                << looked.join('\n').toStdString();
            EXPECT_TRUE(looked.contains("1 0 400 ||B3|" + oneil + "||Cashier one|60.00"))
                << looked.join('\n').toStdString();
            EXPECT_TRUE(looked.contains("1 0 400 ||B2|||Cashier one|40.00")) << looked.join('\n').toStdString();
        }
    }
}

TEST_P(JoinedNamesTest, NamesOutsideTheSchemaOrOnKeysThatCompareOtherwiseKeepTheLookup)
{
    const CReportStatement statement{"SELECT ItemCode, DocNo, Amount FROM KXARInvoiceSub ORDER BY ItemCode", {}};
    const struct {
        NameLookup lookup;
        QString keyField;
    } cases[] = {
        {{"KXItem", "Code", "NoSuchColumn"}, "ItemCode"},
        {{"NoSuchTable", "Code", "Name1"}, "ItemCode"},
        {{"KXItem", "Name1", "Name2"}, "ItemCode"},  // no unique key
        {{"KXItem", "Code", "Name1"}, "NoSuchColumn"},
        {{"KXItem", "Code", "Name1"}, "DocDate"},  // compares with regard to case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookup.table.toStdString() + "." + c.lookup.field.toStdString() + " by " +
                     c.keyField.toStdString());
        GroupedReport rows;
        rows.groups = {{c.keyField, true, c.lookup}};
        const NamesJoinedRun run = JoinReportNames(statement, rows);
        EXPECT_EQ(run.statement, statement);
        EXPECT_TRUE(run.rows.groups[0].nameField.isEmpty());
    }
}

INSTANTIATE_ON_ENGINES(JoinedNamesTest);

}  // namespace
