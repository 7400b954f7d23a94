#include "user_grid_form.h"

#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/core/form_help.h"
#include "framework/forms/record_buttons.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/record_toolbar.h"

namespace {

const QColor kLineColor(0xE6, 0xF2, 0xF2);  // 0xF2F2E6 as blue, green, red
// Room the columns leave at the grid's right edge besides the scroll bar.
constexpr int kGridMargin = 52;

}  // namespace

CUserGridFormView::CUserGridFormView(int templateId, QWidget* parent)
    : CMyBaseFormView(templateId, parent), m_grid(new CKInputListWnd(this)), m_toolBar(CreateRecordToolBar(this))
{
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->SetLineColor(kLineColor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    connect(m_toolBar, &CMFCXToolBar::commandTriggered, this, [this](int id) { onCommand(id); });
}

void CUserGridFormView::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    setUpColumns();
    EnableRecordButtons(*m_toolBar, [this](int id) { return IsCommandEnabled(id); });
    load();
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
    case kCmdRecDelete:
    case kCmdRecFind:
    case kCmdRecPrev:
    case kCmdRecNext:
        return false;
    default:
        return CMyBaseFormView::IsCommandEnabled(id);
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

void CUserGridFormView::spreadColumns()
{
    const int columns = m_grid->GetColumnCount();
    if (columns == 0)
        return;
    int used = 0;
    for (int column = 0; column < columns; ++column)
        used += m_grid->ColumnWidth(column);
    const int spare = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - kGridMargin - used;
    const int share = spare / columns;
    if (share == 0)
        return;
    for (int column = 0; column < columns; ++column)
        m_grid->SetColumnWidth(column, qMax(1, m_grid->ColumnWidth(column) + share));
}
