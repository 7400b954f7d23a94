#include "reports/cashier/screens/rep_cashier_by_date_dlg.h"

#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"

namespace {

// The drop-downs: the field pair, their labels and the code table listed.
struct ListRange {
    const char* fromKey;
    int fromId;
    const char* toKey;
    int toId;
    const char* select;
    const char* columns;
};
constexpr ListRange kLists[] = {
    {"FROMCASHIER", kCashierFrom, "TOCASHIER", kCashierTo, "SELECT * FROM KXSale", ""},
    {"FROM_DEPART", kDepartFrom, "TO_DEPART", kDepartTo, "SELECT * FROM KXDepartment", ""},
    {"FORMSALE", kSaleFrom, "TOSALE", kSaleTo, "SELECT * FROM KXSale", ""},
    {"FROM_SHIFT", kShiftFrom, "TO_SHIFT", kShiftTo, "SELECT * FROM TRmShift", ""},
    {"FROM_MACHINE_CODE", kMachineFrom, "TO_MACHINE_CODE", kMachineTo, "SELECT * FROM TRmMachine",
     "MachineNo,MachineNo,100^MachineCode,MachineCode,200"},
};

CCollectionRange listRange(const CKMergeEdit* from, const CKMergeEdit* to)
{
    return {from->GetComboData(kComboByValue), to->GetComboData(kComboByValue)};
}

}  // namespace

CRepCashierByDateDlg::CRepCashierByDateDlg(QWidget* parent) : CBaseReportDialog(kCashierByDateTemplate, parent)
{
    setWindowTitle(AppText("REPORT_CASHIER_BYDATE"));
    SetBaseTable(QStringLiteral("KXARInvoice"));
    SetBaseSelect(QLatin1String(kCashierByDateSelect));
    SetFolder(App().GetReportFolder());

    auto* layout = new QHBoxLayout(this);
    auto* ranges = new QGroupBox(AppText("CONDITIONPRINTREPORTSTANDDARD"), this);
    m_grid = new QGridLayout(ranges);
    addRow(0, "FROM_DATE", kDateFrom, "TO_DATE", kDateTo);
    int row = 1;
    for (const ListRange& list : kLists)
        addRow(row++, list.fromKey, list.fromId, list.toKey, list.toId);

    auto* side = new QVBoxLayout;
    auto* options = new QFrame(this);
    options->setObjectName(QString::number(kCashierByDateOptions));
    options->setMinimumSize(200, 120);
    auto* pictureFrame = new QFrame(this);
    pictureFrame->setObjectName(QString::number(kCashierByDatePicture));
    pictureFrame->setMinimumSize(240, 160);
    pictureFrame->setFrameShape(QFrame::Box);
    side->addWidget(new QLabel(QStringLiteral("Example Preview"), this));
    side->addWidget(pictureFrame);
    side->addWidget(options);
    auto* start = new QPushButton(AppText("REPORT_START"), this);
    start->setObjectName(QStringLiteral("start"));
    start->setDefault(true);
    auto* close = new QPushButton(AppText("REPORT_CLOSE"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(start, &QPushButton::clicked, this, &CRepCashierByDateDlg::OnRepStart);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    side->addWidget(start);
    side->addWidget(close);
    side->addStretch();
    layout->addWidget(ranges, 1);
    layout->addLayout(side);
}

void CRepCashierByDateDlg::addRow(int row, const char* fromKey, int fromId, const char* toKey, int toId)
{
    const auto field = [&](int column, const char* key, int id) {
        m_grid->addWidget(new QLabel(AppText(key)), row, column);
        auto* edit = new CKMergeEdit;
        edit->setObjectName(QString::number(id));
        m_grid->addWidget(edit, row, column + 1);
        m_fields.insert(id, edit);
        return edit;
    };
    field(0, fromKey, fromId);
    field(2, toKey, toId);
}

bool CRepCashierByDateDlg::OnInitDialog()
{
    CBaseReportDialog::OnInitDialog();
    m_fields.value(kDateFrom)->InitialDate(kDateStyleCompany);
    m_fields.value(kDateTo)->InitialDate(kDateStyleCompany);
    for (const ListRange& list : kLists)
        for (int id : {list.fromId, list.toId})
            m_fields.value(id)->InitialComboTable(&App().MainDataSource, QLatin1String(list.select),
                                                  QLatin1String(list.columns));
    InitExCondition(findChild<QFrame*>(QString::number(kCashierByDateOptions)));
    // A shop's own picture in the report folder comes first, else the one the program ships.
    QFrame* picture = findChild<QFrame*>(QString::number(kCashierByDatePicture));
    const QString name = QLatin1String(kCashierByDatePictureFile);
    if (!InitRepExamPicture(picture, QDir(App().GetReportFolder()).filePath(name)))
        InitRepExamPicture(picture, QStringLiteral(":/reports/") + name);
    return true;
}

CCashierByDateRanges CRepCashierByDateDlg::Ranges() const
{
    CCashierByDateRanges ranges;
    const CKMergeEdit* dateFrom = m_fields.value(kDateFrom);
    const CKMergeEdit* dateTo = m_fields.value(kDateTo);
    ranges.dateFrom = dateFrom->GetDate();
    ranges.dateTo = dateTo->GetDate();
    ranges.dateFromText = dateFrom->GetData();
    ranges.dateToText = dateTo->GetData();
    ranges.cashier = listRange(m_fields.value(kCashierFrom), m_fields.value(kCashierTo));
    ranges.shift = listRange(m_fields.value(kShiftFrom), m_fields.value(kShiftTo));
    ranges.salesperson = listRange(m_fields.value(kSaleFrom), m_fields.value(kSaleTo));
    ranges.machine = listRange(m_fields.value(kMachineFrom), m_fields.value(kMachineTo));
    ranges.department = listRange(m_fields.value(kDepartFrom), m_fields.value(kDepartTo));
    return ranges;
}

CReportStatement CRepCashierByDateDlg::BuildSQLScript()
{
    CCollectionQuery query = BuildCashierByDateQuery(Ranges());
    m_conditionLines = query.conditionLines;
    return query.statement;
}
