// The browse list over named list configurations: found whatever the letter case of the
// key, filtered with bound values, standing on the chosen row, and refusing a
// configuration that names what the schema does not have.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/ui/browse_list.h"
#include "platform/ui/combo_popup.h"
#include "support/company_fixture.h"

namespace {

// Each test runs once per database engine, against a company database holding three items, two bar
// codes and two list configurations. Browse2 reads the configuration, calls the installed chooser
// in place of a user, and leaves the rowset on the row whose index the chooser returned.
class BrowseListTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db);
        QString why;
        // C3 is inactive, so the configured filter ActiveStatus = 1 has a row to drop. Both active
        // names begin with Rice, which lets the search tests tell a shared prefix from a full
        // match.
        ASSERT_TRUE(testdb::insertRows(
            db, "KXItem",
            {{{"Code", "A1"}, {"Name1", "Rice"}, {"DefSaleUnitCode", "BAG"}, {"ActiveStatus", 1}},
             {{"Code", "B2"}, {"Name1", "Rice flour"}, {"DefSaleUnitCode", "PCS"}, {"ActiveStatus", 1}},
             {{"Code", "C3"}, {"Name1", "Sugar"}, {"DefSaleUnitCode", "KG"}, {"ActiveStatus", 0}}},
            &why))
            << why.toStdString();
        ASSERT_TRUE(
            testdb::insertRows(db, "KXBarCodeMaster",
                               {{{"BarCode", "885001"}, {"ItemCode", "A1"}, {"ShelfCode", "S1"}, {"ActiveStatus", 1}},
                                {{"BarCode", "885002"}, {"ItemCode", "B2"}, {"ShelfCode", "S2"}, {"ActiveStatus", 1}}},
                               &why))
            << why.toStdString();
        ASSERT_TRUE(addList("ItemTransConfig", "KXItem", "KXItem", "ActiveStatus = 1", "Code",
                            {"Code", "Name1", "DefSaleUnitCode"}));
        // The descending sort is the reverse of the insertion order, so a list that ignored SortBy
        // would show 885001 first.
        ASSERT_TRUE(addList("TransBarCodeConfig", "KXBarCodeMaster",
                            "KXBarCodeMaster INNER JOIN KXItem ON KXBarCodeMaster.ItemCode = KXItem.Code", "",
                            "KXBarCodeMaster.BarCode DESC",
                            {"KXBarCodeMaster.BarCode AS ItemBarCode", "KXItem.Name1 AS ItemName"}));
    }
    // The chooser is static and its lambda captures this fixture or a test's locals, so it must be
    // removed before they are destroyed.
    void TearDown() override { CExZList::SetChooser({}); }

    // Writes one header row to KXSysTRFormat and one KXSysTRFind row per field, tied together by
    // TransKey. Column i gets the caption "Col i" and LineNumber i, which is how the tests
    // recognise the column order. It returns false if either insert fails.
    bool addList(const QString& key, const QString& main, const QString& join, const QString& filter,
                 const QString& sort, const QStringList& fields)
    {
        QString why;
        if (!testdb::insertRows(db, "KXSysTRFormat",
                                {{{"TransKey", key},
                                  {"MainTable", main},
                                  {"JoinTable", join},
                                  {"FilterBy", filter},
                                  {"SortBy", sort},
                                  {"TransTitle", key + " title"}}},
                                &why))
            return false;
        QList<QVariantMap> lines;
        for (int i = 0; i < fields.size(); ++i)
            lines.append({{"TransKey", key},
                          {"FieldName", fields[i]},
                          {"ColText", "Col " + QString::number(i)},
                          {"ColWidth", 90},
                          {"ColAlign", 0},
                          {"LineNumber", i}});
        return testdb::insertRows(db, "KXSysTRFind", lines, &why);
    }

    // Installs a chooser that records what the list showed and picks the row whose first
    // column reads `pick` (none when no row does).
    void choose(const QString& pick)
    {
        // The lambda runs inside Browse2, once the list is filled. It clears the earlier record
        // itself, so an empty `shown` afterwards can mean a list without rows, or, if the test
        // cleared it beforehand, a chooser that was never called.
        CExZList::SetChooser([this, pick](const CExZList& list) {
            shown.clear();
            for (int row = 0; row < list.RowCount(); ++row)
                shown << list.CellText(row, 0) + "|" + list.CellText(row, 1);
            title = list.windowTitle();
            captions = QStringList{list.ColumnCaption(0), list.ColumnCaption(1)};
            for (int row = 0; row < list.RowCount(); ++row) {
                if (list.CellText(row, 0) == pick)
                    return row;
            }
            return -1;
        });
    }

    // Members are destroyed in reverse order, so the data source goes before the scratch database
    // it was opened on. Keep this order.
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
    QStringList shown;
    QStringList captions;
    QString title;
};

