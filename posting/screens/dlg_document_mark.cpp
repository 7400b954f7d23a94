/*
 * Builds a form with a warning, a read-only number and a no/yes drop-down, and runs the derived
 * class's Mark when it is confirmed. The constructor creates and lays out the controls, and
 * OnInitDialog then fills in the texts and the number. OnOK calls Mark and ends the dialog with
 * the code from MarkedResult, so the derived class decides both what is written and what the
 * caller receives.
 */
#include "posting/screens/dlg_document_mark.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"

namespace {
// An index into the entries added in the constructor; changing their order there means changing it
// here.
constexpr int kYesEntry = 1;  // the drop-down holds no, then yes
}

// The copy of texts holds only the key pointers, so the strings behind them must still exist when
// OnInitDialog reads them; string literals do.
CDlgDocumentMark::CDlgDocumentMark(int templateId, const Texts& texts, QWidget* parent)
    : CMyBaseDialog(templateId, parent),
      NumberEdit(new QLineEdit(this)),
      AnswerCombo(new QComboBox(this)),
      OkButton(new QPushButton(this)),
      CancelButton(new QPushButton(this)),
      m_texts(texts),
      m_warning(new QLabel(this)),
      m_numberLabel(new QLabel(this)),
      m_questionLabel(new QLabel(this))
{
    NumberEdit->setObjectName(QStringLiteral("control10302"));
    NumberEdit->setReadOnly(true);
    AnswerCombo->setObjectName(QStringLiteral("control10206"));
    AnswerCombo->addItems({AppText("DOC_MARK_NO"), AppText("DOC_MARK_YES")});
    // Adding entries to an empty QComboBox selects the first one, so the selection is cleared
    // after addItems, not before.
    AnswerCombo->setCurrentIndex(-1);
    OkButton->setObjectName(QStringLiteral("control10056"));
    OkButton->setDefault(true);
    m_warning->setWordWrap(true);

    auto* fields = new QGridLayout;
    fields->addWidget(m_numberLabel, 0, 0);
    fields->addWidget(NumberEdit, 0, 1);
    fields->addWidget(m_questionLabel, 1, 0);
    fields->addWidget(AnswerCombo, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_warning);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(OkButton, &QPushButton::clicked, this, &CDlgDocumentMark::OnOK);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool CDlgDocumentMark::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText(m_texts.caption));
    // The warning names the word that goes on, as the drop-down shows it.
    m_warning->setText(AppText(m_texts.warning).arg(AnswerCombo->itemText(kYesEntry)));
    m_numberLabel->setText(AppText(m_texts.numberLabel));
    m_questionLabel->setText(AppText(m_texts.questionLabel));
    OkButton->setText(AppText("DOC_MARK_OK"));
    CancelButton->setText(AppText("DOC_MARK_CANCEL"));
    // DocNo must be set before the dialog is initialised; a later change does not reach the field.
    NumberEdit->setText(DocNo);
    return true;
}

void CDlgDocumentMark::OnOK()
{
    // Only the yes the warning names acts.
    if (AnswerCombo->currentIndex() != kYesEntry)
        return;
    QString error;
    if (!Mark(error)) {
        if (!error.isEmpty())
            ShowMessage(AppText("MSG_DOC_MARK_FAILED") + QLatin1Char('\n') + error);
        return;
    }
    ShowMessage(AppText("MSG_DOC_MARK_COMPLETE"));
    done(MarkedResult());
}
