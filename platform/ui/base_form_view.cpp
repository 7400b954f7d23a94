#include "base_form_view.h"

#include <QMdiSubWindow>
#include <QShowEvent>

#include "platform/db/zoledb.h"

CBaseFormView::CBaseFormView(int templateId, QWidget* parent) : QWidget(parent), m_templateId(templateId) {}

CBaseFormView::~CBaseFormView() = default;

bool CBaseFormView::onCommand(int) { return false; }

bool CBaseFormView::IsCommandEnabled(int) const { return false; }

void CBaseFormView::OnInitialUpdate() {}

void CBaseFormView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_initialUpdateDone)
        return;
    m_initialUpdateDone = true;
    OnInitialUpdate();
}

bool CBaseFormView::InsertDB(const QString& table)
{
    return m_source && m_script.InsertDB(*m_source, table);
}

int CBaseFormView::UpdateDB(const QString& table, const QString& condition, const QVariantList& conditionValues)
{
    return m_source ? m_script.UpdateDB(*m_source, table, condition, conditionValues) : -1;
}

SqlScript CBaseFormView::GetScriptSQL(const QString& table, int kind) const
{
    return m_script.GetScriptSQL(table, kind, {}, {}, m_source ? m_source->yearType() : int(YearCommon));
}

QString CBaseFormView::FormText(const QString& key) const { return key; }

void CBaseFormView::CloseFormFrame()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->close();
        return;
    }
    close();
}
