/*
 * Shows the menus as one flat list and records the command of the entry double-clicked.
 * OnInitDialog stores each command number in its item under Qt::UserRole, and OnDblclkList reads
 * it back into m_CommandId and accepts. OK accepts as well but leaves m_CommandId alone, so a
 * caller has to look at the number and not only at the dialog's result.
 */
#include "app/dlg_select_command.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/menu_tree.h"
#include "framework/core/app_context.h"
#include "framework/core/menu_command_list.h"
#include "platform/ui/statusbar_progress.h"

CDlgSelectCommand::CDlgSelectCommand(QWidget* parent) : CDlgSelectCommand(MainWindowMenus(), parent) {}

CDlgSelectCommand::CDlgSelectCommand(const QList<MenuNode>& menus, QWidget* parent)
    : CBaseDialog(kSelectCommandTemplate, parent), m_menus(menus), m_list(new QListWidget(this))
{
    m_list->setObjectName(QString::number(kSelectCommandList));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(AppText("SELECT_COMMAND_OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(AppText("CANCEL"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CDlgSelectCommand::OnDblclkList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(360, 420);
}

bool CDlgSelectCommand::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    setWindowTitle(AppText("SELECT_COMMAND_TITLE"));
    m_list->clear();
    CKStatusbarProgress progress(AppText("LOAD_MENU_PROGRESS"), 40, int(m_menus.size()));
    const QList<MenuListEntry> entries = BuildMenuList(m_menus, [&](int done, int total) {
        // qMax keeps a total of 0 from being divided by. With 5 menus, done 2 shows 100 * 2 / 5 =
        // 40.
        progress.SetText(AppText("LOAD_MENU_PERCENT").arg(100 * done / qMax(1, total)));
        if (done > 0)
            progress.StepIt();
    });
    for (const MenuListEntry& entry : entries) {
        // Built with the list as its parent, the item is appended to it and owned by it, so no
        // addItem() follows.
        auto* item = new QListWidgetItem(entry.text, m_list);
        item->setData(Qt::UserRole, entry.commandId);
        item->setBackground(entry.background);
        if (entry.heading) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
    }
    return true;
}

void CDlgSelectCommand::OnDblclkList(QListWidgetItem* item)
{
    m_CommandId = -1;
    if (!item)
        return;
    m_CommandId = item->data(Qt::UserRole).toInt();
    accept();
}
