#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QToolBar>

#include "app/command_dispatch.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"

namespace {

// Commands that reach no company data and so run without any check.
const QSet<int> kUnchecked = {10005, 57606, 57665, 32894, 32890, 57664, 10915, 10917};
// Workstation and tool commands that check only the right.
const QSet<int> kRightOnly = {10013, 10032, 10002, 10026, 10037, 10033, 10036, 10034, 10035, 10019};
// Tools of another platform: refused with a message, nothing checked.
const QSet<int> kPlatformOnly = {10049, 10050, 10027, 10055, 10029};
const QSet<int> kActions = {57664, 57665, 32890, 10915, 10917};
// Actions that check log-on and right themselves, among their own steps (the till's sale).
const QSet<int> kChecksInAction = {10117};

struct World {
    bool connected = true;
    bool allowed = true;
    bool localUsers = true;
    bool connections = true;
    bool promotions = true;
};

// Runs a command against recorders and answers what happened, in order.
QStringList dispatch(int id, const World& world)
{
    QStringList events;
    CommandHooks hooks;
    hooks.logOn = [&] { events << QStringLiteral("logon"); return world.connected; };
    hooks.right = [&](int rightId) { events << QStringLiteral("right:%1").arg(rightId); return world.allowed; };
    hooks.hasLocalUsers = [&] { return world.localUsers; };
    hooks.hasConnections = [&] { return world.connections; };
    hooks.promotionsInUse = [&] { return world.promotions; };
    hooks.openView = [&](const ViewClassInfo& info) { events << QStringLiteral("view:%1").arg(info.className); };
    hooks.runDialog = [&](const ViewClassInfo& info) { events << QStringLiteral("dialog:%1").arg(info.className); };
    hooks.runAction = [&](int actionId) { events << QStringLiteral("action:%1").arg(actionId); };
    hooks.message = [&](const QString& key) { events << QStringLiteral("message:%1").arg(key); };
    DispatchCommand(id, hooks);
    return events;
}

// What a command opens once its checks passed, from the view catalog's side.
QString expectedTarget(int id)
{
    if (kActions.contains(id))
        return QStringLiteral("action:%1").arg(id);
    const ViewClassInfo* info = FindViewByCommand(id);
    if (!info)
        return QStringLiteral("message:MSG_VIEW_NOT_READY");
    return QStringLiteral("%1:%2").arg(info->kind == ViewKind::Dialog ? "dialog" : "view", info->className);
}

TEST(CommandDispatch, EveryCommandChecksLogOnAndRightBeforeItOpens)
{
    for (const CommandRow& row : CommandTable()) {
        if (row.target == CommandTarget::Separator)
            continue;
        const int id = row.id;
        for (const bool connected : {true, false}) {
            for (const bool allowed : {true, false}) {
                SCOPED_TRACE(testing::Message() << "command " << id << " connected " << connected << " allowed "
                                                << allowed);
                QStringList expected;
                if (kPlatformOnly.contains(id)) {
                    expected << QStringLiteral("message:MSG_PLATFORM_TOOL");
                } else if (kChecksInAction.contains(id)) {
                    expected << QStringLiteral("action:%1").arg(id);
                } else {
                    const bool logOn = !kUnchecked.contains(id) && !kRightOnly.contains(id);
                    const bool right = !kUnchecked.contains(id);
                    if (logOn)
                        expected << QStringLiteral("logon");
                    if (right && (connected || !logOn))
                        expected << QStringLiteral("right:%1").arg(id);
                    if ((connected || !logOn) && (allowed || !right))
                        expected << expectedTarget(id);
                }
                EXPECT_EQ(dispatch(id, {connected, allowed}), expected);
            }
        }
    }
}

TEST(CommandDispatch, ConditionalChecks)
{
    struct Case {
        int id;
        World world;
        QStringList expected;
    };
    const Case cases[] = {
        // With no user yet, the users screens open without log-on so the first can be made.
        {20239, {false, false, false}, {"view:CTransFrmUser"}},
        {32900, {false, false, false}, {"view:CTransFrmUserGroup"}},
        {20239, {false, true, true}, {"logon"}},
        {32900, {true, false, true}, {"logon", "right:32900"}},
        // The first company connection is made without a right.
        {10002, {false, false, true, false}, {"message:MSG_VIEW_NOT_READY"}},
        {10002, {false, false, true, true}, {"right:10002"}},
        // Promotions not in use: said before any log-on.
        {10010, {true, true, true, true, false}, {"message:MESS_SPACIAL_PROMOTION"}},
        {10010, {true, true, true, true, true}, {"logon", "right:10010", "view:CPOSPromotion3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(dispatch(c.id, c.world), c.expected);
    }
    EXPECT_TRUE(dispatch(4242, {}).isEmpty());
}

TEST(CommandTable, KeepsEveryIdOnceAndEveryViewReachable)
{
    QSet<int> ids;
    for (const CommandRow& row : CommandTable()) {
        if (row.target == CommandTarget::Separator)
            continue;
        EXPECT_FALSE(ids.contains(row.id)) << row.id;
        ids.insert(row.id);
        EXPECT_EQ(FindCommand(row.id), &row);
    }
    EXPECT_EQ(ids.size(), 141);
    for (const ViewClassInfo& info : ViewCatalog())
        if (info.commandId >= 0)
            EXPECT_TRUE(ids.contains(info.commandId)) << info.className;
}

TEST(CommandTable, FilesMenuOrder)
{
    QStringList items;
    for (const CommandRow& row : CommandTable())
        if (QByteArray(row.menuPath).startsWith("10000"))
            items << QStringLiteral("%1%2").arg(row.menuPath, row.id ? QStringLiteral(":%1").arg(row.id) : "|");
    const QStringList expected = {
        "10000:10005", "10000|", "10000/18000/18100:10049", "10000/18000/18100:10013", "10000/18000/18100:10050",
        "10000/18000/18100:10032", "10000/18000/18100:10027", "10000/18000:10055", "10000/18000:10029",
        "10000/18000:10053", "10000/18000|", "10000/18000:10003", "10000:10002", "10000|", "10000:32900",
        "10000:20239", "10000:32902", "10000|", "10000:57606", "10000|", "10000:57665",
    };
    EXPECT_EQ(items, expected);
}

// A view that records the commands routed to it.
class RecordingView : public QWidget {
    Q_OBJECT
public:
    QList<int> commands;
    Q_INVOKABLE void onCommand(int id) { commands << id; }
};
RecordingView* g_recordingView = nullptr;

QAction* toolbarAction(QToolBar* bar, int id)
{
    for (QAction* action : bar->actions())
        if (action->property("commandId").toInt() == id)
            return action;
    return nullptr;
}

TEST(MainFrame, OpensEachViewOnceAndADerivedSaleScreenCountsAsOpen)
{
    CAppContext app;  // the sale screen reads the till's settings when it is built
    CMainFrame frame;
    const ViewClassInfo& report = *FindViewClass(QStringLiteral("CRepHoldBillView"));
    QMdiSubWindow* first = frame.OpenViewOnce(report);
    EXPECT_EQ(frame.OpenViewOnce(report), first);
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);

    QMdiSubWindow* small = frame.OpenViewOnce(*FindViewClass(QStringLiteral("C640PosFormView")));
    EXPECT_EQ(frame.OpenViewOnce(*FindViewClass(QStringLiteral("CPOSFrm1"))), small);
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 2);
}

TEST(MainFrame, ToolbarCommandsReachTheActiveChild)
{
    RegisterViewFactory(QStringLiteral("CRepStkInView"), [] { return g_recordingView = new RecordingView; });
    CMainFrame frame;
    frame.show();
    EXPECT_FALSE(frame.RouteToActiveChild(510));
    frame.OpenViewOnce(*FindViewClass(QStringLiteral("CRepStkInView")));
    RecordingView* view = g_recordingView;
    ASSERT_NE(view, nullptr);
    toolbarAction(frame.recordToolBar(), 510)->trigger();
    toolbarAction(frame.reportToolBar(), 10073)->trigger();
    frame.OnCommand(10001);
    EXPECT_EQ(view->commands, (QList<int>{510, 10073, 10001}));
}

TEST(MainFrame, MenuComesFromTheTableWithPlatformToolsDisabled)
{
    CMainFrame frame;
    QStringList tops;
    for (QAction* action : frame.menuBar()->actions())
        tops << action->text();
    EXPECT_EQ(tops, (QStringList{"10000$&File", "20000$&Master", "30000$&Transaction", "70000$T&ools",
                                 "40000$&Report", "50000$&Config", "60000$&About"}));
    int platformTools = 0;
    for (QAction* action : frame.menuBar()->findChildren<QAction*>()) {
        const int id = action->property("commandId").toInt();
        if (!id)
            continue;
        EXPECT_EQ(action->isEnabled(), !kPlatformOnly.contains(id)) << id;
        platformTools += kPlatformOnly.contains(id);
    }
    EXPECT_EQ(platformTools, kPlatformOnly.size());
}

}  // namespace

#include "command_dispatch_test.moc"
