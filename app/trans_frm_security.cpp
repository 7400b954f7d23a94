/*
 * Lists the users or the groups beside two pages, option flags and menu rights, and saves both
 * pages for the picked code in one go. The mode selector decides what the list holds, and a click
 * on a row puts its code in m_code and passes mode and code to both pages. Save hangs on m_code:
 * while it is empty the button is disabled and OnSave returns at once. A change of mode or a
 * successful save empties it, so the next save needs a new pick.
 */
#include "app/trans_frm_security.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/dlg_group_options.h"
#include "app/dlg_menu_rights.h"
#include "app/menu_tree.h"
#include "framework/core/app_context.h"
#include "framework/forms/caption_translation.h"
#include "framework/forms/record_buttons.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/ui/record_toolbar.h"
#include "platform/ui/statusbar_progress.h"

namespace {

constexpr int kProgressWidth = 20;

}  // namespace

// Both pages take m_tabs as their parent, and members are initialised in the order the header
// declares them, so m_tabs has to stay declared before m_options and m_rights.
CTransFrmSecurity::CTransFrmSecurity(QList<MenuNode> menus, QWidget* parent)
    : CMyBaseFormView(10885, parent),
      m_modeSelector(new QComboBox(this)),
      m_list(new QTreeWidget(this)),
      m_tabs(new QTabWidget(this)),
      m_options(new CDlgGroupOptions(m_tabs)),
      m_rights(new CDlgMenuRights(std::move(menus), m_tabs)),
      m_toolBar(new CMFCXToolBar(this))
{
    FormTitle = AppText("14000");
    HelpKey = QStringLiteral("TransFrmSecurityHlp");

    m_toolBar->setObjectName(QStringLiteral("recordToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    CaptionRule captions;
    captions.fallbackToDefault = true;
    m_toolBar->AddButton(kCmdRecSave, TranslateCaption(QStringLiteral("!TB_SAVE$Save"), captions));
    m_toolBar->AddButton(kCmdRecClose, TranslateCaption(QStringLiteral("!TB_CLOSE$Close"), captions));
    connect(m_toolBar, &CMFCXToolBar::commandTriggered, this, [this](int id) { onCommand(id); });

    m_modeSelector->setObjectName(QStringLiteral("modeSelector"));
    m_modeSelector->addItems({AppText("SECURITY_BY_USER"), AppText("SECURITY_BY_GROUP")});
    auto* choose = new QGroupBox(AppText("SECURITY_CHOOSE"), this);
    auto* chooseLayout = new QVBoxLayout(choose);
    chooseLayout->addWidget(m_modeSelector);
    chooseLayout->addWidget(m_list, 1);

    m_list->setObjectName(QStringLiteral("pickList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // A key press that a control inside a page leaves unhandled travels up to the page, where this
    // filter sees it before the page does.
    m_options->installEventFilter(this);
    m_rights->installEventFilter(this);
    m_tabs->addTab(m_options, AppText("SECURITY_TAB_OPTIONS"));
    m_tabs->addTab(m_rights, AppText("SECURITY_TAB_MENU"));

    auto* body = new QHBoxLayout;
    body->addWidget(choose, 2);
    body->addWidget(m_tabs, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addLayout(body, 1);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so code that
    // changes the selector has to call OnModeChange itself. Choosing the current entry again also
    // drops the pick.
    connect(m_modeSelector, &QComboBox::activated, this, [this] { OnModeChange(); });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OnListClick(m_list->indexOfTopLevelItem(item)); });
    updateToolBar();
}

bool CTransFrmSecurity::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_options || watched == m_rights) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return CMyBaseFormView::eventFilter(watched, event);
}

void CTransFrmSecurity::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    loadList();
}

// Relies on the order in which the constructor adds the entries: index 1 is the group entry, and
// any other index, -1 included, counts as user.
SecurityMode CTransFrmSecurity::mode() const
{
    return m_modeSelector->currentIndex() == 1 ? SecurityMode::Group : SecurityMode::User;
}

