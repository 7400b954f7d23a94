// What a printed form's fields print, on both engines: the common variables, the page and
// last-page rules, lookups, calculations, statements with bound tokens, and statements a
// layout may not run.
#include <gtest/gtest.h>

#include "company_app_fixture.h"
#include "framework/core/form_variables.h"
#include "platform/core/ui_services.h"

namespace {

// A form that prints one document of KXArInvoice, with the page state the engine keeps.
class FormPrintHost : public CFormVariableHost {
public:
    explicit FormPrintHost(CZDataSource& source) : m_source(source), document(&source) {}
    const CZRowset& printRowset() const override { return document; }
    CZDataSource& dataSource() const override { return m_source; }
    // The name parameter works both ways: it comes in as the variable's name and goes out as the
    // text to print. Returning false leaves it untouched, and the search goes on to the document's
    // columns. Every name is noted in asked first, so a test can see which ones got this far.
    bool GetCustomFormVariable(QString& name, bool lastPageOfDocument) override
    {
        asked << name;
        if (name != u"SHOP_NOTE")
            return false;
        name = lastPageOfDocument ? QStringLiteral("note, last page") : QStringLiteral("note");
        return true;
    }
    bool IsEndPageOfCurDoc() const override { return lastPage; }
    int CurDocPageCount() const override { return pages; }
    int CurDocItemMax() const override { return 10; }
    // The source number whose voucher lines SUM_DEBIT and SUM_CREDIT add up. With -1 there is no
    // slip, and those names are treated like any other unknown name.
    int PrintSource() const override { return slipSource; }

    CZDataSource& m_source;
    CZRowset document;
    QStringList asked;
    bool lastPage = true;
    int pages = 1;
    int slipSource = -1;
};

// The apostrophe matters: a statement with this number pasted into its text would break there, so
// the lookups below succeed only if the value is bound.
const QString kPrintedDocNo = "IV'01";
const QString kNetAmountInThai = "หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์";

class FormVariableTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        insert("KXArInvoice", {{{"DocNo", kPrintedDocNo},
                                {"DocDate", QDate(2026, 12, 14)},
                                {"ArCode", "AR1"},
                                {"SaleCode", "S1"},
                                {"NetAmount", 1234.5},
                                {"DiscountAmount", 34.5},
                                {"TotalAmount", 1000},
                                {"NetDebtAmount", 21},
                                {"ArName", "ข้าวหอม"},
                                {"MyDescription", "first\nsecond"},
                                {"BookCode", "B1"},
                                {"GLBookCode", "B2"},
                                {"DeliveryAddr", "D1"},
                                {"ContactCode", "C1"}}});
        // Inserted out of order, so the sorted lists expected below can only come from the
        // statement's own ORDER BY.
        insert("KXItem", {{{"Code", "C"}}, {{"Code", "A"}}, {{"Code", "E"}}, {{"Code", "B"}}, {{"Code", "D"}}});
        insert("KXAr", {{{"Code", "AR1"}, {"Name1", "ลูกค้า"}, {"BillAddress", "1 Road\nBangkok\n10110"}}});
        insert("KXSale", {{{"Code", "S1"}, {"Name", "Somchai"}}});
        insert("KXGLBook", {{{"Code", "B1"}, {"TitleName", "ใบกำกับภาษี"}, {"Name", "Sales"}},
                            {{"Code", "B2"}, {"TitleName", "Voucher"}, {"Name", "General"}}});
        insert("KXDeliveryAddr", {{{"ArCode", "AR1"}, {"Code", "D1"}, {"Address", "Dock 3"}, {"Telephone", "02-1"}}});
        insert("KXContactList", {{{"Code", "C1"}, {"NAME", "Khun Dang"}, {"MyType", 0}, {"ParentCode", "AR1"}}});
        // Two lines of the same voucher and source, so the slip sums are 100 + 0 debit and 0 +
        // 60.5 credit.
        insert("KXTransSub",
               {{{"DocNo", kPrintedDocNo}, {"BookCode", "B1"}, {"Source", 3}, {"Debit", 100}, {"Credit", 0}},
                {{"DocNo", kPrintedDocNo}, {"BookCode", "B1"}, {"Source", 3}, {"Debit", 0}, {"Credit", 60.5}}});
        app.companyConfig.TaxNumber = "0123456789";
        app.companyConfig.Address = "9 Main Road\nBangkok";
        app.UserCode = "U7";
        UiServices().now = [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5)); };
        host = std::make_unique<FormPrintHost>(app.MainDataSource);
        // The extra column NAME repeats ArName, whose 7 characters give the length used in the
        // formula tests.
        ASSERT_TRUE(host->document.Open("SELECT KXArInvoice.*, ArName AS NAME FROM KXArInvoice"));
    }
    // Puts back the clock set in SetUp and the held keys that a test may have set, so that neither
    // reaches the next test.
    void TearDown() override { ResetUiServices(); }

    QString print(const QString& name, unsigned page = 0) { return GetFormVariable(*host, name, page); }

    std::unique_ptr<FormPrintHost> host;
};

