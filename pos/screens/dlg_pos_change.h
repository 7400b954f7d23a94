#pragma once
// The change dialog, shown once a sale is saved: the amount received and the change in
// large digits, both said aloud by the money-sound thread. The dialog does not wait for
// the speech; the thread says them after it has closed.

#include <QFont>

#include "framework/forms/my_base_dialog.h"

class CMoneySoundThread;
class CNumberStatic;

// Says the amount received and, when there is change, the change.
void SayReceivedAndChange(CMoneySoundThread* thread, double received, double change);

class CDlgPosChange : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPosChange(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    CMoneySoundThread* m_SoundThread = nullptr;  // the sale screen's; nothing is said without it
    double m_ChangeAmount = 0.0;
    double m_ReceivedAmount = 0.0;

    CNumberStatic* m_ReceivedDisplay;  // large digits: the amount received
    CNumberStatic* m_ChangeDisplay;    // large digits: the change

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont m_Font;
};
