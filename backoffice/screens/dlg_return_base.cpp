/*
 * Stacks captioned rows above an OK and a Cancel button and leads both the OK button and F11 to
 * the derived dialog's OnOK.
 */
#include "backoffice/screens/dlg_return_base.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/merge_edit.h"

CDlgReturnBase::CDlgReturnBase(int templateId, QWidget* parent)
    : CMyBaseDialog(templateId, parent), m_layout(new QVBoxLayout(this)), m_rows(new QFormLayout)
{
    // m_rows was made without a parent; adding it hands it to m_layout and puts it above the
    // buttons that finishLayout adds later.
    m_layout->addLayout(m_rows);
}

// The id becomes the object name, by which CDlgReturnDocDetail::Field finds the control, so it has
// to be unique within a dialog.
CKMergeEdit* CDlgReturnBase::addField(int id, const QString& caption, bool enabled)
{
    auto* field = new CKMergeEdit(this);
    field->setObjectName(QString::number(id));
    field->setEnabled(enabled);
    m_rows->addRow(caption, field);
    return field;
}

void CDlgReturnBase::finishLayout()
{
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("!KEY_F11_OK$F11=Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("!KEY_ESC_CANCEL$Esc=Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_layout->addWidget(buttons);
}

void CDlgReturnBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
