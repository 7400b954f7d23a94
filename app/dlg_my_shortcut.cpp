/*
 * Edits the user's shortcuts in a working list: OnInitDialog fills it from the stored entries and
 * fills the list beside it from the menus. Adding, removing and renaming touch the list widgets
 * alone, so Cancel drops every change just by closing. OnOK reads the rows back, saves them and
 * sends the reload command before it accepts. A row holds its command number as item data beside
 * its text, and that pair is what gets stored.
 */
#include "app/dlg_my_shortcut.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/command_text.h"
#include "app/dlg_short_name.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/form_help.h"
#include "framework/core/menu_command_list.h"
#include "framework/core/user_shortcuts.h"
#include "platform/core/message_service.h"
#include "platform/ui/statusbar_progress.h"
#include "platform/ui/xp_list_box.h"

namespace {

constexpr int kMenuListProgressWidth = 40;
const QColor kShortcutEntryColour(Qt::white);

QPushButton* shortcutButton(const QString& text, const char* name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise; Enter pressed in a list
    // could then set off one of them, such as the one that adds an entry.
    made->setAutoDefault(false);
    return made;
}

}  // namespace

CDlgMyShortcut::CDlgMyShortcut(QList<MenuNode> menus, std::function<void(int commandId)> sendCommand, QWidget* parent)
    : CMyBaseDialog(10766, parent),
      m_menus(std::move(menus)),
      m_sendCommand(std::move(sendCommand)),
      m_menuList(new CXpListBox(this)),
      m_myList(new CXpListBox(this))
{
    m_menuList->setObjectName(QStringLiteral("menuList"));
    m_myList->setObjectName(QStringLiteral("myList"));
    QPushButton* add = shortcutButton(QStringLiteral(">"), "add", this);
    QPushButton* remove = shortcutButton(QStringLiteral("<"), "remove", this);
    QPushButton* removeAll = shortcutButton(QStringLiteral("<<"), "removeAll", this);
    QPushButton* ok = shortcutButton(AppText("BTN_OK"), "ok", this);
    QPushButton* help = shortcutButton(AppText("MY_SHORTCUT_HELP"), "help", this);
    QPushButton* cancel = shortcutButton(AppText("IDCANCEL"), "cancel", this);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* move : {add, remove, removeAll})
        moves->addWidget(move);
    moves->addStretch();
    auto* ends = new QVBoxLayout;
    for (QPushButton* end : {ok, help, cancel})
        ends->addWidget(end);
    ends->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(AppText("MY_SHORTCUT_ALL_MENUS"), this), 0, 0);
    grid->addWidget(new QLabel(AppText("MY_SHORTCUT_MINE"), this), 0, 2);
    grid->addWidget(m_menuList, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(m_myList, 1, 2);
    grid->addLayout(ends, 1, 3);
    resize(630, 380);

    connect(add, &QPushButton::clicked, this, &CDlgMyShortcut::OnAdd);
    connect(m_menuList, &QListWidget::itemDoubleClicked, this, &CDlgMyShortcut::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CDlgMyShortcut::OnRemove);
    connect(removeAll, &QPushButton::clicked, this, &CDlgMyShortcut::OnRemoveAll);
    connect(m_myList, &QListWidget::itemDoubleClicked, this, &CDlgMyShortcut::OnRename);
    connect(ok, &QPushButton::clicked, this, &CDlgMyShortcut::OnOK);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelp(HelpKey); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CDlgMyShortcut::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(CommandText(App().texts, kCmdMyShortcuts));
    // Both lists are emptied first, so that running the initialisation again does not list the
    // entries twice.
    m_menuList->clear();
    m_myList->clear();
    for (const CUserShortcut& entry : LoadUserShortcuts(App().LocalDatabase, App().UserCode))
        m_myList->AddString(entry.name, entry.commandId, kShortcutEntryColour);
    loadMenuList();
    return true;
}

void CDlgMyShortcut::loadMenuList()
{
    CKStatusbarProgress progress(AppText("MENU_LIST_LOADING"), kMenuListProgressWidth, int(m_menus.size()));
    // A call with done at 0 sets the text without a step, and the last one steps without a new
    // text. With 8 menus, done 3 shows 3 * 100 / 8 = 37. As done is not negative, the test against
    // total also keeps a total of 0 out of the division.
    const auto report = [&progress](int done, int total) {
        if (done > 0)
            progress.StepIt();
        if (done < total)
            progress.SetText(AppText("MENU_LIST_STEP").arg(done * 100 / total));
    };
    for (const MenuListEntry& entry : BuildMenuList(m_menus, report))
        m_menuList->AddString(entry.text, entry.commandId, entry.background, entry.heading);
}

QString CDlgMyShortcut::askName(const QString& text)
{
    CDlgShortName dialog(this);
    dialog.m_Name = text;
    // A runner that was set takes the place of exec() and has to answer a QDialog result code.
    // Callers take an empty answer as no change, so no entry gets an empty name here.
    const int result = m_runShortName ? m_runShortName(dialog) : dialog.exec();
    return result == QDialog::Accepted ? dialog.m_Name : QString();
}

void CDlgMyShortcut::OnAdd()
{
    const int chosen = m_menuList->GetCurSel();
    if (chosen < 0)
        return;
    const QString name = askName(QString());
    // The row shows the typed name but runs the command of the menu entry chosen. Rows are not
    // compared, so one command may be listed several times under different names.
    if (!name.isEmpty())
        m_myList->AddString(name, m_menuList->GetItemData(chosen), kShortcutEntryColour);
}

void CDlgMyShortcut::OnRemove()
{
    const int chosen = m_myList->GetCurSel();
    // takeItem() hands the item over to the caller, so it must be deleted here.
    if (chosen >= 0)
        delete m_myList->takeItem(chosen);
}

void CDlgMyShortcut::OnRemoveAll() { m_myList->clear(); }

void CDlgMyShortcut::OnRename()
{
    const int chosen = m_myList->GetCurSel();
    if (chosen < 0)
        return;
    const QString name = askName(m_myList->GetText(chosen));
    if (!name.isEmpty())
        m_myList->SetText(chosen, name);
}

void CDlgMyShortcut::OnOK()
{
    QList<CUserShortcut> entries;
    // The order of the rows is the order in which the entries are handed to the save.
    for (int row = 0; row < m_myList->count(); ++row)
        entries << CUserShortcut{m_myList->GetText(row), m_myList->GetItemData(row)};
    QString error;
    // Returning before accept() keeps the edited rows on screen for another try.
    if (!SaveUserShortcuts(App().LocalDatabase, App().UserCode, entries, &error)) {
        ShowMessage(AppText("MY_SHORTCUT_NOT_SAVED").arg(error));
        return;
    }
    // The reload has to follow the save, since the bar reads the stored entries again. The test is
    // needed because calling an empty std::function throws.
    if (m_sendCommand)
        m_sendCommand(kCmdReloadShortcuts);
    accept();
}
