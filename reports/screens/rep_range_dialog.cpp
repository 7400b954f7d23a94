/*
 * Lays out a pair of edits for each range of the frame's query, prepares them when the dialog
 * starts, and turns what they hold into a statement and its condition lines. The constructor only
 * creates and places the widgets; OnInitDialog then gives each edit its kind and its list. The
 * check and the build of the statement both read the edits through TypedTexts. The index of a
 * range ties the parts together: the query's ranges, m_edits and the typed texts follow the same
 * order.
 */
#include "reports/screens/rep_range_dialog.h"

#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/forms/working_date_field.h"
#include "platform/db/zoledb.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "reports/core/range_label_key.h"
#include "reports/screens/range_edit_text.h"
#include "reports/screens/range_entries_check.h"

namespace {

constexpr int kPictureHeight = 120;

}  // namespace

CRepRangeDialog::CRepRangeDialog(ReportDialogFrame frame, QWidget* parent)
    : CMyBaseReportDialog(0, parent), m_frame(std::move(frame))
{
    // Read from m_frame from here on: the parameter was moved into it and no longer holds the
    // data.
    SetBaseTable(m_frame.baseTable);
    SetBaseSelect(m_frame.query.baseSelect);
    DialogTitle = ReportTitleText(m_frame.title);

    auto* body = new QVBoxLayout(this);
    auto* ranges = new QGridLayout;
    for (int i = 0; i < m_frame.query.ranges.size(); ++i) {
        const ReportRange& range = m_frame.query.ranges[i];
        EditPair pair{new CKMergeEdit(this), new CKMergeEdit(this)};
        pair.from->setObjectName(QStringLiteral("From%1").arg(i));
        pair.to->setObjectName(QStringLiteral("To%1").arg(i));
        // The grid row is asked from the frame and not taken from i, so a range's place on the
        // screen can differ from its index.
        const int row = RangeRowOf(m_frame, i);
        auto* fromLabel = new QLabel(App().GetText(RangeLabelKey(range, false)), this);
        fromLabel->setObjectName(QStringLiteral("FromLabel%1").arg(i));
        auto* toLabel = new QLabel(App().GetText(RangeLabelKey(range, true)), this);
        toLabel->setObjectName(QStringLiteral("ToLabel%1").arg(i));
        fromLabel->setBuddy(pair.from);
        toLabel->setBuddy(pair.to);
        ranges->addWidget(fromLabel, row, 0);
        ranges->addWidget(pair.from, row, 1);
        ranges->addWidget(toLabel, row, 2);
        ranges->addWidget(pair.to, row, 3);
        // A code edit without a list configuration browses its own table.
        if (!RangeEditOf(m_frame, i).browseConfig.isEmpty() || RangeEditOf(m_frame, i).linkTable.isEmpty()) {
            // A range with a link table and no browse configuration gets no handler here. The
            // lambdas keep i by value, since the loop variable is gone when the user asks for a
            // search.
            connect(pair.from, &CKMergeEdit::searchRequested, this, [this, i] { OnBrowse(i, false); });
            connect(pair.to, &CKMergeEdit::searchRequested, this, [this, i] { OnBrowse(i, true); });
        }
        // Appended once per range, without skipping any, so that m_edits[i] belongs to ranges[i].
        m_edits << pair;
    }
    body->addLayout(ranges);
    m_optionsFrame = new QFrame(this);
    body->addWidget(m_optionsFrame);
    m_pictureFrame = new QFrame(this);
    m_pictureFrame->setMinimumHeight(kPictureHeight);
    body->addWidget(m_pictureFrame);
}

