/*
 * Shows one stored cashier shift at a time, with most captions, number formats and totals driven
 * by the table kTotals. The constructor sets the query and builds the fields, which land in
 * m_fields under their caption keys; a later load reads the row into m_record and writes it out
 * through those keys. A closed shift goes straight to showTotals, an open one passes through
 * RecalcShiftTotals, which replaces the totals in m_record first. Building and showing walk the
 * same table, so a new total needs only a new row there. The commands that would write a record
 * are stopped before the base form sees them.
 */
#include "backoffice/screens/trans_frm_close_work.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <utility>

#include "backoffice/screens/captioned_fields.h"
#include "framework/core/app_context.h"
#include "platform/ui/running_edit.h"

namespace {

enum class Shown { Amount, Quantity, Count, Text };

// A total of the shift and where it shows.
struct TotalField {
    const char* group;
    const char* caption;
    Shown shown;
    // A row sets one of the three member pointers. showTotals tests amount, then count, and
    // otherwise follows text without a test, so a row with none set would dereference a null
    // member pointer.
    double CShiftTotals::*amount = nullptr;
    int CShiftTotals::*count = nullptr;
    QString CShiftTotals::*text = nullptr;
    bool hidden = false;
};

// The order of the rows is the order on screen, and the group of the first row takes the left
// column while later groups go right: ABSTRACT_MONEY stands left, ABSTRACT_SALE and ABSTRACT_TAXNO
// right.
const TotalField kTotals[] = {
    {"ABSTRACT_MONEY$Money", "RECEIPT_CASH$CashAmount", Shown::Amount, &CShiftTotals::CashAmount},
    {"ABSTRACT_MONEY$Money", "CASH_IN_POS_AMOUNT$CashInCase", Shown::Amount, &CShiftTotals::CashInCase},
    {"ABSTRACT_MONEY$Money", "CHANGE_AMOUNT$ChangeAmount", Shown::Amount, &CShiftTotals::ChangeAmount},
    {"ABSTRACT_MONEY$Money", "CHQIN_AMOUNT$ChqAmount", Shown::Amount, &CShiftTotals::ChqAmount},
    {"ABSTRACT_MONEY$Money", "CREDIT_AMOUNT$CreditAmount", Shown::Amount, &CShiftTotals::CreditAmount},
    {"ABSTRACT_MONEY$Money", "DRAFT_AMOUNT$DraftAmount", Shown::Amount, &CShiftTotals::DraftAmount, nullptr, nullptr,
     true},
    {"ABSTRACT_MONEY$Money", "DISCOUNT_AMOUNT$DisAmount", Shown::Amount, &CShiftTotals::DisAmount},
    {"ABSTRACT_MONEY$Money", "NETAMOUNT_NET$NetAmount", Shown::Amount, &CShiftTotals::NetAmount},
    {"ABSTRACT_SALE$Sales", "SUM_ITEM_AMOUNT$SumOfItemAmount", Shown::Amount, &CShiftTotals::SumOfItemAmount},
    {"ABSTRACT_SALE$Sales", "TAX_AMOUNT$SumOfTaxAmount", Shown::Amount, &CShiftTotals::SumOfTaxAmount},
    {"ABSTRACT_SALE$Sales", "SUM_ITEM_EXCEPT_TAX_AMOUNT$ExceptTaxAmount", Shown::Amount,
     &CShiftTotals::ExceptTaxAmount},
    {"ABSTRACT_SALE$Sales", "SUM_ITEM_ZERO_TAX_AMOUNT$ZeroTaxAmount", Shown::Amount, &CShiftTotals::ZeroTaxAmount},
    {"ABSTRACT_SALE$Sales", "ITEM_QTY$SumOfQty", Shown::Quantity, &CShiftTotals::SumOfQty},
    {"ABSTRACT_SALE$Sales", "SALE_COUNT$SaleCount", Shown::Count, nullptr, &CShiftTotals::SaleCount},
    {"ABSTRACT_SALE$Sales", "DIS_COUNT$DisCount", Shown::Count, nullptr, &CShiftTotals::DisCount},
    {"ABSTRACT_SALE$Sales", "CASHPAY_COUNT$CashPayCount", Shown::Count, nullptr, &CShiftTotals::CashPayCount},
    {"ABSTRACT_SALE$Sales", "OTHERPAY_COUNT$OtherPayCount", Shown::Count, nullptr, &CShiftTotals::OtherPayCount},
    {"ABSTRACT_TAXNO$Bill Numbers", "BEGIN_TAXINV$TaxInvStart", Shown::Text, nullptr, nullptr,
     &CShiftTotals::TaxInvStart},
    {"ABSTRACT_TAXNO$Bill Numbers", "END_TAXINV$TaxInvStop", Shown::Text, nullptr, nullptr, &CShiftTotals::TaxInvStop},
};

// The key of a caption written "KEY$Default".
QString captionKey(const char* caption) { return QString::fromLatin1(caption).section(QLatin1Char('$'), 0, 0); }

}  // namespace

