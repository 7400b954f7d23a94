/*
 * Edits the stored help of one key: the purpose texts, and one field's texts at a time, chosen by
 * control id. The first show event loads the stored page, picking an id fills the field boxes, and
 * OnSave gathers the boxes into one HelpEntry and writes it. HelpKey is read at each load and
 * save, so it has to be set before the dialog is shown.
 */
#include "dlg_help_edit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/help_texts.h"
#include "platform/core/message_service.h"
#include "platform/ui/text_box_tab.h"

CDlgHelpEdit::CDlgHelpEdit(QWidget* parent, CZDataSource* local)
    : QDialog(parent),
      m_local(local ? local : &App().LocalDatabase),
      m_purpose(new QPlainTextEdit(this)),
      m_purposeEng(new QPlainTextEdit(this)),
      m_controlId(new QComboBox(this)),
      m_fieldName(new QLineEdit(this)),
      m_fieldNameEng(new QLineEdit(this)),
      m_description(new QPlainTextEdit(this)),
      m_descriptionEng(new QPlainTextEdit(this))
{
    setWindowTitle(AppText("HELP_EDIT_TITLE"));
    m_controlId->setEditable(true);
    // NoInsert keeps Enter from adding the typed text as an item; the list is filled by
    // addStoredId, which keeps the numeric order.
    m_controlId->setInsertPolicy(QComboBox::NoInsert);
    LetTabLeaveTextBoxes(*this);  // a plain dialog: no form base applies the rule

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(AppText("HELP_GENERAL_PURPOSE"), this));
    layout->addWidget(m_purpose);
    layout->addWidget(m_purposeEng);
    auto* group = new QGroupBox(AppText("HELP_FIELDS_GROUP"), this);
    auto* fields = new QFormLayout(group);
    fields->addRow(AppText("HELP_CONTROL_ID"), m_controlId);
    fields->addRow(AppText("HELP_FIELD_NAME_TH"), m_fieldName);
    fields->addRow(AppText("HELP_FIELD_NAME_ENG"), m_fieldNameEng);
    fields->addRow(AppText("HELP_DESCRIPTION_TH"), m_description);
    fields->addRow(AppText("HELP_DESCRIPTION_ENG"), m_descriptionEng);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole raises no accepted signal, and the click runs OnSave instead, so the dialog stays
    // open.
    QPushButton* ok = buttons->addButton(AppText("HELP_OK"), QDialogButtonBox::ActionRole);
    QPushButton* cancel = buttons->addButton(AppText("HELP_CANCEL"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // textActivated comes from a user's choice, not from changes made by code, so filling the list
    // does not overwrite the field boxes.
    connect(m_controlId, &QComboBox::textActivated, this, &CDlgHelpEdit::showStoredField);
}

void CDlgHelpEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        // Later show events, such as a restore after minimising, must not load the stored purpose
        // over texts being edited.
        m_loaded = true;
        loadStored();
    }
}

// Saving writes the purpose as it stands in the boxes, so the boxes start with the stored
// purpose: a field saved on its own must not wipe it.
void CDlgHelpEdit::loadStored()
{
    const HelpPage page = LoadHelpPage(*m_local, HelpKey);
    m_purpose->setPlainText(page.purpose);
    m_purposeEng->setPlainText(page.purposeEng);
    for (const HelpField& field : page.fields)
        addStoredId(field.controlId);
    // Inserting into an empty combo box can make the first item current, so the selection and the
    // text are both cleared and the dialog opens with no id.
    m_controlId->setCurrentIndex(-1);
    m_controlId->setEditText(QString());
}

// The box lists the stored ids in numeric order; the typed text stays as it is.
void CDlgHelpEdit::addStoredId(int controlId)
{
    // The insertion below can replace the typed text with the new item, so the text is kept here
    // and put back afterwards.
    const QString typed = m_controlId->currentText();
    int at = 0;
    // With 5, 20 and 100 listed, 30 stops at 100 and goes in before it, while 20 stops at itself
    // and is not added twice.
    while (at < m_controlId->count() && m_controlId->itemText(at).toInt() < controlId)
        ++at;
    if (at < m_controlId->count() && m_controlId->itemText(at).toInt() == controlId)
        return;
    m_controlId->insertItem(at, QString::number(controlId));
    m_controlId->setEditText(typed);
}

void CDlgHelpEdit::showStoredField(const QString& idText)
{
    int id = 0;
    if (!ParseHelpControlId(idText, &id))
        return;
    // The dialog keeps no copy of the page and loads it for each choice. An id that is not stored
    // leaves the boxes as they are.
    for (const HelpField& field : LoadHelpPage(*m_local, HelpKey).fields) {
        if (field.controlId != id)
            continue;
        m_fieldName->setText(field.fieldName);
        m_fieldNameEng->setText(field.fieldNameEng);
        m_description->setPlainText(field.description);
        m_descriptionEng->setPlainText(field.descriptionEng);
    }
}

bool CDlgHelpEdit::OnSave()
{
    HelpEntry entry;
    // The id is parsed before anything is written, so a bad one ends the save with the stored help
    // unchanged.
    if (!ParseHelpControlId(m_controlId->currentText(), &entry.field.controlId)) {
        ShowMessage(AppText("HELP_BAD_CONTROL_ID"));
        return false;
    }
    entry.purpose = m_purpose->toPlainText();
    entry.purposeEng = m_purposeEng->toPlainText();
    entry.field.fieldName = m_fieldName->text();
    entry.field.fieldNameEng = m_fieldNameEng->text();
    entry.field.description = m_description->toPlainText();
    entry.field.descriptionEng = m_descriptionEng->toPlainText();
    QString error;
    if (!SaveHelpEntry(*m_local, HelpKey, entry, &error)) {
        ShowMessage(AppText("HELP_SAVE_FAILED").arg(error));
        return false;
    }
    addStoredId(entry.field.controlId);
    m_description->clear();
    m_fieldName->clear();
    return true;
}

void CDlgHelpEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        OnSave();
        event->accept();
        return;
    }
    // Other keys must reach QDialog, which turns Enter into a click on the default button and
    // Escape into reject().
    QDialog::keyPressEvent(event);
}
