/*
 * Drives the re-posting of goods returns from the user's fields to the final report.
 * OnBeginProcess turns the fields into a selection, asks for consent where the format is to be
 * replaced, and runs RepostReturns. During the run the engine talks to a Progress object, which
 * moves the bar and processes window events so that Cancel can be clicked. The click reaches
 * reject, which sets m_cancelled, and Progress returns that flag to the engine. m_running
 * separates a Cancel that stops the run from one that closes the dialog.
 */
#include "posting/screens/dlg_reprocess_accounting.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_log.h"
#include "platform/core/menu_mnemonics.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"
#include "posting/gl/gl_progress.h"
#include "posting/gl/gl_repost.h"

namespace {

constexpr int kReprocessTemplate = 524;
// The kinds are numbered 0 to 30, and each has its own text key.
constexpr int kDocTypeCount = 31;
// The journal list's own number of the goods returns, the one kind posted here.
constexpr int kGoodsReturnType = 7;

// The captions hold Thai text, so they are read as UTF-8.
QLabel* fieldLabel(const char* caption, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

// Shows the run's notes on the dialog's bar and hands the Cancel button's stop to the
// engine between two notes.
class CDlgReprocessAccounting::Progress : public CGLProgressSink {
public:
    explicit Progress(CDlgReprocessAccounting& dialog) : m_dialog(dialog) {}

    // At least 1 is used as the maximum, because Qt draws a range of 0 to 0 as a busy bar; with no
    // documents the bar simply stays empty.
    void Begin(const QString&, int documents) override
    {
        m_dialog.m_bar->setRange(0, qMax(documents, 1));
        m_dialog.m_bar->setValue(0);
        m_dialog.m_bar->show();
    }
    // The text becomes the bar's format, in which Qt replaces marks such as %p by the percentage.
    void SetText(const QString& text) override { m_dialog.m_bar->setFormat(text); }
    // Counts one note, then processes events so that the bar is repainted and a waiting Cancel
    // click is handled.
    void Step() override
    {
        m_dialog.m_bar->setValue(m_dialog.m_bar->value() + 1);
        QApplication::processEvents();
    }
    void End() override { m_dialog.m_bar->hide(); }
    // Events are processed before the flag is read, so a click still in the queue counts in this
    // very answer.
    bool Cancelled() const override
    {
        QApplication::processEvents();
        return m_dialog.m_cancelled;
    }

private:
    // A reference is enough, as the object lives on the stack of OnBeginProcess, a method of the
    // same dialog.
    CDlgReprocessAccounting& m_dialog;
};

CDlgReprocessAccounting::CDlgReprocessAccounting(QWidget* parent)
    : CMyBaseDialog(kReprocessTemplate, parent),
      m_docType(new CKMergeEdit(this)),
      m_forceFormat(new QCheckBox(QStringLiteral("GL_FORCEUPDATE_GLFORMAT$"), this)),
      m_dateFrom(new CKMergeEdit(this)),
      m_dateTo(new CKMergeEdit(this)),
      m_docNoFrom(new QLineEdit(this)),
      m_docNoTo(new QLineEdit(this)),
      m_start(new QPushButton(QStringLiteral("!BEGIN_PROCESS$เริ่มประมวล"), this)),
      m_bar(new QProgressBar(this))
{
    // The object names are the control numbers as text, "1307" for the journal list, which lets a
    // widget be found by its number.
    m_docType->setObjectName(QString::number(kRepostDocType));
    m_forceFormat->setObjectName(QString::number(kRepostForceFormat));
    m_dateFrom->setObjectName(QString::number(kRepostDateFrom));
    m_dateTo->setObjectName(QString::number(kRepostDateTo));
    m_docNoFrom->setObjectName(QString::number(kRepostDocNoFrom));
    m_docNoTo->setObjectName(QString::number(kRepostDocNoTo));
    m_start->setObjectName(QString::number(kRepostStart));
    m_start->setDefault(true);
    connect(m_start, &QPushButton::clicked, this, &CDlgReprocessAccounting::OnBeginProcess);
    auto* close = new QPushButton(QStringLiteral("!CANCEL$ยกเลิก"), this);
    close->setObjectName(QString::number(kRepostClose));
    // Cancel goes through the overridden reject, not straight to closing, so that it can stop a
    // run.
    connect(close, &QPushButton::clicked, this, &CDlgReprocessAccounting::reject);
    m_bar->setTextVisible(true);
    // The bar appears only between the engine's Begin and End.
    m_bar->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(fieldLabel("SELECT_DAIRY$เลือกรายวัน:", this), 0, 0);
    fields->addWidget(m_docType, 0, 1);
    fields->addWidget(m_forceFormat, 1, 1);
    fields->addWidget(fieldLabel("STARTDATE$เริ่มจากวันที่:", this), 2, 0);
    fields->addWidget(m_dateFrom, 2, 1);
    fields->addWidget(fieldLabel("GL_TO_DATE$ถึงวันที่:", this), 3, 0);
    fields->addWidget(m_dateTo, 3, 1);
    fields->addWidget(fieldLabel("BEGIN_DOC$เริ่มจากเอกสาร:", this), 4, 0);
    fields->addWidget(m_docNoFrom, 4, 1);
    fields->addWidget(fieldLabel("TO_DOC$ถึงเอกสาร:", this), 5, 0);
    fields->addWidget(m_docNoTo, 5, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_start);
    buttons->addWidget(close);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_bar);
}

CDlgReprocessAccounting::~CDlgReprocessAccounting() = default;

bool CDlgReprocessAccounting::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(PlainTitle(App().GetText(QStringLiteral("100016"))));
    m_dateFrom->InitialDate(kDateStyleBuddhist);
    m_dateTo->InitialDate(kDateStyleBuddhist);
    QStringList types;
    // Each entry reads "number|name"; for 7 the name comes from the key GL_REPOST_TYPE_7.
    for (int type = 0; type < kDocTypeCount; ++type)
        types << QStringLiteral("%1|%2").arg(type).arg(App().GetText(QStringLiteral("GL_REPOST_TYPE_%1").arg(type)));
    m_docType->InitialCombo(types);
    // Choosing by position works because the list starts at 0 and has no gaps, so position 7 is
    // type 7. Leaving out an entry before it would select another kind.
    m_docType->SetComboData(kGoodsReturnType, kComboByPosition);
    m_docType->setEnabled(false);
    return true;
}

