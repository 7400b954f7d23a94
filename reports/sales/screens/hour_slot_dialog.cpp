/*
 * Collects the cashiers, the days or months and the times of a sales-by-hour report and turns them
 * into its statement. The constructor lays out the edits and two empty frames, and OnInitDialog
 * then gives the edits their kinds, lists and first values and fills the frames. Entries reads the
 * edits into one plain structure, which both the check and the build work from.
 * CheckReportCondition refuses bad entries, and BuildSQLScript keeps its result in m_built, where
 * the slot hours can be asked for afterwards. The grouping passed at construction decides between
 * dates and months in each of these steps.
 */
#include "reports/sales/screens/hour_slot_dialog.h"

#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/forms/working_date_field.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"
#include "reports/core/report_key_text.h"
#include "reports/screens/range_edit_text.h"
#include "reports/screens/range_entries_check.h"

namespace {

constexpr int kHourSlotPictureHeight = 120;

// The combo counts positions from 0 and months count from 1, so position "0" gives 1 and "11"
// gives 12. An empty position gives 0, which stands for no month chosen and can't be mistaken for
// January.
int chosenMonthOf(const CKMergeEdit* edit)
{
    const QString position = edit->GetComboData(kComboByPosition);
    return position.isEmpty() ? 0 : position.toInt() + 1;
}

}  // namespace

