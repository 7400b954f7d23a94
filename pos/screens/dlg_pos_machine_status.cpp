/*
 * Reads and sets the in-use status of one till at a time. Choosing a machine makes OnMachineChosen
 * load its description and status into the fields; OnOK asks for confirmation, writes the chosen
 * status through UpdateMachineStatus and clears the fields. OnOK does not call accept, so several
 * tills can be handled in one run.
 */
#include "pos/screens/dlg_pos_machine_status.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "framework/core/menu_mnemonics.h"
#include "framework/core/settings_values.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/machine_status.h"

namespace {

constexpr int kMachineStatusTemplate = 32094;

QLabel* machineStatusCaption(const char* keyAndDefault, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(keyAndDefault), parent);
}

}  // namespace

CDlgPosMachineStatus::CDlgPosMachineStatus(QWidget* parent)
    : CMyBaseDialog(kMachineStatusTemplate, parent),
      m_Machine(new CKMergeEdit(this)),
      m_Status(new CKMergeEdit(this)),
      m_Description(new QLineEdit(this))
{
    m_Description->setReadOnly(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("!KEY_F11_OK$F11=Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("!KEY_ESC_CANCEL$Esc=Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPosMachineStatus::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_Machine, &CKMergeEdit::choiceChanged, this, &CDlgPosMachineStatus::OnMachineChosen);

    auto* form = new QFormLayout(this);
    form->addRow(machineStatusCaption("POS_MACHINE$POS Machine", this), m_Machine);
    form->addRow(machineStatusCaption("REMARK$MyDescription", this), m_Description);
    form->addRow(machineStatusCaption("MACHINE_STATUS$Status", this), m_Status);
    form->addRow(buttons);
}

bool CDlgPosMachineStatus::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(PlainTitle(AppText("75000")));
    m_Machine->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM TRmMachine"),
                                 QStringLiteral("MACHINE_NO$Machine no.,MachineNo,100^MACHINE_CODE$Machine code,MachineCode,200"));
    // The entries in the order of their IsUse value.
    m_Status->InitialCombo({AppText("MACHINE_NOT_IN_USE"), AppText("MACHINE_IN_USE")},
                           QStringLiteral("DESCRIPTION$Description,X,150"));
    m_Status->SetComboData(-1, kComboByPosition);
    return true;
}

void CDlgPosMachineStatus::OnMachineChosen()
{
    const QString machine = m_Machine->GetComboData();
    // Without a machine code nothing is looked up, and the description and status keep what they
    // show.
    if (machine.isEmpty())
        return;
    const CMachineStatus status = ReadMachineStatus(machine);
    m_Description->setText(status.Description);
    // The stored IsUse value serves directly as the position in the status list, so reordering the
    // entries in OnInitDialog would change both what is shown and what is written.
    m_Status->SetComboData(status.IsUse, kComboByPosition);
}

// The reverse of OnMachineChosen: the position of the chosen entry is the value written, and with
// no status chosen the till is set to kMachineNotInUse. The call needs its leading colons, because
// this method hides the free function of the same name.
void CDlgPosMachineStatus::UpdateMachineStatus()
{
    const QString position = m_Status->GetComboData(kComboByPosition);
    ::UpdateMachineStatus(m_Machine->GetComboData(), position.isEmpty() ? kMachineNotInUse : SettingInt(position));
}

void CDlgPosMachineStatus::OnOK()
{
    // Answering No leaves the fields filled, so the choice can be corrected.
    if (!AskYesNo(AppText("MSG_CHANGE_POSSTATUS")))
        return;
    // Has to come before the clearing below, since it reads the machine and the status from the
    // fields.
    UpdateMachineStatus();
    m_Machine->ClearData();
    m_Description->clear();
    m_Status->SetComboData(-1, kComboByPosition);
    m_Machine->setFocus();
}

void CDlgPosMachineStatus::keyPressEvent(QKeyEvent* event)
{
    // F11 takes the same path as the OK button, question included; other keys are left to the base
    // class.
    if (event->key() == Qt::Key_F11) {
        event->accept();
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