TEST_P(FormVariableTest, FormulasEvaluateLeftToRightWithoutPrecedence)
{
    // Each operator applies to the result so far: 2+3*4 is (2+3)*4 = 20, not 14. Results print
    // with two decimals and a thousands comma. An error names the operand that could not be used,
    // in upper case. A formula consisting of len() alone is such an error, while 1+len(NAME) gives
    // 1+7 = 8.
    const std::pair<const char*, QString> cases[] = {
        {"=2+3*4", "20.00"},
        {"=NETAMOUNT-DISCOUNTAMOUNT", "1,200.00"},
        {" = netamount / 2 ", "617.25"},
        {"=TOTALX", "#SYNTAX_ERROR (TOTALX)"},
        {"=NETAMOUNT*0", "0.00"},  // a written zero is a number, not an unknown name
        {"=NETAMOUNT/0", "#SYNTAX_ERROR (0)"},
        {"=1E308*1E308", "#SYNTAX_ERROR (1E308)"},  // a written number reads as a typed one
        {"=inf+1", "#SYNTAX_ERROR (INF)"},
        {"=99999999*99999999", "#SYNTAX_ERROR (99999999)"},  // beyond what an amount can be
        {"=len(NAME)", "#SYNTAX_ERROR (LEN(NAME))"},
        {"=1+len(NAME)", "8.00"},
        {"=1+len(NOSUCH)", "#SYNTAX_ERROR (LEN(NOSUCH))"},
        {"#ARCODE, KXAR,NAME1,]", "ลูกค้า"},
        {"#ARCODE, KXAR,NAME1,CODE]", "ลูกค้า"},
        {"#ARCODE,XKXAR,NAME1,]", "ลูกค้า"},  // the character after the first comma is skipped, whatever it is
        {"#ARCODE, KXAR,NAME1", ""},
        {"#ARCODE", "#ERR"},
        {"#ARCODE, KXAR,NOSUCH,]", ""},
        {"=TO_WORDTHAI(NETAMOUNT)", kNetAmountInThai},
        {"=TO_WORDENG(NETDEBTAMOUNT)", "Twenty One Baht Only"},
        {"=TO_WORDTHAI(TOTALX)", "#SYNTAX_ERROR (TOTALX)"},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(print(formula), expected) << formula;
    // Called directly, a text that starts with neither = nor # is no formula and gives #ERR.
    // Through print the same text would be looked up as a variable.
    EXPECT_EQ(EvaluateFormFormula(*host, "NETAMOUNT"), "#ERR");
}

TEST_P(FormVariableTest, StatementsReadWithTheirTokensBound)
{
    // SEPARATE(2) puts a line break after every second value, and the comma comes after the break:
    // A,B then ,C,D then ,E. AMOUNT_FORMAT gives two decimals and COST_FORMAT four, both without a
    // thousands comma. A statement that fails or finds no row prints nothing, not an error text.
    const std::pair<const char*, QString> cases[] = {
        // Never cut inside the statement's parentheses, so the count prints.
        {"=SQL(SELECT COUNT(*) FROM KXITEM)", "5"},
        {"=SQLEX(SELECT COUNT(*) FROM KXITEM)", "5"},
        {"=sqltextlist(SELECT CODE FROM KXITEM ORDER BY CODE,SEPARATE(2))", "A,B\n,C,D\n,E"},
        {"=sqltextlist(SELECT CODE FROM KXITEM WHERE CODE > 'C' ORDER BY CODE)", "D,E"},
        {"=SQL(SELECT NETAMOUNT FROM KXARINVOICE WHERE DOCNO = '@DOCNO',AMOUNT_FORMAT)", "1234.50"},
        {"=SQL(SELECT NETAMOUNT FROM KXARINVOICE WHERE DOCNO = '@DOCNO',COST_FORMAT)", "1234.5000"},
        {"=SQL(SELECT NAME1 FROM KXAR WHERE CODE=@ARCODE)", "ลูกค้า"},
        // A token inside a longer text is part of that text.
        {"=SQL(SELECT COUNT(*) FROM KXAR WHERE CODE LIKE '%@ARCODE')", "1"},
        {"=SQL(SELECT COUNT(*) FROM KXAR WHERE CODE LIKE 'x%@ARCODE')", "0"},
        {"=SQL(SELECT CODE FROM KXITEM WHERE CODE = 'NONE')", ""},
        {"=SQL(SELECT NOSUCH FROM KXITEM)", ""},
        {"=SQL(", ""},
        {"=sqltextlist()", ""},
        {"=TO_WORDTHAI(SELECT NETAMOUNT FROM KXARINVOICE WHERE DOCNO = '@DOCNO')", kNetAmountInThai},
        {"=to_wordeng(select TotalAmount from KXArInvoice where DocNo = '@DocNo')", "One Thousand Baht Only"},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(print(formula), expected) << formula;
}

// Makes the current document's number a text that would end the quoted value and delete the items
// if it were pasted into the statement. The counts come out right only when it travels as a plain
// value.
TEST_P(FormVariableTest, TokenValuesAreNeverPartOfTheStatement)
{
    insert("KXArInvoice", {{{"DocNo", "x'; DELETE FROM KXItem; --"}, {"DocDate", QDate(2026, 12, 15)}}});
    // Rows count from 0, and the new document is a day later than the first, so sorting by date
    // puts it at row 1.
    host->document.Open("SELECT * FROM KXArInvoice ORDER BY DocDate");
    ASSERT_TRUE(host->document.MoveTo(1));
    EXPECT_EQ(print("=SQL(SELECT COUNT(*) FROM KXITEM WHERE CODE <> '@DOCNO')"), "5");
    EXPECT_EQ(print("=SQL(SELECT COUNT(*) FROM KXARINVOICE WHERE DOCNO = @DOCNO)"), "1");
    EXPECT_EQ(print("=SQL(SELECT COUNT(*) FROM KXARINVOICE WHERE DOCNO LIKE '@DOCNO%')"), "1");
    // The token sits inside a longer quoted text, so the whole of it, 'No. ' and the number
    // together, becomes one value. It equals the joined text for this one document only.
    EXPECT_EQ(print("=SQL(SELECT COUNT(*) FROM KXARINVOICE WHERE 'No. @DOCNO' = 'No. ' || DOCNO)"), "1");
    EXPECT_EQ(countRows("KXItem"), 5);
    EXPECT_EQ(host->document.currentRow(), 1);  // the document's rowset did not move
}

TEST_P(FormVariableTest, StatementsThatWouldWriteAreRefused)
{
    // The refusal names the forbidden word in upper case, wherever it stands in the statement. The
    // last case starts with WITH and gets past that check, then fails when it runs and prints
    // nothing.
    const std::pair<const char*, QString> cases[] = {
        {"=SQL(UPDATE KXITEM SET NAME1 = 'X')", "#SYNTAX_ERROR (UPDATE)"},
        {"=SQLEX(SELECT 1; DELETE FROM KXITEM)", "#SYNTAX_ERROR (DELETE)"},
        {"=sqltextlist(DELETE FROM KXITEM)", "#SYNTAX_ERROR (DELETE)"},
        {"=TO_WORDTHAI(SELECT 1; DROP TABLE KXITEM)", "#SYNTAX_ERROR (DROP)"},
        // Passes the text check but runs in a transaction that cannot keep a change.
        {"=SQLEX(WITH GONE AS (DELETE FROM KXITEM RETURNING CODE) SELECT COUNT(*) FROM GONE)", ""},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(print(formula), expected) << formula;
    EXPECT_EQ(countRows("KXItem"), 5);
    // The answer is 0 and not an empty text, so the connection still reads normally after the
    // failed statement, and no item was renamed.
    EXPECT_EQ(print("=SQL(SELECT COUNT(*) FROM KXITEM WHERE NAME1 = 'X')"), "0");
    EXPECT_FALSE(app.MainDataSource.inTransaction());
}

TEST_P(FormVariableTest, PagesAndLastPageNames)
{
    // Page numbers passed in start at 0, while printed ones start at 1. PAGE_1 prints number and
    // total, so page 0 of 3 gives 1/3. PAGE_2 prints the number alone and leaves the last page
    // blank. A name with a leading $ prints its value only where the host reports the document's
    // last page.
    host->pages = 3;
    const char* const pageOne[] = {"1/3", "2/3", "3/3"};
    const char* const pageTwo[] = {"1", "2", ""};
    const char* const lastOnly[] = {"", "", "1234.50"};
    for (unsigned page = 0; page < 3; ++page) {
        host->lastPage = page == 2;
        EXPECT_EQ(print("PAGE_1", page), pageOne[page]);
        EXPECT_EQ(print("PAGE_2", page), pageTwo[page]);
        EXPECT_EQ(print("$NETAMOUNT", page), lastOnly[page]);
    }
}

TEST_P(FormVariableTest, CommonVariables)
{
    // Matches the Source of the voucher lines inserted in SetUp, without which the two slip sums
    // would not be found.
    host->slipSource = 3;
    // LTD_TAX_n prints the nth digit of the tax number counted from 1, so position 3 of 0123456789
    // is 2, and a position outside 1 to 10 prints 0. A number ending a name such as AR_ADDR_3 or
    // REMARK_2 picks a line of a text with line breaks. DOC_NAME is the title of the document's
    // own book, BOOK_NAME2 the name of its GL book. The Thai date counts years in the Buddhist
    // era: 2026 + 543 = 2569.
    const std::pair<const char*, QString> cases[] = {
        {"LTD_TAX_3", "2"},
        {"LTD_TAX_10", "9"},
        {"LTD_TAX_0", "0"},
        {"LTD_TAX_11", "0"},
        {"COMPANY_ADDRESS_1", "9 Main Road"},
        {"COMPANY_ADDRESS_2", "Bangkok"},
        {"COMPANY_ADDRESS_3", ""},
        {"USER_ID", "U7"},
        {"TODAY", "14/12/2026 09:05"},
        {"MAX_ITEM", "10"},
        {"SUM_DEBIT", "100.00"},
        {"SUM_CREDIT", "60.50"},
        {"DOC_NAME", "ใบกำกับภาษี"},
        {"BOOK_NAME2", "General"},
        {"SALENAME", "Somchai"},
        {"AR_NAME", "ลูกค้า"},
        {"AR_ADDR_3", "10110"},
        {"AR_DELIVERY_TEL", "02-1"},
        {"AR_DELIVERY_FAX", "AR_DELIVERY_FAX"},
        {"CONTACT_NAME", "Khun Dang"},
        {"REMARK_2", "second"},
        {"NET_AMOUNT_WORD", kNetAmountInThai},
        {"NETAMOUNTWORD_ENG", "One Thousand Two Hundred Thirty Four Baht and Fifty Satang Only"},
        {"TOTALAMOUNT_WORD", "หนึ่งพันบาทถ้วน"},
        {"DOCDATE_THAI", "14 ธันวาคม 2569"},
        {"DOCDATE_ENG", "14 December 2026"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(print(name), expected) << name;
    // With thirteen digits in the tax number, position 3 prints nothing, although the same digit
    // stands there.
    app.companyConfig.TaxNumber = "0123456789012";
    EXPECT_EQ(print("LTD_TAX_3"), "");
    host->slipSource = -1;  // no slip: the name reaches the form and the document
    EXPECT_EQ(print("SUM_DEBIT"), "");
    EXPECT_TRUE(host->asked.contains("SUM_DEBIT"));
}

TEST_P(FormVariableTest, OwnVariablesThenColumnsWithTheAmountDecimals)
{
    // Four decimals are set on the data source, yet the amount column prints with two. The check
    // after it shows that printing put the setting back to four, so later reads on the same source
    // are not affected.
    ZOleDb_SetDecimal(app.MainDataSource, 4);
    host->lastPage = false;
    EXPECT_EQ(print("shop_note"), "note");
    host->lastPage = true;
    EXPECT_EQ(print("SHOP_NOTE"), "note, last page");
    EXPECT_EQ(print(" netamount "), "1234.50");
    EXPECT_EQ(app.MainDataSource.decimals(), 4);
    EXPECT_EQ(print("NO_SUCH_NAME"), "");
}

// While Control is held, print returns the trimmed name in upper case before any lookup. The host
// is therefore never asked, a formula is not calculated, and $netamount shows although this is not
// the last page.
TEST_P(FormVariableTest, HeldControlPrintsTheNames)
{
    UiServices().heldKeys = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    host->lastPage = false;
    for (const char* name : {" net_amount_word ", "$netamount", "=2+3", "shop_note"})
        EXPECT_EQ(print(name), QString::fromLatin1(name).trimmed().toUpper());
    EXPECT_TRUE(host->asked.isEmpty());
}

// The tests above are parameterised and run only through this line, which supplies the engines.
INSTANTIATE_ON_ENGINES(FormVariableTest);

}  // namespace
