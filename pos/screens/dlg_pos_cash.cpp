/*
 * Takes the cash for a bill and shows the change while it is typed. The caller's m_Entry fills the
 * fields, and from then on the figures flow one way: items total and discount give the amount due
 * in OnDiscountChanged, which calls OnCashChanged to count cash, card and coupons against it.
 * OnSave runs that chain once more on what was typed last, checks it against m_CashRoom and only
 * then writes m_Entry back. A cancelled dialog therefore leaves m_Entry as it was.
 */
#include "pos/screens/dlg_pos_cash.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/forms/number_static.h"
#include "framework/forms/typed_field.h"
#include "platform/core/xhelpers.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/pay_amounts.h"
#include "pos/screens/amount_fields.h"

namespace {

CKMergeEdit* AddAmountField(QFormLayout* form, const QString& caption)
{
    // Created without a parent: addRow hands it to the group box that owns the form.
    auto* field = new CKMergeEdit;
    field->InitialNumber(AmountDecimals());
    field->SetReadOnly(true);
    form->addRow(caption, field);
    return field;
}

}  // namespace

CDlgPosCash::CDlgPosCash(QWidget* parent)
    : CMyBaseDialog(10798, parent),
      m_ChangeCaption(new QLabel(this)),
      m_ChangeDisplay(new CNumberStatic(this)),
      m_Font(QStringLiteral("Tahoma"))
{
    m_Font.setPixelSize(65);
    m_Font.setBold(true);
    m_ChangeDisplay->setMinimumHeight(70);

    auto* group = new QGroupBox(QStringLiteral("AMOUNT$Amount"), this);
    auto* form = new QFormLayout(group);
    m_ItemsField = AddAmountField(form, QStringLiteral("SUMITEM_AMOUNT$Items total"));
    // Not set up as a number, unlike its neighbours: its text goes as it stands to
    // NetAfterBillDiscount.
    m_DiscountField = new CKMergeEdit;
    form->addRow(QStringLiteral("DICOUNT$Discount"), m_DiscountField);
    m_SumField = AddAmountField(form, QStringLiteral("SUM_AMOUNT$Total after discount"));
    m_CashField = new CKMergeEdit;
    m_CashField->InitialNumber(2);
    m_CashField->SetNotNegative();
    form->addRow(QStringLiteral("RECEIPT_CASH$Cash received"), m_CashField);
    m_AmountDueField = AddAmountField(form, QStringLiteral("REAL_RECEIVE$Amount due"));
    m_PaidOtherwiseField = AddAmountField(form, QStringLiteral("CASH_PAID_OTHERWISE$Paid by card and coupons"));
    m_ReceivedField = AddAmountField(form, QStringLiteral("TOTAL_RECEIVE$Total received"));
    m_ChangeField = AddAmountField(form, QStringLiteral("CHANGE_AMOUNT$Change"));

    auto* save = new QPushButton(QStringLiteral("!SAVE$Save"), this);
    auto* cancel = new QPushButton(QStringLiteral("!CANCEL$Cancel"), this);
    // Neither button may answer Enter by itself, because keyPressEvent decides what Enter does
    // from where the focus is.
    for (QPushButton* button : {save, cancel})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ChangeCaption);
    layout->addWidget(m_ChangeDisplay);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &CDlgPosCash::OnSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The discount is applied when its field is left, while the cash field below recounts during
    // typing.
    connect(m_DiscountField, &CKMergeEdit::focusLost, this, &CDlgPosCash::OnDiscountChanged);
    RecountWhileCashIsTyped(m_CashField, this, [this] { OnCashChanged(); });
}

bool CDlgPosCash::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(App().GetText(QStringLiteral("CASH_DLG")));
    ShowFields();
    m_ChangeDisplay->setFont(m_Font);
    // The cursor starts where the money is typed: Enter there saves what was received.
    // A bill discount, where the till allows one, is typed first by going back to its field.
    m_DiscountField->setEnabled(App().posConfig.BillDisc != 0);
    m_CashField->setFocus();
    // Must follow ShowFields, since it works from the items total, discount and cash put there. It
    // also overwrites the large change display, which is why a change already in the entry is
    // shown again afterwards.
    OnDiscountChanged();
    // A change worked out before the dialog opened is shown as it was given.
    if (!AmountsEqual(m_Entry.change, 0.0, AmountDecimals()))
        showChange(m_Entry.change);
    return true;
}

