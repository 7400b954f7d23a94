/*
 * Edits one customer on top of the base database form. The constructor settles the query and
 * builds the fields; loading copies a row into them, and clearing prepares a new record. Both set
 * m_storedCode, on which the duplicate check, saving, deleting and the key handed out by
 * GetPrepareFormData all turn: empty means a new customer, otherwise it names the stored one.
 * shownCustomer gathers the fields for the checks and for the save, so both work from the same
 * reading of the form.
 */
#include "masters/people/screens/trans_frm_ar_code.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/working_date_field.h"
#include "platform/core/message_service.h"
#include "platform/ui/image_wnd.h"
#include "platform/ui/running_edit.h"

namespace {

constexpr int kArCodeTemplate = 10870;

// The controls by the ids the help and the layouts know them by.
template <class Field>
Field* namedControl(Field* field, int id)
{
    field->setObjectName(QString::number(id));
    return field;
}

}  // namespace

CTransFrmArCode::CTransFrmArCode(QWidget* parent) : CMyBaseDBFormView(kArCodeTemplate, parent)
{
    FormTitle = AppText("22000");
    HelpKey = QStringLiteral("MasterFrmArCodeHlp");
    ListConfigKey = QStringLiteral("MasterFrmArCodeConfig");
    // The table and query set here serve only when LoadTransactionConfig returns false; RecordKey
    // is set after it in either case.
    if (!LoadTransactionConfig(QStringLiteral("MasterFrmArCodeConfig"))) {
        MainTable = QStringLiteral("KXAr");
        FormQuery = QStringLiteral("SELECT * FROM KXAr");
    }
    RecordKey = QStringLiteral("Code");
    SetFormCommand(kCmdCustomersAndMembers);
    buildFields();
}

void CTransFrmArCode::buildFields()
{
    QWidget* body = formBody();
    auto* fields = new QFormLayout;
    m_code = namedControl(new CKRunningEdit(body), 10222);
    fields->addRow(QStringLiteral("ARCODE$Code"), m_code);
    m_memberId = namedControl(new CKRunningEdit(body), 10558);
    fields->addRow(QStringLiteral("MEMBERCODE$MemberID"), m_memberId);
    m_name1 = namedControl(new CKMergeEdit(body), 10569);
    fields->addRow(QStringLiteral("NAME1$Name1"), m_name1);
    m_name2 = namedControl(new CKMergeEdit(body), 10570);
    fields->addRow(QStringLiteral("NAME2$Name2"), m_name2);
    m_billAddress = namedControl(new QPlainTextEdit(body), 10152);
    fields->addRow(QStringLiteral("BILL_ADD$BillAddress"), m_billAddress);
    m_workAddress = namedControl(new QPlainTextEdit(body), 10743);
    fields->addRow(QStringLiteral("OTHER_ADD$WorkAddress"), m_workAddress);
    m_telephone = namedControl(new CKMergeEdit(body), 10719);
    fields->addRow(QStringLiteral("COMPANY_TELE$Telephone"), m_telephone);
    m_fax = namedControl(new CKMergeEdit(body), 10454);
    fields->addRow(QStringLiteral("COMPANY_FAX$Fax"), m_fax);
    m_beginDate = namedControl(new CKMergeEdit(body), 10148);
    fields->addRow(QStringLiteral("MEM_BEGINDATE$BeginDate"), m_beginDate);
    m_expireDate = namedControl(new CKMergeEdit(body), 10453);
    fields->addRow(QStringLiteral("MEM_ENDDATE$ExpireDate"), m_expireDate);
    m_reMember = namedControl(new QCheckBox(QStringLiteral("RE_MEMBER$ReMember"), body), 10630);
    fields->addRow(QString(), m_reMember);
    m_type = namedControl(new CKMergeEdit(body), 10736);
    fields->addRow(QStringLiteral("AR_TYPE$TypeCode"), m_type);
    m_group = namedControl(new CKMergeEdit(body), 10472);
    fields->addRow(QStringLiteral("AR_GROUP$GroupCode"), m_group);

    auto* side = new QFormLayout;
    m_picture = new CKImageWnd(body);
    m_picture->setObjectName(QStringLiteral("3"));
    m_picture->setFixedSize(114, 128);
    side->addRow(QStringLiteral("AR_PICTURE$Picture"), m_picture);
    // Captions and ids run in parallel with m_counters, and OnLoadData lists its values in the
    // same order: marks 1 and 2, then amounts 1 and 2. A change of order has to be made in all of
    // them.
    const char* const captions[] = {"SUM_OF_MARK1$SumOfMark1", "SUM_OF_MARK2$SumOfMark2", "SUM_VALUE1$SumOfValue1",
                                    "SUM_VALUE2$SumOfValue2"};
    const int ids[] = {10698, 10699, 10702, 10703};
    for (int index = 0; index < 4; ++index) {
        m_counters[index] = namedControl(new CKMergeEdit(body), ids[index]);
        m_counters[index]->InitialNumber(App().companyConfig.AmountPoint);
        // The counters are for display: shownCustomer leaves them out, so what they show does not
        // reach SaveCustomer.
        m_counters[index]->SetReadOnly(true);
        m_counters[index]->setEnabled(false);
        side->addRow(QString::fromLatin1(captions[index]), m_counters[index]);
    }

    auto* columns = new QHBoxLayout(body);
    columns->addLayout(fields, 2);
    columns->addLayout(side, 1);
    columns->setAlignment(side, Qt::AlignTop);

    m_beginDate->InitialDate(App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist);
    m_expireDate->InitialDate(kDateStyleCompany);
    m_code->SetOption(&App().MainDataSource, QStringLiteral("KXAr"), DocFormat, {}, QStringLiteral("Code"));
    m_memberId->SetOption(&App().MainDataSource, QStringLiteral("KXAr"), DocFormat, {}, QStringLiteral("MemberID"));
    m_group->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXARGroup"), QString());
    m_type->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXCustType"), QString());
    m_picture->SetFolder(App().GetPictureFolder());

    connect(m_memberId, &CKMergeEdit::focusLost, this, &CTransFrmArCode::OnMemberIdKillFocus);
    connect(m_picture, &CKImageWnd::pictureChosen, this, &CTransFrmArCode::OnPictureChosen);
    connect(m_picture, &CKImageWnd::pictureCleared, this, &CTransFrmArCode::OnPictureCleared);
}

