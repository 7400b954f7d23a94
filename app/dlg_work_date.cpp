/*
 * Asks for a date, keeping it as text until it is needed. OnOK puts the trimmed text in m_WorkDate
 * when it is empty or a valid date, and WorkDate() parses it on request. AskWorkingDate starts the
 * box from the application's date and writes back only after Accepted; an empty box then clears
 * the working date.
 */
#include "app/dlg_work_date.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/db/dates.h"
#include "platform/ui/merge_edit.h"

namespace {

// A static inside the function is built on first use, and all dialogs share it. A runner stays
// installed until SetRunner replaces it; an empty one brings exec() back.
CDlgWorkDate::Runner& installedRunner()
{
    static CDlgWorkDate::Runner runner;
    return runner;
}

}  // namespace

CDlgWorkDate::CDlgWorkDate(const QDate& shown, QWidget* parent) : QDialog(parent), m_dateEdit(new CKMergeEdit(this))
{
    setWindowTitle(AppText("WORKDATE_TITLE"));
    m_dateEdit->setObjectName(QStringLiteral("workDate"));
    m_dateEdit->InitialDate(kDateStyleCompany);
    m_dateEdit->SetDate(shown.isValid() ? shown : CurrentDateTime().date());

    auto* note = new QLabel(AppText("WORKDATE_NOTE"), this);
    note->setWordWrap(true);
    auto* ok = new QPushButton(AppText("WORKDATE_OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(AppText("WORKDATE_CANCEL"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgWorkDate::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(AppText("WORKDATE_LABEL"), this));
    row->addWidget(m_dateEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* body = new QVBoxLayout(this);
    body->addLayout(row);
    body->addWidget(note);
    body->addLayout(buttons);
    m_dateEdit->setFocus();
}

void CDlgWorkDate::OnOK()
{
    const QString typed = m_dateEdit->GetData().trimmed();
    // A text that is no date would become no working date without the user knowing.
    if (!typed.isEmpty() && !m_dateEdit->GetDate().isValid()) {
        ShowMessage(AppText("WORKDATE_INVALID"));
        m_dateEdit->setFocus();
        return;
    }
    m_WorkDate = typed;
    accept();
}

QDate CDlgWorkDate::WorkDate() const
{
    // The text is read back with the company's year type, as the box was set up in the company
    // style. Before OK, m_WorkDate is normally empty and the answer an invalid date.
    return m_WorkDate.isEmpty() ? QDate() : dates::fromDisplay(m_WorkDate, CKMergeEdit::CompanyYearType());
}

int CDlgWorkDate::Run() { return installedRunner() ? installedRunner()(*this) : exec(); }

void CDlgWorkDate::SetRunner(Runner runner) { installedRunner() = std::move(runner); }

bool AskWorkingDate(CAppContext& app, QWidget* parent)
{
    CDlgWorkDate dialog(app.WorkingDate, parent);
    if (dialog.Run() != QDialog::Accepted)
        return false;
    app.WorkingDate = dialog.WorkDate();
    return true;
}
