// Promotions at the till through the bill model, on the sample company: re-pricing by the
// bill's quantity and by the running quantity, promotion sets with their free goods,
// exchange offers and discounted purchases, the merge of free goods, promotion-mode
// entry, and the special promotion of every BillCount-th bill, also with two tills
// counting at once.

#include <QThread>
#include <barrier>
#include <functional>
#include <mutex>

#include "masters/prices/core/promotion_sets.h"
#include "platform/core/message_service.h"
#include "pos/core/promotions.h"
#include "sale_fixture.h"

namespace {

// A day on which the sample's promotion sets run.
const QDate kWorkDate(2026, 12, 15);
// The sample's names of the reward items and the soap's unit.
const std::string kSoap = "สบู่ก้อนหอมละมุน กลิ่นมะลิ 70 ก.";
const std::string kBar = "ก้อน";
const std::string kYoghurt = "โยเกิร์ตทุ่งหญ้า รสธรรมชาติ 135 ก.";

class PromotionTest : public SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        till().PromotionType = 1;    // running quantities and sets are in use
        till().GroupItemStatus = 1;  // every entry is a line of its own
        sale->SetWorkDate(kWorkDate);
        sale->bill().BillMember = QStringLiteral("CASH");
        promotions = std::make_unique<CPromotions>(*sale, output, services, app->MainDataSource);
        promotions->SetBrowsePromotionItem([this](const QString& price, const QString& quantity, const QString& mode) {
            browsed << QStringLiteral("%1|%2|%3").arg(price, quantity, mode);
        });
    }

    void TearDown() override
    {
        promotions.reset();
        SaleTest::TearDown();
    }

    // Enters items with their typed quantities: the till counts a typed quantity as 1
    // while PromotionType is 1, which these bills do not want.
    void add(std::initializer_list<const char*> texts)
    {
        till().PromotionType = 0;
        enter(texts);
        till().PromotionType = 1;
    }

    void sql(const char* statement, const QVariantList& values = {})
    {
        ASSERT_GE(app->MainDataSource.Execute(QString::fromUtf8(statement), values), 0)
            << statement << ": " << app->MainDataSource.lastError().toStdString();
    }

    int promoCount()
    {
        CZRowset row(&app->MainDataSource);
        return row.Open(QStringLiteral("SELECT PromoCount FROM TRmConfig")) && !row.IsEOF()
                   ? row.GetFieldValueInt(QStringLiteral("PromoCount"))
                   : -1;
    }

    // The lines as "code quantity price total mark P PromoStatus", joined by "; ".
    std::string promotionLines() const
    {
        QStringList out;
        for (const CPosBillLine& line : sale->bill().lines())
            out << QStringList{line.ItemCode, shown(line.Quantity), shown(line.Price), shown(line.Total), line.Mark,
                               line.P,        line.PromoStatus}
                       .join(QLatin1Char(' '))
                       .simplified();
        return out.join(QStringLiteral("; ")).toStdString();
    }

    // The waiting rewards as "item unit type free quantity", joined by "; ".
    std::string pending() const
    {
        QStringList out;
        for (const CPendingPromotion& reward : promotions->PendingPromotions())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(reward.ItemCode, reward.UnitCode)
                       .arg(reward.PromoStatus)
                       .arg(reward.PromoQty)
                       .arg(reward.Qty);
        return out.join(QStringLiteral("; ")).toStdString();
    }

    void pass() { lastAnswer = promotions->ProcessPromotions(); }
    // Ctrl+F5: the waiting rewards, then the pass.
    void applyThenPass()
    {
        promotions->ApplyPendingPromotions();
        pass();
    }

    std::unique_ptr<CPromotions> promotions;
    QStringList browsed;
    bool lastAnswer = true;  // what the last pass answered
};

struct PromotionCase {
    const char* name;
    std::function<void()> steps;  // fills the bill and passes over it
    bool passAnswers;             // what the last pass answered
    const char* lines;
    const char* pending;
    std::string messages;
};

