/*
 * Lets the user pick a form, a from-to range and the kinds of form to print, with Data as the
 * state shared between the caller and the dialog. A toggle of one of the three form boxes reads
 * the controls into Data, and Data then decides whether Print and Preview are enabled. Print,
 * Preview and Cancel all end in finish, which stores the final choices for the first two only.
 * Data has to be set before the dialog runs, and the result tells the caller which way it ended.
 */
#include "framework/forms/dlg_select_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"

namespace {

const QString kFormListHeader = QStringLiteral("SF_FORM_LIST$Form list,X,400");

QPushButton* button(const QString& caption, int id, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::number(id));
    // Push buttons in a dialog are auto-default, so Enter would press the one that has the focus.
    // With that off, Enter goes to Print, the default button.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* check(const QString& caption, int id, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::number(id));
    return c;
}

}  // namespace

CDlgSelectForm::CDlgSelectForm(QWidget* parent)
    : CMyBaseDialog(kSelectFormTemplate, parent),
      m_FormList(new CKMergeEdit(this)),
      m_DoForm(new CKMergeEdit(this)),
      m_From(new QLineEdit(this)),
      m_To(new QLineEdit(this)),
      m_Document(check(QStringLiteral("!SF_DOCUMENT_FORM$Document Form"), kSelectFormDocument, this)),
      m_Slip(check(QStringLiteral("!SF_SLIP_FORM$GL Slip Form"), kSelectFormSlip, this)),
      m_Tax(check(QStringLiteral("!SF_TAX_FORM$Withhold. Tax Form"), kSelectFormTax, this)),
      m_PrintDo(check(QStringLiteral("!SF_PRINT_DO$Print DO Form"), kSelectFormPrintDo, this)),
      m_Print(button(QStringLiteral("!SF_PRINT$Print"), kSelectFormPrint, this)),
      m_Preview(button(QStringLiteral("!SF_PREVIEW$Preview"), kSelectFormPreview, this)),
      m_PrinterSetup(button(QStringLiteral("!SF_PRINTER_SETUP$Printer Setup..."), kSelectFormPrinterSetup, this)),
      m_Cancel(button(QStringLiteral("!CANCEL$Cancel"), 2, this))
{
    m_FormList->setObjectName(QString::number(kSelectFormList));
    m_DoForm->setObjectName(QString::number(kSelectFormDoEdit));
    m_From->setObjectName(QString::number(kSelectFormFrom));
    m_To->setObjectName(QString::number(kSelectFormTo));
    m_Print->setDefault(true);

    auto* section = new QGroupBox(QStringLiteral("!SF_DATA_SECTION$Data Section"), this);
    auto* grid = new QGridLayout(section);
    grid->addWidget(new QLabel(QStringLiteral("!SF_SELECT_FORM$Select Form:"), section), 0, 0);
    grid->addWidget(m_FormList, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("!SF_FROM$From:"), section), 1, 0);
    grid->addWidget(m_From, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("!SF_TO$To:"), section), 1, 2);
    grid->addWidget(m_To, 1, 3);
    grid->addWidget(m_Document, 2, 0, 1, 2);
    grid->addWidget(m_Slip, 3, 0, 1, 2);
    grid->addWidget(m_Tax, 4, 0, 1, 2);
    grid->addWidget(m_PrintDo, 5, 0);
    grid->addWidget(m_DoForm, 5, 1, 1, 3);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_Print, m_Preview, m_PrinterSetup, m_Cancel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(section, 1);
    layout->addLayout(buttons);

    connect(m_Print, &QPushButton::clicked, this, &CDlgSelectForm::OnPrint);
    connect(m_Preview, &QPushButton::clicked, this, &CDlgSelectForm::OnPreview);
    connect(m_Cancel, &QPushButton::clicked, this, &CDlgSelectForm::reject);
    // The DO box has a handler of its own: readBack does not copy its state, and switching it off
    // has to clear the DO form as well.
    for (QCheckBox* c : {m_Document, m_Slip, m_Tax})
        connect(c, &QCheckBox::toggled, this, &CDlgSelectForm::OnCheckChanged);
    connect(m_PrintDo, &QCheckBox::toggled, this, &CDlgSelectForm::OnPrintDoChanged);
}

