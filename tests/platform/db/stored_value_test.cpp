// Stored values compared and read as numbers in place, as the walks do on every row: the
// same answers QVariant gives for the kinds a rowset holds.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/db/stored_value.h"

namespace {

const QVariant kNullText{QMetaType::fromType<QString>()};
const QVariant kNullNumber{QMetaType::fromType<double>()};

TEST(StoredValueTest, SameValuesAreOfOneTypeAndEqual)
{
    struct Case {
        const char* what;
        QVariant a;
        QVariant b;
        bool same;
    };
    // Two rows part from QVariant's own ==, which converts between number types and takes two
    // invalid variants as equal: qlonglong(1) with 1.0, and QVariant() with QVariant(), must both
    // be false here.
    const Case cases[] = {
        {"equal doubles", 1.5, 1.5, true},
        {"unequal doubles", 1.5, 2.5, false},
        {"equal integers", qlonglong(7), qlonglong(7), true},
        {"an integer and a double", qlonglong(1), 1.0, false},
        {"equal texts", QStringLiteral("ข้าว"), QStringLiteral("ข้าว"), true},
        {"texts of other case", QStringLiteral("a1"), QStringLiteral("A1"), false},
        {"NULL texts", kNullText, kNullText, true},
        {"a NULL and an empty text", kNullText, QString(""), false},
        {"an empty text and a NULL", QString(""), kNullText, false},
        {"NULLs of two types", kNullText, kNullNumber, false},
        {"a NULL and 0", kNullNumber, 0.0, false},
        {"nothing twice", QVariant(), QVariant(), false},
        {"equal dates", QDate(2024, 2, 29), QDate(2024, 2, 29), true},
        {"unequal dates", QDate(2024, 2, 29), QDate(2024, 3, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoledb::SameStoredValue(c.a, c.b), c.same) << c.what;
        // Swapping the arguments catches a comparison that looks at the type or NULL state of one
        // side only.
        EXPECT_EQ(zoledb::SameStoredValue(c.b, c.a), c.same) << c.what << ", the other way";
    }
}

TEST(StoredValueTest, NumbersReadAsQVariantConvertsThem)
{
    for (const QVariant& value : {QVariant(2.25), QVariant(qlonglong(-3)), QVariant(QStringLiteral("4.5")),
                                  QVariant(QStringLiteral("x")), kNullText, kNullNumber, QVariant(), QVariant(7)})
        EXPECT_EQ(zoledb::DoubleValue(value), value.toDouble()) << value.typeName();
    EXPECT_TRUE(zoledb::IsNullValue(kNullNumber));
    EXPECT_TRUE(zoledb::IsNullValue(QVariant()));
    EXPECT_FALSE(zoledb::IsNullValue(QVariant(QString())));  // a text without characters, not NULL
    // The type matches and the answer is still nullptr, so a caller must test the pointer before
    // reading through it.
    EXPECT_EQ(zoledb::ValueAs<double>(kNullNumber), nullptr);
    ASSERT_NE(zoledb::ValueAs<QString>(QVariant(QStringLiteral("a"))), nullptr);
}

}  // namespace
