#include "pos/screens/dlg_tender_card.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/message_keys.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/card_charge.h"
#include "pos/core/pay_amounts.h"
#include "pos/screens/amount_fields.h"
#include "pos/screens/dlg_tender.h"

namespace {

// The same card as far as the card rows go: who was charged, for what and how much.
bool SameCard(const CCardPayment& a, const CCardPayment& b)
{
    const int decimals = AmountDecimals();
    return a.m_CardType == b.m_CardType && a.m_CardNo == b.m_CardNo && a.m_ApproveNo == b.m_ApproveNo &&
           a.m_BankCode == b.m_BankCode && a.m_BankBranch == b.m_BankBranch &&
           AmountsEqual(a.m_BaseAmount, b.m_BaseAmount, decimals) &&
           AmountsEqual(a.m_ChargeAmount, b.m_ChargeAmount, decimals);
}

// True when the cards add up to the card's amounts.
bool ListAddsUpTo(const CCardPaymentList& cards, const CCardPayment& card)
{
    const CCardTotals totals = SumCards(cards);
    const int decimals = AmountDecimals();
    return AmountsEqual(totals.Base, card.m_BaseAmount, decimals) &&
           AmountsEqual(totals.Charges, card.m_ChargeAmount, decimals);
}

}  // namespace

CDlgTenderCard::CDlgTenderCard(QWidget* parent) : CMyBaseDialog(10801, parent)
{
    auto* group = new QGroupBox(QStringLiteral("CREDIT_CASH$Credit card"), this);
    auto* form = new QFormLayout(group);
    CreateCardFields(group, form, form);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    connect(m_CardTypeField, &CKMergeEdit::choiceChanged, this, &CDlgTenderCard::OnCardTypeChosen);
    connect(m_ChargeWordField, &CKMergeEdit::focusLost, this, &CDlgTenderCard::RecalcCharge);
    connect(m_AmountField, &CKMergeEdit::focusLost, this, &CDlgTenderCard::OnAmountChanged);
}

bool CDlgTenderCard::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    InitCardChoices(dataSource(), QStringLiteral("*"));
    ShowValues();
    return true;
}

void CDlgTenderCard::ShowValues()
{
    ShowCard(m_Entry.Card, m_Entry.IncludeCharge != 0);
    m_ReportedAmountText = m_AmountField->GetData();
}

void CDlgTenderCard::showEvent(QShowEvent* event)
{
    CMyBaseDialog::showEvent(event);
    m_CardTypeField->setFocus();
}

void CDlgTenderCard::OnCardTypeChosen()
{
    ShowChargeWordOfCardType(dataSource());
    RecalcCharge();
}

void CDlgTenderCard::RecalcCharge()
{
    const double amount = TypedFieldValue(m_AmountField);
    const double charge = XRound(CardCharge(m_ChargeWordField->GetData(), amount, AmountDecimals()), AmountDecimals());
    m_ChargeField->SetData(FormatAmount(charge, AmountDecimals()));
    m_SumChargeField->SetData(FormatAmount(charge + amount, AmountDecimals()));
}

void CDlgTenderCard::OnAmountChanged()
{
    if (m_AmountField->GetData() == m_ReportedAmountText)
        return;
    m_ReportedAmountText = m_AmountField->GetData();
    RecalcCharge();
    if (m_Tender)
        m_Tender->SetCardAmount(m_AmountField->GetDouble(), TypedFieldValue(m_ChargeField));
}

void CDlgTenderCard::StoreValues()
{
    const CCardPayment given = m_Entry.Card;
    m_Entry.Card = ReadCard();
    m_Entry.IncludeCharge = 1;
    KeepCardList(given);
}

// The page shows one card. The cards of an earlier card dialog stay while the page still
// holds what it was given and they add up to it; otherwise the list becomes the page's
// card (none when it names no card type and number, as the card dialog writes no row
// for such an entry).
void CDlgTenderCard::KeepCardList(const CCardPayment& given)
{
    const CCardPayment& stored = m_Entry.Card;
    if (SameCard(given, stored) && ListAddsUpTo(m_Cards, stored))
        return;
    m_Cards.clear();
    if (!stored.m_CardType.isEmpty() && !stored.m_CardNo.isEmpty())
        m_Cards.append(stored);
}

void CDlgTenderCard::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to the tender dialog (it asks before closing), so it goes on up.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
