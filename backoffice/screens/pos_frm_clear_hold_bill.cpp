/*
 * Lists held bills by number and date range and deletes the ones ticked. RefreshList reads the
 * four range fields and fills the table; DeleteCheckedBills collects the document numbers back out
 * of the table cells, hands them to DeleteHoldBills and lists again. The table itself is the only
 * record of what was found and ticked, so its column order matters to both steps. One column
 * description drives the captions, alignments and widths.
 */
#include "backoffice/screens/pos_frm_clear_hold_bill.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <algorithm>
#include <iterator>

#include "backoffice/screens/captioned_fields.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/merge_edit.h"

namespace {

// One column of the list. The width is in pixels and also serves as the column's share when
// fitColumns spreads the spare room.
struct HoldBillColumn {
    const char* key;  // caption key; "S" is its own caption
    int width;
    Qt::Alignment alignment;
};

// The order is binding: column 0 takes the tick box, and the texts in RefreshList follow the other
// columns one by one.
const HoldBillColumn kHoldBillColumns[] = {
    {"S", 30, Qt::AlignCenter},    {"DOCNO", 80, Qt::AlignLeft},   {"DOCDATE", 80, Qt::AlignLeft},
    {"ARCODE", 80, Qt::AlignLeft}, {"ARNAME", 180, Qt::AlignLeft}, {"AMOUNT", 100, Qt::AlignRight},
};
// Must stay the position of DOCNO above, because the text of this cell is what names a bill to
// DeleteHoldBills.
constexpr int kDocNoColumn = 1;

// Both onCommand and IsCommandEnabled go by this list, so a command shown as disabled is also
// swallowed if it arrives another way.
const int kRecordCommands[] = {kCmdRecNew, kCmdRecSave, kCmdRecDelete, kCmdRecFind, kCmdRecPrev, kCmdRecNext};

bool isRecordCommand(int id)
{
    return std::find(std::begin(kRecordCommands), std::end(kRecordCommands), id) != std::end(kRecordCommands);
}

// The flags leave out Qt::ItemIsEditable, so the document number that is read back for the delete
// cannot be typed over. The table owns the item once setItem has taken it.
QTableWidgetItem* holdBillCell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

CPOSFrmClearHoldBill::CPOSFrmClearHoldBill(QWidget* parent) : CMyBaseDBFormView(10794, parent)
{
    FormTitle = AppText("37000");
    HelpKey = QStringLiteral("POSFrmClearHoldBillHlp");
    LoadTransactionConfig(QStringLiteral("TransFrmPosConfig"));
    SetFormCommand(kCmdCancelHeldBills);
    buildControls();
}

void CPOSFrmClearHoldBill::buildControls()
{
    auto* body = new QVBoxLayout(formBody());
    auto* ranges = new QHBoxLayout;
    body->addLayout(ranges);
    QFormLayout* numbers = AddFieldGroup(ranges, QStringLiteral("DOCNO$Document No."));
    m_FromDocNo = AddCaptionedField(numbers, QStringLiteral("FROMDOCNO$จากเลขที่เอกสาร :"), false);
    m_ToDocNo = AddCaptionedField(numbers, QStringLiteral("TODOCNO$ถึง :"), false);
    QFormLayout* dates = AddFieldGroup(ranges, QStringLiteral("DOCDATE$Date"));
    m_FromDate = AddCaptionedField(dates, QStringLiteral("FROMDATE$จากวันที่ :"), false);
    m_ToDate = AddCaptionedField(dates, QStringLiteral("TODATE$ถึงวันที่ :"), false);

    auto* buttons = new QVBoxLayout;
    ranges->addLayout(buttons);
    auto* show = new QPushButton(QStringLiteral("SHOWDETAIL$แสดงรายการ"), formBody());
    auto* remove = new QPushButton(QStringLiteral("DELETE_TRANS$ลบเอกสาร"), formBody());
    buttons->addWidget(show);
    buttons->addWidget(remove);
    buttons->addStretch();
    connect(show, &QPushButton::clicked, this, &CPOSFrmClearHoldBill::RefreshList);
    connect(remove, &QPushButton::clicked, this, &CPOSFrmClearHoldBill::OnDeleteButton);

    m_List = new QTableWidget(0, int(std::size(kHoldBillColumns)), formBody());
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_List->setShowGrid(true);
    m_List->setFrameShape(QFrame::StyledPanel);
    m_List->verticalHeader()->hide();
    // The stretch of 1 gives the list the height that the range fields and buttons do not need.
    body->addWidget(m_List, 1);

    connect(m_FromDocNo, &CKMergeEdit::searchRequested, this, &CPOSFrmClearHoldBill::OnBrowseFromDocNo);
    connect(m_ToDocNo, &CKMergeEdit::searchRequested, this, &CPOSFrmClearHoldBill::OnBrowseToDocNo);
}

void CPOSFrmClearHoldBill::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    QStringList captions;
    for (const HoldBillColumn& column : kHoldBillColumns)
        captions << (QLatin1String(column.key) == QLatin1String("S") ? QStringLiteral("S") : AppText(column.key));
    m_List->setHorizontalHeaderLabels(captions);
    for (int column = 0; column < int(std::size(kHoldBillColumns)); ++column)
        m_List->setColumnWidth(column, kHoldBillColumns[column].width);
    KeepColumnsFitted(*m_List, *m_List->horizontalHeader());
    m_FromDate->InitialDate(kDateStyleCompany);
    m_ToDate->InitialDate(kDateStyleCompany);
    m_FromDocNo->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
    m_ToDocNo->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
    Modified = false;
}

