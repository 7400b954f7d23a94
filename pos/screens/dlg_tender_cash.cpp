/*
 * Lets the cashier type the cash and a bill discount, and works out the total received and the
 * change. The fields are the working state: ShowValues fills them from m_Entry, each recount reads
 * them again, and StoreValues turns them back into m_Entry. Card and coupon amounts come from the
 * tender dialog, which is told of the cash in turn; with no tender set they count as zero.
 */
#include "pos/screens/dlg_tender_cash.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/pay_amounts.h"
#include "pos/screens/amount_fields.h"
#include "pos/screens/dlg_tender.h"

namespace {

CKMergeEdit* AddAmountField(QFormLayout* form, const QString& caption, bool readOnly)
{
    // Made without a parent: addRow puts the field under the group box that holds the form, which
    // then owns and deletes it.
    auto* field = new CKMergeEdit;
    field->InitialNumber(readOnly ? AmountDecimals() : 2);
    field->SetReadOnly(readOnly);
    form->addRow(caption, field);
    return field;
}

}  // namespace

CDlgTenderCash::CDlgTenderCash(QWidget* parent) : CMyBaseDialog(10800, parent)
{
    auto* group = new QGroupBox(QStringLiteral("AMOUNT$Amount"), this);
    auto* form = new QFormLayout(group);
    m_AmountDueField = AddAmountField(form, QStringLiteral("REAL_RECEIVE$Amount due"), true);
    m_TotalReceivedField = AddAmountField(form, QStringLiteral("TOTAL_RECEIVE$Total received"), true);
    m_ChangeField = AddAmountField(form, QStringLiteral("CHANGE_AMOUNT$Change"), true);
    m_DiscountField = new CKMergeEdit;
    form->addRow(QStringLiteral("DICOUNT$Discount"), m_DiscountField);
    m_CashField = AddAmountField(form, QStringLiteral("RECEIPT_CASH$Cash received"), false);
    m_CashField->SetNotNegative();
    m_ItemsField = AddAmountField(form, QStringLiteral("SUMITEM_AMOUNT$Items total"), true);
    m_AfterDiscountField = AddAmountField(form, QStringLiteral("SUM_AMOUNT$Total"), true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    RecountWhileCashIsTyped(m_CashField, this, [this] { OnCashChanged(); });
    connect(m_DiscountField, &CKMergeEdit::focusLost, this, &CDlgTenderCash::OnDiscountChanged);
}

bool CDlgTenderCash::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    ShowValues();
    if (App().posConfig.BillDisc == 0)
        m_DiscountField->setEnabled(false);
    return true;
}

CCashEntryFields CDlgTenderCash::EntryFields() const
{
    // Designated initializers must follow the order in which CCashEntryFields declares its
    // members, so a new field goes in at its declared place.
    return {.amountDue = m_AmountDueField,
            .received = m_TotalReceivedField,
            .change = m_ChangeField,
            .cash = m_CashField,
            .items = m_ItemsField,
            .afterDiscount = m_AfterDiscountField,
            .discountWord = m_DiscountField};
}

void CDlgTenderCash::ShowValues() { ShowCashEntry(EntryFields(), m_Entry); }

void CDlgTenderCash::showEvent(QShowEvent* event)
{
    CMyBaseDialog::showEvent(event);
    FirstField()->setFocus();
}

void CDlgTenderCash::OnCashChanged()
{
    const double cash = TypedFieldValue(m_CashField);
    if (m_Tender)
        m_Tender->SetCashAmount(cash);
    ShowCount();
}

void CDlgTenderCash::ShowCount()
{
    const double amountDue = TypedFieldValue(m_AmountDueField);
    const CCashCount count = CountCash(TypedFieldValue(m_CashField), m_Tender ? m_Tender->m_CardAmount : 0.0,
                                       m_Tender ? m_Tender->m_Coupon : 0.0, amountDue);
    // The total is built back from the change: with 100 due and a change of 20 it shows 120.
    m_TotalReceivedField->SetData(AmountText(count.Change + amountDue));
    m_ChangeField->SetData(AmountText(count.Change));
}

void CDlgTenderCash::OnDiscountChanged()
{
    const double items = TypedFieldValue(m_ItemsField);
    // The discount is worked out from the items total, not from the last amount due, so leaving
    // the field twice does not discount twice: a net of 180 on items of 200 starts again from 200.
    const double net = NetAfterBillDiscount(items, m_DiscountField->GetData());
    const QString netText = FormatAmount(net, AmountDecimals());
    m_AfterDiscountField->SetData(netText);
    m_AmountDueField->SetData(netText);
    if (m_Tender)
        m_Tender->ShowAmount(net);
    // ShowCount reads the amount due from its field, so it has to run after the new net is set
    // there.
    ShowCount();
}

bool CDlgTenderCash::ReadDiscount()
{
    // A disabled discount field passes unread, so a till with BillDisc 0 is not held up by it.
    return !m_DiscountField->isEnabled() || ReadTypedDiscountField(m_DiscountField, TypedFieldValue(m_ItemsField));
}

bool CDlgTenderCash::CashFits(double otherPayments, double room) const
{
    return CashFitsShift(EntryFields(), otherPayments, room);
}

void CDlgTenderCash::StoreValues() { m_Entry = ReadCashEntry(EntryFields()); }

void CDlgTenderCash::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to the tender dialog (it asks before closing), so it goes on up.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // Enter recounts first, so the tender and the change are up to date before the base class acts
    // on the key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnCashChanged();
    CMyBaseDialog::keyPressEvent(event);
}