void CTransFrmArCode::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    // A drill-down may have loaded a customer already.
    if (NewRecord)
        OnClearData();
    // Filling the fields is not an edit by the user, so the form starts unmodified whether it was
    // cleared or loaded.
    Modified = false;
}

bool CTransFrmArCode::OnLoadData(CZRowset* rowset)
{
    // Tested before a field is touched, so a null, closed or exhausted rowset leaves the shown
    // record and m_storedCode as they were.
    if (!rowset || !rowset->IsOpen() || rowset->IsEOF())
        return false;
    const CCustomer customer = ReadCustomer(*rowset);
    // From here on the record counts as stored: saving and deleting go by this code and not by the
    // edit's text.
    m_storedCode = customer.Code;
    m_code->SetDuplicate(false);
    m_code->SetData(customer.Code);
    // A stored customer's code cannot be typed over; OnClearData unlocks the edit for a new
    // record.
    m_code->SetReadOnly(true);
    m_memberId->SetData(customer.MemberID);
    m_name1->SetData(customer.Name1);
    m_name2->SetData(customer.Name2);
    m_billAddress->setPlainText(customer.BillAddress);
    m_workAddress->setPlainText(customer.WorkAddress);
    m_telephone->SetData(customer.Telephone);
    m_fax->SetData(customer.Fax);
    m_beginDate->SetDate(customer.BeginDate);
    m_expireDate->SetDate(customer.ExpireDate);
    m_reMember->setChecked(customer.ReMember);
    m_type->SetComboData(customer.TypeCode);
    m_group->SetComboData(customer.GroupCode);
    const double counters[] = {customer.SumOfMark1, customer.SumOfMark2, customer.SumOfAmount1, customer.SumOfAmount2};
    for (int index = 0; index < 4; ++index)
        m_counters[index]->SetData(counters[index]);
    PicFileName = customer.PicFileName;
    m_picture->SetFileName(PicFileName);
    m_code->setFocus();
    return true;
}

void CTransFrmArCode::OnClearData()
{
    // An empty stored code makes the next save one of a new customer and turns on the duplicate
    // test in ConfirmSaveData.
    m_storedCode.clear();
    ShowWorkingDate(*m_beginDate);
    m_code->SetReadOnly(false);
    m_code->ClearData();
    // The qualified name calls CKMergeEdit's version even where CKRunningEdit has its own, unlike
    // the call for m_code above.
    m_memberId->CKMergeEdit::ClearData();
    for (CKMergeEdit* field : {m_name1, m_name2, m_telephone, m_fax, m_expireDate, m_type, m_group})
        field->ClearData();
    m_type->SetComboData(-1, kComboByPosition);
    m_group->SetComboData(-1, kComboByPosition);
    for (CKMergeEdit* counter : m_counters)
        counter->ClearData();
    m_billAddress->clear();
    m_workAddress->clear();
    m_reMember->setChecked(false);
    PicFileName.clear();
    m_picture->SetFileName(QString());
    m_code->setFocus();
    // Reset after the fields are changed, so that an untouched new record does not count as
    // edited.
    Modified = false;
}

void CTransFrmArCode::OnMemberIdKillFocus()
{
    const QString typed = m_memberId->GetData();
    const QString number = MemberIdFromCardTrack(typed);
    // A text that MemberIdFromCardTrack gives back unchanged is not set again, so leaving the
    // field rewrites it only when the result differs from what was typed.
    if (number != typed)
        m_memberId->SetData(number);
}