void CDlgPosCash::showChange(double change)
{
    // Money short of the amount due is shown as what is still to pay, never as a change
    // below zero.
    const bool stillDue = change < 0 && !AmountsEqual(change, 0.0, AmountDecimals());
    // A change of -20.00 is shown as 20.00 under the still-due caption. A tiny negative remainder
    // that equals zero at the till's decimals stays under the change caption.
    m_ChangeCaption->setText(AppText(stillDue ? "CASH_STILL_DUE" : "CHANGE_AMOUNT"));
    m_ChangeDisplay->SetValue(stillDue ? -change : change);
}

CCashEntryFields CDlgPosCash::EntryFields() const
{
    // The one map from widgets to roles, shared by showing, checking and reading the entry.
    // Designated initialisers must keep the order in which the struct declares its members.
    return {.amountDue = m_AmountDueField,
            .received = m_ReceivedField,
            .change = m_ChangeField,
            .cash = m_CashField,
            .items = m_ItemsField,
            .afterDiscount = m_SumField,
            .discountWord = m_DiscountField};
}

void CDlgPosCash::ShowFields() { ShowCashEntry(EntryFields(), m_Entry); }

void CDlgPosCash::OnDiscountChanged()
{
    const QString net = AmountText(NetAfterBillDiscount(TypedFieldValue(m_ItemsField), m_DiscountField->GetData()));
    m_SumField->SetData(net);
    // The total after discount is also the amount due. Card and coupon money is not taken off here
    // but counted in OnCashChanged, so the two fields show the same figure.
    m_AmountDueField->SetData(net);
    OnCashChanged();
}

void CDlgPosCash::OnCashChanged()
{
    const CCashCount count =
        CountCash(TypedFieldValue(m_CashField), m_CardBaseAmount, m_CouponAmount, TypedFieldValue(m_AmountDueField));
    m_ChangeField->SetData(AmountText(count.Change));
    m_ReceivedField->SetData(AmountText(count.Cash));
    // Card and coupons are shown as one sum: 300 by card and 50 in coupons appear as 350.
    m_PaidOtherwiseField->SetData(AmountText(m_CardBaseAmount + m_CouponAmount));
    // The display gets the counted number itself, not the text made for the field, because
    // showChange needs its sign.
    showChange(count.Change);
}

void CDlgPosCash::OnSave()
{
    // A key saves without the field losing the focus first: what was typed last counts.
    if (!ReadTypedField(m_CashField) ||
        (m_DiscountField->isEnabled() && !ReadTypedDiscountField(m_DiscountField, TypedFieldValue(m_ItemsField))))
        return;
    // The reads above may have settled new text in the fields, so the derived amounts are brought
    // up to date before CashFitsShift and ReadCashEntry use them.
    OnDiscountChanged();
    if (!CashFitsShift(EntryFields(), m_CardBaseAmount + m_CouponAmount, m_CashRoom))
        return;
    // Reached only after the input was readable and the cash fitted; until then m_Entry still
    // holds what the caller gave.
    m_Entry = ReadCashEntry(EntryFields());
    accept();
}

void CDlgPosCash::keyPressEvent(QKeyEvent* event)
{
    // The focus usually sits on a widget inside the merge edit, hence the ancestor test; the
    // comparison covers the edit itself, which is not its own ancestor.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the discount goes on to the cash: the payment is saved from there.
        if (m_DiscountField->isAncestorOf(focusWidget()) || focusWidget() == m_DiscountField) {
            event->accept();
            // The discount is applied before the focus moves, so the amount due is already right
            // when the cashier reaches the cash field.
            OnDiscountChanged();
            m_CashField->setFocus();
            return;
        }
        // Enter anywhere but on the discount saves, just as F11 does from every field.
        [[fallthrough]];
    case Qt::Key_F11:
        event->accept();
        OnSave();
        return;
    default:
        CMyBaseDialog::keyPressEvent(event);
    }
}