TEST_P(PromotionTest, PassesOverTheBill)
{
    const PromotionCase cases[] = {
        {"BillQuantityPricesEveryLineOfTheItem",
         [this] {
             sql("UPDATE TRMPromoPrice SET FromQty = 7 WHERE ItemCode = 'P01005'");
             add({"3*p01005", "4*p01005"});
             pass();
         },
         true, "P01005 3.00 13.00 39.00 P 1 0; P01005 4.00 13.00 52.00 P 1 0", "", ""},
        {"BillQuantityLeavesAKeyedPriceAlone",
         [this] {
             sql("UPDATE TRMPromoPrice SET FromQty = 9 WHERE ItemCode = 'P01005'");
             add({"3*p01005", "4*p01005", "2*p01005"});
             CPosBillLine keyed = bill().line(2);
             keyed.Price = CBillNumber(14, 2);
             keyed.ModiPrice = "1";
             bill().SetLine(2, keyed);
             sale->LineAmount(2);
             pass();
         },
         true, "P01005 3.00 13.00 39.00 P 1 0; P01005 4.00 13.00 52.00 P 1 0; P01005 2.00 14.00 28.00 1", "", ""},
        {"BillQuantityBelowThePromotionKeepsTheListPrice",
         [this] {
             sql("UPDATE TRMPromoPrice SET FromQty = 7 WHERE ItemCode = 'P01005'");
             add({"3*p01005", "3*p01005"});
             pass();
         },
         true, "P01005 3.00 15.00 45.00 0 0; P01005 3.00 15.00 45.00 0 0", "", ""},
        {"RunningQuantityPricesEachLineForTheLinesAboveIt",
         [this] {
             sql("UPDATE KXItem SET PromoType = 2 WHERE Code = 'P01007'");
             sql("INSERT INTO TRMPromoPrice (ItemCode, UnitCode, FromQty, ToQty, FromDate, ToDate, SalePrice)"
                 " VALUES ('P01007', 'CAN', 2, 2, '2026-11-01', '2027-12-31', 14)");
             sql("INSERT INTO TRMPromoPrice (ItemCode, UnitCode, FromQty, ToQty, FromDate, ToDate, SalePrice)"
                 " VALUES ('P01007', 'CAN', 3, 99999, '2026-11-01', '2027-12-31', 13)");
             add({"p01007", "p01007", "p01007"});
             pass();
         },
         true, "P01007 1.00 15.00 15.00 2; P01007 1.00 14.00 14.00 P 1 2; P01007 1.00 13.00 13.00 P 1 2", "", ""},
        {"IncompleteSetMarksItsLinesAndAddsNoReward",
         [this] {
             sql("UPDATE TRMPromotion SET Qty = 2 WHERE Code = 'PS0002'");
             add({"p06002", "p06002"});
             pass();
         },
         true, "P06002 1.00 119.00 119.00 3; P06002 1.00 119.00 119.00 3", "", ""},
        {"CompletedSetTurnsItsLinesIntoPromotionLinesAndWaitsForTheFreeGoods",
         [this] {
             sql("UPDATE TRMPromotion SET Qty = 2 WHERE Code = 'PS0002'");
             add({"p06002", "p06002"});
             pass();
             add({"p06003"});
             pass();
         },
         false, "P06002 1.00 119.00 119.00 1 0; P06002 1.00 119.00 119.00 1 0; P06003 1.00 59.00 59.00 1 0",
         "P06004 BAR 0 1 0", "FREE_STATUS " + kSoap + "  1.00 " + kBar},
        {"FreeGoodsEnteredLaterBecomeFree",
         [this] {
             sql("UPDATE TRMPromotionSub2 SET PromoQty = 2 WHERE PromoCode = 'PS0002'");
             add({"p06002", "p06003"});
             pass();
             add({"p06004", "p06004"});
             applyThenPass();
         },
         true, "P06002 1.00 119.00 119.00 1 0; P06003 1.00 59.00 59.00 1 0; P06004 1.00 P 1; P06004 1.00 P 1", "",
         "FREE_STATUS " + kSoap + "  2.00 " + kBar},
        {"FreeGoodsOnALineCarryingPastTheFreeQuantityAreSoldAndTheRewardGoes",
         [this] {
             sql("UPDATE TRMPromotionSub2 SET PromoQty = 2 WHERE PromoCode = 'PS0002'");
             add({"p06002", "p06003"});
             pass();
             add({"3*p06004"});
             applyThenPass();
         },
         true, "P06002 1.00 119.00 119.00 1 0; P06003 1.00 59.00 59.00 1 0; P06004 3.00 13.00 39.00 P 1 0", "",
         "FREE_STATUS " + kSoap + "  2.00 " + kBar},
        {"FreeGoodsOfTwoSetsMergeIntoOneReward",
         [this] {
             sql("UPDATE TRMPromotion SET Qty = 1 WHERE Code = 'PS0001'");
             sql("UPDATE TRMPromotionSub2 SET ItemCode = 'P06004', UnitCode = 'BAR' "
                 "WHERE PromoCode = 'PS0001'");
             add({"p03001", "p06002", "p06003"});
             pass();
         },
         false, "P03001 1.00 6.00 6.00 1 0; P06002 1.00 119.00 119.00 1 0; P06003 1.00 59.00 59.00 1 0",
         "P06004 BAR 0 2 0", "FREE_STATUS " + kSoap + "  2.00 " + kBar},
        {"ExchangeOfferIsAnnouncedAndADiscountedPurchaseIsApplied",
         [this] {
             sql("UPDATE TRMPromotion SET UnitCode = 'BOX' WHERE Code = 'PS0003'");
             add({"p05020", "p05020", "p01017", "p07002"});
             pass();
         },
         true,
         "P05020 1.00 20.00 20.00 P 1; P05020 1.00 35.00 35.00; P01017 1.00 135.00 135.00 1 0; "
         "P07002 1.00 12.00 12.00 1 0",
         "P07007 CUP 1 0 1", "BARTER " + kYoghurt + " MESS_NO_POSFRM_25   MESS_NO_POSFRM_09 50%"},
        // A promotion price keeps the price decimals when they are finer than the amount's.
        {"PromotionPriceKeepsThePriceDecimals",
         [this] {
             company().PricePoint = 3;
             sql("UPDATE TRMPromoPrice SET FromQty = 7, SalePrice = 12.345 WHERE ItemCode = 'P01005'");
             add({"3*p01005", "4*p01005"});
             pass();
         },
         true, "P01005 3.00 12.345 37.04 P 1 0; P01005 4.00 12.345 49.38 P 1 0", "", ""},
        {"SetsWaitForThePromotionTypeSetting",
         [this] {
             add({"p06002", "p06003"});
             till().PromotionType = 0;
             pass();
         },
         true, "P06002 1.00 119.00 119.00; P06003 1.00 59.00 59.00", "", ""},
    };
    const CCompanyConfig companyAsLoaded = company();
    for (const PromotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        company() = companyAsLoaded;
        ASSERT_TRUE(app->MainDataSource.beginTransaction());
        sale->bill().Clear();
        sale->bill().BillMember = QStringLiteral("CASH");
        promotions->ClearPendingPromotions();
        messages.clear();
        lastAnswer = true;
        c.steps();
        EXPECT_EQ(lastAnswer, c.passAnswers);
        EXPECT_EQ(promotionLines(), c.lines);
        EXPECT_EQ(pending(), c.pending);
        EXPECT_EQ(messages.join(QStringLiteral(" | ")).toStdString(), c.messages);
        EXPECT_TRUE(sale->bill().PromotionsApplied);
        ASSERT_TRUE(app->MainDataSource.rollbackTransaction());
    }
}

