/*
 * Clears chosen member counters over ranges of customers. The constructor creates the boxes and
 * range fields and files them in two maps by id; OnInitDialog then attaches searches, code lists
 * and date styles to those same fields. On confirmation, OnOK reads the maps through TakeChoice,
 * turns the result into one statement, runs it, logs it and closes the dialog.
 */
#include "backoffice/screens/dlg_clear_member_points.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/menu_mnemonics.h"
#include "framework/core/user_log.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

namespace {

// The box and field ids serve twice, as object names and as map keys. A range is filed under its
// from id alone, so looking one up by a to id such as 10689 yields no fields.
constexpr int kClearPointsTemplate = 10857;
constexpr int kMark1Box = 10550;
constexpr int kMark2Box = 10551;
constexpr int kAmount1Box = 10741;
constexpr int kAmount2Box = 10742;
constexpr int kFromCustomer = 10668;
constexpr int kToCustomer = 10689;
constexpr int kFromMemberGroup = 10671;
constexpr int kToMemberGroup = 10693;
constexpr int kFromMemberId = 10672;
constexpr int kToMemberId = 10694;
constexpr int kFromMemberType = 10674;
constexpr int kToMemberType = 10696;
constexpr int kFromBeginDate = 10670;
constexpr int kToBeginDate = 10692;

}  // namespace

CDlgClearMemberPoints::CDlgClearMemberPoints(QWidget* parent) : CMyBaseDialog(kClearPointsTemplate, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    for (const auto& [id, caption] : {std::pair{kMark1Box, "SUM_OF_MARK1$"}, std::pair{kMark2Box, "SUM_OF_MARK2$"},
                                      std::pair{kAmount1Box, "SUM_VALUE1$"}, std::pair{kAmount2Box, "SUM_VALUE2$"}}) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::number(id));
        boxes->addWidget(box);
        m_boxes.insert(id, box);
    }
    layout->addLayout(boxes);
    QFormLayout* group = AddFieldGroup(layout, QStringLiteral("CONDITION$"));
    // Ranges must be created here, before OnInitDialog and TakeChoice run: both dereference what
    // the map returns, and a missing key would give them no usable fields.
    m_ranges.insert(kFromCustomer, AddRangeFields(group, QStringLiteral("FROM_AR1$จากรหัสลูกค้า"), kFromCustomer, kToCustomer));
    m_ranges.insert(kFromMemberGroup, AddRangeFields(group, QStringLiteral("FROM_MEM_GROUP$จากกลุ่มสมาชิก"), kFromMemberGroup, kToMemberGroup));
    m_ranges.insert(kFromMemberId, AddRangeFields(group, QStringLiteral("FROM_MEM$จากรหัสสมาชิก"), kFromMemberId, kToMemberId));
    m_ranges.insert(kFromMemberType, AddRangeFields(group, QStringLiteral("FROM_MEM_TYPE$จากประเภทสมาชิก"), kFromMemberType, kToMemberType));
    m_ranges.insert(kFromBeginDate, AddRangeFields(group, QStringLiteral("FROM_MEM_DATE$จากวันที่เริ่มอายุสมาชิก"),
                                                   kFromBeginDate, kToBeginDate));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("!KEY_F11_OK$F11=Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("!KEY_ESC_CANCEL$Esc=Cancel"));
    // Ok goes to OnOK rather than straight to accept, so the dialog stays open when the user
    // declines or the statement fails.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgClearMemberPoints::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool CDlgClearMemberPoints::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(PlainTitle(AppText("39000")));
    CZDataSource* db = &App().MainDataSource;
    // Attaches a search to one field. BrowseCodeInto leaves the focus on the field it filled, so a
    // successful pick moves it on to next; a cancelled search leaves the focus alone.
    const auto browse = [this](CKMergeEdit* field, const QString& column, CKMergeEdit* next) {
        field->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
        connect(field, &CKMergeEdit::searchRequested, this, [field, column, next] {
            if (BrowseCodeInto(field, QStringLiteral("MasterFrmArCodeConfig"), column))
                next->setFocus();
        });
    };
    const RangeFields customers = m_ranges.value(kFromCustomer);
    const RangeFields members = m_ranges.value(kFromMemberId);
    const RangeFields types = m_ranges.value(kFromMemberType);
    // The picks lead from one field to the next: customer from, customer to, member from, member
    // to, then member type. The member group is not in this chain. Member fields search the same
    // customer list but take its MemberID column instead of Code.
    browse(customers.from, QStringLiteral("Code"), customers.to);
    browse(customers.to, QStringLiteral("Code"), members.from);
    browse(members.from, QStringLiteral("MemberID"), members.to);
    browse(members.to, QStringLiteral("MemberID"), types.from);
    const auto codeList = [db](const RangeFields& range, const QString& sql) {
        range.from->InitialComboTable(db, sql, QString());
        range.to->InitialComboTable(db, sql, QString());
    };
    codeList(m_ranges.value(kFromMemberGroup), QStringLiteral("SELECT * FROM KXARGroup"));
    codeList(types, QStringLiteral("SELECT * FROM KXCustType"));
    // A YearType of 0 shows dates in the Buddhist style; any other value gives the common style.
    // Both ends of the range must share it.
    const int style = App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist;
    m_ranges.value(kFromBeginDate).from->InitialDate(style);
    m_ranges.value(kFromBeginDate).to->InitialDate(style);
    return true;
}

