// The re-post's one selection: which fields it needs, how the numbers narrow it, and that
// the format update touches exactly the notes the selection gives.

#include <gtest/gtest.h>

#include "posting/gl/gl_repost.h"
#include "support/company_fixture.h"

namespace {

// Tests the selection in two stages: RepostSelectionOf turns dialog fields into a selection
// without a database, then ForceReturnFormat applies selections to stored notes on each engine.
// Every note starts with the format OLD, and withFormat() reads back which ones have moved to
// POSCN. The database test's calls build on one another, so their order matters.
const QDate kFirst(2026, 11, 1);
const QDate kLast(2026, 11, 30);

struct SelectionCase {
    const char* name;
    CRepostFields fields;
    bool accepted;
    // Compared only when accepted is true; a refused case is checked by its message key instead.
    CRepostSelection selection;
};

TEST(RepostSelection, FieldsGiveOneSelection)
{
    // The padded " CN1 " must come out as "CN1", and a last number without a first is dropped
    // while the dates still stand.
    const SelectionCase cases[] = {
        {"no dates", {QDate(), QDate(), "CN1", "CN9"}, false, {}},
        {"first date only", {kFirst, QDate(), "", ""}, false, {}},
        {"last date only", {QDate(), kLast, "", ""}, false, {}},
        {"dates only", {kFirst, kLast, "", ""}, true, {kFirst, kLast, "", ""}},
        {"first number alone", {kFirst, kLast, " CN1 ", ""}, true, {kFirst, kLast, "CN1", ""}},
        {"last number alone is ignored", {kFirst, kLast, "", "CN9"}, true, {kFirst, kLast, "", ""}},
        {"number range", {kFirst, kLast, "CN1", "CN9"}, true, {kFirst, kLast, "CN1", "CN9"}},
    };
    for (const SelectionCase& c : cases) {
        // Fresh for each case, so a result left by the previous one cannot make this one pass.
        CRepostSelection selection;
        QString messageKey;
        EXPECT_EQ(RepostSelectionOf(c.fields, selection, &messageKey), c.accepted) << c.name;
        if (c.accepted)
            EXPECT_EQ(selection, c.selection) << c.name;
        else
            EXPECT_EQ(messageKey, "MSG_REPOST_DATES_REQUIRED") << c.name;
    }
}

class ForceReturnFormatTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db);
        // The first four notes should be selected by the dates alone. Each of the others misses on
        // one point: CN05 on its date, CN06 on GLTransData, CN07 on IsPos and CN08 on IsCancel, so
        // a wrongly changed note shows which condition was lost. The apostrophe in CN'04 would
        // break a statement that pasted the number in unescaped.
        QList<QVariantMap> notes;
        // Four till returns in November, one the day after, one posted by hand, one made
        // in the back office.
        for (const char* no : {"CN01", "CN02", "CN03", "CN'04"})
            notes << QVariantMap{{"DocNo", no}, {"DocDate", QDate(2026, 11, 10)}, {"IsPos", 1}, {"GLFormat", "OLD"}};
        notes << QVariantMap{{"DocNo", "CN05"}, {"DocDate", QDate(2026, 12, 1)}, {"IsPos", 1}, {"GLFormat", "OLD"}};
        notes << QVariantMap{
            {"DocNo", "CN06"}, {"DocDate", kFirst}, {"IsPos", 1}, {"GLTransData", 1}, {"GLFormat", "OLD"}};
        notes << QVariantMap{{"DocNo", "CN07"}, {"DocDate", kLast}, {"IsPos", 0}, {"GLFormat", "OLD"}};
        // A cancelled one keeps the format its cancelled voucher was made by.
        notes << QVariantMap{
            {"DocNo", "CN08"}, {"DocDate", QDate(2026, 11, 10)}, {"IsPos", 1}, {"IsCancel", 1}, {"GLFormat", "OLD"}};
        ASSERT_TRUE(testdb::insertRows(db, "KXCreditNote", notes));
    }

    // Sorting in Qt gives one order on every engine: the apostrophe comes before the digits, so
    // CN'04 precedes CN01.
    QStringList withFormat(const QString& format)
    {
        CZRowset rows(&db);
        EXPECT_TRUE(rows.Open("SELECT DocNo FROM KXCreditNote WHERE GLFormat = ?", {format}));
        QStringList docNos;
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            docNos << rows.GetFieldValue("DocNo");
        docNos.sort();  // the engines' collations order the apostrophe differently
        return docNos;
    }

    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

TEST_P(ForceReturnFormatTest, TouchesOnlyTheSelectedTillReturns)
{
    // Without a format of the goods returns' group nothing changes.
    EXPECT_EQ(ForceReturnFormat(db, {kFirst, kLast, "", ""}), 0);
    EXPECT_TRUE(withFormat("POSCN").isEmpty());
    // The call that changed nothing above can find a format once this row exists.
    ASSERT_TRUE(testdb::insertRows(db, "KXGLFormat", {{{"Code", "POSCN"}, {"GLBookCode", "RJ"}, {"FormatGroup", 35}}}));

    // A first number alone means that one note, not every note from it on: CN03 also lies in the
    // dates but stays OLD.
    EXPECT_EQ(ForceReturnFormat(db, {kFirst, kLast, "CN02", ""}), 1);
    EXPECT_EQ(withFormat("POSCN"), QStringList{"CN02"});
    // Both ends of a number range are inclusive, so the same number twice selects one note.
    EXPECT_EQ(ForceReturnFormat(db, {kFirst, kLast, "CN'04", "CN'04"}), 1);
    EXPECT_EQ(withFormat("POSCN"), (QStringList{"CN'04", "CN02"}));
    // The result counts the notes selected, not those whose format differs: CN02 and CN'04 already
    // have POSCN, yet 4 is expected rather than 2.
    EXPECT_EQ(ForceReturnFormat(db, {kFirst, kLast, "", ""}), 4);
    EXPECT_EQ(withFormat("POSCN"), (QStringList{"CN'04", "CN01", "CN02", "CN03"}));
    EXPECT_EQ(withFormat("OLD"), (QStringList{"CN05", "CN06", "CN07", "CN08"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ForceReturnFormatTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