// An English cashier reads the rewards' items by their English names, where the item has one.
TEST_P(PromotionTest, RewardsNameTheirItemsInTheCashiersLanguage)
{
    app->LanguageIndex = 1;
    sql("UPDATE TRMPromotion SET Qty = 2 WHERE Code = 'PS0002'");
    sql("UPDATE TRMPromotion SET UnitCode = 'BOX' WHERE Code = 'PS0003'");
    add({"p06002", "p06002", "p06003", "p05020", "p05020", "p01017", "p07002"});
    pass();
    const std::string shown = messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(shown.find("FREE_STATUS Hom Lamun Jasmine Soap 70 g  1.00 " + kBar), std::string::npos) << shown;
    EXPECT_NE(shown.find("BARTER Thung Ya Natural Yoghurt 135 g MESS_NO_POSFRM_25"), std::string::npos) << shown;
}

TEST_P(PromotionTest, EmptyBillIsLeftAlone)
{
    EXPECT_TRUE(promotions->ProcessPromotions());
    EXPECT_FALSE(sale->bill().PromotionsApplied);
}

// Every BillCount-th bill that reaches its first pass earns the special promotion; a bill
// counts once however often it passes, and BillCount 0 counts nothing.
TEST_P(PromotionTest, SpecialPromotionCountsBills)
{
    const auto passBills = [this](int bills) {
        for (int n = 0; n < bills; ++n) {
            sale->bill().Clear();
            add({"p01001"});
            promotions->ProcessPromotions();
            promotions->ProcessPromotions();
        }
    };
    ASSERT_EQ(app->MainDataSource.Execute(QStringLiteral("UPDATE TRmConfig SET BillCount = 0, PromoCount = 5")), 1);
    passBills(4);
    EXPECT_EQ(promoCount(), 5);
    EXPECT_FALSE(messages.contains("MESS_PROMO_SPECIAL"));

    ASSERT_EQ(app->MainDataSource.Execute(QStringLiteral("UPDATE TRmConfig SET BillCount = 3, PromoCount = 0")), 1);
    passBills(2);
    EXPECT_EQ(messages.count("MESS_PROMO_SPECIAL"), 0);
    EXPECT_EQ(promoCount(), 2);
    passBills(1);
    EXPECT_EQ(messages.count("MESS_PROMO_SPECIAL"), 1);
    EXPECT_EQ(promoCount(), 0);

    // A count left above a lowered BillCount starts again instead of growing forever.
    ASSERT_EQ(app->MainDataSource.Execute(QStringLiteral("UPDATE TRmConfig SET PromoCount = 7")), 1);
    passBills(1);
    EXPECT_EQ(messages.count("MESS_PROMO_SPECIAL"), 2);
    EXPECT_EQ(promoCount(), 0);
}

