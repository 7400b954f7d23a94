#pragma once
// The progress of a report's fill. A long run shows a progress window whose Cancel stops
// the run; a short one shows its progress in the main window's status bar. The window
// lets the user's clicks through now and then while the report fills.

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>

class QProgressDialog;
class QPushButton;
class QWidget;
class CKStatusbarProgress;

class CKXRepProcessDlg {
public:
    // Runs of at least this many rows get the progress window.
    static constexpr int kWindowRows = 1000;

    // cancel: what the window's Cancel does (the report view clears its run flag).
    explicit CKXRepProcessDlg(std::function<void()> cancel, QWidget* parent = nullptr);
    ~CKXRepProcessDlg();
    CKXRepProcessDlg(const CKXRepProcessDlg&) = delete;
    CKXRepProcessDlg& operator=(const CKXRepProcessDlg&) = delete;

    // high below low: the count is not known.
    void SetProcessRange(int low, int high);
    void StepIt();

    int Pos() const { return m_position; }
    bool IsCancelled() const { return m_cancelled; }
    // The progress window's Cancel, none on a short run.
    QPushButton* CancelButton() const;
    bool InStatusBar() const { return m_statusBar != nullptr; }

private:
    void cancel();

    std::function<void()> m_cancel;
    QWidget* m_parent = nullptr;
    QPointer<QProgressDialog> m_window;
    QPointer<QPushButton> m_cancelButton;
    std::unique_ptr<CKStatusbarProgress> m_statusBar;
    QElapsedTimer m_sinceEvents;
    int m_low = 0;
    int m_position = 0;
    bool m_cancelled = false;
};
