#include "main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <iterator>
#include <memory>

#include "app/about_dlg.h"
#include "app/command_table.h"
#include "app/dlg_work_date.h"
#include "app/express_bar.h"
#include "app/lock_indicators.h"
#include "app/menu_tree.h"
#include "app/pos_app.h"
#include "app/pos_sale_launcher.h"
#include "app/shells.h"
#include "app/tool_commands.h"
#include "app/user_desktop_wnd.h"
#include "app/view_catalog.h"
#include "framework/core/command_ids.h"
#include "framework/core/text_tables.h"
#include "framework/forms/menu_translation.h"
#include "framework/forms/print_runner.h"
#include "framework/forms/report_commands.h"
#include "framework/forms/text_keys_gesture.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/typed_cell.h"
#include "pos/screens/pos_frm1.h"

namespace {

// The record toolbar, 0 for a separator; the report toolbar shows kReportCommands. Their
// commands go to the active child window instead of the main window.
constexpr int kRecordCommands[] = {kCmdRecNew,  kCmdRecSave, kCmdRecDelete, 0,
                                   kCmdRecFind, kCmdRecPrev, kCmdRecNext,   kCmdFormClose};

// View classes that stand in for another when asking whether it is open: the small sale
// screen is a kind of the sale screen.
const QHash<QString, QString>& countsAs()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("C640PosFormView"), QStringLiteral("CPOSFrm1")},
    };
    return table;
}

bool viewCountsAs(const QWidget* view, const QString& className)
{
    const QString name = view->objectName();
    return name == className || countsAs().value(name) == className || view->inherits(className.toLatin1().constData());
}

// Keys of the main window, handled by the active child: New, Save and Print go to the
// form as its own toolbar buttons would, then the database forms' remember and recall of
// edit texts and the pane keys.
// The edit keys (undo, cut, copy, paste) stay with the focused control, which handles
// them itself.
struct Accelerator {
    QKeyCombination key;
    int id;
};
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_N, kCmdRecNew},          {Qt::CTRL | Qt::Key_O, kCmdFileOpen},
    {Qt::CTRL | Qt::Key_S, kCmdRecSave},         {Qt::CTRL | Qt::Key_P, kCmdPrint},
    {Qt::CTRL | Qt::Key_Space, kCmdRecallText},  {Qt::CTRL | Qt::SHIFT | Qt::Key_Space, kCmdStoreRecallText},
    {QKeyCombination(Qt::Key_F6), kCmdNextPane}, {Qt::SHIFT | Qt::Key_F6, kCmdPreviousPane},
};

// An open form that shows records takes a report's waiting drill-down and requeries.
void takeDrillDown(QWidget* view)
{
    if (App().DrillDownRecord && view->metaObject()->indexOfMethod("RequeryByDrillDown()") >= 0)
        QMetaObject::invokeMethod(view, "RequeryByDrillDown");
}

// A view chosen again from the menu while open does what choosing it means to it: a
// report asks for its ranges again.
void chooseAgain(QWidget* view)
{
    if (view->metaObject()->indexOfMethod("OnChosenAgain()") >= 0)
        QMetaObject::invokeMethod(view, "OnChosenAgain");
}

bool isReadingSaleScreen(const QWidget* view)
{
    const auto* screen = qobject_cast<const CPOSFrm1*>(view);
    return screen && screen->IsReadingOnly();
}

bool localTableHasRows(const char* select)
{
    CZRowset rows(&App().LocalDatabase);
    return rows.Open(QString::fromLatin1(select)) && rows.GetRecordCount() > 0;
}

}  // namespace

CMainFrame::CMainFrame(const CViewRegistry& views, QWidget* parent)
    : QMainWindow(parent),
      m_views(views),
      m_workspace(new QMdiArea(this)),
      m_recordBar(buildToolBar(QStringLiteral("records"), kRecordCommands, int(std::size(kRecordCommands)))),
      m_reportBar(buildToolBar(QStringLiteral("reports"), kReportCommands, int(std::size(kReportCommands)))),
      m_quickCommand(new QLineEdit(m_recordBar)),
      m_shortcutDock(new QDockWidget(this))
{
    m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A closed window hands the front to the one used before it (the till after its item
    // view), not to the next one opened.
    m_workspace->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_workspace);
    installShortcutBar();
    m_quickCommand->setObjectName(QStringLiteral("quickCommand"));
    m_recordBar->addSeparator();
    m_recordBar->addWidget(m_quickCommand);
    connect(m_quickCommand, &QLineEdit::returnPressed, this, &CMainFrame::sendQuickCommand);
    buildMenu();
    finishBars();
    installDesktop();
    WatchKeysThatOpenWindows();
    for (const Accelerator& accelerator : kAccelerators) {
        const int id = accelerator.id;
        connect(new QShortcut(QKeySequence(accelerator.key), this), &QShortcut::activated, this, [this, id] {
            CommitTypedCell();
            RouteToActiveChild(id);
        });
    }
    // Ctrl+F4 closes the front window as its close box does, the form asking first.
    const QKeySequence closeKey(Qt::CTRL | Qt::Key_F4);
    auto* closeFront = new QShortcut(closeKey, this);
    connect(closeFront, &QShortcut::activated, this, [this] {
        if (QMdiSubWindow* child = m_workspace->activeSubWindow())
            child->close();
    });
    // A child window's own system menu binds the same key. Two bindings of one key take
    // the presses in turn, so every other press would be lost: the child's binding goes.
    connect(m_workspace, &QMdiArea::subWindowActivated, this, [closeKey](QMdiSubWindow* child) {
        if (!child || !child->systemMenu())
            return;
        for (QAction* action : child->systemMenu()->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(closeKey) > 0)
                action->setShortcuts(keys);
        }
    });
}

