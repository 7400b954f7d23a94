/*
 * Checks the rules that stand between a command and what it opens. The dispatch helper runs one
 * command with hooks that write down their calls, and the tests compare that list, order included,
 * with one worked out from the command sets or written by hand. Other tests hold the command table
 * against the view catalog and the expected menu order. The main frame tests build the real window
 * and check that views open once, that commands reach the active child, and that the menu disables
 * the platform tools.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QToolBar>

#include "app/command_dispatch.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/print_runner.h"
#include "framework/forms/view_registry.h"
#include "platform/ui/base_form_view.h"

namespace {

// Commands that reach no company data and so run without any check.
// Print Preview shows the report in front, which was checked when it opened.
const QSet<int> kUnchecked = {kCmdChangeCompany,   kCmdPrintSetup, kCmdExit,          kCmdWorkingDate,
                              kCmdCloseAllWindows, kCmdAbout,      kCmdReloadDesktop, kCmdReloadShortcuts,
                              kCmdFilePrintPreview};
// Workstation and tool commands that check only the right.
const QSet<int> kRightOnly = {
    kCmdCreateAccessDatabase, kCmdCreatePostgresDatabase, kCmdCompanyConnections, kCmdMyShortcuts,
    kCmdScreenFont,           kCmdReportTextFont,         kCmdReportNameFont,     kCmdReportColumnHeadFont,
    kCmdReportDetailLineFont, kCmdReportCompanyNameFont};
// Tools of another platform: refused with a message, nothing checked.
const QSet<int> kPlatformOnly = {kCmdCreateSqlServerDatabase, kCmdCreateSybaseDatabase, kCmdOdbcDataSources,
                                 kCmdDatabaseWizard, kCmdDatabaseOptions};
// Commands expected to end in runAction with their own id. expectedTarget looks here first, and an
// id not listed must be found in the view catalog. A new command handled as an action therefore
// has to be added here too.
const QSet<int> kActions = {kCmdAbout,
                            kCmdFilePrintPreview,
                            kCmdExit,
                            kCmdPrintSetup,
                            kCmdWorkingDate,
                            kCmdCloseAllWindows,
                            kCmdReloadDesktop,
                            kCmdReloadShortcuts,
                            kCmdChangeCompany,
                            kCmdCreateAccessDatabase,
                            kCmdCreatePostgresDatabase,
                            kCmdScreenFont,
                            kCmdReportTextFont,
                            kCmdReportNameFont,
                            kCmdReportColumnHeadFont,
                            kCmdReportDetailLineFont,
                            kCmdReportCompanyNameFont};
// Actions that check log-on and right themselves, among their own steps (the till's sale).
const QSet<int> kChecksInAction = {kCmdFrontStoreSale};

// The answers the hooks give. All default to true, so a test names only what it needs. The cases
// fill the fields by position, so their order matters: {false, false, true} means not connected,
// not allowed, connections present, and promotions left in use.
struct World {
    bool connected = true;
    bool allowed = true;
    bool connections = true;
    bool promotions = true;
};

QString rightEvent(int id) { return QStringLiteral("right:%1").arg(id); }

// Runs a command against recorders and answers what happened, in order.
QStringList dispatch(int id, const World& world)
{
    // The hooks refer to this list and to world, so they are good only while this call runs.
    QStringList events;
    CommandHooks hooks;
    hooks.logOn = [&] {
        events << QStringLiteral("logon");
        return world.connected;
    };
    hooks.right = [&](int rightId) {
        events << rightEvent(rightId);
        return world.allowed;
    };
    // These two answer without leaving an event, so the expected lists hold only log-on, right,
    // target and message entries.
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
    // The user manager opens the users form, which has a command of its own.
    const ViewClassInfo* info =
        id == kCmdDatabaseUserManager ? FindViewClass(QStringLiteral("CTransFrmUser")) : FindViewByCommand(id);
    // No hook writes this text, so a command missing from both the actions and the catalog fails
    // the comparison with a readable reason.
    if (!info)
        return QStringLiteral("no target");
    return QStringLiteral("%1:%2").arg(info->kind == ViewKind::Dialog ? "dialog" : "view", info->className);
}

TEST(CommandDispatch, EveryCommandChecksLogOnAndRightBeforeItOpens)
{
    for (const CommandRow& row : CommandTable()) {
        if (row.target == CommandTarget::Separator)
            continue;
        const int id = row.id;
        // Each command is run in four worlds: connected or not, with the right or without it.
        for (const bool connected : {true, false}) {
            for (const bool allowed : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "command " << id << " connected " << connected << " allowed " << allowed);
                QStringList expected;
                // The refusal is the same in all four worlds, with the reason key taken from the
                // command's row.
                if (kPlatformOnly.contains(id)) {
                    expected << QStringLiteral("message:") + PlatformToolReasonKey(row);
                } else if (kChecksInAction.contains(id)) {
                    // Nothing is asked before the action, so even a world without connection and
                    // right gives this one event.
                    expected << QStringLiteral("action:%1").arg(id);
                } else {
                    // A right-only command skips the log-on but is still asked for its right; an
                    // unchecked one skips both.
                    const bool logOn = !kUnchecked.contains(id) && !kRightOnly.contains(id);
                    const bool right = !kUnchecked.contains(id);
                    if (logOn)
                        expected << QStringLiteral("logon");
                    // A failed log-on ends the run before the right is asked. With connected false
                    // and allowed true, an ordinary command leaves just "logon", while a
                    // right-only command leaves its right event and then its target.
                    if (right && (connected || !logOn))
                        expected << rightEvent(id);
                    // A check that the command does not need counts as passed, so an unchecked
                    // command reaches its target in all four worlds.
                    if ((connected || !logOn) && (allowed || !right))
                        expected << expectedTarget(id);
                }
                // Connections and promotions keep their default of true here; the test below
                // varies them.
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
    // The first two cases differ only in whether connections exist. With none, the dialog opens
    // although the right would be refused; with one, the right is asked, refused, and nothing
    // opens.
    const Case cases[] = {
        // The first company connection is made without a right.
        {kCmdCompanyConnections, {false, false, false}, {"dialog:CDlgCreateDataSource"}},
        {kCmdCompanyConnections, {false, false, true}, {rightEvent(kCmdCompanyConnections)}},
        // Promotions not in use: said before any log-on.
        {kCmdPromotionItems, {true, true, true, false}, {"message:MESS_SPACIAL_PROMOTION"}},
        {kCmdPromotionItems,
         {true, true, true, true},
         {"logon", rightEvent(kCmdPromotionItems), "view:CPOSPromotion3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(dispatch(c.id, c.world), c.expected);
    }
    // This id must do nothing at all: no check, no target and no message.
    EXPECT_TRUE(dispatch(4242, {}).isEmpty());
}

TEST(CommandTable, KeepsEveryIdOnceAndEveryViewReachable)
{
    QSet<int> ids;
    for (const CommandRow& row : CommandTable()) {
        // Separators share the id 0, so they would be counted as duplicates.
        if (row.target == CommandTarget::Separator)
            continue;
        EXPECT_FALSE(ids.contains(row.id)) << row.id;
        ids.insert(row.id);
        // Addresses are compared, not contents: the lookup has to return the table's own row, and
        // CommandTable has to give the same storage at each call.
        EXPECT_EQ(FindCommand(row.id), &row);
    }
    // A fixed count, so adding or removing a command means changing this number too.
    EXPECT_EQ(ids.size(), 142);
    // Views marked kNoCommand are passed over; the others must name an id found in the table.
    for (const ViewClassInfo& info : ViewCatalog())
        if (info.commandId != kNoCommand)
            EXPECT_TRUE(ids.contains(info.commandId)) << info.className;
}

// "menu path:command id" of an item, "menu path|" of a separator.
QString menuItem(const char* menuPath, int id)
{
    // An id of 0 stands for a separator, which is how the expected list below writes one.
    return QStringLiteral("%1%2").arg(menuPath, id ? QStringLiteral(":%1").arg(id) : "|");
}

TEST(CommandTable, FilesMenuOrder)
{
    QStringList items;
    // The prefix also takes in the nested paths, such as 10000/18000/18100. Rows are gathered in
    // table order, so moving a row fails the test even when its path is unchanged.
    for (const CommandRow& row : CommandTable())
        if (QByteArray(row.menuPath).startsWith("10000"))
            items << menuItem(row.menuPath, row.id);
    const QStringList expected = {
        menuItem("10000", kCmdChangeCompany),
        menuItem("10000", 0),
        menuItem("10000/18000/18100", kCmdCreateSqlServerDatabase),
        menuItem("10000/18000/18100", kCmdCreateAccessDatabase),
        menuItem("10000/18000/18100", kCmdCreateSybaseDatabase),
        menuItem("10000/18000/18100", kCmdCreatePostgresDatabase),
        menuItem("10000/18000/18100", kCmdOdbcDataSources),
        menuItem("10000/18000", kCmdDatabaseWizard),
        menuItem("10000/18000", kCmdDatabaseOptions),
        menuItem("10000/18000", kCmdDatabaseUserManager),
        menuItem("10000/18000", 0),
        menuItem("10000/18000", kCmdSampleData),
        menuItem("10000", kCmdCompanyConnections),
        menuItem("10000", 0),
        menuItem("10000", kCmdUserGroups),
        menuItem("10000", kCmdUsers),
        menuItem("10000", kCmdUserRights),
        menuItem("10000", 0),
        menuItem("10000", kCmdPrintSetup),
        menuItem("10000", kCmdFilePrintPreview),
        menuItem("10000", 0),
        menuItem("10000", kCmdExit),
    };
    EXPECT_EQ(items, expected);
}

// A view that records the commands routed to it.
class RecordingView : public QWidget {
    Q_OBJECT
public:
    QList<int> commands;
    // The main frame does not know this type, so the method has to be reachable by name through
    // Qt's meta-object. That is also why the moc output is included at the end.
    Q_INVOKABLE void onCommand(int id) { commands << id; }
};

// Gives the first action whose commandId property matches, or null when the bar has none. An
// action without the property reads as 0, so it cannot match a nonzero id.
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
    CViewRegistry views;
    RegisterAllScreens(views);
    CMainFrame frame(views);
    const ViewClassInfo& report = *FindViewClass(QStringLiteral("CRepHoldBillView"));
    QMdiSubWindow* first = frame.OpenViewOnce(report);
    // The same pointer and a count still at 1 show that the second call brought back the open
    // window.
    EXPECT_EQ(frame.OpenViewOnce(report), first);
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);

    QMdiSubWindow* small = frame.OpenViewOnce(*FindViewClass(QStringLiteral("C640PosFormView")));
    EXPECT_TRUE(small->widget()->inherits("CPOSFrm1"));  // the registered screen, no placeholder
    // C640PosFormView inherits CPOSFrm1, so asking for the base class finds the derived screen
    // already open. The count goes from 1 to 2, not to 3.
    EXPECT_EQ(frame.OpenViewOnce(*FindViewClass(QStringLiteral("CPOSFrm1"))), small);
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 2);
}

TEST(MainFrame, ToolbarCommandsReachTheActiveChild)
{
    RecordingView* view = nullptr;
    CViewRegistry views;
    // The factory keeps a pointer to the view it makes, so the test can read its commands; the
    // window owns the view.
    views.Register(QStringLiteral("CRepStkInView"), [&view](const ViewHost&) { return view = new RecordingView; });
    CMainFrame frame(views);
    frame.show();
    // With no child open there is nobody to take the command, and the call must say so.
    EXPECT_FALSE(frame.RouteToActiveChild(kCmdRecNew));
    frame.OpenViewOnce(*FindViewClass(QStringLiteral("CRepStkInView")));
    ASSERT_NE(view, nullptr);
    toolbarAction(frame.recordToolBar(), kCmdRecNew)->trigger();
    toolbarAction(frame.reportToolBar(), kCmdPrint)->trigger();
    // The view only records the close and does not act on it, so it is still there for the
    // comparison.
    frame.OnCommand(kCmdFormClose);
    EXPECT_EQ(view->commands, (QList<int>{kCmdRecNew, kCmdPrint, kCmdFormClose}));
}

TEST(MainFrame, PrintSetupOpensTheSetupOfTheProgramsPrinter)
{
    const CViewRegistry noViews;
    CMainFrame frame(noViews);
    QList<QWidget*> setups;
    // Starts from a copy of the current runner and replaces one function, so the others stay as
    // they were.
    CPrintRunner runner = PrintRunner();
    runner.printSetup = [&setups](QWidget* parent) { setups << parent; };
    InstallPrintRunner(runner);
    frame.OnCommand(kCmdPrintSetup);
    // The replaced function refers to the local list, so the runner is reset before that list goes
    // out of scope.
    ResetPrintRunner();
    // One entry proves a single call, and its value proves that the main window was passed as the
    // parent.
    EXPECT_EQ(setups, QList<QWidget*>{&frame});
}

TEST(MainFrame, MenuComesFromTheTableWithPlatformToolsDisabled)
{
    const CViewRegistry noViews;
    CMainFrame frame(noViews);
    QStringList tops;
    for (QAction* action : frame.menuBar()->actions())
        tops << action->text();
    // The order is not that of the numbers: 70000 stands before 40000.
    EXPECT_EQ(tops, (QStringList{"10000$&File", "20000$&Master", "30000$&Transaction", "70000$T&ools", "40000$&Report",
                                 "50000$&Config", "60000$&About"}));
    int platformTools = 0;
    // The search goes through all levels, so items of submenus are covered. Actions without a
    // command id are skipped.
    for (QAction* action : frame.menuBar()->findChildren<QAction*>()) {
        const int id = action->property("commandId").toInt();
        if (!id)
            continue;
        EXPECT_EQ(action->isEnabled(), !kPlatformOnly.contains(id)) << id;
        platformTools += kPlatformOnly.contains(id);
    }
    // Without this count, a platform tool missing from the menu would go unnoticed, since the loop
    // only sees the actions that exist.
    EXPECT_EQ(platformTools, kPlatformOnly.size());
}

}  // namespace

#include "command_dispatch_test.moc"
