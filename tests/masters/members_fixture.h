/*
 * Sets up a known state for tests of customers and their counters, and gives them short ways to
 * read the result back. SetUp builds on the base fixture's company and adds two customers and a
 * fixed working date; a test then works a form, and reads the database through firstValue,
 * counters and logRows, which share the base's rows or a rowset on the main data source. refuse
 * makes writes to a table fail until allow is called with the same table and event.
 */
#pragma once
// The customer and redemption forms on the sample company (masters_form_fixture.h), with
// the texts of their messages as keys, a few customers of their own, and fault injection.

#include <QLineEdit>
#include <QTest>

#include "masters_form_fixture.h"
#include "platform/ui/combo_popup.h"
#include "support/company_fixture.h"
#include "support/refused_writes.h"
#include "support/type_into.h"

class MembersTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // code below would run against a company that was not opened.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Each key becomes its own text, so a test compares messages by key in whatever language.
        // A key with %1 keeps the place for its argument, which then shows in the message.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"22000",
                                                             "36000",
                                                             "MSG_SAVE_FAILED",
                                                             "MSG_DELETE_FAILED",
                                                             "MESS_MASTERFRMAR_01",
                                                             "MESS_MASTERFRMAR_02",
                                                             "MESS_MASTERFRMAR_03",
                                                             "MSG_CUSTOMER_IN_USE %1 %2",
                                                             "UPDATE_AMOUNT",
                                                             "REWARD_TYPE1",
                                                             "REWARD_TYPE2",
                                                             "FORM1",
                                                             "FORM2",
                                                             "MESS_STOCKIN_06",
                                                             "MESS_OPENWORD_04",
                                                             "MESS_MEMBERSTORY_01",
                                                             "MESS_MEMBERSTORY_02",
                                                             "MESS_MEMBERSTORY_03",
                                                             "MSG_REWARD_WHOLE_POINTS %1",
                                                             "MSG_REWARD_NO_COUNTER %1",
                                                             "MSG_REWARD_NEGATIVE %1",
                                                             "MSG_DOCNO_USED",
                                                             "MSG_CUSTOMER_CODE_USED",
                                                             "MSG_CODE_LOOKS_LIKE %1",
                                                             "MSG_CODE_SHOWS_NOTHING %1"}));
        app.WorkingDate = QDate(2026, 12, 1);
        // Two members of our own: M1 with something on every counter, M2 with a few points.
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXAr",
                                       {{{"Code", "M1"},
                                         {"Name1", "สมชาย"},
                                         {"SumOfAmount1", 500},
                                         {"SumOfAmount2", 300},
                                         {"SumOfMark1", 1000},
                                         {"SumOfMark2", 200}},
                                        {{"Code", "M2"}, {"Name1", "สมหญิง"}, {"SumOfMark1", 50}}}));
    }

    void TearDown() override
    {
        // The chooser is set on the class and not on one form, so one left by a test would still
        // answer in the next.
        CKComboPopup::SetChooser({});
        MasterFormTest::TearDown();
    }

    static void typeInto(CKMergeEdit* field, const QString& text) { testsupport::TypeInto(field, text); }

    QString firstValue(const QString& sql, const QVariantList& values = {})
    {
        // A query without rows gives "?", which a test can tell from a row holding an empty value.
        const QStringList found = rows(sql, values);
        return found.isEmpty() ? QStringLiteral("?") : found.first();
    }

    // The member's counters as numbers: "amount 1|amount 2|points 1|points 2".
    QString counters(const QString& code)
    {
        CZRowset row(&app.MainDataSource);
        if (!row.Open("SELECT SumOfAmount1, SumOfAmount2, SumOfMark1, SumOfMark2 FROM KXAr WHERE Code = ?", {code}) ||
            row.IsEOF())
            return QStringLiteral("?");
        QStringList values;
        // Columns count from 1 in the order of the SELECT, so M1 starts as "500|300|1000|200".
        // QString::number keeps six significant digits by default: 1234567 would read
        // "1.23457e+06".
        for (int column = 1; column <= 4; ++column)
            values << QString::number(row.GetFieldValueDouble(column, 4));
        return values.join(QLatin1Char('|'));
    }

    int logRows(int menuId, int workType)
    {
        return firstValue("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = ? AND WorkType = ?", {menuId, workType})
            .toInt();
    }

    void refuse(const QString& table, const QString& event)
    {
        // A failed ASSERT here ends only this helper, and the calling test goes on unless it
        // checks for the failure itself.
        ASSERT_TRUE(testdb::RefuseWrites(app.MainDataSource, table, event));
    }
    void allow(const QString& table, const QString& event)
    {
        ASSERT_TRUE(testdb::AllowWrites(app.MainDataSource, table, event));
    }
};
