/*
 * Runs the form on which a cashier's takings are entered, changed and deleted, one hand-in at a
 * time. The fields are filled from a stored row by OnLoadData, or from the till by OnClearData for
 * a new hand-in, and shownIncome gathers them back into one CCashierIncome for the checks and the
 * save. The methods share m_storedDocNo: empty means a new hand-in, otherwise it is the number the
 * save and the delete work on. The Confirm methods show a message and return 0 to refuse, or
 * return 1, and OnSaveCommitted then marks the shown hand-in as stored.
 */
#include "backoffice/screens/trans_frm_income.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <algorithm>

#include "backoffice/screens/captioned_fields.h"
#include "framework/core/app_context.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/typed_number.h"
#include "framework/forms/typed_field.h"
#include "framework/forms/working_date_field.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/core/number_text.h"
#include "platform/ui/running_edit.h"

namespace {

// Read after the save's check of every typed number (CheckTypedNumbers).
double typedAmount(const CKMergeEdit* field) { return TypedFieldValue(field); }

// Code "C01" with name "Ann" shows as "C01 / Ann". The joined text is for reading only, so the
// bare codes are kept in members beside the fields.
QString codeAndName(const QString& code, const QString& name) { return code + QStringLiteral(" / ") + name; }

}  // namespace

CTransFrmIncome::CTransFrmIncome(QWidget* parent) : CMyBaseDBFormView(0, parent)
{
    FormTitle = AppText("32200");
    HelpKey = QStringLiteral("TransFrmIncomeHlp");
    // When no configuration loads, the table and query are set here. The record key below is set
    // in both cases.
    if (!LoadTransactionConfig(QStringLiteral("TransFrmIncomeConfig"))) {
        MainTable = QStringLiteral("TRMCashierInc");
        FormQuery = QStringLiteral("SELECT * FROM TRMCashierInc");
    }
    RecordKey = QStringLiteral("DocNo");
    SetFormCommand(kCmdSalesIncomeCashIn);
    buildFields();
}

void CTransFrmIncome::buildFields()
{
    const auto [left, right] = AddFieldColumns(formBody());
    QFormLayout* work = AddFieldGroup(left, QStringLiteral("ABSTRACT_WORK$Shift"));
    m_docNo = new CKRunningEdit;
    AddCaptionedField(work, QStringLiteral("DOCNO$DocNo"), false, m_docNo);
    m_docDate = AddCaptionedField(work, QStringLiteral("DOCDATE$DocDate"), false);
    // The fields added with true, from here to m_beginChange, are the ones fillTillFields sets
    // from the till; it leaves those added with false alone.
    m_cashier = AddCaptionedField(work, QStringLiteral("CASHIER_CODE$CashierCode"), true);
    m_machineCode = AddCaptionedField(work, QStringLiteral("MACHINE_CODE$MachineCode"), true);
    m_machineNo = AddCaptionedField(work, QStringLiteral("MACHINE_NO$MachineNo"), true);
    m_shift = AddCaptionedField(work, QStringLiteral("SHIFTNO$ShiftCode"), true);
    m_workNo = AddCaptionedField(work, QStringLiteral("WORK_NO$WorkNo"), true);
    m_beginChange = AddCaptionedField(work, QStringLiteral("BEGIN_CHANGE$BeginAmount"), true);

    QFormLayout* money = AddFieldGroup(right, QStringLiteral("ABSTRACT_MONEY$Money"));
    m_cash = AddCaptionedField(money, QStringLiteral("CASH_AMOUNT$CashAmount"), false);
    m_credit = AddCaptionedField(money, QStringLiteral("CREDIT_AMOUNT$CreditAmount"), false);
    m_coupon = AddCaptionedField(money, QStringLiteral("COUPON_AMOUNT$CouponAmount"), false);
    m_remark = new QPlainTextEdit(formBody());
    money->addRow(QStringLiteral("REMARK$MyDescription"), m_remark);

    // The same AmountPoint is passed when a hand-in is read, checked, saved and deleted, so the
    // fields and the stored sums agree on their decimals.
    const int decimals = App().companyConfig.AmountPoint;
    for (CKMergeEdit* amount : {m_beginChange, m_cash, m_credit, m_coupon})
        amount->InitialNumber(decimals);
    // Money handed in is never below zero.
    for (CKMergeEdit* amount : {m_cash, m_credit, m_coupon})
        amount->SetNotNegative();
    // Year type 0 shows the date in the Buddhist style, any other value in the common one.
    m_docDate->InitialDate(App().companyConfig.YearType == 0 ? kDateStyleBuddhist : kDateStyleCommon);
    m_docNo->SetOption(&App().MainDataSource, QStringLiteral("TRMCashierInc"), DocFormat, {}, QStringLiteral("DocNo"));
}