// Returns true for a record command, so it counts as handled and does not reach the base form.
bool CPOSFrmClearHoldBill::onCommand(int id)
{
    // The form edits no record.
    if (isRecordCommand(id))
        return true;
    return CMyBaseDBFormView::onCommand(id);
}

bool CPOSFrmClearHoldBill::IsCommandEnabled(int id) const
{
    return !isRecordCommand(id) && CMyBaseDBFormView::IsCommandEnabled(id);
}

void CPOSFrmClearHoldBill::RefreshList()
{
    const CHoldBillRanges ranges{m_FromDocNo->GetData(), m_ToDocNo->GetData(), m_FromDate->GetDate(),
                                 m_ToDate->GetDate()};
    const QList<CHoldBillRow> bills = ReadHoldBills(App().MainDataSource, ranges);
    // Going through zero rows discards the old items together with their ticks, so a tick cannot
    // carry over to another bill that lands in the same row.
    m_List->setRowCount(0);
    m_List->setRowCount(int(bills.size()));
    for (int row = 0; row < int(bills.size()); ++row) {
        const CHoldBillRow& bill = bills.at(row);
        auto* tick = holdBillCell(QString(), kHoldBillColumns[0].alignment);
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        m_List->setItem(row, 0, tick);
        const QString texts[] = {bill.DocNo, bill.DocDate, bill.ArCode, bill.ArName, bill.NetDebtAmount};
        // The texts start at column 1, so texts[0] is the document number in column 1 and texts[4]
        // the amount in column 5. A new column needs an entry in both arrays.
        for (int column = 1; column < int(std::size(kHoldBillColumns)); ++column)
            m_List->setItem(row, column, holdBillCell(texts[column - 1], kHoldBillColumns[column].alignment));
    }
}

void CPOSFrmClearHoldBill::OnDeleteButton()
{
    if (m_List->rowCount() == 0) {
        ShowMessage(AppText("MESS_ERROR_NOTDETAIL"));
        return;
    }
    DeleteCheckedBills();
}

void CPOSFrmClearHoldBill::DeleteCheckedBills()
{
    if (!AskYesNo(AppText("DELETE_MSG")))
        return;
    QStringList ticked;
    // The cells are used without a null check because RefreshList gives each row an item in every
    // column.
    for (int row = 0; row < m_List->rowCount(); ++row)
        if (m_List->item(row, 0)->checkState() == Qt::Checked)
            ticked << m_List->item(row, kDocNoColumn)->text();
    const CClearHoldResult result =
        DeleteHoldBills(App().MainDataSource, ticked, m_List->rowCount(), ClearHoldLogFromApp());
    // After a failure the list is not read again, so the rows and their ticks stay as they were.
    if (!result.ok) {
        ShowMessage(AppText("MESS_CLEAR_HOLD_FAILED").arg(result.failedWrite, result.error));
        return;
    }
    ShowMessage(AppText("MESS_CLEAR_HOLD_COMPLETE").arg(result.deleted));
    RefreshList();
}

void CPOSFrmClearHoldBill::OnBrowseFromDocNo() { browseDocNo(m_FromDocNo); }

void CPOSFrmClearHoldBill::OnBrowseToDocNo() { browseDocNo(m_ToDocNo); }

// Shared by both ends of the number range. Leaving the list without a choice keeps the field's
// text; a choice replaces it and selects it, so that typing overwrites it at once.
void CPOSFrmClearHoldBill::browseDocNo(CKMergeEdit* field)
{
    CExZList list(this);
    CZRowset rows(&App().MainDataSource);
    if (!list.Browse2(&rows, QStringLiteral("TransHoldBillConfig"), QString()))
        return;
    field->SetData(rows.GetFieldValue(QStringLiteral("DocNo")));
    if (QLineEdit* line = field->findChild<QLineEdit*>()) {
        line->setFocus();
        line->selectAll();
    }
}

// The constructor has already built the table when this override can first run, since events
// during the base constructor do not reach it.
void CPOSFrmClearHoldBill::resizeEvent(QResizeEvent* event)
{
    CMyBaseDBFormView::resizeEvent(event);
    fitColumns();
}

// The spare width goes to the columns in proportion to their own widths.
void CPOSFrmClearHoldBill::fitColumns()
{
    int base = 0;
    for (const HoldBillColumn& column : kHoldBillColumns)
        base += column.width;
    const int available = m_List->viewport()->width();
    if (available <= base)
        return;
    // The widths add up to 550. With 700 pixels available, the name column gets 180 * 700 / 550 =
    // 229 and a column of 80 gets 101. Multiplying before dividing keeps the proportion in whole
    // numbers; rounding down leaves a few pixels over, here 3, and never makes the columns wider
    // than the view.
    for (int column = 0; column < int(std::size(kHoldBillColumns)); ++column)
        m_List->setColumnWidth(column, kHoldBillColumns[column].width * available / base);
}
