#include "main_frame.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>

#include "app/about_dlg.h"
#include "app/shells.h"
#include "app/view_catalog.h"
#include "framework/text_tables.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_workspace(new QMdiArea(this))
{
    m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_workspace);
    buildMenu();
}

void CMainFrame::buildMenu()
{
    QMenu* about = menuBar()->addMenu(QStringLiteral("60000$About"));
    about->addAction(QStringLiteral("61000$&About..."), this, [this] { CAboutDlg(this).exec(); });
}

void CMainFrame::TranslateMenus(const TextTables& texts) { texts.TranslateMenuBar(menuBar()); }

QMdiSubWindow* CMainFrame::OpenViewOnce(const ViewClassInfo& info)
{
    const QString className = QString::fromLatin1(info.className);
    for (QMdiSubWindow* child : m_workspace->subWindowList()) {
        if (child->widget() && child->widget()->objectName() == className) {
            m_workspace->setActiveSubWindow(child);
            child->showMaximized();
            return child;
        }
    }
    auto* frame = new CChildFrame(CreateView(info));
    m_workspace->addSubWindow(frame);
    frame->ActivateFrame();
    return frame;
}

void CMainFrame::CloseAllChildren()
{
    for (QMdiSubWindow* child : m_workspace->subWindowList()) {
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->close();
    }
}