void CMainFrame::installShortcutBar()
{
    m_shortcutDock->setObjectName(QStringLiteral("shortcutBar"));
    m_expressBar = new CExpressBar([this](int id) { OnCommand(id); }, m_shortcutDock);
    m_shortcutDock->setWidget(m_expressBar);
    addDockWidget(Qt::LeftDockWidgetArea, m_shortcutDock);
}

void CMainFrame::buildMenu()
{
    QHash<QString, QMenu*> menus;
    const auto menuAt = [&](const QString& path, const auto& self) -> QMenu* {
        if (QMenu* known = menus.value(path))
            return known;
        const int cut = path.lastIndexOf(QLatin1Char('/'));
        const QString caption = QString::fromUtf8(MenuCaption(path.mid(cut + 1).toInt()));
        QMenu* menu = cut < 0 ? menuBar()->addMenu(caption) : self(path.left(cut), self)->addMenu(caption);
        menu->setToolTipsVisible(true);
        menus.insert(path, menu);
        return menu;
    };
    for (const CommandRow& row : CommandTable()) {
        if (!*row.menuPath)
            continue;
        QMenu* menu = menuAt(QString::fromLatin1(row.menuPath), menuAt);
        if (row.target == CommandTarget::Separator) {
            menu->addSeparator();
            continue;
        }
        const int id = row.id;
        QAction* action = menu->addAction(QString::fromUtf8(row.caption), this, [this, id] { OnCommand(id); });
        action->setProperty(kCommandProperty, id);
        action->setEnabled(row.target != CommandTarget::PlatformOnly);
    }
}

void CMainFrame::installDesktop()
{
    m_desktop = new CUserDesktopWnd(m_workspace, [this](int id) { OnCommand(id); });
}

QToolBar* CMainFrame::buildToolBar(const QString& name, const int* ids, int count)
{
    auto* bar = addToolBar(name);
    bar->setObjectName(name);
    for (int i = 0; i < count; ++i) {
        const int id = ids[i];
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QString::number(id), this, [this, id] { RouteToActiveChild(id); });
        action->setProperty(kCommandProperty, id);
    }
    return bar;
}

void CMainFrame::TranslateMenus(const TextTables& texts)
{
    TranslateMenuBar(texts, menuBar());
    m_shortcutDock->setWindowTitle(texts.GetText(QStringLiteral("MENU_BAR")));
    statusBar()->findChild<CLockIndicators*>()->TranslateIndicators(texts);
    m_expressBar->TranslateTexts(texts);
    m_quickCommand->setPlaceholderText(texts.GetText(QStringLiteral("QUICK_COMMAND")));
    m_quickCommand->setToolTip(texts.GetText(QStringLiteral("QUICK_COMMAND_TIP")));
    for (QToolBar* bar : {m_recordBar, m_reportBar})
        for (QAction* action : bar->actions())
            if (action->property(kCommandProperty).isValid())  // not a separator nor the quick-command box
                action->setText(texts.GetTextById(QString::number(action->property(kCommandProperty).toInt())));
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        const CommandRow* row = FindCommand(action->property(kCommandProperty).toInt());
        if (row && row->target == CommandTarget::PlatformOnly)
            action->setToolTip(texts.GetText(PlatformToolReasonKey(*row)));
    }
}

void CMainFrame::OnCommand(int id)
{
    if (!FindCommand(id)) {
        RouteToActiveChild(id);
        return;
    }
    DispatchCommand(id, commandHooks());
    if (HasApp())
        App().TakeDrillDownRecord();
}

CommandHooks CMainFrame::commandHooks()
{
    CommandHooks hooks;
    hooks.logOn = [] {
        auto* app = dynamic_cast<CKX5PointOfSaleApp*>(&App());
        return app ? app->LoginAndConnect() : App().MainDataSource.IsConnect();
    };
    hooks.right = [](int id) { return App().CheckMenuRight(id, RightColumn::IsMake); };
    hooks.hasConnections = [] { return localTableHasRows("SELECT * FROM DBCONNECTION"); };
    hooks.promotionsInUse = [] { return App().posConfig.PromotionType != 0; };
    hooks.openView = [this](const ViewClassInfo& info) { OpenViewOnce(info); };
    hooks.runDialog = [this](const ViewClassInfo& info) {
        std::unique_ptr<QWidget> view(CreateView(m_views, info, viewHost()));
        if (auto* dialog = qobject_cast<QDialog*>(view.get()))
            dialog->exec();
    };
    hooks.runAction = [this](int id) { runAction(id); };
    hooks.message = [](const QString& key) { ShowMessage(App().GetText(key)); };
    return hooks;
}