// Two tills on one database pass 15 bills each at once: the 30 bills give exactly 10
// special promotions when no count is lost between reading and writing it.
TEST_P(PromotionTest, TwoTillsLoseNoSpecialPromotionCount)
{
    constexpr int kBillsPerTill = 15;
    ASSERT_EQ(app->MainDataSource.Execute(QStringLiteral("UPDATE TRmConfig SET BillCount = 3, PromoCount = 0")), 1);
    std::mutex shown;
    int specials = 0;
    // Both tills start each bill together, so their passes meet at the counter.
    std::barrier together(2);
    SetMessageRecorder([&](const QString& text) {
        const std::lock_guard<std::mutex> lock(shown);
        if (text == QLatin1String("MESS_PROMO_SPECIAL"))
            ++specials;
        return true;
    });
    const auto tillThread = [&](int tillNumber) {
        return QThread::create([&, tillNumber] {
            CZDataSource db;
            const bool connected = db.Connect(scratch.spec());
            if (!connected) {
                together.arrive_and_drop();
                return;
            }
            RecordingTillOutput quiet;
            ScriptedTillServices answers;
            CPosSale tillSale(quiet, answers);
            CPromotions tillPromotions(tillSale, quiet, answers, db);
            for (int n = 0; n < kBillsPerTill; ++n) {
                tillSale.bill().Clear();
                // A line without a promotion type: the pass only counts the bill.
                CPosBillLine line;
                line.Code = line.ItemCode = QStringLiteral("T%1").arg(tillNumber);
                line.Quantity = CBillNumber(1, 2);
                tillSale.bill().AppendLine(line);
                together.arrive_and_wait();
                tillPromotions.ProcessPromotions();
            }
            db.Disconnect();
        });
    };
    std::unique_ptr<QThread> first(tillThread(1)), second(tillThread(2));
    first->start();
    second->start();
    ASSERT_TRUE(first->wait(60000));
    ASSERT_TRUE(second->wait(60000));
    EXPECT_EQ(specials, 10);
    EXPECT_EQ(promoCount(), 0);
}