void CTransFrmArCode::OnPictureChosen()
{
    // shownCustomer saves PicFileName and does not ask the picture control, so choosing and
    // clearing a picture must both update it.
    PicFileName = m_picture->GetFileName(1);
    Modified = true;
}

void CTransFrmArCode::OnPictureCleared()
{
    PicFileName.clear();
    Modified = true;
}

CCustomer CTransFrmArCode::shownCustomer() const
{
    CCustomer customer;
    // Only the code and the member ID are trimmed here, so " A01 " becomes "A01"; the other texts
    // pass on as their edits give them.
    customer.Code = m_code->GetData().trimmed();
    customer.MemberID = m_memberId->GetData().trimmed();
    customer.Name1 = m_name1->GetData();
    customer.Name2 = m_name2->GetData();
    customer.BillAddress = m_billAddress->toPlainText();
    customer.WorkAddress = m_workAddress->toPlainText();
    customer.Telephone = m_telephone->GetData();
    customer.Fax = m_fax->GetData();
    customer.BeginDate = m_beginDate->GetDate();
    customer.ExpireDate = m_expireDate->GetDate();
    customer.ReMember = m_reMember->isChecked();
    customer.TypeCode = m_type->GetComboData();
    customer.GroupCode = m_group->GetComboData();
    customer.PicFileName = PicFileName;
    return customer;
}

int CTransFrmArCode::ConfirmSaveData()
{
    // Three tests run in turn; the first that fails shows its message and returns 0, and 1 means
    // that none refused. A refusal key not named below still refuses but moves no focus.
    const QString refusal = CustomerRefusalKey(shownCustomer());
    if (!refusal.isEmpty()) {
        ShowMessage(App().GetText(refusal));
        if (refusal == QLatin1String("MESS_MASTERFRMAR_01"))
            m_code->setFocus();
        else if (refusal == QLatin1String("MSG_CUSTOMER_BEGIN_DATE_NOT_KEPT"))
            m_beginDate->setFocus();
        else if (refusal == QLatin1String("MSG_CUSTOMER_EXPIRE_DATE_NOT_KEPT"))
            m_expireDate->setFocus();
        return 0;
    }
    // A new customer's code may be another's already (typed, or taken since it was offered).
    if (m_storedCode.isEmpty() && m_code->IsDuplicate()) {
        ShowMessage(AppText("MSG_CUSTOMER_CODE_USED"));
        m_code->setFocus();
        return 0;
    }
    if (const std::optional<UnreadableCode> unreadable =
            UnreadableCustomerCode(App().MainDataSource, shownCustomer(), m_storedCode)) {
        // Position 0 puts the focus on the customer code, any other position on the member ID.
        ShowMessage(App().GetText(unreadable->textKey).arg(unreadable->detail));
        (unreadable->position == 0 ? m_code : m_memberId)->setFocus();
        return 0;
    }
    return 1;
}

// The stored code goes along with the shown values: empty for a new customer, else the code from
// the last load or committed save.
bool CTransFrmArCode::OnSaveData() { return SaveCustomer(App().MainDataSource, shownCustomer(), m_storedCode); }

void CTransFrmArCode::OnSaveCommitted()
{
    // Without this, a second save from the same form would count as a new customer again and run
    // the duplicate test against the code just stored.
    m_storedCode = m_code->GetData().trimmed();
    m_code->SetDuplicate(false);
    m_code->SetReadOnly(true);
}

int CTransFrmArCode::ConfirmDeleteData()
{
    // A code typed on a new record is not enough to delete by; the customer must have been loaded
    // or saved first.
    if (m_storedCode.isEmpty()) {
        ShowMessage(AppText("MESS_MASTERFRMAR_03"));
        m_code->setFocus();
        return 0;
    }
    // A non-empty answer stops the delete and is shown in the message beside the code.
    const QString use = CustomerUse(App().MainDataSource, m_storedCode);
    if (!use.isEmpty()) {
        ShowMessage(AppText("MSG_CUSTOMER_IN_USE").arg(m_storedCode, use));
        return 0;
    }
    return 1;
}

// The stored customer goes, whatever the fields show now; a failure keeps it on the form
// (the base reports it).
bool CTransFrmArCode::OnDeleteData() { return DeleteCustomer(App().MainDataSource, m_storedCode); }

int CTransFrmArCode::GetPrepareFormData(QString& keyField, QString& docNo)
{
    keyField = QStringLiteral("Code");
    // A new customer has no stored code yet, so the trimmed text of the edit is given; with "A01"
    // stored, the edit is not read.
    docNo = m_storedCode.isEmpty() ? m_code->GetData().trimmed() : m_storedCode;
    return 1;
}
