#pragma once
// The program's wait for the stock processor before a till's goods return is posted: a
// modal window with a bar of the looks taken and a Cancel button, shown from the first
// pause until the wait is over. Each pause lasts a second, or ends as soon as the stock
// job reports a mark it committed; Cancel ends the wait and the note is left unposted.

#include <QDialog>

#include "posting/gl/gl_start_waiter.h"

class QEventLoop;
class QLabel;
class QProgressBar;
class QPushButton;

class CGLStartWaitDialog : public QDialog, public CGLStartWaiter {
    Q_OBJECT
public:
    explicit CGLStartWaitDialog(QWidget* parent = nullptr, int pauseMilliseconds = 1000);

    bool Pause(int look, int maxLooks) override;
    void Finished() override;

    QPushButton* CancelButton() const { return m_cancel; }
    QProgressBar* Bar() const { return m_bar; }

protected:
    void reject() override;

private:
    int m_pauseMilliseconds;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QEventLoop* m_pause = nullptr;
    bool m_cancelled = false;
};

// Makes the window the waiter of every posting engine the program builds afterwards.
void InstallGLStartWaitDialog();
