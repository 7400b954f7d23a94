// The item sale prices form on the sample company: what a save writes by the promotion
// choice, the promotion lines and the stored promotion kind, whether the item was picked
// or typed; the checks before a save; the question before lines typed under an item
// replace its stored ones unseen; and a failure at any write keeping tables and grids.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "framework/core/app_context.h"
#include "masters/prices/screens/trans_frm_price.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "support/sample_company_fixture.h"
#include "support/shipped_texts.h"

namespace {

// P01001 has two price lines and no promotion line in the sample company.
constexpr char kItem[] = "P01001";

// Each test gets a fresh sample company and a shown price form, and drives the form as a user
// would: an item is picked or typed, the grids are filled, and the save command runs. The results
// are then read from the tables by SQL and from the recorded messages. The browse list chooser and
// the message recorder answer in place of a person, so no dialog waits for input. Whatever a test
// changes outside the form, such as an item's stored kind, has to be set before the item is
// loaded.
class PriceFormTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
        app.UserCode = QStringLiteral("SA");
        app.companyConfig.LogBookUse = 1;
        app.posConfig.PromotionType = 1;
        app.posConfig.MemberMode = 1;
        CKMergeEdit::SetCompanyYearType(1);
        app.MainDataSource.SetYearType(1);
        answerQuestions(true);
        // Stands in for the user at the browse list: it takes the row whose first column equals
        // pickCode and gives -1 when no row matches. The count in picks lets a test prove whether
        // the list was opened at all.
        CExZList::SetChooser([this](const CExZList& list) {
            ++picks;
            for (int row = 0; row < list.RowCount(); ++row)
                if (list.CellText(row, 0) == pickCode)
                    return row;
            return -1;
        });
        form = std::make_unique<CTransFrmPrice>();
        form->resize(900, 600);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form goes first, while the chooser, the recorder and the data source still exist.
        // The chooser is set through a static call and captures this fixture, so it must be
        // cleared before the fixture is destroyed.
        form.reset();
        CExZList::SetChooser({});
        testsupport::StopRecordingAndResetUi();
    }

    // Messages are recorded; questions are counted and answered.
    void answerQuestions(bool yes)
    {
        // Plain messages and questions arrive through the same call and land in one list, so a
        // count of messages includes questions. The answer is captured by value; to change it,
        // call answerQuestions again, which sets a new recorder.
        SetMessageRecorder([this, yes](const QString& text) {
            messages << text;
            return yes;
        });
    }

    void execute(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_GE(app.MainDataSource.Execute(sql, values), 0) << app.MainDataSource.lastError().toStdString();
    }

    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        return testdb::queryRows(app.MainDataSource, sql, values);
    }

    // Rows come back as cells joined by a bar, in saved order, with a zero shown as an empty text:
    // a line from 0 to 10 at 9 and 8 reads "BTL||10.00|9.00|8.00".
    QStringList priceRows()
    {
        return rows(
            "SELECT UnitCode, FromQty, ToQty, SalePrice1, SalePrice2 FROM TRMPriceList WHERE ItemCode = ?"
            " ORDER BY RowOrder",
            {kItem});
    }
    QStringList promoRows()
    {
        return rows(
            "SELECT UnitCode, FromQty, FromDate, SalePrice, DiscountWord FROM TRMPromoPrice"
            " WHERE ItemCode = ? ORDER BY RowOrder",
            {kItem});
    }
    // Gives the kind and the member flag in one text, such as "2|1", or an empty text when the
    // item has no row.
    QString itemFlags() { return rows("SELECT PromoType, PromoMember FROM KXItem WHERE Code = ?", {kItem}).value(0); }
    // Tests compare this count before and after a save: a stored save adds one row, a refused or
    // failed one adds none.
    int logRows() { return rows("SELECT RowOrder FROM KXUserLogBook WHERE MenuID = 10118").size(); }

    void pick(const char* code = kItem)
    {
        // The code must be set before the search, because the chooser reads it while RequestSearch
        // runs.
        pickCode = QString::fromLatin1(code);
        form->ItemCodeField()->RequestSearch();
    }
    void type(const char* code = kItem)
    {
        // Clearing first drops whatever an earlier pick left in the form. SetData alone only fills
        // the field; the call to OnCodeKillFocus plays the part of the user leaving it.
        form->OnClearData();
        form->ItemCodeField()->SetData(QString::fromLatin1(code));
        form->OnCodeKillFocus();
    }

    // The position in the list is the grid column, so a shorter list leaves the columns to its
    // right untouched.
    static void setLine(CKInputListWnd* grid, int row, const QStringList& cells)
    {
        for (int column = 0; column < cells.size(); ++column)
            grid->SetData(cells[column], column, row);
    }
    void priceLine(int row, const QStringList& cells) { setLine(form->PriceGrid(), row, cells); }
    void promoLine(int row, const QStringList& cells) { setLine(form->PromotionGrid(), row, cells); }
    // Empties both grids before writing, so a save sees only the lines given here and none that
    // loading the item brought in. An empty list leaves its grid without lines. Call it after
    // pick() or type(), since loading fills the grids again.
    void replaceGrids(const QStringList& price, const QStringList& promo)
    {
        form->PriceGrid()->DeleteAllRows();
        form->PromotionGrid()->DeleteAllRows();
        if (!price.isEmpty())
            priceLine(0, price);
        if (!promo.isEmpty())
            promoLine(0, promo);
    }

    // A number as the rows show it (zero as an empty text), to bind again.
    static double number(const QString& shown) { return QString(shown).remove(',').toDouble(); }

    // True means only that the command was handled: refused and failed saves return it too. A test
    // has to look at the messages or the tables to learn whether anything was stored.
    void save() { ASSERT_TRUE(form->onCommand(kCmdRecSave)); }

    // Members are destroyed in reverse order, so the scratch database outlives the app context,
    // which in turn outlives the form.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    std::unique_ptr<CTransFrmPrice> form;
    QStringList messages;
    QString pickCode;
    int picks = 0;
};

