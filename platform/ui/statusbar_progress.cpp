/*
 * Adds a caption and a progress bar to a status bar for the object's lifetime and takes them out
 * in the destructor. The position is counted in the object itself, so stepping works with or
 * without a bar to show it.
 */
#include "platform/ui/statusbar_progress.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

namespace {

QStatusBar* MainStatusBar()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget)) {
            // Searched for rather than asked of the window, because QMainWindow::statusBar()
            // creates a bar when there is none.
            if (auto* bar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
                return bar;
        }
    }
    return nullptr;
}

}  // namespace

CKStatusbarProgress::CKStatusbarProgress(const QString& caption, int width, int range, QStatusBar* bar)
    : m_statusBar(bar ? bar : MainStatusBar()), m_range(qMax(0, range))
{
    if (!m_statusBar)
        return;
    m_caption = new QLabel(caption);
    m_bar = new QProgressBar;
    // A range of 0 to 0 would turn the bar into Qt's busy indicator, so its maximum is at least 1.
    m_bar->setRange(0, qMax(1, m_range));
    m_bar->setValue(0);
    // A width of 30 gives 120 pixels; a width of 5 would give 20 and is raised to 40.
    m_bar->setFixedWidth(qMax(40, width * 4));  // the width counts characters, about four pixels each
    m_bar->setTextVisible(false);
    m_statusBar->addPermanentWidget(m_caption.data());
    m_statusBar->addPermanentWidget(m_bar.data());
}

CKStatusbarProgress::~CKStatusbarProgress()
{
    // A status bar that went first has deleted its child widgets, so nothing is left to take out.
    if (!m_statusBar)
        return;
    // removeWidget only hides a widget and leaves it the bar's child, hence the deletes below.
    m_statusBar->removeWidget(m_caption.data());
    m_statusBar->removeWidget(m_bar.data());
    m_statusBar->clearMessage();
    delete m_caption.data();
    delete m_bar.data();
}

void CKStatusbarProgress::SetText(const QString& text)
{
    m_text = text;
    if (m_statusBar)
        m_statusBar->showMessage(text);
}

void CKStatusbarProgress::StepIt() { SetPos(m_position + 1); }

void CKStatusbarProgress::SetPos(int position)
{
    // With a range of 10, position 12 is kept as 10 and -1 as 0.
    m_position = qBound(0, position, m_range);
    if (m_bar)
        m_bar->setValue(m_position);
}