void CRepRangeDialog::InitialEdit(CKMergeEdit* edit, const RangeEdit& how)
{
    switch (how.kind) {
    case RangeEditKind::Date:
        edit->InitialDate(kDateStyleCompany);
        ShowWorkingDate(*edit);
        break;
    case RangeEditKind::Number:
        edit->InitialNumber(how.decimals, true);
        break;
    case RangeEditKind::CodeTable:
        edit->InitialComboTable(&App().MainDataSource, how.codeTableSql, how.columns);
        if (!how.browseConfig.isEmpty())
            edit->ShowSearchButton();
        break;
    case RangeEditKind::TextList: {
        QStringList entries;
        // The position goes in front of the text: two keys give "0|" and "1|", each followed by
        // its own text.
        for (int value = 0; value < how.listTextKeys.size(); ++value)
            entries << QString::number(value) + u'|' + App().GetText(how.listTextKeys[value]);
        edit->InitialCombo(entries);
        edit->SetComboData(-1, kComboByPosition);  // nothing chosen: the range is left out
        break;
    }
    case RangeEditKind::Link:
        // The dialog answers the look-up itself (OnBrowse) with the range's list; without
        // a list the edit browses its table.
        if (how.linkTable.isEmpty())
            edit->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
        else
            edit->InitialLink(&App().MainDataSource, how.linkTable, how.chosenColumn, how.linkColumns);
        break;
    }
}

bool CRepRangeDialog::OnInitDialog()
{
    CMyBaseReportDialog::OnInitDialog();
    // Both edits of a range are set up from the same description, so from and to accept the same
    // kind of value.
    for (int i = 0; i < m_edits.size(); ++i) {
        const RangeEdit how = RangeEditOf(m_frame, i);
        InitialEdit(m_edits[i].from, how);
        InitialEdit(m_edits[i].to, how);
    }
    if (m_frame.showsOptions)
        InitExCondition(m_optionsFrame);
    else
        m_optionsFrame->hide();
    // A shop's own picture in the report folder comes first, else the one the program ships.
    if (!m_frame.pictureFile.isEmpty() &&
        !InitRepExamPicture(m_pictureFrame, QDir(App().GetReportFolder()).filePath(m_frame.pictureFile)))
        InitRepExamPicture(m_pictureFrame, QStringLiteral(":/reports/") + m_frame.pictureFile);
    return true;
}

void CRepRangeDialog::OnBrowse(int range, bool to)
{
    const RangeEdit how = RangeEditOf(m_frame, range);
    CKMergeEdit* edit = to ? ToEdit(range) : FromEdit(range);
    // FromEdit and ToEdit give null for an index outside m_edits. Dates and ranges without a
    // browse configuration have no list to show.
    if (edit == nullptr || how.kind == RangeEditKind::Date || how.browseConfig.isEmpty())
        return;
    CExZList list;
    CZRowset rowset(&App().MainDataSource);
    // A result of 0 leaves the edit as it was. Otherwise the rowset is read for the column the
    // range names.
    if (list.Browse2(&rowset, how.browseConfig, QString()) == 0)
        return;
    edit->SetData(rowset.GetFieldValue(how.chosenColumn));
    edit->setFocus();
}

QList<RangeTexts> CRepRangeDialog::TypedTexts() const
{
    QList<RangeTexts> texts;
    for (const EditPair& pair : m_edits)
        texts << RangeTexts{RangeEditText(pair.from), RangeEditText(pair.to)};
    return texts;
}

bool CRepRangeDialog::CheckReportCondition()
{
    const RangeEditLookup editOf = [this](int range, bool to) { return to ? ToEdit(range) : FromEdit(range); };
    // The typed entries are judged first; when they are refused, the base class's check is not
    // run.
    return AcceptRangeEntries(m_frame.query, TypedTexts(), editOf) && CMyBaseReportDialog::CheckReportCondition();
}

RangeContext CRepRangeDialog::AppRangeContext()
{
    return {AppKeyText(), App().companyConfig.AmountPoint, CKMergeEdit::CompanyYearType(), CompanyEngine()};
}

DbEngine CRepRangeDialog::CompanyEngine() { return App().MainDataSource.engine(); }

CReportStatement CRepRangeDialog::BuildSQLScript()
{
    const QList<RangeTexts> texts = TypedTexts();
    // The engine in the context has to be that of the database the statement will run on, which is
    // why AppRangeContext takes it from CompanyEngine.
    BuiltReportRanges built = BuildReportRanges(m_frame.query, texts, AppRangeContext());
    // Replaced at each build, so the lines describe the same texts as the statement returned with
    // them.
    m_conditionLines = built.lines;
    return built.statement;
}
