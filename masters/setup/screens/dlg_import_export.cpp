/*
 * Collects a text file path and a direction, import or export, and leaves the reading and writing
 * to whoever opened it. The two radio buttons are the only record of the direction, so the browse
 * button asks them at click time which file dialog to show. OK accepts without checking the path,
 * so a caller must be ready for an empty or mistyped one.
 */
#include "masters/setup/screens/dlg_import_export.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/core/ui_services.h"

namespace {

constexpr int kImportExportTemplate = 10763;

}  // namespace

CDlgImportExport::CDlgImportExport(QWidget* parent)
    : CMyBaseDialog(kImportExportTemplate, parent),
      m_path(new QLineEdit(this)),
      m_import(new QRadioButton(QStringLiteral("!CODE_TABLES_IMPORT$Import"), this)),
      m_export(new QRadioButton(QStringLiteral("!EXPORT$Export"), this))
{
    m_path->setObjectName(QString::number(kImportExportPath));
    m_import->setObjectName(QString::number(kImportExportImport));
    m_export->setObjectName(QString::number(kImportExportExport));
    // Radio buttons with one parent exclude each other, so checking Export later clears this one.
    m_import->setChecked(true);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QString::number(kImportExportBrowse));
    // A push button in a QDialog is auto-default otherwise, and Enter on it would open the file
    // dialog instead of pressing OK.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CDlgImportExport::OnBrowse);
    auto* ok = new QPushButton(QStringLiteral("!CODE_TABLES_OK$OK"), this);
    ok->setObjectName(QString::number(kImportExportOk));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("!CANCEL$Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("!CODE_TABLES_TEXT_FILE$Select Text File:"), this), 0, 0, 1, 2);
    fields->addWidget(m_path, 1, 0);
    fields->addWidget(browse, 1, 1);
    auto* choice = new QHBoxLayout;
    choice->addWidget(m_import);
    choice->addWidget(m_export);
    choice->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(choice);
    layout->addLayout(buttons);
}

bool CDlgImportExport::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("CODE_TABLES_IMPORT_EXPORT"));
    return true;
}

void CDlgImportExport::OnBrowse()
{
    // Export names a file that may not exist yet: the save dialog lets the user type it.
    auto& ask = Chosen() == Export ? UiServices().saveFileName : UiServices().openFileName;
    // The service is a function object that may be unset; browsing then does nothing.
    if (!ask)
        return;
    const QString chosen =
        ask(this, AppText("CODE_TABLES_SELECT_TEXT_FILE"), m_path->text(), AppText("CODE_TABLES_TEXT_FILTER"));
    // An empty answer keeps the path already there.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

QString CDlgImportExport::Path() const { return m_path->text(); }

CDlgImportExport::Direction CDlgImportExport::Chosen() const { return m_export->isChecked() ? Export : Import; }

void CDlgImportExport::SetPath(const QString& path) { m_path->setText(path); }

// Checks the wanted button instead of unchecking the other, because an exclusive group does not
// let its checked button be cleared directly.
void CDlgImportExport::SetChosen(Direction direction) { (direction == Export ? m_export : m_import)->setChecked(true); }