TEST_P(BrowseListTest, KeyInAnotherCaseFindsTheListAndTheRowsetStandsOnTheChoice)
{
    choose("B2");
    CExZList list;
    CZRowset rows(&db);
    ASSERT_EQ(list.Browse2(&rows, "ITEMTRANSCONFIG", ""), 1) << list.LastError().toStdString();
    EXPECT_EQ(shown, (QStringList{"A1|Rice", "B2|Rice flour"}));  // the standing filter drops C3
    EXPECT_EQ(title, "ItemTransConfig title");
    EXPECT_EQ(captions, (QStringList{"Col 0", "Col 1"}));
    // Every column of the main table is there, not only the shown ones.
    EXPECT_EQ(rows.GetFieldValue("Code"), "B2");
    EXPECT_EQ(rows.GetFieldValue("DefSaleUnitCode"), "PCS");
    // ActiveStatus is not among the configured fields, so reading it shows that the rowset holds
    // more than the list's columns.
    EXPECT_EQ(rows.GetFieldValueInt("ActiveStatus"), 1);
}

TEST_P(BrowseListTest, FiltersAreBoundAndJoinedListsKeepTheirAliases)
{
    choose("885002");
    CExZList list;
    // Two filters apply at once, each with its own bound values, and the values must reach the
    // statement in the order of its placeholders. Were they swapped, Name1 LIKE 'S9' would match
    // nothing and the list would be empty.
    list.SetExFilter("KXItem.Name1 LIKE ?", {"Rice%"});
    CZRowset rows(&db);
    ASSERT_EQ(list.Browse2(&rows, "transbarcodeconfig", "KXBarCodeMaster.ShelfCode <> ?", {"S9"}), 1)
        << list.LastError().toStdString();
    EXPECT_EQ(shown, (QStringList{"885002|Rice flour", "885001|Rice"}));
    EXPECT_EQ(rows.GetFieldValue("ItemBarCode"), "885002");
    EXPECT_EQ(rows.GetFieldValue("ShelfCode"), "S2");

    // A value that would break out of a quoted literal is only a value.
    choose("A1");
    CExZList quoted;
    CZRowset none(&db);
    // Spliced into the text, this value would end the literal and add a condition that is true for
    // every row. Bound, it is compared with Name1 as a whole and matches none. `shown` still held
    // two rows from the browse above, so finding it empty also shows that the chooser ran on an
    // empty list.
    EXPECT_EQ(quoted.Browse2(&none, "ItemTransConfig", "Name1 = ?", {"x' OR '1'='1"}), 0);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_P(BrowseListTest, NoChoiceUnknownKeyOrUnknownNamesGiveZero)
{
    choose("none");
    CExZList list;
    CZRowset rows(&db);
    // Here the list was shown with its two rows and the chooser returned -1, so the zero means no
    // choice, not a failure.
    EXPECT_EQ(list.Browse2(&rows, "ItemTransConfig", ""), 0);
    EXPECT_EQ(shown.size(), 2);

    EXPECT_EQ(list.Browse2(&rows, "NoSuchConfig", ""), 0);
    EXPECT_FALSE(list.LastError().isEmpty());

    // Each configuration carries foreign text in a different part: the column list, the table list
    // and the sort order. All three use real tables, so only the extra text can be the reason for
    // refusal.
    ASSERT_TRUE(addList("BadColumn", "KXItem", "KXItem", "", "Code", {"Code", "Name1; DELETE FROM KXItem"}));
    ASSERT_TRUE(addList("BadTable", "KXItem", "KXItem, KXUser", "", "Code", {"Code"}));
    ASSERT_TRUE(addList("BadOrder", "KXItem", "KXItem", "", "Code; DROP TABLE KXItem", {"Code"}));
    for (const char* key : {"BadColumn", "BadTable", "BadOrder"}) {
        shown.clear();
        EXPECT_EQ(list.Browse2(&rows, key, ""), 0) << key;
        EXPECT_TRUE(shown.isEmpty()) << key;  // never shown
        EXPECT_FALSE(list.LastError().isEmpty()) << key;
    }
    // Three rows prove that neither the DELETE nor the DROP TABLE inside the configurations was
    // carried out.
    CZRowset count(&db);
    ASSERT_TRUE(count.Open("SELECT COUNT(*) FROM KXItem"));
    EXPECT_EQ(count.GetFieldValueInt(1), 3);
}

TEST_P(BrowseListTest, TheListOpensAtItsPlaceAndFindsByItsSearchStyle)
{
    struct Case {
        const char* findRect;
        int searchStyle;
        QRect place;
        QList<int> found;  // the row selected after typing "ICE", then "rice f"
    };
    // FindRect holds left, top, right and bottom, parted by tabs: 920 - 120 gives the width 800
    // and 600 - 80 the height 520. Without the closing tab the bottom is not taken and the height
    // is 470. Matching from the start, "ICE" finds no row (-1); matching anywhere, it finds Rice
    // at row 0. "rice f" finds Rice flour at row 1 either way, so letter case does not count.
    const Case cases[] = {
        {"120\t80\t920\t600\t", kFindFromStart, QRect(120, 80, 800, 520), {-1, 1}},
        {"120\t80\t920\t600", kFindAnywhere, QRect(120, 80, 800, 470), {0, 1}},  // no tab after the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.findRect);
        ASSERT_GE(db.Execute("UPDATE KXSysTRFormat SET FindRect = ?, Searchstyle = ? WHERE TransKey = ?",
                             {c.findRect, c.searchStyle, "ItemTransConfig"}),
                  1);
        QRect place;
        QList<int> found;
        // The geometry is read inside the chooser, while the list is open. The lambda holds this
        // round's locals by reference, and the next round or TearDown replaces it.
        CExZList::SetChooser([&](const CExZList& list) {
            place = list.geometry();
            auto* typed = list.findChild<QLineEdit*>();
            for (const char* text : {"ICE", "rice f"}) {
                typed->setText(text);
                found << list.SelectedRow();
            }
            return list.SelectedRow();
        });
        CExZList list;
        CZRowset rows(&db);
        EXPECT_EQ(list.Browse2(&rows, "ItemTransConfig", ""), 1);
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(rows.GetFieldValue("Code"), "B2");
    }
}

TEST_P(BrowseListTest, AListOfTopRowsShowsTheFirstAndAsksAgainForWhatIsTyped)
{
    QList<QVariantMap> items;
    // Zero padding makes the text order of the codes equal their numeric order. With A1 and B2
    // sorted ahead there are 512 active rows, so the first 500 end at T0498 and T0509 can only
    // come from a new query.
    for (int n = 1; n <= 510; ++n)
        items.append({{"Code", QStringLiteral("T%1").arg(n, 4, 10, QLatin1Char('0'))}, {"ActiveStatus", 1}});
    QString why;
    ASSERT_TRUE(testdb::insertRows(db, "KXItem", items, &why)) << why.toStdString();
    ASSERT_GE(db.Execute("UPDATE KXSysTRFormat SET displaystyle = 1, Searchstyle = ? WHERE TransKey = ?",
                         {kFindAnywhere, "ItemTransConfig"}),
              1);
    QList<int> counts;
    QString found;
    CExZList::SetChooser([&](const CExZList& list) {
        auto* typed = list.findChild<QLineEdit*>();
        counts << list.RowCount();
        typed->setText("_5");  // LIKE's marks are plain characters: no code holds "_5"
        counts << list.RowCount();
        typed->setText("0509");  // beyond the first 500 rows
        counts << list.RowCount();
        found = list.CellText(0, 0);
        // The row index refers to the list as it stands after the last search, where T0509 is row
        // 0, so the rowset must follow the new query and not the first one.
        return list.SelectedRow();
    });
    CExZList list;
    CZRowset rows(&db);
    ASSERT_EQ(list.Browse2(&rows, "ItemTransConfig", ""), 1) << list.LastError().toStdString();
    EXPECT_EQ(counts, (QList<int>{kTopRowCount, 0, 1}));
    EXPECT_EQ(found, "T0509");
    EXPECT_EQ(rows.GetFieldValue("Code"), "T0509");
}

// The keyboard alone: the arrows walk the shown rows from the find box, Enter takes the
// row, and a line under the list names the keys.
TEST_P(BrowseListTest, TheArrowsWalkTheListFromTheFindBoxAndEnterTakesTheRow)
{
    // D4 makes three active rows: A1 at 0, B2 at 1 and D4 at 2.
    ASSERT_TRUE(testdb::insertRows(db, "KXItem", {{{"Code", "D4"}, {"Name1", "Rice bran"}, {"ActiveStatus", 1}}}));
    QList<int> selected;
    int result = -1;
    bool keysShown = false;
    CExZList::SetChooser([&](const CExZList& list) {
        for (const QLabel* label : list.findChildren<QLabel*>())
            keysShown = keysShown || label->text().contains("Enter");
        auto* typed = list.findChild<QLineEdit*>();
        // The record starts at row 0. Three Downs give 1, 2 and 2, since the last row holds, and
        // Up gives 1. Typing "Rice " keeps row 1; Down then gives 2, Up gives 1, and the last Up
        // stays at 1 because row 0 is hidden.
        selected << list.SelectedRow();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            // The keys go to the find box and not to the list, so the box has to pass the arrows
            // on.
            QTest::keyClick(typed, key);
            selected << list.SelectedRow();
        }
        typed->setText("Rice ");  // hides A1's "Rice"; the arrows step over it
        selected << list.SelectedRow();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
            QTest::keyClick(typed, key);
            selected << list.SelectedRow();
        }
        // Enter must close the dialog as accepted; the result is read here, before the chooser
        // returns its row.
        QTest::keyClick(typed, Qt::Key_Return);
        result = list.result();
        return list.SelectedRow();
    });
    CExZList list;
    CZRowset rows(&db);
    ASSERT_EQ(list.Browse2(&rows, "ItemTransConfig", ""), 1) << list.LastError().toStdString();
    EXPECT_EQ(selected, (QList<int>{0, 1, 2, 2, 1, 1, 2, 1, 1}));
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(rows.GetFieldValue("Code"), "B2");
    EXPECT_TRUE(keysShown);
}

