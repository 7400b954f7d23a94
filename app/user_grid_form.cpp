/*
 * Drives an editable table form from opening to saving, leaving the table itself to the derived
 * class. Opening has the derived class add its columns and then load its rows, and toolbar clicks
 * arrive at onCommand, which calls the derived OnSave. Ids not taken here fall through to
 * CMyBaseFormView.
 */
#include "user_grid_form.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/core/form_help.h"
#include "framework/forms/record_buttons.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/record_toolbar.h"

CUserGridFormView::CUserGridFormView(int templateId, QWidget* parent)
    : CMyBaseFormView(templateId, parent), m_grid(new CKInputListWnd(this)), m_toolBar(CreateRecordToolBar(this))
{
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->SetLineColor(kMasterGridLineColor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    // Calls the virtual onCommand, so a derived form's override sees the click first.
    connect(m_toolBar, &CMFCXToolBar::commandTriggered, this, [this](int id) { onCommand(id); });
}

void CUserGridFormView::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    setUpColumns();
    EnableRecordButtons(*m_toolBar, [this](int id) { return IsCommandEnabled(id); });
    load();
    // A resize that came before setUpColumns had no columns to share the width, so it is shared
    // out here once they exist.
    spreadColumns();
}

bool CUserGridFormView::onCommand(int id)
{
    switch (id) {
    case kCmdRecSave:
        OnSave();
        return true;
    case kCmdRecClose:
        CloseFormFrame();
        return true;
    case kCmdRecHelp:
        OnHelp();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

bool CUserGridFormView::IsCommandEnabled(int id) const
{
    switch (id) {
    case kCmdRecSave:
    case kCmdRecClose:
    case kCmdRecHelp:
        return true;
    default:
        // Record-walk commands are refused before the base class is asked, so its answer cannot
        // enable them.
        return !IsRecordWalkCommand(id) && CMyBaseFormView::IsCommandEnabled(id);
    }
}

void CUserGridFormView::OnHelp() { OpenHelp(HelpKey); }

void CUserGridFormView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        event->accept();
        return;
    }
    CMyBaseFormView::keyPressEvent(event);
}

void CUserGridFormView::resizeEvent(QResizeEvent* event)
{
    CMyBaseFormView::resizeEvent(event);
    spreadColumns();
}

void CUserGridFormView::spreadColumns() { SpreadGridColumns(*m_grid, width()); }
