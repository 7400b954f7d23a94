/*
 * Looks up a bill by number, shows it read-only and cancels it on confirmation. A number arrives
 * by typing and leaving the field, by F5 or from the browse list; each path clears the six bill
 * fields, reads the bill with ReadAbbBill and ends in showBill or showRefusal. The line edit's
 * modified flag tells typed numbers from loaded ones and prevents repeated reads. OnOK passes the
 * number to CancelAbbTaxInvoice and, once that succeeds, sends the slip and empties the dialog for
 * the next bill.
 */
#include "posting/screens/dlg_cancel_abb_tax_invoice.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/menu_mnemonics.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "posting/core/cancel_abb_tax_invoice.h"

namespace {

// Callers use the result unchecked, so a CKMergeEdit must contain a QLineEdit.
QLineEdit* lineOf(CKMergeEdit* field) { return field->findChild<QLineEdit*>(); }

void showRefusal(AbbCancelOutcome outcome)
{
    switch (outcome) {
    case AbbCancelOutcome::NotFound:
        ShowMessage(AppText("MESS_ERROR_NOT_FIND_ITEMCODE"));
        break;
    case AbbCancelOutcome::HasReturns:
        ShowMessage(AppText("WARING_CANNOT_CANCEL_INVOICE"));
        break;
    case AbbCancelOutcome::Posted:
        ShowMessage(AppText("MESS_NOT_CANCEL_ISPOST"));
        break;
    // OnOK words a failure itself, with the failed write and the error, and a cancelled bill is no
    // refusal.
    case AbbCancelOutcome::Failed:
    case AbbCancelOutcome::Cancelled:
        break;
    }
}

}  // namespace

CDlgCancelAbbTaxInvoice::CDlgCancelAbbTaxInvoice(QWidget* parent) : CMyBaseDialog(10790, parent)
{
    auto* group = new QGroupBox(QStringLiteral("ABB_DETAIL$Bill"), this);
    auto* fields = new QFormLayout(group);
    const auto add = [this, fields](const char* caption, bool rightAligned = false) {
        auto* field = new CKMergeEdit(this);
        fields->addRow(QString::fromLatin1(caption), field);
        if (rightAligned)
            lineOf(field)->setAlignment(Qt::AlignRight);
        return field;
    };
    m_DocNo = add("DOCNO$Bill No.");
    m_DocDate = add("DOCDATE$Date");
    m_Customer = add("CUSTOMER$Customer");
    m_Amount = add("AMOUNT$Amount", true);
    m_Change = add("SMALL_CHANGE$Change", true);
    m_SaleCode = add("SALE_ID$Salesperson");
    m_Cashier = add("CASHIER$Cashier");
    for (CKMergeEdit* field : {m_DocDate, m_Customer, m_Amount, m_Change, m_SaleCode, m_Cashier})
        field->SetReadOnly(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter belongs to the number field; the bill is cancelled only by OK itself.
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    // Goes to OnOK rather than accept(), which would close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCancelAbbTaxInvoice::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    connect(m_DocNo, &CKMergeEdit::searchRequested, this, &CDlgCancelAbbTaxInvoice::OnBrowseBill);
    connect(m_DocNo, &CKMergeEdit::focusLost, this, &CDlgCancelAbbTaxInvoice::OnNumberKillFocus);
}

bool CDlgCancelAbbTaxInvoice::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(PlainTitle(AppText("38000")));
    m_DocNo->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
    return true;
}

CKMergeEdit* CDlgCancelAbbTaxInvoice::BillField(const QString& key) const
{
    const std::pair<const char*, CKMergeEdit*> fields[] = {
        {"DOCDATE", m_DocDate},     {"CUSTOMER", m_Customer}, {"AMOUNT", m_Amount},
        {"SMALL_CHANGE", m_Change}, {"SALE_ID", m_SaleCode},  {"CASHIER", m_Cashier},
    };
    // The match is exact and case-sensitive; the number field is reached through NumberField
    // instead.
    for (const auto& [name, field] : fields)
        if (key == QLatin1String(name))
            return field;
    return nullptr;
}

