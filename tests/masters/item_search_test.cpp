// The item search on the sample company: its list configuration read as the browse lists
// read theirs, filters that are bound values (quotes and SQL words find nothing), a weight
// taken only as a number, configured columns read by their place whatever their names
// hold, the ticked items handed back, and the dialog's buttons.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "framework/core/app_context.h"
#include "masters/setup/core/item_search.h"
#include "masters/setup/screens/dlg_item_search.h"
#include "platform/ui/merge_edit.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

namespace {

// Checks the item search at two levels: CItemSearch called straight, and the dialog built on it,
// driven by a script in place of a user. SetUp gives P01002 and P01003 values that the filters can
// find, and reloads the texts as their own keys so that a message can be compared by its key. A
// search needs LoadConfig first, then Search, then FoundText on the rows found. The dialog test
// passes one rowset through all its runs, so each run also shows what becomes of the rowset the
// run before it left.
class ItemSearchTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"CANNOT_LOAD_TRANS_CONFIG", "CON_NOT_LOAD_CONFIG"}));
        testsupport::RecordMessages(messages);
        execute("UPDATE KXItem SET ColorCode = 'RED', Weight = 2.5 WHERE Code = 'P01002'");
        // The value is bound because its quote would end an SQL literal. P01002 above carries both
        // the colour and the weight, so those two filter cases expect the same item.
        execute("UPDATE KXItem SET MyClass = ? WHERE Code = 'P01003'", {"O'Neil"});
    }
    void TearDown() override { testsupport::StopRecordingAndResetUi(); }

    // At least one row must change: an UPDATE whose WHERE matches nothing fails here instead of
    // leaving a later case without its data.
    void execute(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_GE(app.MainDataSource.Execute(sql, values), 1) << sql.toStdString();
    }

    // The codes found, by the first configured column.
    QStringList codesFound(CItemSearch& search, const CItemSearchFilters& filters)
    {
        QStringList codes;
        const int found = search.Search(filters);
        for (int row = 0; row < found; ++row)
            codes << search.FoundText(row, 0);
        return codes;
    }

    // Declared before app, so it is destroyed after app and the data source app holds.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList messages;
};

TEST_P(ItemSearchTest, FiltersAreBoundValues)
{
    // The list keeps row order whatever order the configuration names.
    execute("UPDATE KXSysTRFormat SET SortBy = 'Name1 DESC' WHERE TransKey = 'ItemTransConfig'");
    CItemSearch search;
    // The key is given in lower case with blanks around it and must still find ItemTransConfig.
    ASSERT_TRUE(search.LoadConfig(" itemtransconfig "));
    CZRowset active(&app.MainDataSource);
    ASSERT_TRUE(active.Open("SELECT Code FROM KXItem WHERE ActiveStatus = 1 ORDER BY RowOrder"));
    QStringList activeCodes;
    // Open already stands on the first row, so the loop tests IsEOF before it fetches.
    // GetFieldValue counts columns from 1, where FoundText counts them from 0.
    for (bool more = !active.IsEOF(); more; more = active.FetchRow())
        activeCodes << active.GetFieldValue(1);

    struct Case {
        const char* name;
        CItemSearchFilters filters;
        QStringList codes;  // empty: expect every active item in row order when all is set
        bool all = false;
    };
    // Sets just the one filter named by the member pointer; the others keep their defaults.
    const auto with = [](QString CItemSearchFilters::*field, const char* value) {
        CItemSearchFilters filters;
        filters.*field = QString::fromUtf8(value);
        return filters;
    };
    // A weight that is no number must find nothing. Were its filter dropped instead, "2.5 OR 1=1"
    // would list every active item. "nan" has a case of its own because number conversions
    // commonly accept it, while " 2.5 " shows that blanks around a number do no harm.
    const Case cases[] = {
        {"NoFilter", {}, {}, true},
        {"Colour", with(&CItemSearchFilters::ColorCode, "RED"), {"P01002"}},
        {"ColourHoldingSql", with(&CItemSearchFilters::ColorCode, "x' OR '1'='1"), {}},
        {"ClassWithAQuote", with(&CItemSearchFilters::MyClass, "O'Neil"), {"P01003"}},
        {"Weight", with(&CItemSearchFilters::Weight, " 2.5 "), {"P01002"}},
        {"WeightHoldingSql", with(&CItemSearchFilters::Weight, "2.5 OR 1=1"), {}},
        {"WeightNotANumber", with(&CItemSearchFilters::Weight, "nan"), {}},
    };
    // One search object serves all cases, so rows must not stay from the search before: P01002 is
    // found by its colour, and the next case expects an empty list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList found = codesFound(search, c.filters);
        if (c.all)
            EXPECT_EQ(found, activeCodes);
        else
            EXPECT_EQ(found, c.codes);
    }
}

