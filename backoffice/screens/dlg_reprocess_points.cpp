/*
 * Takes a range of members and dates, runs the recalculation of their points from inside the
 * dialog and closes once it is stored. OnRun reads the range through TakeRange and hands
 * ReprocessMemberPoints a callback that moves the progress bar and pumps the event loop. OnCancel
 * can therefore be entered during the run; it sets m_cancelled, which the callback passes on. A
 * refused, cancelled or failed run leaves the dialog open for another try.
 */
#include "backoffice/screens/dlg_reprocess_points.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/screens/captioned_fields.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_log.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kReprocessPointsTemplate = 224;
constexpr int kFromMemberField = 10352;
constexpr int kToMemberField = 10387;
constexpr int kFromDateField = 10360;
constexpr int kToDateField = 10395;
constexpr int kProgressBar = 1002;

}  // namespace

CDlgReprocessPoints::CDlgReprocessPoints(QWidget* parent) : CMyBaseDialog(kReprocessPointsTemplate, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    const auto field = [this, fields](int id, const char* caption) {
        auto* edit = AddCaptionedField(fields, QString::fromLatin1(caption), false);
        edit->setObjectName(QString::number(id));
        return edit;
    };
    m_fromMember = field(kFromMemberField, "POINTS_FROM_CUSTOMER$");
    m_toMember = field(kToMemberField, "POINTS_TO_CUSTOMER$");
    m_fromDate = field(kFromDateField, "POINTS_FROM_DATE$");
    m_toDate = field(kToDateField, "POINTS_TO_DATE$");
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QString::number(kProgressBar));
    layout->addWidget(m_progress);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgReprocessPoints::OnRun);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgReprocessPoints::OnCancel);
    layout->addWidget(buttons);
}

bool CDlgReprocessPoints::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("REPROCESS_POINTS_TITLE"));
    for (CKMergeEdit* member : {m_fromMember, m_toMember}) {
        member->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
        // The lambda holds its own copy of the pointer, as the loop variable is gone by the time
        // the signal fires.
        connect(member, &CKMergeEdit::searchRequested, this,
                [member] { BrowseCodeInto(member, QStringLiteral("MasterFrmArCodeConfig"), QStringLiteral("Code")); });
    }
    const int style = App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist;
    m_fromDate->InitialDate(style);
    m_toDate->InitialDate(style);
    return true;
}

// Finds an input field by its control id; other numbers, the progress bar's included, give null.
CKMergeEdit* CDlgReprocessPoints::Field(int id) const
{
    switch (id) {
    case kFromMemberField:
        return m_fromMember;
    case kToMemberField:
        return m_toMember;
    case kFromDateField:
        return m_fromDate;
    case kToDateField:
        return m_toDate;
    default:
        return nullptr;
    }
}

// Member codes are trimmed, so blanks alone count as an empty bound.
CMemberPointRange CDlgReprocessPoints::TakeRange() const
{
    CMemberPointRange range;
    range.FromMember = m_fromMember->GetData().trimmed();
    range.ToMember = m_toMember->GetData().trimmed();
    range.FromDate = m_fromDate->GetDate();
    range.ToDate = m_toDate->GetDate();
    return range;
}

void CDlgReprocessPoints::OnRun()
{
    // processEvents below can deliver another OK click in the middle of a run; it ends here.
    if (m_running)
        return;
    const CMemberPointSettings settings = CurrentMemberPointSettings();
    // Tested before the members are set, so a refusal leaves FromMember and ToMember as the last
    // run had them.
    if (settings.MemberMode != 1) {
        ShowMessage(AppText("MSG_MEMBER_SYSTEM_OFF"));
        return;
    }
    const CMemberPointRange range = TakeRange();
    // Set before the run starts, so a cancelled or failed run leaves its range here too.
    FromMember = range.FromMember;
    ToMember = range.ToMember;
    m_running = true;
    m_cancelled = false;
    m_progress->setValue(0);
    const CMemberPointRun run =
        ReprocessMemberPoints(App().MainDataSource, settings, range, [this](int done, int total) {
            // A report of 30 out of 120 shows 25 percent.
            m_progress->setRange(0, total);
            m_progress->setValue(done);
            // Lets Cancel be pressed while the members are worked through.
            QCoreApplication::processEvents();
            return !m_cancelled;
        });
    // Cleared before the messages, so from here on Cancel closes the dialog and OK can start a new
    // run.
    m_running = false;
    if (run.Cancelled) {
        ShowMessage(AppText("MSG_TOOL_RUN_CANCELLED"));
        return;
    }
    if (!run.Ok) {
        ShowMessage(AppText("MSG_TOOL_RUN_FAILED").arg(run.Error));
        return;
    }
    // Reached by a stored run alone, so the log holds no entry from here for a cancelled or failed
    // one.
    WriteUserLog(AppText("56002"), 0, 0, kCmdReprocessPoints, QString(), QString(), 0);
    ShowMessage(AppText("PROCESS_COMPLETE"));
    accept();
}

// During a run the dialog has to stay, as OnRun is still on the call stack; the flag makes the
// callback return false at its next check.
void CDlgReprocessPoints::OnCancel()
{
    if (m_running) {
        m_cancelled = true;
        return;
    }
    reject();
}