// By column: a blank first cell, unit, from quantity, to quantity, then the price levels, here 9
// for level 1 and 8 for level 2. Level 8 is therefore at index 11.
const QStringList kPriceLine{"", "BTL", "0", "10", "9", "8"};
// By column: a blank first cell, unit, from and to quantity, start and end date, two cells left
// blank, the promotion's own price and the discount word.
const QStringList kPromoLine{"", "BTL", "0", "99", "01/12/2026", "31/12/2026", "", "", "8.5", "5%"};

// The item's name beside its code: the company's name in Thai, the English name in English,
// whether the code was picked or typed.
TEST_P(PriceFormTest, TheItemsNameIsTheOneTheUsersLanguageReads)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // The language changes while the form stays open, so the name has to be chosen each time
        // an item loads and not once when the form is built.
        app.LanguageIndex = language;
        const QString name = language == 0 ? QString::fromUtf8("น้ำดื่มธาราใส 600 มล.") : "Tarasai Drinking Water 600 ml";
        pick();
        EXPECT_EQ(form->ItemNameLabel()->text(), name);
        type();
        EXPECT_EQ(form->ItemNameLabel()->text(), name);
    }
}

TEST_P(PriceFormTest, PickingLoadsTheItemInSavedOrderWithItsKindAndFlag)
{
    execute("UPDATE KXItem SET PromoType = 2, PromoMember = 1 WHERE Code = ?", {kItem});
    pick();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(form->ItemCodeField()->GetData(), kItem);
    EXPECT_FALSE(form->ItemNameLabel()->text().isEmpty());
    // The choice counts from 0 and the stored kind from 1, so the stored kind 2 shows as position
    // 1.
    EXPECT_EQ(form->PromotionChoice()->GetComboData(kComboByPosition), "1");
    EXPECT_TRUE(form->MemberCheck()->isChecked());
    ASSERT_EQ(form->PriceGrid()->GetRecordCount(), priceRows().size());
    // The swap below reads and writes row 1, so the test stops here if fewer than two lines were
    // loaded.
    ASSERT_GE(form->PriceGrid()->GetRecordCount(), 2);
    EXPECT_EQ(form->PriceGrid()->GetData(kPriceUnit, 0), "BTL");

    // Saved in a new order, the lines come back in it; none is lost on the way, the one
    // starting at quantity 0 included.
    const QStringList stored = priceRows();
    // The grid shows a zero quantity as "0.00", while the row texts read from the tables show it
    // as empty. Both forms occur in this test.
    EXPECT_EQ(form->PriceGrid()->GetData(kPriceFromQty, 0), "0.00");
    const QString first = form->PriceGrid()->GetData(kPriceLevel1, 0);
    const QString second = form->PriceGrid()->GetData(kPriceLevel1, 1);
    // Exchanging the two level 1 prices makes the new order visible after a reload. Both values
    // are read beforehand, as the first write would otherwise lose one of them.
    form->PriceGrid()->SetData(second, kPriceLevel1, 0);
    form->PriceGrid()->SetData(first, kPriceLevel1, 1);
    save();
    EXPECT_EQ(priceRows().size(), stored.size());
    // Without the clear, the checks after the pick could pass on values still standing in the grid
    // instead of those read back from the table.
    form->OnClearData();
    pick();
    EXPECT_EQ(form->PriceGrid()->GetData(kPriceLevel1, 0), second);
    EXPECT_EQ(form->PriceGrid()->GetData(kPriceLevel1, 1), first);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The keyboard alone: the item's code typed and Enter load its lines, kind and flag as a
// pick does, and the price list takes the keys.
TEST_P(PriceFormTest, ATypedCodeAndEnterLoadTheItemLikeAPick)
{
    execute("UPDATE KXItem SET PromoType = 2, PromoMember = 1 WHERE Code = ?", {kItem});
    // The keys go to the line edit inside the code field, so the field's own key and focus
    // handling runs, unlike type(), which calls the handler directly.
    auto* typed = form->ItemCodeField()->findChild<QLineEdit*>();
    typed->setFocus();
    QTest::keyClicks(typed, kItem);
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(form->PromotionChoice()->GetComboData(kComboByPosition), "1");
    EXPECT_TRUE(form->MemberCheck()->isChecked());
    EXPECT_EQ(form->PriceGrid()->GetRecordCount(), priceRows().size());
    EXPECT_GE(form->PriceGrid()->GetRecordCount(), 2);
    // The focus may be in an editor nested in the grid, so ancestry is tested and not the grid
    // itself.
    EXPECT_TRUE(form->PriceGrid()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// Kind 3 marks a set item and survives a save, which may not carry promotion lines. For other
// items the stored kind does not matter: with a promotion line the choice plus one is saved, so
// position 1 gives 2, and without one the kind becomes 0 whatever the choice. The member flag is
// saved in either case.
TEST_P(PriceFormTest, SaveByChoicePromotionLinesAndStoredKind)
{
    struct Case {
        const char* name;
        int stored;
        bool picked;
        int choice;
        bool promotion;
        const char* flags;    // PromoType|PromoMember after the save
        const char* message;  // the key of the refusal, if any
        int promotionRows;
    };
    const Case cases[] = {
        {"PickedByPrice", 0, true, 0, true, "1|1", nullptr, 1},
        {"PickedBySteps", 1, true, 1, true, "2|1", nullptr, 1},
        {"PickedNoPromotionLine", 2, true, 1, false, "0|1", nullptr, 0},
        {"TypedBySteps", 0, false, 1, true, "2|1", nullptr, 1},
        {"TypedNoPromotionLine", 1, false, 0, false, "0|1", nullptr, 0},
        {"SetItemPickedKeepsItsKind", 3, true, 0, false, "3|1", nullptr, 0},
        {"SetItemTypedKeepsItsKind", 3, false, 1, false, "3|1", nullptr, 0},
        {"SetItemPickedRefusesPromotions", 3, true, 0, true, "3|0", "MESS_NOTSAVE_PROMO3_0", 0},
        {"SetItemTypedRefusesPromotions", 3, false, 0, true, "3|0", "MESS_NOTSAVE_PROMO3_0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM TRMPromoPrice WHERE ItemCode = ?", {kItem});
        // Both flags are reset so each case starts from its own kind with the member flag off. A
        // refused save must then leave "3|0", although the box was ticked.
        execute("UPDATE KXItem SET PromoType = ?, PromoMember = 0 WHERE Code = ?", {c.stored, kItem});
        const QStringList pricesBefore = priceRows();
        messages.clear();
        c.picked ? pick() : type();
        replaceGrids(kPriceLine, c.promotion ? kPromoLine : QStringList{});
        // Set after the item is loaded, because loading puts the stored kind and flag into these
        // two controls.
        form->PromotionChoice()->SetComboData(c.choice, kComboByPosition);
        form->MemberCheck()->setChecked(true);
        save();

        EXPECT_EQ(itemFlags(), c.flags);
        EXPECT_EQ(promoRows().size(), c.promotionRows);
        if (c.message) {
            // The refusal is the only message even for the typed item, so it comes before the
            // question about replacing stored lines.
            EXPECT_EQ(messages, QStringList{AppText(c.message)});
            EXPECT_EQ(priceRows(), pricesBefore);
            EXPECT_EQ(form->PromotionGrid()->GetRecordCount(), 0);  // the refused lines go
            EXPECT_EQ(form->PriceGrid()->GetRecordCount(), 1);      // the price list stays as typed
            continue;
        }
        EXPECT_EQ(priceRows(), QStringList{"BTL||10.00|9.00|8.00"});
        if (c.promotion)
            EXPECT_EQ(promoRows(), QStringList{"BTL||01/12/2026|8.50|5%"});
        // A typed item with stored lines asks first (answered yes here).
        EXPECT_EQ(messages.size(), c.picked ? 0 : 1) << messages.join('\n').toStdString();
    }
}

// Negative figures are refused only on lines that are complete enough to count. A line without a
// unit, or a promotion without an end date, passes with a negative figure in it.
TEST_P(PriceFormTest, ChecksRefuseBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        const char* code;
        QStringList price;
        QStringList promo;
        const char* message;  // nullptr: saved
    };
    // The case with thousands commas must stay last: the two checks after the loop read the rows
    // that its save left behind.
    const Case cases[] = {
        {"NoItemCode", "", kPriceLine, {}, "MESS_MASTERFRBARCODE_01"},
        {"NegativeFromQty", kItem, {"", "BTL", "-1", "10", "9"}, {}, "MESS_QTY_NEGATIVE"},
        {"NegativeToQty", kItem, {"", "BTL", "0", "-10", "9"}, {}, "MESS_QTY_NEGATIVE"},
        {"NegativeLevel8",
         kItem,
         {"", "BTL", "0", "10", "9", "9", "9", "9", "9", "9", "9", "-1"},
         {},
         "MESS_PRICE_NEGATIVE"},
        {"NegativePromotionPrice",
         kItem,
         kPriceLine,
         {"", "BTL", "0", "99", "01/12/2026", "31/12/2026", "", "", "-8.5", ""},
         "MESS_PRICEPROMO_NEGATIVE"},
        {"LineWithoutUnitIsNotChecked", kItem, {"", "", "-1", "10", "9"}, {}, nullptr},
        {"IncompletePromotionIsNotChecked",
         kItem,
         kPriceLine,
         {"", "BTL", "0", "99", "01/12/2026", "", "", "", "-1", ""},
         nullptr},
        {"ThousandsCommaAndWordOfSteps",
         kItem,
         {"", "BTL", "1,000", "2,000", "9"},
         {"", "BTL", "1", "99", "01/12/2026", "31/12/2026", "", "", "", "10%,5"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM TRMPromoPrice WHERE ItemCode = ?", {kItem});
        pick();
        const QStringList before = priceRows();
        const int logs = logRows();
        messages.clear();
        // The code is overwritten after the pick, which gives the empty code case its blank field.
        // For the others it sets the same code again, and the saved cases show that this raises no
        // question.
        form->ItemCodeField()->SetData(QString::fromLatin1(c.code));
        replaceGrids(c.price, c.promo);
        save();
        if (c.message) {
            EXPECT_EQ(messages, QStringList{AppText(c.message)});
            EXPECT_EQ(priceRows(), before);
            EXPECT_EQ(logRows(), logs);
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_EQ(logRows(), logs + 1);
        }
    }
    // The steps word and the comma quantities as stored; the line without unit dropped.
    EXPECT_EQ(priceRows(), QStringList{"BTL|1000.00|2000.00|9.00|"});
    EXPECT_EQ(promoRows(), QStringList{"BTL|1.00|01/12/2026||10%,5"});
}

// A promotion's discount word is read as the till will read it, against the least amount
// it can meet there (the price of one bottle at 9.00 here, the least quantity of the
// promotion, or the promotion's own price):
// one the till could not take is refused naming the column and the line, and nothing is
// written.
TEST_P(PriceFormTest, PromotionWordsAreReadAsTheTillReadsThem)
{
    // The price line sells one bottle at 9.00 and the promotion starts at quantity 1, so the least
    // amount is 9.00. A discount of 200 exceeds it, while 9 equals it and is still saved. With an
    // own price of 7 the limit becomes 7.00, so 8 is refused.
    const struct {
        const char* word;
        const char* price;  // the promotion's own price
        bool saved;
        QString why;  // what the message says after naming the cell
    } cases[] = {
        {"200", "", false, AppText("MSG_DISCOUNT_ABOVE_AMOUNT").arg("200", "9.00")},
        {"8", "7", false, AppText("MSG_DISCOUNT_ABOVE_AMOUNT").arg("8", "7.00")},
        {"150%", "", false, AppText("MSG_DISCOUNT_PERCENT_OVER_100").arg("150%")},
        {"-50", "", false, AppText("MSG_DISCOUNT_NEGATIVE").arg("-50")},
        {"10%-5", "", false, "10%-5"},
        {"1,5%", "", false, "1,5%"},
        {"1e308", "", false, "1e308"},
        {"10%, 5", "", true, {}},
        {"9", "", true, {}},
    };
    const QString cell = AppText("MSG_FIELD_IN_LINE").arg(AppText("DISCOUNT")).arg(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        execute("DELETE FROM TRMPromoPrice WHERE ItemCode = ?", {kItem});
        pick();
        const int logs = logRows();
        messages.clear();
        replaceGrids(kPriceLine, {"", "BTL", "1", "99", "01/12/2026", "31/12/2026", "", "", c.price, c.word});
        save();
        if (c.saved) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_EQ(promoRows().size(), 1);
            continue;
        }
        // Stops the test when nothing was recorded, since first() must not be called on an empty
        // list.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(cell)) << messages.first().toStdString();
        EXPECT_TRUE(messages.first().contains(c.why)) << messages.first().toStdString();
        EXPECT_TRUE(promoRows().isEmpty());
        EXPECT_EQ(logRows(), logs);
    }
}

// A quantity or price that is no number, or more than an amount column holds, is
// refused before anything is written: the message names its column and the cursor stands
// on the cell.
TEST_P(PriceFormTest, NumbersThatCannotBeStoredAreRefusedOnTheirCell)
{
    struct Case {
        const char* typed;
        int grid;  // 0 the price list, 1 the promotions
        int column;
        const char* caption;
        const char* why;
        const char* largest = "";  // the largest figure the column takes, where the message names it
    };
    // "1e308" is a finite double and "0x10" a valid hexadecimal figure, yet both are refused as no
    // number. The last case is a proper number that is too large: it has 15 digits before the
    // point where the column takes 13.
    const Case cases[] = {
        {"inf", 0, kPriceLevel1, "PRICE_1", "MSG_NOT_A_NUMBER"},
        {"1e308", 0, kPriceFromQty, "START_QTY", "MSG_NOT_A_NUMBER"},
        {"nan", 1, kPromoPrice, "PROMO_PRICE", "MSG_NOT_A_NUMBER"},
        {"0x10", 1, kPromoToQty, "STOP_QTY", "MSG_NOT_A_NUMBER"},
        {"100,000,000,000,000", 0, kPriceLevel1 + 7, "PRICE_8", "MSG_NUMBER_TOO_LARGE", "9,999,999,999,999.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        pick();
        const QStringList before = priceRows();
        const int logs = logRows();
        messages.clear();
        QStringList price = kPriceLine;
        QStringList promo = kPromoLine;
        // kPriceLine has only six cells, so it is padded to the full width; otherwise the index of
        // level 8 would lie past the end of the list.
        while (price.size() < kPriceListColumns)
            price << "1";
        (c.grid == 0 ? price : promo)[c.column] = QString::fromLatin1(c.typed);
        replaceGrids(price, promo);
        save();
        QString why = AppText(c.why).arg(QString::fromLatin1(c.typed));
        // Only the message for a number that is too large has a second place for a figure; calling
        // arg() without a free place marker makes Qt print a warning.
        if (*c.largest)
            why = why.arg(QString::fromLatin1(c.largest));
        // The form of arg() with two texts fills both places in one pass, so a percent sign within
        // the first text is not taken for a place marker.
        EXPECT_EQ(messages, QStringList{AppText("MSG_FIELD_NUMBER_REFUSED").arg(AppText(c.caption), why)});
        EXPECT_EQ(priceRows(), before);
        EXPECT_EQ(logRows(), logs);
        CKInputListWnd* grid = c.grid == 0 ? form->PriceGrid() : form->PromotionGrid();
        EXPECT_EQ(grid->GetSelectedColumn(), c.column);
        EXPECT_EQ(grid->GetSelectedRow(), 0);
    }
}

// Saving empty grids is allowed and still writes a log row. An ordinary item's kind 2 falls to 0
// with its last promotion line, while kind 3 stays.
TEST_P(PriceFormTest, EmptyGridsRemoveTheItemsRowsAndKeepASetsKind)
{
    for (int stored : {2, 3}) {
        SCOPED_TRACE(stored);
        execute("UPDATE KXItem SET PromoType = ? WHERE Code = ?", {stored, kItem});
        // The sample item has no promotion line, so one is stored first; otherwise the empty
        // result below would prove nothing.
        execute("INSERT INTO TRMPromoPrice (ItemCode, UnitCode, FromQty, ToQty) VALUES (?, 'BTL', 0, 1)", {kItem});
        pick();
        const int logs = logRows();
        replaceGrids({}, {});
        save();
        EXPECT_TRUE(priceRows().isEmpty());
        EXPECT_TRUE(promoRows().isEmpty());
        EXPECT_EQ(itemFlags().section('|', 0, 0), stored == 3 ? "3" : "0");
        EXPECT_EQ(logRows(), logs + 1);
    }
}

TEST_P(PriceFormTest, TypedLinesReplaceStoredOnesOnlyWhenTheUserSaysSo)
{
    // Read once before the loop, because the cases that write replace these rows. Every round puts
    // them back from this copy.
    const QStringList stored = priceRows();
    struct Case {
        const char* name;
        bool pickFirst;
        const char* typed;
        bool yes;
        bool asked;
        bool written;
    };
    // The lower-case code must find the lines stored under P01001, so the question is asked for it
    // too. The last case would answer no, yet its lines are written, which shows that no question
    // was put.
    const Case cases[] = {
        {"TypedNo", false, kItem, false, true, false},
        {"TypedOverAnotherPickedItemNo", true, "p01001", false, true, false},
        {"TypedYes", false, kItem, true, true, true},
        {"TypedItemWithoutStoredLines", false, "P01002", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM TRMPriceList WHERE ItemCode IN (?, 'P01002')", {kItem});
        execute("DELETE FROM TRMPromoPrice WHERE ItemCode IN (?, 'P01002')", {kItem});
        for (const QString& line : stored) {
            const QStringList v = line.split('|');
            // The texts are turned back into numbers by number(), where an empty cell becomes 0.
            // Lines go in one by one in their old order, which the comparison at the end of the
            // round relies on.
            execute(
                "INSERT INTO TRMPriceList (ItemCode, UnitCode, FromQty, ToQty, SalePrice1, SalePrice2)"
                " VALUES (?, ?, ?, ?, ?, ?)",
                {kItem, v[0], number(v[1]), number(v[2]), number(v[3]), number(v[4])});
        }
        answerQuestions(c.yes);
        messages.clear();
        if (c.pickFirst) {
            form->OnClearData();
            pick("P01002");
            // Only the field changes here, without leaving it, so the form still holds the load of
            // P01002 while the code names another item. That earlier pick must not spare the user
            // the question.
            form->ItemCodeField()->SetData(QString::fromLatin1(c.typed));
        } else {
            type(c.typed);
        }
        replaceGrids(kPriceLine, {});
        save();
        EXPECT_EQ(messages.size(), c.asked ? 1 : 0);
        if (c.asked)
            EXPECT_EQ(messages.value(0), AppText("MESS_REPLACE_STORED_PRICES"));
        const QStringList now = rows(
            "SELECT UnitCode, FromQty, ToQty, SalePrice1, SalePrice2 FROM TRMPriceList"
            " WHERE ItemCode = ? ORDER BY RowOrder",
            {QString::fromLatin1(c.typed)});
        EXPECT_EQ(now, c.written ? QStringList{"BTL||10.00|9.00|8.00"} : stored);
    }
}

// Fails the first change of a save, then the second, and so on, until a save runs through. Each
// failed save must leave the tables as they were and the grids filled, so the next round can save
// the same lines again without entering them anew.
TEST_P(PriceFormTest, FailureAtEachWriteKeepsTablesAndGridsAndShowsTheError)
{
    // Both flags start at 0 and end as "1|1", so an item update that was not rolled back would
    // show in the flags.
    execute("UPDATE KXItem SET PromoType = 0, PromoMember = 0 WHERE Code = ?", {kItem});
    pick();
    replaceGrids(kPriceLine, kPromoLine);
    priceLine(1, {"", "PAK", "0", "10", "90"});
    form->MemberCheck()->setChecked(true);
    const QStringList prices = priceRows();
    const QStringList promotions = promoRows();
    const QString flags = itemFlags();
    const int logs = logRows();
    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        messages.clear();
        app.MainDataSource.FailNthChange(n);
        save();
        // A save that never reached its nth change has run to the end. With eight changes this
        // happens at n = 9, and the checks after the loop read what that save stored.
        if (!app.MainDataSource.ChangeFailureMet())
            break;
        ++failures;
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains("injected")) << messages[0].toStdString();
        EXPECT_EQ(priceRows(), prices);
        EXPECT_EQ(promoRows(), promotions);
        EXPECT_EQ(itemFlags(), flags);
        EXPECT_EQ(logRows(), logs);
        EXPECT_EQ(form->PriceGrid()->GetRecordCount(), 2);
        EXPECT_EQ(form->PromotionGrid()->GetRecordCount(), 1);
    }
    // The failure set for the ninth change was never met, so it is cleared before the remaining
    // checks.
    app.MainDataSource.FailNthChange(0);
    // Two deletes, three inserts, two updates of the item, the log row.
    EXPECT_EQ(failures, 8);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(priceRows().size(), 2);
    EXPECT_EQ(itemFlags(), "1|1");
    // One row in all, although the save was tried nine times.
    EXPECT_EQ(logRows(), logs + 1);
}

TEST_P(PriceFormTest, RecordButtonsOtherThanNewAndSaveAreOff)
{
    for (int id : {kCmdRecDelete, kCmdRecFind, kCmdRecPrev, kCmdRecNext})
        EXPECT_FALSE(form->IsCommandEnabled(id)) << id;
    EXPECT_TRUE(form->IsCommandEnabled(kCmdRecSave));
    QString key, docNo;
    EXPECT_EQ(form->GetPrepareFormData(key, docNo), 0);
}

// Runs every test once for each engine that testdb::engines() returns, with the engine's name in
// the test name so a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, PriceFormTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