ViewHost CMainFrame::viewHost()
{
    // The sale screen calls back as it closes, which can be while this window is destroyed.
    const QPointer<CMainFrame> self(this);
    return {[self](bool show) {
                if (self)
                    self->ShowMenuBar(show);
            },
            [self](int id) {
                if (self)
                    self->OnCommand(id);
            }};
}

void CMainFrame::runAction(int id)
{
    switch (id) {
    case kCmdAbout:
        CAboutDlg(this).exec();
        break;
    case kCmdExit:
        close();
        break;
    case kCmdPrintSetup:
        PrintRunner().printSetup(this);
        break;
    case kCmdFilePrintPreview:
        RouteToActiveChild(id);  // the form or report in front shows its own pages
        break;
    case kCmdCloseAllWindows:
        CloseAllChildren();
        break;
    case kCmdWorkingDate:
        AskWorkingDate(App(), this);
        break;
    case kCmdFrontStoreSale: {
        const CommandHooks checks = commandHooks();
        // A report's drill-down reads a bill: the command's log-on and right, none of the
        // till's checks for selling.
        if (App().DrillDownRecord) {
            if (checks.logOn() && checks.right(kCmdFrontStoreSale))
                OpenSavedBillScreen();
            break;
        }
        PosSaleHooks sale;
        sale.logOn = checks.logOn;
        sale.right = checks.right;
        sale.openShift = RunOpenShiftDialog;
        sale.machineLogin = RunMachineLoginDialog;
        sale.openView = checks.openView;
        OpenPosSale(sale);
        break;
    }
    case kCmdReloadDesktop:
        m_desktop->ReloadDesktop();
        break;
    case kCmdReloadShortcuts:
        m_expressBar->ReloadMyShortcuts();
        break;
    default: {
        const auto changeCompany = [] {
            auto* app = dynamic_cast<CKX5PointOfSaleApp*>(&App());
            return app && app->ChangeCompany();
        };
        RunToolCommand(id, {m_dialogRunner, changeCompany});
        break;
    }
    }
}

QMdiSubWindow* CMainFrame::OpenViewOnce(const ViewClassInfo& info)
{
    const QString className = QString::fromLatin1(info.className);
    for (QMdiSubWindow* child : m_workspace->subWindowList()) {
        if (child->widget() && viewCountsAs(child->widget(), className) && !isReadingSaleScreen(child->widget())) {
            m_workspace->setActiveSubWindow(child);
            child->showMaximized();
            takeDrillDown(child->widget());
            chooseAgain(child->widget());
            return child;
        }
    }
    return openChild(CreateView(m_views, info, viewHost()));
}

QMdiSubWindow* CMainFrame::OpenSavedBillScreen()
{
    for (QMdiSubWindow* child : m_workspace->subWindowList()) {
        if (isReadingSaleScreen(child->widget())) {
            m_workspace->setActiveSubWindow(child);
            child->showMaximized();
            static_cast<CPOSFrm1*>(child->widget())->RequeryByDrillDown();
            return child;
        }
    }
    // The screen takes the waiting drill-down as it starts, and reads only from then on.
    return openChild(CreateView(m_views, *FindViewClass(QStringLiteral("CPOSFrm1")), viewHost()));
}

QMdiSubWindow* CMainFrame::openChild(QWidget* view)
{
    if (!view)
        return nullptr;
    auto* frame = new CChildFrame(view);
    m_workspace->addSubWindow(frame);
    frame->ActivateFrame();
    return frame;
}

bool CMainFrame::RouteToActiveChild(int id)
{
    QMdiSubWindow* child = m_workspace->activeSubWindow();
    QWidget* view = child ? child->widget() : nullptr;
    return view && QMetaObject::invokeMethod(view, "onCommand", Q_ARG(int, id));
}

void CMainFrame::sendQuickCommand()
{
    // The form takes the text from the drill-down filter; left there unread, it would be
    // taken by the next form that opens.
    App().DrillDownFilter = m_quickCommand->text();
    RouteToActiveChild(kCmdQuickCommand);
    App().DrillDownFilter.clear();
    m_quickCommand->selectAll();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!CloseAllChildren()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool CMainFrame::CloseAllChildren()
{
    for (QMdiSubWindow* child : m_workspace->subWindowList()) {
        child->setAttribute(Qt::WA_DeleteOnClose);
        if (!child->close())
            return false;
    }
    return true;
}

void CMainFrame::ShowMenuBar(bool show) { m_shortcutDock->setVisible(show); }