// Gathers the form's state without checking it: empty ends and reversed ranges are passed on as
// they stand. Typed fields are read with GetData, while group and type, being combo tables, are
// read with GetComboData.
CClearPointsChoice CDlgClearMemberPoints::TakeChoice() const
{
    CClearPointsChoice choice;
    choice.ClearMark1 = m_boxes.value(kMark1Box)->isChecked();
    choice.ClearMark2 = m_boxes.value(kMark2Box)->isChecked();
    choice.ClearAmount1 = m_boxes.value(kAmount1Box)->isChecked();
    choice.ClearAmount2 = m_boxes.value(kAmount2Box)->isChecked();
    const auto text = [](CKMergeEdit* field) { return field->GetData().trimmed(); };
    const auto code = [](CKMergeEdit* field) { return field->GetComboData().trimmed(); };
    const RangeFields customers = m_ranges.value(kFromCustomer);
    choice.FromCustomer = text(customers.from);
    choice.ToCustomer = text(customers.to);
    const RangeFields groups = m_ranges.value(kFromMemberGroup);
    choice.FromGroup = code(groups.from);
    choice.ToGroup = code(groups.to);
    const RangeFields members = m_ranges.value(kFromMemberId);
    choice.FromMemberId = text(members.from);
    choice.ToMemberId = text(members.to);
    const RangeFields types = m_ranges.value(kFromMemberType);
    choice.FromType = code(types.from);
    choice.ToType = code(types.to);
    const RangeFields dates = m_ranges.value(kFromBeginDate);
    choice.FromBeginDate = dates.from->GetDate();
    choice.ToBeginDate = dates.to->GetDate();
    return choice;
}

void CDlgClearMemberPoints::OnOK()
{
    const CClearPointsChoice choice = TakeChoice();
    // The counter test comes first, so with no box ticked the user is not even asked.
    if (!choice.AnyCounter() || !AskYesNo(AppText("MSG_CONFIRM_CLEAR_REWARD")))
        return;
    QString why;
    // Only a negative result counts as failure. A result of 0 still goes on to the log entry and
    // the completion message.
    if (ExecuteClear(App().MainDataSource, BuildClearSQL(choice), &why) < 0) {
        ShowMessage(AppText("MSG_TOOL_RUN_FAILED").arg(why));
        // Returning before the log and accept keeps the ticked boxes and ranges on screen for
        // another try, and leaves no log entry for a clear that failed.
        return;
    }
    WriteUserLog(AppText("39000"), 0, 0, kCmdClearMemberPoints, QString(), QString(), 0);
    ShowMessage(AppText("MSG_CLEAR_REWARD_COMPLETE"));
    accept();
}

void CDlgClearMemberPoints::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        OnOK();
        // F11 ends here so that the base dialog does not handle the same key again; other keys,
        // Esc among them, go on to it.
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
