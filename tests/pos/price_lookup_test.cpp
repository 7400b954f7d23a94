// The price a line gets on the sample company: promotion price, else promotion group,
// else the price list of the customer's level for the quantity; with the discount words
// that ride along. And the evaluation of discount words.

#include "sale_fixture.h"

#include "masters/prices/core/sale_price.h"

namespace {

using PriceLookupTest = SaleTest;

struct PriceCase {
    const char* name;
    const char* customer;
    QDate date;
    const char* text;   // typed in item-code mode unless it is a barcode
    const char* price;  // "price|discount word|mark" of the line
    int promoBarCode = 0;
    int tillLevel = 0;
    bool members = false;  // the till's MemberMode 1 with a customer who is a member
};

const QDate kDecember(2026, 12, 10);
const QDate kJanuary(2027, 1, 10);

// Sample list prices by level (1, 2, 3): P01001 7 / 6.75 / 6.25 below 12 and 6.50 from 12;
// P09001 210; P06014 199; P02002 20 / 19; P05001 25; P05004 159.
const PriceCase kPrices[] = {
    {"ListPriceOfLevel1", "CASH", kDecember, "p01001", "7.00||"},
    {"ListPriceForTheQuantity", "CASH", kDecember, "12*p01001", "6.50||"},
    {"CustomerLevel2", "C0005", kDecember, "p01001", "6.75||"},
    {"CustomerLevel3", "C0033", kDecember, "p01001", "6.25||"},
    {"CustomerLevelOutOfRangeIs1", "LV9", kDecember, "p01001", "7.00||"},
    {"UnknownCustomerIsLevel1", "NOBODY", kDecember, "p01001", "7.00||"},
    {"TillLevelForEveryCustomer", "C0005", kDecember, "p01001", "6.25||", 0, 3},
    {"TillLevelBeyond8IsNotSet", "C0005", kDecember, "p01001", "6.75||", 0, 9},
    {"PromotionPriceForTheCustomerGroup", "C0001", kDecember, "p09001", "195.00||P"},
    {"PromotionPriceOutsideTheCustomerGroup", "CASH", kDecember, "p09001", "210.00||"},
    {"PromotionPriceFromAQuantity", "CASH", kDecember, "3*p01005", "13.00||P"},
    {"PromotionPriceBelowItsQuantity", "CASH", kDecember, "2*p01005", "15.00||"},
    {"PromotionWordWithoutPriceKeepsTheListPrice", "CASH", kJanuary, "p06014", "199.00|10%|P"},
    {"PromotionGroupForTheCustomerGroup", "C0005", kDecember, "p02002", "19.00|10%|P"},
    {"PromotionGroupFromAQuantity", "CASH", kDecember, "3*p05001", "25.00|5%|P"},
    {"GroupWordBeforePriceWord", "CASH", kJanuary, "3*p05004", "159.00|5%,20|P"},
    {"MemberDiscountAfterThePromotionWord", "C0001", kJanuary, "p06014", "199.00|10%,5%|P", 0, 0, true},
    {"MemberDiscountAlone", "C0001", kDecember, "p06014", "199.00|5%|", 0, 0, true},
    {"BarcodePromotionForTheCustomerGroup", "C0001", kDecember, "8851555002085", "195.00||P", 1},
    {"BarcodePromotionOutsideTheCustomerGroup", "CASH", kDecember, "8851555002085", "210.00||", 1},
    {"BarcodeVariantByItemCode", "C0001", kDecember, "p09001", "195.00||P", 1},
    {"BarcodeVariantNeedsClosedAttributeRanges", "C0005", kDecember, "8851222000444", "19.00||", 1},
};

TEST_P(PriceLookupTest, Precedence)
{
    QString why;
    ASSERT_TRUE(testdb::insertRows(app->MainDataSource, QStringLiteral("KXAr"),
                                   {{{"Code", "LV9"}, {"GroupCode", "G01"}, {"PriceLevel", 9}}}, &why))
        << why.toStdString();
    for (const PriceCase& c : kPrices) {
        SCOPED_TRACE(c.name);
        bill().Clear();
        bill().BillMember = QString::fromUtf8(c.customer);
        sale->SetWorkDate(c.date);
        till().PromoBarCode = c.promoBarCode;
        till().PriLev = c.tillLevel;
        till().MemberMode = c.members ? 1 : 0;
        services.member = c.members;
        const QString text = QString::fromUtf8(c.text);
        sale->SetEntryMode(text.startsWith(QLatin1Char('p')) || text.contains(QLatin1Char('*'))
                               ? CPosSale::kEntryItemCode
                               : CPosSale::kEntryBarcode);

        sale->EnterItem(text);

        ASSERT_EQ(bill().count(), 1);
        const CPosBillLine& line = bill().line(0);
        EXPECT_EQ(QStringList({shown(line.Price), line.DISCOUNTM, line.Mark}).join(QLatin1Char('|')).toStdString(),
                  c.price);
    }
}

// A promotion whose customer-group range is open is for every customer, whether the open
// bound was stored as NULL or as an empty text.
TEST_P(PriceLookupTest, OpenCustomerGroupRangeIsForEveryCustomer)
{
    sale->SetWorkDate(kDecember);
    sale->SetEntryMode(CPosSale::kEntryItemCode);
    for (const char* open : {"NULL", "''"}) {
        SCOPED_TRACE(open);
        ASSERT_GE(app->MainDataSource.Execute("DELETE FROM TRMPromoPrice WHERE ItemCode = 'P01001'"), 0);
        ASSERT_EQ(app->MainDataSource.Execute(
                      QStringLiteral("INSERT INTO TRMPromoPrice (ItemCode, UnitCode, FromQty, ToQty, FromDate, ToDate,"
                                     " FromARGroup, ToARGroup, SalePrice) VALUES ('P01001', 'BTL', 0, 99999,"
                                     " '2026-01-01', '2027-12-31', %1, %1, 5)")
                          .arg(QLatin1String(open))),
                  1);
        bill().Clear();
        bill().BillMember = QStringLiteral("CASH");
        sale->EnterItem(QStringLiteral("p01001"));
        ASSERT_EQ(bill().count(), 1);
        EXPECT_EQ(shown(bill().line(0).Price), "5.00");
    }
}

// A promotion group whose attribute range is open holds every item of its item groups,
// whether the open bound was stored as NULL or as an empty text.
TEST_P(PriceLookupTest, OpenAttributeRangeOfAPromotionGroupHoldsEveryItem)
{
    sale->SetWorkDate(kDecember);
    sale->SetEntryMode(CPosSale::kEntryItemCode);
    CZDataSource& db = app->MainDataSource;
    ASSERT_EQ(db.Execute("UPDATE KXItem SET BrandCode = 'BRX' WHERE Code = 'P01001'"), 1);
    CZRowset item(&db);
    ASSERT_TRUE(item.Open("SELECT GroupCode FROM KXItem WHERE Code = 'P01001'") && !item.IsEOF());
    const QString group = item.GetFieldValue(1);
    ASSERT_FALSE(group.isEmpty());
    ASSERT_GE(db.Execute("DELETE FROM TRMPromoPrice WHERE ItemCode = 'P01001'"), 0);
    for (const char* open : {"NULL", "''"}) {
        SCOPED_TRACE(open);
        ASSERT_GE(db.Execute("DELETE FROM TRMPromoGroup"), 0);
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO TRMPromoGroup (Code, StartItemGroup, StopItemGroup, FromQty,"
                                            " ToQty, FromDate, ToDate, FromBrand, ToBrand, DiscountWord, SalePrice)"
                                            " VALUES ('PGX', ?, ?, 0, 99999, '2026-01-01', '2027-12-31', %1, %1,"
                                            " '15%', 0)")
                                 .arg(QLatin1String(open)),
                             {group, group}),
                  1);
        bill().Clear();
        bill().BillMember = QStringLiteral("CASH");
        sale->EnterItem(QStringLiteral("p01001"));
        ASSERT_EQ(bill().count(), 1);
        EXPECT_EQ(bill().line(0).DISCOUNTM, "15%");
    }
}

// Only a member gets the member discount, and only on items that grant it.
TEST_P(PriceLookupTest, MemberDiscountNeedsAValidMemberAndAnItemThatGivesIt)
{
    till().MemberMode = 1;
    bill().BillMember = QStringLiteral("C0001");
    services.member = false;
    enter({"p06014"});
    services.member = true;
    enter({"p01001"});
    EXPECT_EQ(bill().line(0).DISCOUNTM.toStdString(), "");
    EXPECT_EQ(bill().line(1).DISCOUNTM.toStdString(), "");
    enter({"p06014"});
    EXPECT_EQ(bill().line(0).DISCOUNTM.toStdString(), "5%");
}

// A line joined by a new entry is priced again for its whole quantity.
TEST_P(PriceLookupTest, JoinedLineIsPricedForItsNewQuantity)
{
    enter({"2*p01005"});
    EXPECT_EQ(lines(), "P01005 2.00 15.00 30.00");
    enter({"p01005"});
    EXPECT_EQ(lines(), "P01005 3.00 13.00 39.00");
}

INSTANTIATE_SALE_TEST(PriceLookupTest);

}  // namespace