void CDlgReprocessAccounting::OnBeginProcess()
{
    if (m_running)
        return;
    CRepostSelection selection;
    QString messageKey;
    // On refusal the helper supplies the key of the message, and nothing has been started yet.
    if (!RepostSelectionOf({m_dateFrom->GetDate(), m_dateTo->GetDate(), m_docNoFrom->text(), m_docNoTo->text()},
                           selection, &messageKey)) {
        ShowMessage(App().GetText(messageKey));
        return;
    }
    const bool forceFormat = m_forceFormat->isChecked();
    // The question comes before any state changes, so a No leaves the dialog as it was.
    if (forceFormat && !AskYesNo(AppText("MSG_PROCESS_NEWACC_WARING")))
        return;

    // Set before the engine starts, because Progress processes events and reject must already know
    // that a run is on. An old stop request is cleared at the same time.
    m_running = true;
    m_cancelled = false;
    m_start->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Progress progress(*this);
    const CGLPostResult result =
        RepostReturns(App().MainDataSource, App().companyConfig, selection, forceFormat, &progress);
    QApplication::restoreOverrideCursor();
    m_start->setEnabled(true);
    m_running = false;
    // The log entry is written for a stopped run too, since the result is not looked at first.
    WriteUserLog(AppText("100016"), 0, 0, kCmdReprocessAccounting, QString(), QString(), 0);
    ShowMessage(RepostReport(result));
}

// Qt also sends Esc and the closing of the window through this virtual method, so they meet the
// same check as the Cancel button.
void CDlgReprocessAccounting::reject()
{
    // While a run goes on, Cancel (or closing the window) stops it after the note in hand
    // and the dialog stays for the report.
    if (m_running)
        m_cancelled = true;
    else
        CMyBaseDialog::reject();
}
