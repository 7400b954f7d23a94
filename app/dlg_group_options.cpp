/*
 * Shows option flags as rows with check boxes and reads the marks back. SetPick() names whose
 * flags are meant, LoadOptions() fills the rows, and MarkedOptions() lays the marks over the flags
 * as loaded. An empty m_code or an incomplete list means there is nothing to save.
 */
#include "app/dlg_group_options.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/core/app_context.h"

CDlgGroupOptions::CDlgGroupOptions(QWidget* parent) : CMyBaseDialog(10886, parent), m_list(new QTreeWidget(this))
{
    // A dialog is a window of its own by default; this lets it sit inside its parent as a page.
    setWindowFlags(Qt::Widget);
    m_list->setObjectName(QStringLiteral("optionList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({AppText("SECURITY_OPTION_MARK"), AppText("SECURITY_OPTION_TEXT")});
    m_list->header()->resizeSection(0, 30);
    m_list->header()->resizeSection(1, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    fillRows({});
}

// LoadOptions() has to follow: until then the rows still hold the previous pick's marks.
void CDlgGroupOptions::SetPick(SecurityMode mode, const QString& code)
{
    m_mode = mode;
    m_code = code;
}

void CDlgGroupOptions::fillRows(const OptionFlags& flags)
{
    m_list->clear();
    m_loaded = flags;
    for (const int option : OfferedOptions()) {
        auto* item = new QTreeWidgetItem(m_list);
        // Options count from 1 and the flags from 0, so option 3 is flags[2].
        item->setText(1, AppText(OptionLabelKeys()[size_t(option - 1)]));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, flags[size_t(option - 1)] ? Qt::Checked : Qt::Unchecked);
    }
}

void CDlgGroupOptions::LoadOptions()
{
    m_list->clear();
    if (m_code.isEmpty())
        return;
    // The :: calls the free function, not this method.
    if (const std::optional<OptionFlags> flags = ::LoadOptions(App().LocalDatabase, m_mode, m_code))
        fillRows(*flags);
}

void CDlgGroupOptions::ClearMarks()
{
    m_code.clear();
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        m_list->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
}

void CDlgGroupOptions::Clear()
{
    m_code.clear();
    m_list->clear();
}

std::optional<OptionFlags> CDlgGroupOptions::MarkedOptions() const
{
    if (m_code.isEmpty() || m_list->topLevelItemCount() != int(OfferedOptions().size()))
        return std::nullopt;
    OptionFlags flags = m_loaded;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        flags[size_t(OfferedOptions()[size_t(row)] - 1)] = m_list->topLevelItem(row)->checkState(0) == Qt::Checked;
    return flags;
}