void CTransFrmSecurity::loadList()
{
    const bool groups = mode() == SecurityMode::Group;
    // Clearing comes before the query, so a query that fails leaves an empty list under the right
    // headings and not the rows of the other mode.
    m_list->clear();
    m_list->setHeaderLabels({AppText("CODE"), AppText(groups ? "USERGROUP_NAME" : "USER_NAME")});
    m_list->header()->resizeSection(0, 80);
    m_list->header()->resizeSection(1, 200);
    CZRowset rows(&App().LocalDatabase);
    if (!rows.Open(groups ? QStringLiteral("SELECT Code, Name FROM KXUserGroup ORDER BY Code")
                          : QStringLiteral("SELECT Code, Name FROM KXUSER ORDER BY UserNo")))
        return;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        auto* item = new QTreeWidgetItem(m_list);
        // OnListClick reads the code back from column 0, so this column must keep the bare code.
        item->setText(0, rows.GetFieldValue(QStringLiteral("Code")));
        item->setText(1, rows.GetFieldValue(QStringLiteral("Name")));
    }
}

void CTransFrmSecurity::forgetPick()
{
    m_code.clear();
    m_list->clearSelection();
    // clearSelection leaves the current item in place, so that is reset separately. The tool bar
    // comes last because its state is worked out from the emptied m_code.
    m_list->setCurrentItem(nullptr);
    updateToolBar();
}

void CTransFrmSecurity::OnModeChange()
{
    // The selector already stands on the new mode here, so the pages and the list all work with
    // that mode.
    forgetPick();
    m_options->Clear();
    m_rights->SetPick(mode(), QString());
    loadList();
}

void CTransFrmSecurity::OnListClick(int row)
{
    // A row of -1, or one past the end, gives no item and so an empty code, which disables Save
    // again.
    const QTreeWidgetItem* item = row >= 0 ? m_list->topLevelItem(row) : nullptr;
    m_code = item ? item->text(0) : QString();
    m_options->SetPick(mode(), m_code);
    // LoadOptions takes no argument, so the pick has to be set before it.
    m_options->LoadOptions();
    m_rights->SetPick(mode(), m_code);
    updateToolBar();
}

void CTransFrmSecurity::OnSave()
{
    if (m_code.isEmpty())
        return;
    SecuritySave save;
    save.mode = mode();
    save.code = m_code;
    save.options = m_options->MarkedOptions();
    save.rights = m_rights->Rows();
    QString error;
    bool saved = false;
    {
        // The inner block removes the progress display before a message or the saved status is
        // shown.
        CKStatusbarProgress progress(AppText("SECURITY_LOADING"), kProgressWidth, int(save.rights.size()));
        saved = SaveSecurity(App().LocalDatabase, save, &error, [&](int done, int total) {
            // Whole percent, rounded down: 3 of 8 rows gives 300 / 8 = 37. A total of 0 shows 0
            // and avoids a division by zero.
            progress.SetText(AppText("SECURITY_SAVE_STEP").arg(total > 0 ? done * 100 / total : 0));
            progress.StepIt();
        });
    }
    // After a failure the pick and both pages stay as they are, so the user can save again without
    // marking everything anew.
    if (!saved) {
        ShowMessage(error);
        return;
    }
    // The status needs the code, so it is shown before forgetPick empties m_code.
    ShowSavedStatus(m_code);
    m_options->ClearMarks();
    m_rights->Clear();
    forgetPick();
}

bool CTransFrmSecurity::onCommand(int id)
{
    switch (id) {
    case kCmdRecSave:
        // A disabled Save still counts as handled, so the command does not go on to the base
        // class.
        if (IsCommandEnabled(id))
            OnSave();
        return true;
    case kCmdRecClose:
        CloseFormFrame();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

bool CTransFrmSecurity::IsCommandEnabled(int id) const
{
    switch (id) {
    case kCmdRecSave:
        return !m_code.isEmpty();
    case kCmdRecClose:
        return true;
    default:
        // The commands that walk through records are refused before the base class is asked,
        // whatever it would answer.
        return !IsRecordWalkCommand(id) && CMyBaseFormView::IsCommandEnabled(id);
    }
}

void CTransFrmSecurity::updateToolBar() { m_toolBar->EnableButton(kCmdRecSave, IsCommandEnabled(kCmdRecSave)); }

void RegisterUserSecurityScreens(CViewRegistry& views)
{
    // MainWindowMenus is called when the form is made, not at registration, so the form gets the
    // menus as they are at that moment. The form is made without a parent.
    views.Register(QStringLiteral("CTransFrmSecurity"),
                   [](const ViewHost&) -> QWidget* { return new CTransFrmSecurity(MainWindowMenus()); });
}
