#include "shells.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/view_catalog.h"
#include "framework/core/app_context.h"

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
    const QString title = HasApp() ? App().GetText(QStringLiteral("MSG_VIEW_NOT_READY")) : QString();
    setWindowTitle(QString::fromLatin1(info.className));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("%1\n\n%2 (%3)")
                                 .arg(title, QString::fromUtf8(info.description),
                                      QString::fromLatin1(info.className)),
                             this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}