void CDlgCancelAbbTaxInvoice::keyPressEvent(QKeyEvent* event)
{
    // F5 reads the bill again even when the number was not changed, unlike leaving the field.
    if (event->key() == Qt::Key_F5) {
        event->accept();
        LoadBill();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}

void CDlgCancelAbbTaxInvoice::OnBrowseBill()
{
    CExZList list(this);
    list.SetExFilter(AbbBillListFilter());
    CZRowset rows(&App().MainDataSource);
    // Without a pick the bill on screen stays as it was.
    if (!list.Browse2(&rows, QStringLiteral("TransFrmPosConfig"), QString()))
        return;
    // Read before Close, while the rowset still stands on the picked row.
    const QString picked = rows.GetFieldValue(QStringLiteral("DocNo"));
    rows.Close();
    ClearBillFields();
    CAbbBill bill;
    const AbbBillState state = ReadAbbBill(App().MainDataSource, picked, &bill);
    if (state != AbbBillState::Found) {
        showRefusal(state == AbbBillState::HasReturns ? AbbCancelOutcome::HasReturns : AbbCancelOutcome::NotFound);
        return;
    }
    showBill(bill);
}

void CDlgCancelAbbTaxInvoice::OnNumberKillFocus()
{
    QLineEdit* line = lineOf(m_DocNo);
    // Typing sets the flag, so merely moving through the field does not read the same bill twice.
    if (line->isModified() && !m_DocNo->GetData().isEmpty())
        LoadBill();
}

void CDlgCancelAbbTaxInvoice::LoadBill()
{
    // Cleared before the read, so a refused or empty number never stands beside the details of the
    // bill before it.
    ClearBillFields();
    // Reset before any message appears, since losing the focus to it could otherwise load the
    // number again.
    lineOf(m_DocNo)->setModified(false);
    const QString number = m_DocNo->GetData();
    if (number.isEmpty())
        return;
    CAbbBill bill;
    const AbbBillState state = ReadAbbBill(App().MainDataSource, number, &bill);
    if (state != AbbBillState::Found) {
        showRefusal(state == AbbBillState::HasReturns ? AbbCancelOutcome::HasReturns : AbbCancelOutcome::NotFound);
        return;
    }
    showBill(bill);
}

void CDlgCancelAbbTaxInvoice::showBill(const CAbbBill& bill)
{
    m_DocNo->SetData(bill.DocNo);
    QLineEdit* line = lineOf(m_DocNo);
    // The number now matches the bill shown, so leaving the field must not load it again.
    // Selecting it lets the next number be typed over it.
    line->setModified(false);
    line->setFocus();
    line->selectAll();
    m_Amount->SetData(bill.NetDebtAmount);
    m_SaleCode->SetData(bill.SaleCode);
    m_Cashier->SetData(bill.CashierCode);
    m_DocDate->SetData(bill.DocDateText);
    m_Change->SetData(bill.ChangeAmount);
    // The bill carries the customer's code; the field shows the name looked up for it.
    m_Customer->SetData(GetArName(bill.ArCode));
}

void CDlgCancelAbbTaxInvoice::ClearBillFields()
{
    for (CKMergeEdit* field : {m_DocDate, m_Customer, m_Amount, m_Change, m_SaleCode, m_Cashier})
        field->ClearData();
}

void CDlgCancelAbbTaxInvoice::OnOK()
{
    if (!AskYesNo(AppText("MESS_CONFIRM_CANCEL")))
        return;
    const QString number = m_DocNo->GetData();
    if (number.isEmpty())
        return;
    // The outcome decides the rest: after a failure or a refusal the number and the bill fields
    // stay as they are.
    const CAbbCancelResult result = CancelAbbTaxInvoice(App().MainDataSource, number, AbbCancelSettingsFromApp());
    if (result.outcome == AbbCancelOutcome::Failed) {
        ShowMessage(AppText("MESS_CANCEL_ABB_FAILED").arg(result.failedWrite, result.error));
        return;
    }
    if (result.outcome != AbbCancelOutcome::Cancelled) {
        showRefusal(result.outcome);
        return;
    }
    // Reached only for a cancelled bill, so no slip is sent for a refused one.
    SendCancelSlip(result.slipJobs);
    m_DocNo->ClearData();
    lineOf(m_DocNo)->setModified(false);
    ClearBillFields();
}
