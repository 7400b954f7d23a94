#pragma once
// Progress of a long job in the main window's status bar: a caption, a bar of the given
// width and range, and a text that the job changes as it goes. It leaves the status bar
// when destroyed. Without a status bar it still counts, showing nothing.

#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QStatusBar;

class CKStatusbarProgress {
public:
    // width: of the bar, in characters; bar: the status bar to use, none: that of the
    // application's main window.
    CKStatusbarProgress(const QString& caption, int width, int range, QStatusBar* bar = nullptr);
    ~CKStatusbarProgress();
    CKStatusbarProgress(const CKStatusbarProgress&) = delete;
    CKStatusbarProgress& operator=(const CKStatusbarProgress&) = delete;

    void SetText(const QString& text);
    void StepIt();  // one step further, never past the range
    void SetPos(int position);

    int Pos() const { return m_position; }
    QString Text() const { return m_text; }
    bool IsShown() const { return m_bar != nullptr; }

private:
    QPointer<QStatusBar> m_statusBar;
    // The status bar owns both once they are in it, and may go first.
    QPointer<QLabel> m_caption;
    QPointer<QProgressBar> m_bar;
    QString m_text;
    int m_range = 0;
    int m_position = 0;
};
