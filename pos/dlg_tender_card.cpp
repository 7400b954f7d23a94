/*
 * Takes one credit card payment as a page of the tender dialog. OnInitDialog loads the lists and
 * shows the members; choosing a card type or changing the amount works the charge out again, and a
 * changed amount is also reported to the tender dialog. ValidateEntry checks the entry, and
 * StoreValues copies the fields back into the members. The page also carries a list of cards,
 * which StoreValues keeps or replaces so that it matches the one card shown.
 */
#include "pos/dlg_tender_card.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/amount_helpers.h"
#include "framework/app_context.h"
#include "framework/message_keys.h"
#include "platform/db/zoledb.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/xhelpers.h"
#include "pos/card_charge.h"
#include "pos/dlg_tender.h"
#include "pos/pay_amounts.h"

namespace {

int AmountPoint() { return App().companyConfig.AmountPoint; }

double AmountOf(const CKMergeEdit* field) { return AmountFromText(field->GetData(), AmountPoint(), false); }

CKMergeEdit* AddField(QFormLayout* form, const QString& caption)
{
    // Created without a parent: addRow hands the field to the widget the form lies on, which
    // deletes it.
    auto* field = new CKMergeEdit;
    form->addRow(caption, field);
    return field;
}

CKMergeEdit* AddAmountField(QFormLayout* form, const QString& caption, bool readOnly)
{
    CKMergeEdit* field = AddField(form, caption);
    // Worked-out fields show the company's decimals, the typed one 2. AmountOf reads both kinds
    // with the company's decimals.
    field->InitialNumber(readOnly ? AmountPoint() : 2);
    field->SetReadOnly(readOnly);
    return field;
}

// The same card as far as the card rows go: who was charged, for what and how much.
bool SameCard(const CCardPayment& a, const CCardPayment& b)
{
    // The charge word, settle date and amount with charge are not compared, so a change in those
    // alone does not count as another card. Amounts are compared to the company's decimals, not
    // bit by bit.
    const int decimals = AmountPoint();
    return a.m_CardType == b.m_CardType && a.m_CardNo == b.m_CardNo && a.m_ApproveNo == b.m_ApproveNo &&
           a.m_BankCode == b.m_BankCode && a.m_BankBranch == b.m_BankBranch &&
           AmountsEqual(a.m_BaseAmount, b.m_BaseAmount, decimals) &&
           AmountsEqual(a.m_ChargeAmount, b.m_ChargeAmount, decimals);
}

// True when the cards add up to the card's amounts.
bool ListAddsUpTo(const CCardPaymentList& cards, const CCardPayment& card)
{
    // Base and charge must both match: cards of 300 and 200 with charges 6 and 4 add up to a card
    // of 500 with charge 10, but not to one of 500 with charge 12.
    const CCardTotals totals = SumCards(cards);
    const int decimals = AmountPoint();
    return AmountsEqual(totals.Base, card.m_BaseAmount, decimals) &&
           AmountsEqual(totals.Charges, card.m_ChargeAmount, decimals);
}

}  // namespace

CDlgTenderCard::CDlgTenderCard(QWidget* parent) : CMyBaseDialog(10801, parent)
{
    auto* group = new QGroupBox(QStringLiteral("CREDIT_CASH$Credit card"), this);
    auto* form = new QFormLayout(group);
    m_CardTypeField = AddField(form, QStringLiteral("CREDITCARD_TYPE$Card type"));
    m_ChargeWordField = AddField(form, QStringLiteral("CHARGE$Charge"));
    // Disabled because the word comes with the card type; OnCardTypeChosen fills it from the
    // type's row.
    m_ChargeWordField->setEnabled(false);
    m_ChargeField = AddAmountField(form, QStringLiteral("CHARGE_AMOUNT$Charge amount"), true);
    m_CardNoField = AddField(form, QStringLiteral("CREDITCARD_NO$Card number"));
    m_ApproveNoField = AddField(form, QStringLiteral("APPROVE_NO$Approval number"));
    m_AmountField = AddAmountField(form, QStringLiteral("ITEM_AMOUNT$Amount"), false);
    m_SumChargeField = AddAmountField(form, QStringLiteral("SUM_CHARGE_AMOUNT$Amount with charge"), true);
    m_BankField = AddField(form, QStringLiteral("BANK_CODE$Bank"));
    m_BranchField = AddField(form, QStringLiteral("BANK_BRANCH$Branch"));
    m_SettleDateField = AddField(form, QStringLiteral("SETTLE_DATE$Settle date"));
    m_IncludeChargeBox = new QCheckBox(QStringLiteral("INCLUDE_CHARGE$Include charge"), group);
    m_IncludeChargeBox->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    connect(m_CardTypeField, &CKMergeEdit::choiceChanged, this, &CDlgTenderCard::OnCardTypeChosen);
    connect(m_ChargeWordField, &CKMergeEdit::focusLost, this, &CDlgTenderCard::RecalcCharge);
    connect(m_AmountField, &CKMergeEdit::focusLost, this, &CDlgTenderCard::OnAmountChanged);
}

bool CDlgTenderCard::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    CZDataSource* source = dataSource();
    // Lists and date style are set up before ShowValues, which then selects codes in those lists
    // and writes the date in that style.
    m_CardTypeField->InitialComboTable(source, QStringLiteral("SELECT * FROM TRMCreditType"), QString());
    m_BankField->InitialComboTable(source, QStringLiteral("SELECT * FROM KXBank"), QString());
    m_BranchField->InitialComboTable(source, QStringLiteral("SELECT * FROM KXBankBranch"), QString());
    m_SettleDateField->InitialDate(App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist);
    ShowValues();
    return true;
}