CTransFrmCloseWork::CTransFrmCloseWork(QWidget* parent) : CMyBaseDBFormView(0, parent)
{
    FormTitle = AppText("32100");
    HelpKey = QStringLiteral("TransFrmCashierShiftHlp");
    // These defaults apply only when the named configuration can't be loaded.
    if (!LoadTransactionConfig(QStringLiteral("TransFrmCashierShiftConfig"))) {
        MainTable = QStringLiteral("TRMCashierShift");
        FormQuery = QStringLiteral("SELECT * FROM TRMCashierShift");
    }
    // Shifts add up without end: the form reads them a window at a time.
    RecordKey = QStringLiteral("DocNo");
    SetFormCommand(kCmdCashierShiftOpenClose);
    buildFields();
}

void CTransFrmCloseWork::buildFields()
{
    const auto [left, right] = AddFieldColumns(formBody());

    QFormLayout* work = AddFieldGroup(left, QStringLiteral("ABSTRACT_WORK$Shift"));
    m_docNo = new CKRunningEdit;
    // Files the field under its caption key and hands it back so the caller can go on setting it
    // up: "DOCDATE$DocDate" is later found as m_fields["DOCDATE"]. Two captions with the same key
    // would leave only the later field reachable.
    const auto add = [this](QFormLayout* group, const char* caption, CKMergeEdit* field = nullptr) {
        CKMergeEdit* added = AddCaptionedField(group, QString::fromLatin1(caption), true, field);
        m_fields.insert(captionKey(caption), added);
        return added;
    };
    add(work, "DOCNO$DocNo", m_docNo)->setEnabled(false);
    add(work, "DOCDATE$DocDate")->InitialDate(kDateStyleCompany);
    add(work, "CASHIER_CODE$CashierCode");
    add(work, "MACHINE_CODE$MachineCode");
    // The row is hidden but the field stays in m_fields, because OnLoadData writes the machine
    // number to it.
    CKMergeEdit* machineNo = add(work, "MACHINE_NO$MachineNo");
    work->setRowVisible(machineNo, false);
    add(work, "SHIFTNO$ShiftCode");
    add(work, "SHIFT_STATUS$ShiftStatus");
    m_remark = new QPlainTextEdit(formBody());
    m_remark->setReadOnly(true);
    work->addRow(QStringLiteral("REMARK$MyDescription"), m_remark);
    add(work, "BEGIN_CHANGE$BeginAmount")->InitialNumber(App().companyConfig.AmountPoint);

    QHash<QString, QFormLayout*> groups;
    for (const TotalField& total : kTotals) {
        const QString group = QString::fromLatin1(total.group);
        if (!groups.contains(group))
            groups.insert(group, AddFieldGroup(groups.isEmpty() ? left : right, group));
        CKMergeEdit* field = add(groups[group], total.caption);
        // Amounts and quantities take their decimals from the company settings and counts have
        // none. Text totals get no number format, since bill numbers are not figures.
        if (total.shown == Shown::Amount)
            field->InitialNumber(App().companyConfig.AmountPoint);
        else if (total.shown == Shown::Quantity)
            field->InitialNumber(App().companyConfig.QtyPoint);
        else if (total.shown == Shown::Count)
            field->InitialNumber(0);
        if (total.hidden)
            groups[group]->setRowVisible(field, false);
    }
}

