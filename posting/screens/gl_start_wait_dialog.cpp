#include "posting/screens/gl_start_wait_dialog.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/core/app_context.h"

namespace {

// How often a pause asks whether the stock job has reported a mark.
constexpr int kWakeLookMilliseconds = 50;

}  // namespace

CGLStartWaitDialog::CGLStartWaitDialog(QWidget* parent, int pauseMilliseconds)
    : QDialog(parent),
      m_pauseMilliseconds(pauseMilliseconds),
      m_text(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(this))
{
    setWindowModality(Qt::ApplicationModal);
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &CGLStartWaitDialog::reject);
}

bool CGLStartWaitDialog::Pause(int look, int maxLooks)
{
    if (!isVisible()) {
        // The texts of the user's language, known once the program has started.
        setWindowTitle(AppText("GL_WAIT_STOCK_TITLE"));
        m_text->setText(AppText("GL_WAIT_STOCK_NOTE"));
        m_cancel->setText(AppText("CANCEL"));
        m_cancelled = false;
        show();
    }
    m_bar->setRange(0, maxLooks);
    m_bar->setValue(look - 1);
    if (m_cancelled)
        return false;

    // The stock job runs on a worker thread: its wake is seen as a changed count.
    const std::uint64_t seen = GLStartWakeCount();
    QEventLoop pause;
    m_pause = &pause;
    QTimer::singleShot(m_pauseMilliseconds, &pause, &QEventLoop::quit);
    QTimer wakeLook;
    connect(&wakeLook, &QTimer::timeout, &pause, [&pause, seen] {
        if (GLStartWakeCount() != seen)
            pause.quit();
    });
    wakeLook.start(kWakeLookMilliseconds);
    pause.exec();
    m_pause = nullptr;
    return !m_cancelled;
}

void CGLStartWaitDialog::Finished() { hide(); }

void CGLStartWaitDialog::reject()
{
    // The window stays until the engine hears of the Cancel at the end of the pause.
    m_cancelled = true;
    if (m_pause)
        m_pause->quit();
}

void InstallGLStartWaitDialog()
{
    static CGLStartWaitDialog* dialog = new CGLStartWaitDialog;
    InstallGLStartWaiter(dialog);
}
