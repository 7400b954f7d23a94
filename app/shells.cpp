#include "shells.h"

#include <QEvent>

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
