/*
 * Checks the texts looked up by key or by menu number, and the menus translated with them. A small
 * table is written to a temporary database for each test, then loaded for one language, and the
 * loaded copy answers the lookups. Menu captions carry a number before a "$", which leads to the
 * text by the same numbers. A missing key gives an empty text, while a missing number gives the
 * number behind a "*", so that it stands out on the screen.
 */
#include <gtest/gtest.h>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "framework/core/text_tables.h"
#include "framework/forms/menu_translation.h"
#include "platform/db/zoledb.h"

namespace {

// One stored text in two languages. A menuid of 0 means the text is reached by its key alone; a
// number above 0 makes it a menu text as well.
struct Row {
    const char* key;
    double menuid;
    const char* thai;
    const char* english;
};

// Keys whose database order (case-folded) differs from their byte order upper-cased,
// and a Thai key whose UTF-8 bytes lie above 0x7F.
const Row kRows[] = {
    {"AMOUNT", 0, "จำนวนเงิน", "Amount"},
    {"_UNDER", 0, "ขีดล่าง", "Underscore"},
    {"zed", 0, "แซด", "Zed"},
    {"กะ", 0, "กะทำงาน", "Shift"},
    {"TIME_OF_DAY", 0, "เวลา: ชั่วโมง", "Time: hour"},
    {"PRICE2", 0, "ราคา::", "Price::"},
    {"LINES", 0, "บรรทัด 1\\nบรรทัด 2^บรรทัด 3", "Line 1\\nLine 2^Line 3"},
    {"CARET", 0, "ก^ข", "A^B"},
    {"10000", 10000, "ไฟล์", "&File"},
    {"17000", 17000, "ออกจากโปรแกรม@Alt+F4", "E&xit@Alt+F4"},
    {"61000", 61000, " เกี่ยวกับโปรแกรม... ", " &About... "},
    {"61000.5", 61000.5, "ครึ่ง", "Half"},
};

class TextTablesTest : public ::testing::Test {
protected:
    // Connects, creates the table and fills it, in that order. A fatal failure here keeps the test
    // body from running on a half-filled table.
    void SetUp() override
    {
        ConnectionSpec spec;
        spec.fileOrHost = m_dir.filePath("texts.db");
        ASSERT_TRUE(m_db.Connect(spec)) << m_db.lastError().toStdString();
        ASSERT_GE(m_db.Execute("CREATE TABLE myresource (keycode TEXT COLLATE NOCASE, thaires TEXT, engres TEXT,"
                               " userres1 TEXT, userres2 TEXT, userres3 TEXT, userres4 TEXT, userres5 TEXT,"
                               " userres6 TEXT, userres7 TEXT, userres8 TEXT, userres9 TEXT, menuid REAL)"),
                  0);
        for (const Row& row : kRows)
            ASSERT_EQ(m_db.Execute("INSERT INTO myresource (keycode, menuid, thaires, engres) VALUES (?, ?, ?, ?)",
                                   QVariantList{QString::fromUtf8(row.key), row.menuid, QString::fromUtf8(row.thai),
                                                QString::fromUtf8(row.english)}),
                      1);
    }

    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    TextTables loaded(int languageIndex)
    {
        TextTables texts;
        EXPECT_TRUE(texts.Load(m_db, languageIndex));
        return texts;
    }