TEST_P(PromotionTest, PromotionModeEntersLinesAtPriceZero)
{
    // A barcode alone: its item in the item's default sale unit, the quantity BeginQty.
    sale->SetEntryMode(CPosSale::kEntryBarcode);
    promotions->EnterPromotionItem(QStringLiteral("022+8851074000111"));
    EXPECT_EQ(promotionLines(), "P01005 1.00 P 1");
    EXPECT_EQ(bill().line(0).Code, "8851074000111");
    EXPECT_EQ(bill().line(0).UnitCode, "CAN");
    EXPECT_EQ(bill().totals().Grand, 0.0);

    // A quantity with an item code.
    promotions->EnterPromotionItem(QStringLiteral("2*p06004**"));
    EXPECT_EQ(promotionLines(), "P01005 1.00 P 1; P06004 2.00 P 1");

    // q*02* opens the item list of promotion mode for the quantity, at price 0.
    promotions->EnterPromotionItem(QStringLiteral("3*02*"));
    EXPECT_EQ(browsed, QStringList{"0|3|02"});
    EXPECT_EQ(bill().count(), 2);

    // A negative quantity adds nothing; an unknown code says so.
    promotions->EnterPromotionItem(QStringLiteral("-1*p06004**"));
    EXPECT_EQ(output.status.last(), "MESS_ERROR_POSFRM1_01");
    promotions->EnterPromotionItem(QStringLiteral("nothing**"));
    EXPECT_EQ(messages, QStringList{"MESS_ERROR_NOT_FIND_ITEMCODE"});
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(bill().count(), 2);

    // Promotion lines take no part in the pass.
    EXPECT_TRUE(promotions->ProcessPromotions());
    EXPECT_EQ(promotionLines(), "P01005 1.00 P 1; P06004 2.00 P 1");
}

// Sets as the back office saves them: a stored set whose reward was changed, and a new
// set on an item that headed none, are what the till applies.
TEST_P(PromotionTest, SetsSavedByTheBackOfficeAreApplied)
{
    CPromotionSets sets(app->MainDataSource);
    const auto save = [&](const CPromotionSet& set, const QString& storedCode) {
        CZTransaction transaction(app->MainDataSource);
        ASSERT_TRUE(transaction.StartTransaction());
        ASSERT_TRUE(sets.Save(set, storedCode)) << app->MainDataSource.lastError().toStdString();
        ASSERT_TRUE(transaction.Commit());
    };
    CPromotionSet stored;
    ASSERT_TRUE(sets.Load("PS0002", stored));
    ASSERT_EQ(stored.Rewards.size(), 1);
    stored.Rewards[0].PromoQty = 2;
    save(stored, "PS0002");

    CPromotionSet fresh;
    fresh.Code = "PS0100";
    fresh.ItemCode = "P01001";
    fresh.UnitCode = "BTL";
    fresh.Qty = 2;
    fresh.StartDate = kWorkDate.addDays(-1);
    fresh.StopDate = kWorkDate;
    CPromotionReward free;
    free.ItemCode = "P07007";
    free.UnitCode = "CUP";
    free.PromoQty = 1;
    fresh.Rewards = {free};
    save(fresh, {});

    add({"p06002", "p06003", "p01001", "p01001"});
    pass();
    EXPECT_EQ(pending(), "P06004 BAR 0 2 0; P07007 CUP 0 1 0");
}

INSTANTIATE_SALE_TEST(PromotionTest);

}  // namespace
