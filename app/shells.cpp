#include "shells.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/command_dispatch.h"
#include "app/command_table.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/forms/menu_translation.h"

CChildFrame::CChildFrame(QWidget* view, QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowTitle(view->windowTitle());
    view->installEventFilter(this);
}

void CChildFrame::ActivateFrame()
{
    showMaximized();
    setFocus();
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The view sets its own caption; the frame follows it and adds nothing.
    if (watched == widget() && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(widget()->windowTitle());
    return QMdiSubWindow::eventFilter(watched, event);
}

CPlaceholderView::CPlaceholderView(const ViewClassInfo& info, QWidget* parent) : QWidget(parent)
{
    const QString notReady = HasApp() ? AppText(kNotReadyKey) : QString();
    const CommandRow* command = FindCommand(info.commandId);
    setWindowTitle(command && command->caption && HasApp()
                       ? MenuCaptionTitle(App().texts, QString::fromUtf8(command->caption))
                       : notReady);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(notReady, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}