bool CDlgSelectForm::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("SF_TITLE"));
    m_FormList->InitialCombo(Data.forms, kFormListHeader);
    m_DoForm->InitialCombo(Data.forms, kFormListHeader);
    // A position past the end falls back to the first form: with 3 forms, 3 becomes 0. An empty
    // list gives 0 too, although no form stands there.
    if (Data.selectedForm >= Data.forms.size())
        Data.selectedForm = 0;
    m_FormList->SetComboData(Data.selectedForm, kComboByPosition);
    m_DoForm->SetComboData(Data.selectedForm, kComboByPosition);

    m_From->setText(Data.from);
    m_To->setText(Data.to);
    m_Document->setChecked(Data.document);
    m_Slip->setChecked(Data.slip);
    m_Tax->setChecked(Data.taxForm);
    // A form that was not proposed has its box disabled, so the user cannot change it.
    m_Slip->setEnabled(Data.slipProposed);
    m_Tax->setEnabled(Data.taxProposed);
    m_PrintDo->setChecked(Data.doFormEnabled);
    m_PrintDo->setEnabled(Data.doFormEnabled);
    // A box that stays unchecked emits no toggled signal, so OnPrintDoChanged does not run in that
    // case and the DO form box has to be disabled here.
    m_DoForm->setEnabled(Data.doFormEnabled);
    // The printer is set up from the File menu, on the program's printer.
    m_PrinterSetup->setEnabled(false);
    // setChecked emits toggled only on a change. With all three boxes off the handler has not run
    // yet, and this call gives Print and Preview their first state.
    OnCheckChanged();
    return true;
}

QWidget* CDlgSelectForm::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CDlgSelectForm::readBack()
{
    // Spaces around the typed range are dropped, so " 1001 " is stored as "1001".
    Data.from = m_From->text().trimmed();
    Data.to = m_To->text().trimmed();
    Data.document = m_Document->isChecked();
    Data.slip = m_Slip->isChecked();
    Data.taxForm = m_Tax->isChecked();
}

void CDlgSelectForm::OnCheckChanged()
{
    // Must come first, because the two tests below judge Data and not the controls. Typing in From
    // or To does not lead here; those texts are read at the next toggle or in finish.
    readBack();
    m_Preview->setEnabled(SelectFormMayPreview(Data));
    m_Print->setEnabled(SelectFormMayPrint(Data));
}

void CDlgSelectForm::OnPrintDoChanged()
{
    const bool on = m_PrintDo->isChecked();
    m_DoForm->setEnabled(on);
    // Switching off empties both the box and the stored text. Switching on again only enables the
    // box and does not bring the former choice back.
    if (!on) {
        m_DoForm->ClearData();
        Data.doFormText.clear();
    }
}

void CDlgSelectForm::finish(int result)
{
    // On a close, Data stays as the last toggle left it: the chosen form is not stored, and range
    // texts typed since then are dropped.
    if (result != kPrintChoiceClosed) {
        readBack();
        Data.chosenForm = m_FormList->GetData();
        Data.doFormText = m_DoForm->GetData();
    }
    done(result);
}

void CDlgSelectForm::OnPrint()
{
    // A disabled button emits no clicked signal, so this test matters when the method is called
    // directly; it applies the rule set by OnCheckChanged there too.
    if (m_Print->isEnabled())
        finish(kPrintChoicePrint);
}

void CDlgSelectForm::OnPreview()
{
    if (m_Preview->isEnabled())
        finish(kPrintChoicePreview);
}

// QDialog also calls reject() for Escape and for the window's close button, so these end with the
// same result as Cancel.
void CDlgSelectForm::reject() { finish(kPrintChoiceClosed); }
