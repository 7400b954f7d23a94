#include <gtest/gtest.h>

#include <QStringList>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_rights.h"
#include "platform/core/message_service.h"
#include "support/testdb.h"

namespace {

class UserRightsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // The rights table with rows of two users; "ann" holds a row from her group beside
    // her own, and a flag value that is neither 0 nor 1.
    void fill(CZDataSource& db)
    {
        ASSERT_GE(db.Execute("CREATE TABLE UserAuthorization (CODE VARCHAR(20) NOT NULL, UGroup VARCHAR(20),"
                             " MenuID INTEGER NOT NULL, IsMake SMALLINT, IsInsert SMALLINT, IsEdit SMALLINT,"
                             " IsDelete SMALLINT)"),
                  0)
            << db.lastError().toStdString();
        const QVariantList rows[] = {
            {"ann", "", kCmdFrontStoreSale, 1, 0, 1, 0},
            {"ANN", "CASHIER", 10120, 0, 1, 1, 1},
            {"ann", "", 10130, 2, 1, 1, 1},
            {"bob", "", 10200, 1, 1, 1, 1},
        };
        for (const QVariantList& row : rows)
            ASSERT_EQ(db.Execute("INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake, IsInsert, IsEdit,"
                                 " IsDelete) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 row),
                      1)
                << db.lastError().toStdString();
    }
};

TEST_P(UserRightsTest, AnswersFromTheUsersOwnRows)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    CONNECT_OR_SKIP(scratch, db);
    fill(db);

    UserRights rights;
    ASSERT_TRUE(rights.Load(db, "Ann"));  // codes compare without regard to case

    const struct {
        const char* user;
        int menuId;
        RightColumn column;
        bool allowed;
    } cases[] = {
        {"Ann", kCmdFrontStoreSale, RightColumn::IsMake, true},
        {"Ann", kCmdFrontStoreSale, RightColumn::IsInsert, false},
        {"Ann", kCmdFrontStoreSale, RightColumn::IsEdit, true},
        {"Ann", kCmdFrontStoreSale, RightColumn::IsDelete, false},
        {"Ann", 10120, RightColumn::IsMake, false},  // the group's row refuses opening
        {"Ann", 10120, RightColumn::IsDelete, true},
        {"Ann", 10130, RightColumn::IsMake, false},  // 2 is not 1
        {"Ann", 10200, RightColumn::IsMake, false},  // bob's row is not hers
        {"Ann", 99999, RightColumn::IsMake, false},  // no row
        {"Ann", -1, RightColumn::IsMake, true},      // needs no right
        {"Ann", -1, RightColumn::IsDelete, true},
        {"SA", 99999, RightColumn::IsMake, true},
        {"sa", 10200, RightColumn::IsDelete, true},
        {"sA", 10130, RightColumn::IsMake, true},
        // Only the letters S and A: codes that merely fold to them elsewhere are not SA.
        {"\u017Fa", 99999, RightColumn::IsMake, false},
        {"\uFF33\uFF21", 99999, RightColumn::IsMake, false},
        {"SA ", 99999, RightColumn::IsMake, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " " << c.menuId << " column " << int(c.column));
        EXPECT_EQ(rights.Allows(QString::fromUtf8(c.user), c.menuId, c.column), c.allowed);
    }
}

TEST_P(UserRightsTest, ReloadReplacesAndClearForgetsEveryRow)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    CONNECT_OR_SKIP(scratch, db);
    fill(db);

    UserRights rights;
    ASSERT_TRUE(rights.Load(db, "ann"));
    ASSERT_TRUE(rights.Load(db, "bob"));
    EXPECT_TRUE(rights.Allows("bob", 10200, RightColumn::IsMake));
    EXPECT_FALSE(rights.Allows("bob", kCmdFrontStoreSale, RightColumn::IsMake));

    rights.Clear();
    EXPECT_TRUE(rights.IsEmpty());
    EXPECT_FALSE(rights.Allows("bob", 10200, RightColumn::IsMake));
    EXPECT_TRUE(rights.Allows("bob", -1, RightColumn::IsMake));

    // A user nobody gave a right, and an unreadable table, leave no rows behind.
    ASSERT_TRUE(rights.Load(db, "ann"));
    ASSERT_TRUE(rights.Load(db, "carl"));
    EXPECT_TRUE(rights.IsEmpty());
    ASSERT_TRUE(rights.Load(db, "ann"));
    ASSERT_GE(db.Execute("DROP TABLE UserAuthorization"), 0);
    EXPECT_FALSE(rights.Load(db, "ann"));
    EXPECT_FALSE(rights.Allows("ann", kCmdFrontStoreSale, RightColumn::IsMake));
}

INSTANTIATE_TEST_SUITE_P(Engines, UserRightsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

// The check the commands call: a refusal tells the user once, a pass says nothing.
TEST(CheckMenuRight, TellsTheUserOnlyWhenItRefuses)
{
    CAppContext app;
    QStringList shown;
    SetMessageRecorder([&](const QString& text) {
        shown << text;
        return true;
    });
    app.UserCode = "ann";
    EXPECT_FALSE(app.CheckMenuRight(kCmdFrontStoreSale, RightColumn::IsMake));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(app.CheckMenuRight(-1, RightColumn::IsMake));
    app.UserCode = "Sa";
    EXPECT_TRUE(app.CheckMenuRight(kCmdFrontStoreSale, RightColumn::IsMake));
    EXPECT_EQ(shown.size(), 1);
    SetMessageRecorder({});
}

}  // namespace
