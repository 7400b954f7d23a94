// Every figure a cashier may type is kept to the satang through a sale's save, on either
// engine, and one past the limit is refused naming the largest: the figures are drawn
// from a fixed seed, printed on a failure (POS_KEPT_SEED picks another).

#include "sale_saving_fixture.h"

#include <QRandomGenerator>

#include "platform/core/typed_number.h"
#include "platform/core/typed_number_message.h"
#include "platform/db/number_text.h"

namespace {

using KeptFiguresTest = SaleSavingTest;

constexpr std::uint32_t kKeptFiguresSeed = 73;

std::uint32_t keptFiguresSeed()
{
    bool given = false;
    const std::uint32_t seed = qEnvironmentVariable("POS_KEPT_SEED").toUInt(&given);
    return given ? seed : kKeptFiguresSeed;
}

// A figure as a cashier types it, with commas between thousands or without, and what it
// is to the satang ("1234.50"), worked on the text, never through a double. Most lie near
// the limit, where a double keeps least.
struct TypedFigure {
    QString typed;
    QString satang;
    bool pastLimit = false;  // 10^13 or more
};

TypedFigure drawFigure(QRandomGenerator& dice)
{
    const int wholeFigures = dice.bounded(2) == 0 ? int(dice.bounded(1, 17)) : int(dice.bounded(12, 17));
    QString whole = QString::number(dice.bounded(1, 10));
    while (whole.size() < wholeFigures)
        whole += dice.bounded(3) == 0 ? QChar(u'9') : QChar(char16_t(u'0' + dice.bounded(10)));
    if (dice.bounded(4) == 0)  // the limit itself, and the largest figure below it
        whole = dice.bounded(2) == 0 ? QStringLiteral("10000000000000") : QStringLiteral("9999999999999");
    QString decimals;
    for (int count = int(dice.bounded(3)); decimals.size() < count;)
        decimals += QChar(char16_t(u'0' + dice.bounded(10)));
    QString typed = whole;
    if (dice.bounded(2) == 0)
        for (qsizetype at = typed.size() - 3; at > 0; at -= 3)
            typed.insert(at, QLatin1Char(','));
    if (!decimals.isEmpty())
        typed += QLatin1Char('.') + decimals;
    return {typed, whole + QLatin1Char('.') + decimals.leftJustified(2, QLatin1Char('0')), whole.size() > 13};
}

// A figure stored in a money column, to the satang, as the database gives it back.
QString storedSatang(const QVariant& stored) { return zoledb::fixedText(stored.toDouble(), 2); }

// Each drawn figure is the price of a bill's one line and the cash that pays it: the line,
// the bill's totals and the cash come back from the save to the satang typed. A figure at
// the limit or past it is refused as it is read, naming the largest kept figure.
TEST_P(KeptFiguresTest, EveryTypedFigureIsKeptToTheSatangThroughASale)
{
    const std::uint32_t seed = keptFiguresSeed();
    SCOPED_TRACE(QStringLiteral("seed %1 (POS_KEPT_SEED)").arg(seed).toStdString());
    QRandomGenerator dice(seed);
    const int decimals = app.companyConfig.AmountPoint;
    ASSERT_EQ(decimals, 2);
    int saved = 0;
    int refused = 0;
    for (int drawn = 0; drawn < 40; ++drawn) {
        const TypedFigure figure = drawFigure(dice);
        SCOPED_TRACE(figure.typed.toStdString());
        const TypedNumber number = ReadTypedNumber(figure.typed, decimals, TypedSign::NotNegative);
        if (figure.pastLimit) {
            EXPECT_EQ(number.status, TypedNumber::TooLarge);
            EXPECT_EQ(TypedNumberRefusal(figure.typed, number,
                                         [](const char*, const char* english) { return QString::fromUtf8(english); }),
                      figure.typed + " is larger than the system can store; the largest figure is " +
                          LargestTypedFigure(decimals) + ".");
            ++refused;
            continue;
        }
        ASSERT_TRUE(number.ok());
        // The shift's cash holds each sale alone: what it adds up is the cash-in's matter.
        ASSERT_EQ(db().Execute("UPDATE TRMCashierShift SET CashInTill = 0 WHERE DocNo = ?", {kWorkNo}), 1);
        till.sale.bill().Clear();
        till.payment.Clear();
        StartBill();
        ASSERT_GE(till.AddLine("P01001", 1, number.value), 0);
        till.PayCash(number.value);
        till.billNo.clear();
        messages.clear();

        ASSERT_TRUE(till.saver.SaveSale()) << messages.join(" | ").toStdString();

        const auto bill =
            row("SELECT TotalAmount, SumCashAmount, ChangeAmount FROM KXArInvoice WHERE DocNo = ?", {till.billNo});
        const auto line = row("SELECT Price, Amount FROM KXArInvoiceSub WHERE DocNo = ?", {till.billNo});
        EXPECT_EQ(storedSatang(bill.at("totalamount")), figure.satang);
        EXPECT_EQ(storedSatang(bill.at("sumcashamount")), figure.satang);
        EXPECT_EQ(storedSatang(bill.at("changeamount")), "0.00");
        EXPECT_EQ(storedSatang(line.at("price")), figure.satang);
        EXPECT_EQ(storedSatang(line.at("amount")), figure.satang);
        EXPECT_EQ(storedSatang(value("SELECT CashInTill FROM TRMCashierShift WHERE DocNo = ?", {kWorkNo})),
                  figure.satang);
        ++saved;
    }
    // The draw reaches both sides of the limit.
    EXPECT_GE(saved, 10);
    EXPECT_GE(refused, 5);
}

// The largest figure a cash field takes, paid for a bill of 37.40: the change is that
// less the bill, cut down to the quarter baht, to the satang both here and stored.
TEST_P(KeptFiguresTest, TheLargestTypedCashGivesExactChange)
{
    const int decimals = app.companyConfig.AmountPoint;
    const QString largest = LargestTypedFigure(decimals);
    EXPECT_EQ(largest, "9,999,999,999,999.99");
    const TypedNumber cash = ReadTypedNumber(largest, decimals, TypedSign::NotNegative);
    ASSERT_TRUE(cash.ok());
    EXPECT_EQ(ReadTypedNumber("10,000,000,000,000", decimals).status, TypedNumber::TooLarge);
    StartBill();
    till.AddLine("P01001", 1, 37.40);
    till.PayCash(cash.value);

    ASSERT_TRUE(till.saver.SaveSale()) << messages.join(" | ").toStdString();

    EXPECT_EQ(zoledb::fixedText(till.payment.m_ChangeAmount, 2), "9999999999962.50");
    const auto bill =
        row("SELECT ChangeAmount, SumCashAmount, DiffAmount FROM KXArInvoice WHERE DocNo = ?", {till.billNo});
    EXPECT_EQ(storedSatang(bill.at("changeamount")), "9999999999962.50");
    EXPECT_EQ(storedSatang(bill.at("sumcashamount")), "37.49");
    EXPECT_EQ(storedSatang(bill.at("diffamount")), "0.09");
}

INSTANTIATE_SAVING_ON_ENGINES(KeptFiguresTest);

}  // namespace