void CTransFrmCloseWork::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    Modified = false;
}

// Returning true reports the command as handled, so the base form never acts on it.
// IsCommandEnabled names the same three ids, and the two lists must stay alike.
bool CTransFrmCloseWork::onCommand(int id)
{
    // The records are the till's: the back office never adds, changes or removes one.
    if (id == kCmdRecNew || id == kCmdRecSave || id == kCmdRecDelete)
        return true;
    return CMyBaseDBFormView::onCommand(id);
}

bool CTransFrmCloseWork::IsCommandEnabled(int id) const
{
    if (id == kCmdRecNew || id == kCmdRecSave || id == kCmdRecDelete)
        return false;
    return CMyBaseDBFormView::IsCommandEnabled(id);
}

void CTransFrmCloseWork::keyPressEvent(QKeyEvent* event)
{
    // F11 is accepted and dropped here, so neither the base form nor a parent widget gets to
    // answer it.
    if (event->key() == Qt::Key_F11) {
        event->accept();
        return;
    }
    CMyBaseDBFormView::keyPressEvent(event);
}

bool CTransFrmCloseWork::OnLoadData(CZRowset* rowset)
{
    // A missing, closed or exhausted rowset leaves the shown shift as it was.
    if (!rowset || !rowset->IsOpen() || rowset->IsEOF())
        return false;
    const CCompanyConfig& company = App().companyConfig;
    m_record = ReadShiftRecord(*rowset, company.AmountPoint, company.QtyPoint);
    const CClosingShift& shift = m_record.Shift;
    ShiftCashierCode = shift.CashierCode;
    // Code and name share one field: code C01 with the name Till shows as "C01 / Till".
    m_fields["CASHIER_CODE"]->SetData(shift.CashierCode + QStringLiteral(" / ") + m_record.CashierName);
    m_fields["MACHINE_NO"]->SetData(shift.MachineNo);
    m_remark->setPlainText(shift.MyDescription);
    m_fields["DOCDATE"]->SetDate(shift.DocDate);
    m_docNo->SetDuplicate(false);
    m_docNo->SetData(shift.DocNo);
    m_fields["MACHINE_CODE"]->SetData(shift.MachineCode);
    m_fields["SHIFTNO"]->SetData(shift.ShiftCode);
    m_fields["SHIFT_STATUS"]->SetData(AppText(m_record.Closed ? "SHIFT_CLOSED" : "SHIFT_OPEN"));
    m_fields["BEGIN_CHANGE"]->SetData(shift.BeginAmount);
    if (m_record.Closed)
        showTotals();
    else
        RecalcShiftTotals();
    m_docNo->setFocus();
    return true;
}

// Works only on an open, loaded shift; for a closed one the stored totals stay untouched. The new
// totals replace those in m_record before they are shown, so Record() and the screen agree.
void CTransFrmCloseWork::RecalcShiftTotals()
{
    if (m_record.Closed || !m_record.Shift.Loaded)
        return;
    const CCompanyConfig& company = App().companyConfig;
    m_record.Totals = ComputeTotals(App().MainDataSource, m_record.Shift, company.AmountPoint, company.QtyPoint);
    showTotals();
}

void CTransFrmCloseWork::showTotals()
{
    for (const TotalField& total : kTotals) {
        CKMergeEdit* field = m_fields.value(captionKey(total.caption));
        // The first pointer that is set decides the kind of value. Counts are widened to double to
        // go in as numbers.
        if (total.amount)
            field->SetData(m_record.Totals.*total.amount);
        else if (total.count)
            field->SetData(double(m_record.Totals.*total.count));
        else
            field->SetData(m_record.Totals.*total.text);
    }
}

void CTransFrmCloseWork::OnClearData()
{
    for (CKMergeEdit* field : std::as_const(m_fields))
        field->ClearData();
    m_docNo->ClearData();
    m_remark->clear();
    m_record = {};
    ShiftCashierCode.clear();
    // Reset last, so that nothing done while emptying the fields leaves the form marked as edited.
    Modified = false;
}
