/*
 * Takes a form through its first show and its closing. The first show sets up the text boxes and
 * then runs OnInitialUpdate; a close asks MayClose, and a refusal ignores the event so the form
 * stays open. Commands go unhandled and disabled here until a derived form overrides them.
 */
#include "base_form_view.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QStatusBar>

#include "platform/core/menu_mnemonics.h"
#include "platform/ui/text_box_tab.h"

CBaseFormView::CBaseFormView(int templateId, QWidget* parent) : QWidget(parent), CRecordFields(templateId) {}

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
    LetTabLeaveTextBoxes(*this);
    OnInitialUpdate();
}

void CBaseFormView::closeEvent(QCloseEvent* event)
{
    if (!MayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QString CBaseFormView::FormText(const QString& key) const { return key; }

void CBaseFormView::CloseFormFrame()
{
    // Closing the frame also closes the form inside it, so MayClose is still asked through
    // closeEvent.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->close();
        return;
    }
    close();
}

void CBaseFormView::ShowSavedStatus(const QString& what)
{
    for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (auto* window = qobject_cast<QMainWindow*>(parent)) {
            // The title without its menu's mnemonic mark.
            const QString title = PlainTitle(FormTitle);
            // Both values go in with one arg call, so a %2 inside the title is not replaced;
            // simplified removes the gap an empty name leaves.
            window->statusBar()->showMessage(FormText(QString::fromLatin1(kMsgSavedStatus)).arg(title, what).simplified());
            return;
        }
    }
}
