/*
 * Shows the amount received and the change in large digits and has both spoken. The caller fills
 * the public members before the dialog starts, since OnInitDialog reads them once for the displays
 * and the speech. SayReceivedAndChange is a free function, so the same announcement can be made
 * without opening the dialog.
 */
#include "pos/screens/dlg_pos_change.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/device/money_sound.h"
#include "framework/forms/number_static.h"

void SayReceivedAndChange(CMoneySoundThread* thread, double received, double change)
{
    if (!thread)
        return;
    thread->SayAmount(kSayReceived, received);
    // Zero or negative change is left unspoken: 500.00 received with 0.00 change gives one
    // announcement, with 20.00 change it gives two, the received amount first.
    if (change > 0.0)
        thread->SayAmount(kSayChange, change);
}

CDlgPosChange::CDlgPosChange(QWidget* parent)
    : CMyBaseDialog(10805, parent),
      m_ReceivedDisplay(new CNumberStatic(this)),
      m_ChangeDisplay(new CNumberStatic(this)),
      m_Font(QStringLiteral("Tahoma"))
{
    m_Font.setPixelSize(65);
    m_Font.setBold(true);
    auto* ok = new QPushButton(QStringLiteral("!KEY_F11_OK_SIGN$F11<OK>"), this);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("RECEIVE_AMOUNT$Received"), this));
    layout->addWidget(m_ReceivedDisplay);
    layout->addWidget(new QLabel(QStringLiteral("CHANGE_AMOUNT$Change"), this));
    layout->addWidget(m_ChangeDisplay);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    for (CNumberStatic* display : {m_ReceivedDisplay, m_ChangeDisplay})
        display->setMinimumSize(480, 90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool CDlgPosChange::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(App().GetText(QStringLiteral("CHANGE_DLG")));
    for (CNumberStatic* display : {m_ReceivedDisplay, m_ChangeDisplay})
        display->setFont(m_Font);
    m_ReceivedDisplay->SetValue(m_ReceivedAmount);
    m_ChangeDisplay->SetValue(m_ChangeAmount);
    SayReceivedAndChange(m_SoundThread, m_ReceivedAmount, m_ChangeAmount);
    return true;
}

void CDlgPosChange::keyPressEvent(QKeyEvent* event)
{
    // QDialog gives F11 no meaning, so it is caught here and closes the dialog as the OK button
    // does; other keys go on to the base class.
    if (event->key() == Qt::Key_F11) {
        event->accept();
        accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