INSTANTIATE_TEST_SUITE_P(Engines, BrowseListTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

// The keyboard alone: the list has the keys as it opens; Down and Enter take an entry.
TEST(CKComboPopup, DownAndEnterChooseWithoutTheMouse)
{
    CKComboPopup popup("Group,X,150");
    popup.SetEntries({"ADMIN", "CASHIER", "STOCK"});
    // A zero timer fires only once Popup runs its event loop, so the keys arrive at an open list.
    // They go to the widget with the focus, or to the popup itself when none has it. The list
    // opens on ADMIN at 0, and one Down moves to CASHIER at 1, the index Popup returns.
    QTimer::singleShot(0, &popup, [&popup] {
        QWidget* keys = popup.focusWidget() ? popup.focusWidget() : &popup;
        QTest::keyClick(keys, Qt::Key_Down);
        QTest::keyClick(keys, Qt::Key_Return);
    });
    QTimer::singleShot(5000, &popup, &QDialog::reject);  // a list deaf to the keys stays open
    EXPECT_EQ(popup.Popup(QPoint(10, 10)), 1);
    EXPECT_EQ(popup.ChosenText(), "CASHIER");
}

TEST(CKComboPopup, TheChooserAnswersForTheUser)
{
    CKComboPopup popup("Menu,X,150");
    popup.SetEntries({"F2=Ledger", "Print coupon"});
    popup.AddEntry("Refund");
    EXPECT_EQ(popup.Caption(), "Menu");
    // Refund was added after the two set entries, so its index is 2, and Popup returns what the
    // chooser answers.
    CKComboPopup::SetChooser([](const CKComboPopup& shown) { return int(shown.Entries().indexOf("Refund")); });
    EXPECT_EQ(popup.Popup(QPoint(10, 10)), 2);
    EXPECT_EQ(popup.ChosenText(), "Refund");
    // After an earlier choice, -1 must also clear the chosen text, or Refund would still be
    // reported.
    CKComboPopup::SetChooser([](const CKComboPopup&) { return -1; });
    EXPECT_EQ(popup.Popup(QPoint(10, 10)), -1);
    EXPECT_EQ(popup.ChosenText(), "");
    // The chooser is static and this test has no fixture to reset it; left in place, it would
    // answer for popups opened by later tests.
    CKComboPopup::SetChooser({});
}

}  // namespace