void CDlgTenderCard::ShowValues()
{
    m_IncludeChargeBox->setChecked(m_IncludeCharge != 0);
    m_CardTypeField->SetComboData(m_CardType);
    m_CardNoField->SetData(m_CardNo);
    m_AmountField->SetData(m_BaseAmount);
    m_ApproveNoField->SetData(m_ApproveNo);
    m_ChargeField->SetData(m_ChargeAmount);
    m_ChargeWordField->SetData(m_ChargeWord);
    m_BankField->SetComboData(m_BankCode);
    if (!m_SettleDate.isEmpty())
        m_SettleDateField->SetData(m_SettleDate);
    m_SumChargeField->SetData(m_AmountWithCharge);
    m_BranchField->SetComboData(m_BankBranch);
    // Read back from the field rather than taken from m_BaseAmount, so that OnAmountChanged
    // compares text as the field writes it. Leaving an untouched field then reports nothing.
    m_ReportedAmountText = m_AmountField->GetData();
}

void CDlgTenderCard::showEvent(QShowEvent* event)
{
    CMyBaseDialog::showEvent(event);
    m_CardTypeField->setFocus();
}

void CDlgTenderCard::OnCardTypeChosen()
{
    CZDataSource* source = dataSource();
    // Without a data source or a matching row the earlier charge word stays, and the charge is
    // worked out with that.
    if (source) {
        CZRowset rowset(source);
        if (rowset.Open(QStringLiteral("SELECT * FROM TRMCreditType WHERE Code = ?"),
                        {m_CardTypeField->GetComboData()}) &&
            !rowset.IsEOF())
            m_ChargeWordField->SetData(rowset.GetFieldValue(QStringLiteral("ChargeWord")));
    }
    RecalcCharge();
}

void CDlgTenderCard::RecalcCharge()
{
    const double amount = AmountOf(m_AmountField);
    // The charge is rounded before it is added, so the fields agree on screen: with two decimals,
    // a charge of 9.9999 on 333.33 shows as 10.00 and the sum as 343.33.
    const double charge = XRound(CardCharge(m_ChargeWordField->GetData(), amount), AmountPoint());
    m_ChargeField->SetData(FormatAmount(charge, AmountPoint()));
    m_SumChargeField->SetData(FormatAmount(charge + amount, AmountPoint()));
}

void CDlgTenderCard::OnAmountChanged()
{
    // Losing the focus is not a change in itself; the text decides. The new text is remembered
    // before the tender dialog is called, so another focus loss during that call stops here.
    if (m_AmountField->GetData() == m_ReportedAmountText)
        return;
    m_ReportedAmountText = m_AmountField->GetData();
    RecalcCharge();
    // The charge is read after RecalcCharge, so it belongs to the new amount. m_Tender may be
    // null, and the page then works by itself.
    if (m_Tender)
        m_Tender->SetCardAmount(m_AmountField->GetDouble(), AmountOf(m_ChargeField));
}

bool CDlgTenderCard::ValidateEntry()
{
    const double amount = AmountOf(m_AmountField);
    // Zero or less means no card payment on this page, so empty card fields are accepted. For a
    // positive amount any one of card number, approval number or bank is enough.
    if (AmountsEqual(amount, 0.0, AmountPoint()) || amount < 0.0)
        return true;
    m_CardNo = m_CardNoField->GetData();
    m_ApproveNo = m_ApproveNoField->GetData();
    m_BankCode = m_BankField->GetComboData();
    if (!m_CardNo.isEmpty() || !m_ApproveNo.isEmpty() || !m_BankCode.isEmpty())
        return true;
    ShowMessageByKey(QStringLiteral("MESS_ERROR_NOT_DOCNO"));
    return false;
}

CCardPayment CDlgTenderCard::StoredCard() const
{
    return CCardPayment(m_CardType, m_ChargeWord, m_ChargeAmount, m_CardNo, m_ApproveNo, m_BaseAmount,
                        m_AmountWithCharge, m_BankCode, m_BankBranch, m_SettleDate);
}

void CDlgTenderCard::StoreValues()
{
    // Built before the assignments below overwrite the members; taken later, it would equal the
    // stored card and KeepCardList would compare that card with itself.
    const CCardPayment given = StoredCard();
    m_CardNo = m_CardNoField->GetData();
    m_ApproveNo = m_ApproveNoField->GetData();
    m_BankCode = m_BankField->GetComboData();
    // Set to 1 on every store; the hidden box is not read.
    m_IncludeCharge = 1;
    m_CardType = m_CardTypeField->GetComboData();
    m_BaseAmount = AmountOf(m_AmountField);
    m_ChargeAmount = AmountOf(m_ChargeField);
    m_ChargeWord = m_ChargeWordField->GetData();
    m_SettleDate = m_SettleDateField->GetData();
    m_AmountWithCharge = AmountOf(m_SumChargeField);
    m_BankBranch = m_BranchField->GetComboData();
    // Has to come last, since it builds the new card from the members just set.
    KeepCardList(given);
}

// The page shows one card. The cards of an earlier card dialog stay while the page still
// holds what it was given and they add up to it; otherwise the list becomes the page's
// card (none when it names no card type and number, as the card dialog writes no row
// for such an entry).
void CDlgTenderCard::KeepCardList(const CCardPayment& given)
{
    // Say the page was given 500, with cards of 300 and 200. Stored unchanged, both cards stay;
    // with the amount changed to 600 the list becomes one card of 600, or empty when the type or
    // number is missing.
    const CCardPayment stored = StoredCard();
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
        // An ignored key event goes on to the parent widget; handing it to the base class first
        // would let this page act on Esc itself.
        event->ignore();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
