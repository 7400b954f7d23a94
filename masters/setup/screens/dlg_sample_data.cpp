/*
 * Replaces the company's tables with sample rows once the user has agreed. OnTransfer makes one
 * plan, words the question from it and passes the same plan to TransferAll, so what was asked and
 * what is done to the till agree. The copy runs in the calling thread, and its progress callback
 * keeps the window painted meanwhile.
 */
#include "masters/setup/screens/dlg_sample_data.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/core/menu_mnemonics.h"
#include "masters/setup/core/sample_transfer.h"
#include "platform/admin/sample_company_tables.h"
#include "platform/core/message_service.h"

namespace {

constexpr int kSampleDataTemplate = 10760;

}  // namespace

CDlgSampleData::CDlgSampleData(QWidget* parent, const QString& folder)
    : CMyBaseDialog(kSampleDataTemplate, parent),
      m_sampleFolder(folder.isEmpty() ? kSampleCompanyFolder : folder),
      m_warning(new QLabel(QStringLiteral("PLEASE_TRANSFER_BEFOR$Read Before Transfer"), this)),
      m_tableName(new QLabel(this)),
      m_progress(new QProgressBar(this))
{
    m_warning->setWordWrap(true);
    m_tableName->setObjectName(QString::number(kSampleTableName));
    m_tableName->setAlignment(Qt::AlignCenter);
    m_progress->setObjectName(QString::number(kSampleProgress));
    // Qt shows a busy animation for a range of 0 to 0; a range of 0 to 1 gives an empty bar until
    // the first progress call brings the real total.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);

    auto* transfer = new QPushButton(QStringLiteral("!SAMPLE_TRANSFER$Transfer"), this);
    transfer->setObjectName(QString::number(kSampleTransfer));
    transfer->setDefault(true);
    connect(transfer, &QPushButton::clicked, this, &CDlgSampleData::OnTransfer);
    auto* cancel = new QPushButton(QStringLiteral("!CANCEL$Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(transfer);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_warning, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_tableName);
    layout->addWidget(m_progress);
}

bool CDlgSampleData::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(PlainTitle(AppText("15000")));
    // The warning, translated now, wraps to as many lines as its words need.
    const int cut = m_warning->heightForWidth(m_warning->width()) - m_warning->height();
    // If the text needs 90 pixels at the label's present width and the label has 60, the window
    // grows by 30. A label that is already tall enough leaves the size alone.
    if (cut > 0)
        resize(width(), height() + cut);
    return true;
}

QString CDlgSampleData::Question(const CSampleTransferPlan& plan)
{
    QStringList lines{AppText("PLEASE_TRANSFER_BEFOR")};
    if (!plan.replaced.isEmpty()) {
        // The heading appears only with at least one kind to list below it.
        lines << AppText("SAMPLE_TRANSFER_REPLACES");
        for (const CSampleKindRows& kind : plan.replaced)
            lines << AppText("SAMPLE_KIND_ROWS").arg(App().GetText(kind.kindKey)).arg(kind.rows);
    }
    // Tells the user in advance which way TransferAll will go, as both read resetsTill; when the
    // till is kept, its machine is named.
    lines << (plan.resetsTill ? AppText("SAMPLE_TRANSFER_TILL_CLEARED")
                              : AppText("SAMPLE_TRANSFER_TILL_KEPT").arg(plan.keptMachine));
    lines << AppText("SAMPLE_TRANSFER_ASK");
    return lines.join(QLatin1Char('\n'));
}

void CDlgSampleData::OnTransfer()
{
    // Read before the transfer replaces the machines the till's are compared with.
    const CSampleTransferPlan plan = PlanSampleTransfer(App().MainDataSource, m_sampleFolder);
    if (!AskYesNo(Question(plan)))
        return;
    // Override cursors are stacked, so this one must be matched by exactly one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TransferAll(plan);
    QApplication::restoreOverrideCursor();
}

bool CDlgSampleData::TransferAll(const CSampleTransferPlan& plan)
{
    const auto progress = [this](const QString& table, int done, int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(done);
        m_tableName->setText(table);
        // Repaints the bar and the name during the copy, but holds back clicks and keys so that
        // Transfer cannot be started a second time from inside the running one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QString error;
    // On failure the name and bar go back to their idle state and the return comes before the till
    // is touched.
    if (!TransferSampleData(App().MainDataSource, m_sampleFolder, progress, &error)) {
        m_tableName->clear();
        m_progress->setValue(0);
        ShowMessage(AppText("MSG_SAMPLE_TRANSFER_FAILED") + QLatin1Char('\n') + error);
        return false;
    }
    // The till's shift and machine belonged to the machines just replaced; another
    // company's stay as they are.
    if (plan.resetsTill && !ResetTillAfterSampleTransfer())
        ShowMessage(AppText("MSG_SETTINGS_NOT_WRITTEN"));
    // Also reached when the till's settings could not be written: the user sees that message
    // first, and the transfer still counts as done.
    ShowMessage(AppText("SETUP_COMPLETE"));
    return true;
}