TEST_P(ItemSearchTest, ColumnsAreReadByTheirPlace)
{
    // The doubled quotes store the condition Code = 'P01001', which is why the search without
    // filters below finds exactly one row.
    execute(
        "INSERT INTO KXSysTRFormat (TransKey, MainTable, JoinTable, FilterBy) "
        "VALUES ('SEARCHTEST', 'KXItem', 'KXItem', 'Code = ''P01001''')");
    // The names hold a table prefix and, in the last one, an alias, so looking a value up by its
    // configured name could miss it. LineNumber sets the place: 0 the code, 1 the price, 2 the
    // name.
    execute(
        "INSERT INTO KXSysTRFind (TransKey, FieldName, ColText, ColWidth, ColAlign, LineNumber) VALUES "
        "('SEARCHTEST', 'KXItem.Code', 'Code', 80, 0, 0), "
        "('SEARCHTEST', 'KXItem.LastBuyPrice', 'Last price', 80, 2, 1), "
        "('SEARCHTEST', 'KXItem.Name2 AS EnglishName', 'Name', 200, 0, 2)");
    execute("UPDATE KXItem SET LastBuyPrice = 6.25 WHERE Code = 'P01001'");
    CItemSearch search;
    ASSERT_TRUE(search.LoadConfig("SEARCHTEST"));
    ASSERT_EQ(search.Search({}), 1);
    EXPECT_EQ((QStringList{search.FoundText(0, 0), search.FoundText(0, 1), search.FoundText(0, 2)}),
              (QStringList{"P01001", "6.25", "Tarasai Drinking Water 600 ml"}));

    // The ticked items come back in row order, a row order with a separator included.
    CZRowset order(&app.MainDataSource);
    ASSERT_TRUE(order.Open("SELECT RowOrder FROM KXItem WHERE Code IN ('P01001', 'P01003') ORDER BY Code"));
    const QString first = order.GetFieldValue(1);
    order.FetchRow();
    const QString third = order.GetFieldValue(1);
    CZRowset chosen(&app.MainDataSource);
    // Given in the wrong order, with a comma in one entry and an "x" that is no row order. The "x"
    // is passed over without failing the call.
    ASSERT_TRUE(CItemSearch::OpenChosen(chosen, {third, QStringLiteral("0,") + first, "x"}));
    QStringList codes;
    for (bool more = !chosen.IsEOF(); more; more = chosen.FetchRow())
        codes << chosen.GetFieldValue("Code");
    EXPECT_EQ(codes, (QStringList{"P01001", "P01003"}));
    // With nothing chosen the rowset is closed as well, though the call before had left it open.
    EXPECT_FALSE(CItemSearch::OpenChosen(chosen, {}));
    EXPECT_FALSE(chosen.IsOpen());
}

TEST_P(ItemSearchTest, DialogButtons)
{
    CZRowset rows(&app.MainDataSource);
    int runs = 0;
    // Without a configuration no dialog opens.
    CDlgItemSearch unnamed(nullptr, [&runs](QDialog&) { return ++runs; });
    EXPECT_EQ(unnamed.RunSearch(&rows, "  "), 0);
    EXPECT_EQ(unnamed.RunSearch(&rows, "NOSUCHKEY"), 0);
    EXPECT_EQ(messages, (QStringList{"CANNOT_LOAD_TRANS_CONFIG", "CON_NOT_LOAD_CONFIG"}));
    EXPECT_EQ(runs, 0);

    // Plays the user's part: the script acts on the dialog, and the result left by confirming or
    // rejecting goes back as if the dialog had been closed by hand.
    const auto run = [&rows](const std::function<void(CDlgItemSearch&)>& script) {
        CDlgItemSearch dialog(nullptr, [&script](QDialog& shown) {
            script(static_cast<CDlgItemSearch&>(shown));
            return shown.result();
        });
        return dialog.RunSearch(&rows, "ItemTransConfig");
    };
    // Auto on: "Process" is off and a typed filter searches when its field is left.
    EXPECT_EQ(run([](CDlgItemSearch& dialog) {
                  EXPECT_FALSE(dialog.Control(kItemSearchProcess)->isEnabled());
                  auto* colour = static_cast<CKMergeEdit*>(dialog.Control(kItemSearchColor));
                  colour->SetData("RED");
                  emit colour->focusLost();
                  EXPECT_EQ(dialog.RowCount(), 0);  // nothing was typed
                  colour->SetData("RE");
                  // SetData alone does not count as typing, so the D is sent as a key to the inner
                  // line edit. It completes RED, and leaving the field now searches.
                  QKeyEvent typed(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "D");
                  QCoreApplication::sendEvent(colour->findChild<QLineEdit*>(), &typed);
                  emit colour->focusLost();
                  EXPECT_EQ(dialog.RowCount(), 1);
                  dialog.SearchItems();  // a search leaves nothing ticked
                  dialog.Control(kItemSearchAuto)->setProperty("checked", false);
                  EXPECT_TRUE(dialog.Control(kItemSearchProcess)->isEnabled());
                  dialog.SearchItems();
                  ASSERT_EQ(dialog.RowCount(), 1);
                  dialog.TickAll(true);
                  dialog.ConfirmChoice();
              }),
              1);
    // RunSearch returned 1 for the one ticked item and left the rowset open on it.
    ASSERT_EQ(rows.GetRecordCount(), 1);
    EXPECT_EQ(rows.GetFieldValue("Code"), "P01002");

    // Ticked and cancelled, or confirmed with nothing ticked: 0 and a closed rowset.
    EXPECT_EQ(run([](CDlgItemSearch& dialog) {
                  // The rowset is still open from the confirmed run, so finding it closed
                  // afterwards shows that cancelling closes it.
                  dialog.SearchItems();
                  dialog.TickAll(true);
                  dialog.reject();
              }),
              0);
    EXPECT_FALSE(rows.IsOpen());
    EXPECT_EQ(run([](CDlgItemSearch& dialog) {
                  dialog.SearchItems();
                  dialog.TickAll(true);
                  dialog.TickAll(false);
                  dialog.ConfirmChoice();
              }),
              0);
    EXPECT_FALSE(rows.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemSearchTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