void CTransFrmIncome::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    // A drill-down may have loaded a hand-in already.
    if (NewRecord)
        OnClearData();
    // Filling the fields is not an edit by the user, so the form opens unmodified.
    Modified = false;
}

void CTransFrmIncome::OnChosenAgain()
{
    // Three things must hold before a new hand-in is started: the shown one is stored, the till
    // has an open shift, and the two shifts differ. A stored hand-in of shift W1 gives way when W2
    // is open; an unsaved one stays, so typed amounts are not lost.
    const QString openShift = LoadIncomeTill().WorkNo;
    if (!m_storedDocNo.isEmpty() && !openShift.isEmpty() && m_workNo->GetData().trimmed() != openShift)
        onCommand(kCmdRecNew);
}

QString CTransFrmIncome::GetCashierName(const QString& code)
{
    return GetFieldByKey(QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name"), code);
}

void CTransFrmIncome::showShift(const QString& shiftCode)
{
    // The field gets code and name joined, so the bare code is kept here for shownIncome to save.
    IncomeShiftCode = shiftCode;
    m_shift->SetData(codeAndName(shiftCode, GetFieldByKey(QStringLiteral("TRMShift"), QStringLiteral("Code"),
                                                          QStringLiteral("Name"), shiftCode)));
}

void CTransFrmIncome::fillTillFields()
{
    // The till is read once, so all these fields describe the same moment. Its department goes to
    // m_newDeptCode and not to IncomeDeptCode, which belongs to a loaded hand-in.
    const CIncomeTill till = LoadIncomeTill();
    IncomeCashierCode = till.CashierCode;
    m_cashier->SetData(codeAndName(till.CashierCode, GetCashierName(till.CashierCode)));
    m_machineCode->SetData(till.MachineCode);
    m_machineNo->SetData(till.MachineNo);
    m_workNo->SetData(till.WorkNo);
    showShift(till.ShiftCode);
    m_beginChange->SetData(till.BeginAmount);
    m_newDeptCode = till.Department;
}

bool CTransFrmIncome::OnLoadData(CZRowset* rowset)
{
    // Returns before any field is touched, so a rowset without a row leaves the shown hand-in as
    // it was.
    if (!rowset || !rowset->IsOpen() || rowset->IsEOF())
        return false;
    const CCashierIncome income = ReadCashierIncome(*rowset, App().companyConfig.AmountPoint);
    m_storedDocNo = income.DocNo;
    // The number is this row's own, so it must not count as taken.
    m_docNo->SetDuplicate(false);
    m_docNo->SetData(income.DocNo);
    m_docDate->SetDate(income.DocDate);
    m_beginChange->SetData(income.BeginAmount);
    m_cash->SetData(income.CashAmount);
    IncomeCashierCode = income.CashierCode;
    m_cashier->SetData(codeAndName(income.CashierCode, GetCashierName(income.CashierCode)));
    m_coupon->SetData(income.CouponAmount);
    m_credit->SetData(income.CreditAmount);
    m_machineCode->SetData(income.MachineCode);
    m_remark->setPlainText(income.MyDescription);
    m_machineNo->SetData(income.MachineNo);
    showShift(income.ShiftCode);
    m_workNo->SetData(income.WorkNo);
    // Kept so that saving the hand-in again does not move it to the department of the till the
    // form runs on now.
    IncomeDeptCode = income.DeptCode;
    m_cash->setFocus();
    return true;
}

void CTransFrmIncome::OnClearData()
{
    m_storedDocNo.clear();
    ShowWorkingDate(*m_docDate);
    // The run date is read back from the date field, so the working date must be shown first.
    m_docNo->SetRunDate(m_docDate->GetDate());
    m_docNo->ClearData();
    fillTillFields();
    // The opening amount is not cleared here: fillTillFields has just set it from the till.
    for (CKMergeEdit* amount : {m_cash, m_coupon, m_credit})
        amount->ClearData();
    m_remark->clear();
    IncomeDeptCode.clear();
    m_docNo->setFocus();
    Modified = false;
}

CCashierIncome CTransFrmIncome::shownIncome() const
{
    CCashierIncome income;
    income.DocNo = m_docNo->GetData().trimmed();
    income.DocDate = m_docDate->GetDate();
    // Shift and cashier come from the members, since their fields show the code joined with the
    // name.
    income.ShiftCode = IncomeShiftCode;
    income.CashierCode = IncomeCashierCode;
    income.MyDescription = m_remark->toPlainText();
    income.MachineNo = m_machineNo->GetData();
    income.MachineCode = m_machineCode->GetData();
    income.BeginAmount = typedAmount(m_beginChange);
    income.CashAmount = typedAmount(m_cash);
    income.CreditAmount = typedAmount(m_credit);
    income.CouponAmount = typedAmount(m_coupon);
    income.WorkNo = m_workNo->GetData().trimmed();
    // A new hand-in takes the till's department, a stored one keeps its own.
    income.DeptCode = m_storedDocNo.isEmpty() ? m_newDeptCode : IncomeDeptCode;
    return income;
}

int CTransFrmIncome::ConfirmSaveData()
{
    // The checks run in turn and stop at the first refusal: the fields themselves, then the room
    // in the till, then the number. Only a new hand-in has its number tested, as a stored one
    // would meet its own row.
    const IncomeRefusal refusal = CheckCashierIncome(shownIncome());
    if (refusal != IncomeRefusal::None) {
        ShowMessage(App().GetText(IncomeRefusalKey(refusal)));
        if (refusal == IncomeRefusal::DocNo)
            m_docNo->setFocus();
        else if (refusal == IncomeRefusal::DocDate)
            m_docDate->setFocus();
        else if (refusal == IncomeRefusal::CashAmount)
            m_cash->setFocus();
        return 0;
    }
    // The shift's money in the till takes the cash where it is stored: a sum its column
    // cannot hold is refused here, on either engine, naming the largest cash it takes.
    const int decimals = App().companyConfig.AmountPoint;
    const CCashierIncome income = shownIncome();
    const double largest = LargestCashHandIn(App().MainDataSource, income, m_storedDocNo, decimals);
    // A sum equal to the limit passes: with a largest cash of 1000.00, 1000.00 is accepted and
    // 1000.01 refused.
    if (income.CashAmount > largest) {
        // The room left may be none: "0.00", never an empty figure.
        ShowMessage(FieldTooLargeMessage(FieldCaption(m_cash), m_cash->GetData(),
                                         FormatNumber(std::max(largest, 0.0), decimals, true)));
        m_cash->setFocus();
        return 0;
    }
    // The offered number may have been taken since, here or on another machine.
    if (m_storedDocNo.isEmpty() && m_docNo->IsDuplicate()) {
        ShowMessage(AppText("MSG_DOCNO_USED"));
        m_docNo->setFocus();
        return 0;
    }
    return 1;
}

bool CTransFrmIncome::OnSaveData()
{
    // The stored number goes along with the shown fields, because the number field may have been
    // changed since the hand-in was loaded.
    return SaveCashierIncome(App().MainDataSource, shownIncome(), m_storedDocNo, App().companyConfig.AmountPoint);
}

void CTransFrmIncome::OnSaveCommitted()
{
    // Must come before m_storedDocNo is set. While that is empty, shownIncome gives a new hand-in
    // the till's department; afterwards it would give IncomeDeptCode back to itself, still empty.
    IncomeDeptCode = shownIncome().DeptCode;
    m_storedDocNo = m_docNo->GetData().trimmed();
    m_docNo->SetDuplicate(false);
}

int CTransFrmIncome::ConfirmDeleteData()
{
    // A new hand-in has no row to delete.
    if (m_storedDocNo.isEmpty()) {
        ShowMessage(AppText("MESS_ERROR_CREDITNOTE_01"));
        m_docNo->setFocus();
        return 0;
    }
    return 1;
}

bool CTransFrmIncome::OnDeleteData()
{
    // The stored hand-in goes, whatever its number field shows now.
    return DeleteCashierIncome(App().MainDataSource, m_storedDocNo, App().companyConfig.AmountPoint);
}

int CTransFrmIncome::GetPrepareFormData(QString& keyField, QString& docNo)
{
    keyField = QStringLiteral("TRMCashierInc.DocNo");
    // The stored number once there is one: a delete names the hand-in it removed.
    docNo = m_storedDocNo.isEmpty() ? m_docNo->GetData().trimmed() : m_storedDocNo;
    return 0;  // a hand-in has no printed form
}

void CTransFrmIncome::GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount)
{
    docDate = m_docDate->GetData();
    QString keyField;
    // Takes the number by the same rule as GetPrepareFormData; the key field it also fills is not
    // needed here.
    GetPrepareFormData(keyField, docNo);
    detailCount = 0;
}
