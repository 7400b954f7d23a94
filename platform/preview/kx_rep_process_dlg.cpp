#include "platform/preview/kx_rep_process_dlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <limits>

#include "platform/core/ui_texts.h"
#include "platform/ui/statusbar_progress.h"

namespace {

constexpr int kEventsEveryMs = 100;
// The clock is read once in so many steps: a million-row report steps a million times.
constexpr int kStepsPerClockRead = 64;
constexpr int kStatusBarWidth = 30;

QString captionText() { return UiText(QStringLiteral("REPORT_PROCESS"), QStringLiteral("Preparing the report...")); }

}  // namespace

CKXRepProcessDlg::CKXRepProcessDlg(std::function<void()> cancel, QWidget* parent)
    : m_cancel(std::move(cancel)), m_parent(parent)
{
    m_sinceEvents.start();
}

CKXRepProcessDlg::~CKXRepProcessDlg() { delete m_window.data(); }

void CKXRepProcessDlg::SetProcessRange(int low, int high)
{
    m_low = low;
    m_position = low;
    // A count not known before the walk (high below low) gives a busy bar, shown once the
    // run has passed the rows that make a run long.
    const bool unknown = high < low;
    const int rows = unknown ? 0 : high - low;
    delete m_window.data();
    m_statusBar.reset();
    if (!unknown && rows < kWindowRows) {
        m_statusBar = std::make_unique<CKStatusbarProgress>(captionText(), kStatusBarWidth, rows);
        return;
    }
    m_window = new QProgressDialog(m_parent);
    m_window->setWindowTitle(captionText());
    m_window->setLabelText(captionText());
    m_cancelButton = new QPushButton(UiText(QStringLiteral("UICTL_CANCEL"), QStringLiteral("Cancel")));
    m_window->setCancelButton(m_cancelButton);  // the window owns it
    m_window->setAutoClose(false);
    m_window->setAutoReset(false);
    // Shown at once when the run is known to be long, else by StepIt when it turns out so.
    m_window->setMinimumDuration(unknown ? std::numeric_limits<int>::max() : 0);
    m_window->setRange(0, rows);
    QObject::connect(m_window.data(), &QProgressDialog::canceled, [this] { cancel(); });
    if (!unknown)
        m_window->show();
}

void CKXRepProcessDlg::StepIt()
{
    ++m_position;
    if (m_statusBar)
        m_statusBar->StepIt();
    if (m_position % kStepsPerClockRead != 0 || m_sinceEvents.elapsed() < kEventsEveryMs)
        return;
    m_sinceEvents.restart();
    if (m_window) {
        m_window->setValue(m_position - m_low);
        if (m_window->isHidden() && m_position - m_low >= kWindowRows)
            m_window->show();
    }
    QCoreApplication::processEvents();
}

QPushButton* CKXRepProcessDlg::CancelButton() const { return m_cancelButton.data(); }

void CKXRepProcessDlg::cancel()
{
    m_cancelled = true;
    if (m_cancel)
        m_cancel();
}