    // Declared before the connection and therefore destroyed after it: the database is closed
    // before its folder is removed.
    QTemporaryDir m_dir;
    CZDataSource m_db;
};

TEST_F(TextTablesTest, GetTextAppliesTheColonAndLineBreakRules)
{
    const TextTables texts = loaded(1);
    struct Case {
        const char* key;
        bool colon;
        const char* expected;
    };
    // The stored LINES text holds a backslash and an "n" as two characters. Finding that pair is
    // what also turns its "^" into a line break, whereas CARET, without the pair, keeps its "^".
    const Case cases[] = {
        {"AMOUNT", false, "Amount"},
        {"AMOUNT", true, "Amount:"},
        {"!AMOUNT", true, "Amount"},          // "!" asks for no colon
        {"amount", false, "Amount"},          // keys ignore letter case
        {"TIME_OF_DAY", true, "Time: hour"},  // a colon anywhere: none appended
        {"PRICE2", true, "Price:"},           // "::" becomes one colon
        {"PRICE2", false, "Price::"},
        {"LINES", false, "Line 1\nLine 2\nLine 3"},  // backslash-n turns "^" into breaks too
        {"CARET", true, "A^B:"},                     // no backslash-n: "^" stays
        {"MISSING", true, ""},
        {"", true, ""},
        {"!", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts.GetText(c.key, c.colon).toStdString(), c.expected) << c.key << " colon " << c.colon;
}

// "_UNDER" shows the trap: folded to lower case, "_" sorts before "a", so the database puts it
// ahead of AMOUNT, but in upper-cased bytes "_" comes after "Z". A binary search that trusted the
// database's order while comparing the other way would miss such keys.
TEST_F(TextTablesTest, EveryKeyIsFoundWhateverItsByteOrder)
{
    const TextTables texts = loaded(0);
    EXPECT_EQ(texts.keyTextCount(), int(std::size(kRows)));
    // The four rows with a menuid above 0; they count among the key texts too.
    EXPECT_EQ(texts.menuTextCount(), 4);
    for (const Row& row : kRows)
        EXPECT_FALSE(texts.GetText(QString::fromUtf8(row.key)).isEmpty()) << row.key;
    EXPECT_EQ(texts.GetText("กะ"), QString::fromUtf8("กะทำงาน"));
}

TEST_F(TextTablesTest, GetTextByIdFindsNumbersWithinTheTolerance)
{
    const TextTables texts = loaded(1);
    struct Case {
        const char* id;
        const char* expected;
    };
    // The tolerance must not join neighbours: 61000 and 61000.5 stay apart, and 10000.001 is
    // already ten times too far from 10000. Read with its exponent, "1e4" would be 10000 and
    // wrongly find "&File".
    const Case cases[] = {
        {"10000", "&File"},
        {"10000.00005", "&File"},  // within 0.0001
        {" 10000abc", "&File"},    // read like atof: blanks skipped, the rest ignored
        {"61000", " &About... "},  // exactly as stored
        {"61000.5", "Half"},
        {"10000.001", "*10000.001"},
        {"99999", "*99999"},
        {"abc", "*abc"},
        {"", "*"},
        {"0", "*0"},  // only ids above 0 are menu texts
        // Read strictly: no words for numbers, no exponents.
        {"nan", "*nan"},
        {"inf", "*inf"},
        {"1e4", "*1e4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts.GetTextById(c.id).toStdString(), c.expected) << c.id;
}

TEST_F(TextTablesTest, LanguageIndexChoosesTheColumn)
{
    EXPECT_EQ(loaded(0).GetText("AMOUNT"), QString::fromUtf8("จำนวนเงิน"));
    EXPECT_EQ(loaded(1).GetText("AMOUNT"), "Amount");
    // An index without a column: keys and ids load, every text is empty.
    const TextTables none = loaded(11);
    EXPECT_EQ(none.keyTextCount(), int(std::size(kRows)));
    EXPECT_EQ(none.GetText("AMOUNT"), "");
    // The number is known but its text is empty, so the answer is empty and not "*10000", which is
    // kept for unknown numbers.
    EXPECT_EQ(none.GetTextById("10000"), "");
}

TEST_F(TextTablesTest, MenuCaptionsBecomeTheirTexts)
{
    // The words after the "$" are not used as a fallback: an unknown number shows as "*99999" and
    // not as "Nothing".
    const TextTables texts = loaded(1);
    struct Case {
        const char* caption;
        const char* expected;
    };
    const Case cases[] = {
        {"10000$Files", "&File"},
        {"17000$Exit", "E&xit\tAlt+F4"},   // "@" separates the accelerator text
        {"61000$&About...", "&About..."},  // trimmed
        {"99999$Nothing", "*99999"},       // no text for the id
        {"Plain", "*Plain"},               // no key at all stands out
        {"", ""},                          // separator
        {"$Default", "$Default"},          // empty id: left alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts.TranslateMenuText(c.caption).toStdString(), c.expected) << c.caption;
}

TEST_F(TextTablesTest, MenuTreeIsTranslatedFourLevelsDeepAndCanBeRedone)
{
    QMenuBar bar;
    QMenu* level1 = bar.addMenu("10000$Files");
    QAction* item = level1->addAction("61000$&About...");
    QAction* separator = level1->addSeparator();
    QMenu* level2 = level1->addMenu("10000$Files");
    QMenu* level3 = level2->addMenu("10000$Files");
    QAction* level4 = level3->addAction("17000$Exit");
    QMenu* level4menu = level3->addMenu("10000$Files");
    QAction* level5 = level4menu->addAction("61000$&About...");

    // Without this rule each caption would turn into a starred number, such as "*10000", whenever
    // no texts are loaded.
    TranslateMenuBar(TextTables(), &bar);  // nothing loaded: nothing changes
    EXPECT_EQ(level1->title(), "10000$Files");

    // Level 1 is the menu on the bar, and the actions and menus inside level 3 are the fourth and
    // last level. The title of level4menu is thus translated, but the action inside it is not.
    TranslateMenuBar(loaded(1), &bar);
    EXPECT_EQ(level1->title(), "&File");
    EXPECT_EQ(item->text(), "&About...");
    EXPECT_EQ(separator->text(), "");
    EXPECT_EQ(level3->title(), "&File");
    EXPECT_EQ(level4->text(), "E&xit\tAlt+F4");
    EXPECT_EQ(level4menu->title(), "&File");
    EXPECT_EQ(level5->text(), "61000$&About...");  // below the fourth level

    // The second pass has to start from the source captions. The shown "&File" no longer holds a
    // number, and translating it again would give "*&File".
    TranslateMenuBar(loaded(0), &bar);
    EXPECT_EQ(level1->title(), QString::fromUtf8("ไฟล์"));
    EXPECT_EQ(level4->text(), QString::fromUtf8("ออกจากโปรแกรม\tAlt+F4"));
    // The source caption survives both passes, which is what makes a change of language possible
    // at any time.
    EXPECT_EQ(SourceCaption(level4), "17000$Exit");

    // A popup menu outside a menu bar goes through TranslateMenu, which translates the items in
    // it.
    QMenu popup;
    QAction* popupItem = popup.addAction("10000$Files");
    TranslateMenu(loaded(1), &popup);
    EXPECT_EQ(popupItem->text(), "&File");
}

}  // namespace