CHourSlotDialog::CHourSlotDialog(HourSlotGrouping grouping, const QString& titleKey, const QString& pictureFile,
                                 QWidget* parent)
    : CMyBaseReportDialog(0, parent), m_grouping(grouping), m_pictureFile(pictureFile)
{
    SetBaseTable(QStringLiteral("KXARINVOICE"));
    DialogTitle = App().GetText(titleKey);
    const bool byDay = grouping == HourSlotGrouping::ByDay;

    auto* body = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    // The row number is taken once, before either widget goes in, so that the label and its edit
    // share a new row. Asking again after the label was added would put the edit one row lower.
    const auto addField = [this, fields](const char* labelKey, const char* name) {
        const int row = fields->rowCount();
        auto* edit = new CKMergeEdit(this);
        edit->setObjectName(QLatin1String(name));
        auto* label = new QLabel(AppText(labelKey), this);
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    m_cashierFrom = addField("HOUR_SLOT_FROM_CASHIER", "CashierFrom");
    m_cashierTo = addField("HOUR_SLOT_TO_CASHIER", "CashierTo");
    m_periodFrom = addField(byDay ? "HOUR_SLOT_FROM_DATE" : "HOUR_SLOT_FROM_MONTH", "PeriodFrom");
    m_periodTo = addField(byDay ? "HOUR_SLOT_TO_DATE" : "HOUR_SLOT_TO_MONTH", "PeriodTo");
    m_startTime = addField("HOUR_SLOT_FROM_TIME", "StartTime");
    m_endTime = addField("HOUR_SLOT_TO_TIME", "EndTime");
    body->addLayout(fields);
    // The forms the fields take, named once under them.
    auto* formats = new QLabel(AppText(byDay ? "HOUR_SLOT_FORMATS_DAY" : "HOUR_SLOT_FORMATS_MONTH"), this);
    formats->setObjectName(QStringLiteral("Formats"));
    formats->setWordWrap(true);
    body->addWidget(formats);
    // Both frames stay empty until OnInitDialog puts the report options into this one and the
    // example picture into the other.
    m_optionsFrame = new QFrame(this);
    body->addWidget(m_optionsFrame);
    m_pictureFrame = new QFrame(this);
    m_pictureFrame->setMinimumHeight(kHourSlotPictureHeight);
    body->addWidget(m_pictureFrame);
}

bool CHourSlotDialog::OnInitDialog()
{
    CMyBaseReportDialog::OnInitDialog();
    for (CKMergeEdit* cashier : {m_cashierFrom, m_cashierTo})
        cashier->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXSale"), QString());
    if (m_grouping == HourSlotGrouping::ByDay) {
        for (CKMergeEdit* date : {m_periodFrom, m_periodTo}) {
            date->InitialDate(kDateStyleCompany);
            ShowWorkingDate(*date);
        }
    } else {
        // The list must run from month 1 to 12 without gaps, because chosenMonthOf works out the
        // month from the position and not from the name.
        QStringList months;
        for (int month = 1; month <= 12; ++month)
            months << MonthName(month, AppKeyText());
        const QString header = QStringLiteral("%1,X,150").arg(AppText("HOUR_SLOT_MONTH"));
        for (CKMergeEdit* month : {m_periodFrom, m_periodTo}) {
            month->InitialCombo(months, header);
            // Position -1 selects nothing, so the user has to choose the first month.
            month->SetComboData(-1, kComboByPosition);
        }
        // Only the first month is required; a last month left empty reaches the query as 0.
        m_periodFrom->SetRequired(true);
    }
    for (CKMergeEdit* time : {m_startTime, m_endTime}) {
        time->InitialTime();
        time->SetRequired(true);
    }
    // The whole day, as a first run wants it.
    m_startTime->SetData(QStringLiteral("00:00"));
    m_endTime->SetData(QStringLiteral("23:59"));
    InitExCondition(m_optionsFrame);
    // A shop's own picture in the report folder comes first, else the one the program ships.
    if (!InitRepExamPicture(m_pictureFrame, QDir(App().GetReportFolder()).filePath(m_pictureFile)))
        InitRepExamPicture(m_pictureFrame, QStringLiteral(":/reports/") + m_pictureFile);
    // The result of the second picture attempt is ignored, so the dialog opens even when neither
    // picture loads.
    return true;
}

HourSlotEntries CHourSlotDialog::Entries() const
{
    HourSlotEntries entries;
    entries.cashierFrom = RangeEditText(m_cashierFrom);
    entries.cashierTo = RangeEditText(m_cashierTo);
    // Only the pair that fits the grouping is filled; the other keeps the defaults of
    // HourSlotEntries.
    if (m_grouping == HourSlotGrouping::ByDay) {
        entries.dateFrom = m_periodFrom->GetData();
        entries.dateTo = m_periodTo->GetData();
    } else {
        entries.monthFrom = chosenMonthOf(m_periodFrom);
        entries.monthTo = chosenMonthOf(m_periodTo);
    }
    entries.startTime = m_startTime->GetData();
    entries.endTime = m_endTime->GetData();
    return entries;
}

bool CHourSlotDialog::CheckReportCondition()
{
    // Range 0 is the cashiers and any other number the period, so this numbering has to agree with
    // the order in which HourSlotRanges lists them.
    const RangeEditLookup editOf = [this](int range, bool to) {
        return range == 0 ? (to ? m_cashierTo : m_cashierFrom) : (to ? m_periodTo : m_periodFrom);
    };
    if (!AcceptRangeEntries(HourSlotRanges(m_grouping), HourSlotRangeTexts(Entries()), editOf))
        return false;
    // The general range check comes first; the rules particular to this report run only on entries
    // it accepted, read afresh from the edits.
    const HourSlotCheck check = CheckHourSlotEntries(m_grouping, Entries());
    if (check.field == HourSlotField::None)
        return true;
    ShowMessage(App().GetText(check.messageKey));
    // Any fault that isn't in one of the two times puts the focus on the first period edit.
    CKMergeEdit* field = check.field == HourSlotField::StartTime ? m_startTime
                         : check.field == HourSlotField::EndTime ? m_endTime
                                                                 : m_periodFrom;
    field->setFocus();
    return false;
}

CReportStatement CHourSlotDialog::BuildSQLScript()
{
    const RangeContext context{AppKeyText(), App().companyConfig.AmountPoint, CKMergeEdit::CompanyYearType(),
                               App().MainDataSource.engine()};
    // The whole result is kept, not just the statement, so that StartHour and EndHour belong to
    // the same entries as the SQL and the condition lines.
    m_built = BuildHourSlotQuery(m_grouping, Entries(), context);
    m_conditionLines = m_built.lines;
    return m_built.statement;
}
