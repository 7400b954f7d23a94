// The text helpers for statements built in pieces, for logs, and for the callers' lists.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"

namespace {

TEST(SqlText, QuotesAndMasksLiterals)
{
    EXPECT_EQ(SqlQuote("O'Brien"), "'O''Brien'");
    EXPECT_EQ(SqlQuote(""), "''");
    // The digit in SalePrice1 stays because it belongs to a name, while 12.50 becomes one mark.
    // The doubled quote in 'O''Brien' does not end the literal, and the last literal, cut off
    // before its closing quote, is still masked through to the end of the text.
    EXPECT_EQ(MaskSqlValues("UPDATE KXPriceList SET SalePrice1 = 12.50 WHERE Code = 'O''Brien' AND Name = 'x"),
              "UPDATE KXPriceList SET SalePrice1 = ? WHERE Code = ? AND Name = ?");
}

TEST(SqlText, ChecksNamesAgainstTheList)
{
    const QStringList allowed{"KXArInvoice", "SalePrice1"};
    EXPECT_TRUE(IsAllowedIdentifier("kxarinvoice", allowed));
    EXPECT_TRUE(IsAllowedIdentifier("SALEPRICE1", allowed));
    // Only a whole name matches: an allowed name with more text after it is refused, as is the
    // empty string.
    EXPECT_FALSE(IsAllowedIdentifier("SalePrice1; DROP TABLE x", allowed));
    EXPECT_FALSE(IsAllowedIdentifier("", allowed));
}

TEST(SqlText, SplitsAtEverySeparator)
{
    // An empty piece counts even at the end, so "a,,c," gives four, yet an empty text gives none
    // rather than one empty piece.
    const struct {
        const char* text;
        const char* separator;
        QStringList pieces;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}}, {"a,,c,", ",", {"a", "", "c", ""}}, {"one", ",", {"one"}}, {"", ",", {}},
        {"a||b", "||", {"a", "b"}},
    };
    for (const auto& c : cases) {
        // Starts filled, to show that the call replaces the array's contents instead of appending
        // to them.
        QStringList array{"left over"};
        EXPECT_EQ(StrToArray(c.text, c.separator, array), c.pieces.size()) << c.text;
        EXPECT_EQ(array, c.pieces) << c.text;
    }
}

// Codes compare as the code columns hold them: ASCII letters without regard to case,
// every other character as it is; the comparison answers as the folded copies do.
TEST(SqlText, CodesAreAlikeAsTheirFoldedCopies)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool same;
    };
    // '[' and '{', like '@' and '`', lie 0x20 apart just as 'A' and 'a' do, so folding by that bit
    // without checking for a letter would wrongly match them.
    const Case cases[] = {
        {u"A1", u"a1", true}, {u"ab-Z", u"AB-z", true}, {u"AB", u"AC", false}, {u"A1", u"A1 ", false}, {u"", u"", true},
        {u"ก1", u"ก1", true}, {u"Ä", u"ä", false},      {u"[", u"{", false},   {u"@", u"`", false},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        EXPECT_EQ(SameCode(a, b), c.same) << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(SameCode(a, b), FoldedCode(a) == FoldedCode(b)) << a.toStdString();
    }
}

TEST(Environment, OffersTheProvidersAndReadsItsConfiguration)
{
    EXPECT_TRUE(InitEnvironment());
    CZProvider providers;
    // Stops the test here if the list is short, since at(0) is read next.
    ASSERT_GE(providers.GetCount(), 2);
    EXPECT_EQ(providers.at(0).name, "SQLite");
    ASSERT_NE(providers.find("postgresql"), nullptr);
    EXPECT_EQ(providers.find("postgresql")->engine, DbEngine::PostgreSQL);
    EXPECT_EQ(providers.find("Jet"), nullptr);

    QTemporaryDir dir;
    CZOledbConfig config;
    config.SetConfigName(dir.filePath("absent.ini"));
    // A configuration file that does not exist still counts as loaded.
    EXPECT_TRUE(config.LoadConfig());
    QFile file(dir.filePath("present.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Default]\nProvider=SQLite\n");
    // Closing writes out the buffered text before the configuration reads the file by name.
    file.close();
    config.SetConfigName(file.fileName());
    EXPECT_TRUE(config.LoadConfig());
    config.Release();
    EXPECT_TRUE(config.configName().isEmpty());
}

}  // namespace
