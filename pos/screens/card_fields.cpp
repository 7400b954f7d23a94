/*
 * Creates the card entry fields, moves a card payment into and out of them, and checks an entry
 * before it is taken. CreateCardFields must run first, as the other methods use the field pointers
 * without testing them; InitCardChoices then fills the combos, so that ShowCard can select codes
 * in them. When a card type is chosen, ShowChargeWordOfCardType looks up its charge word, which
 * ValidateEntry later checks against the typed amount. The charge itself is not calculated here,
 * only shown and read.
 */
#include "pos/screens/card_fields.h"

#include <QCheckBox>
#include <QFormLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/message_keys.h"
#include "framework/core/typed_number.h"
#include "framework/forms/typed_field.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/amount_fields.h"

namespace {

// The field is created without a parent; adding it to the form hands it to the widget that carries
// the layout, which then deletes it.
CKMergeEdit* AddField(QFormLayout* form, const QString& caption)
{
    auto* field = new CKMergeEdit;
    form->addRow(caption, field);
    return field;
}

// The charge and the sum with it are worked out, never typed.
CKMergeEdit* AddWorkedOutField(QFormLayout* form, const QString& caption)
{
    CKMergeEdit* field = AddField(form, caption);
    field->InitialNumber(AmountDecimals());
    field->SetReadOnly(true);
    return field;
}

}  // namespace

void CCardFields::CreateCardFields(QWidget* group, QFormLayout* first, QFormLayout* second)
{
    m_CardTypeField = AddField(first, QStringLiteral("CREDITCARD_TYPE$Card type"));
    m_ChargeWordField = AddField(first, QStringLiteral("CHARGE$Charge"));
    // Disabled because the word belongs to the card type and is filled in by ShowCard or
    // ShowChargeWordOfCardType.
    m_ChargeWordField->setEnabled(false);
    m_ChargeField = AddWorkedOutField(first, QStringLiteral("CHARGE_AMOUNT$Charge amount"));
    m_CardNoField = AddField(first, QStringLiteral("CREDITCARD_NO$Card number"));
    m_ApproveNoField = AddField(first, QStringLiteral("APPROVE_NO$Approval number"));
    m_AmountField = AddField(second, QStringLiteral("ITEM_AMOUNT$Amount"));
    m_AmountField->InitialNumber(2);
    m_SumChargeField = AddWorkedOutField(second, QStringLiteral("SUM_CHARGE_AMOUNT$Amount with charge"));
    m_BankField = AddField(second, QStringLiteral("BANK_CODE$Bank"));
    m_BranchField = AddField(second, QStringLiteral("BANK_BRANCH$Branch"));
    m_SettleDateField = AddField(second, QStringLiteral("SETTLE_DATE$Settle date"));
    m_IncludeChargeBox = new QCheckBox(QStringLiteral("INCLUDE_CHARGE$Include charge"), group);
    // The hidden box still carries the flag: ShowCard sets it, and since ReadCard does not return
    // it, a dialog has to read it from the box.
    m_IncludeChargeBox->hide();
}

// The column list is put into the SQL text itself, so it must name columns that all three tables
// have.
void CCardFields::InitCardChoices(CZDataSource* source, const QString& columns)
{
    m_CardTypeField->InitialComboTable(source, QStringLiteral("SELECT %1 FROM TRMCreditType").arg(columns), QString());
    m_BankField->InitialComboTable(source, QStringLiteral("SELECT %1 FROM KXBank").arg(columns), QString());
    m_BranchField->InitialComboTable(source, QStringLiteral("SELECT %1 FROM KXBankBranch").arg(columns), QString());
    // A YearType of 0 selects the Buddhist calendar style, any other value the common one.
    m_SettleDateField->InitialDate(App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist);
}

void CCardFields::ShowCard(const CCardPayment& card, bool includeCharge)
{
    m_IncludeChargeBox->setChecked(includeCharge);
    m_CardTypeField->SetComboData(card.m_CardType);
    m_CardNoField->SetData(card.m_CardNo);
    m_AmountField->SetData(card.m_BaseAmount);
    m_ApproveNoField->SetData(card.m_ApproveNo);
    m_ChargeField->SetData(card.m_ChargeAmount);
    m_ChargeWordField->SetData(card.m_ChargeWord);
    m_BankField->SetComboData(card.m_BankCode);
    // The settle date field shows what the card record calls m_DueDate.
    if (!card.m_DueDate.isEmpty())
        m_SettleDateField->SetData(card.m_DueDate);
    m_SumChargeField->SetData(card.m_AmountWithCharge);
    m_BranchField->SetComboData(card.m_BankBranch);
}

// The constructor takes its values by position, and several neighbours share a type, so two
// swapped arguments would compile and store, say, the card number as the approval number.
CCardPayment CCardFields::ReadCard() const
{
    return CCardPayment(m_CardTypeField->GetComboData(), m_ChargeWordField->GetData(), TypedFieldValue(m_ChargeField),
                        m_CardNoField->GetData(), m_ApproveNoField->GetData(), TypedFieldValue(m_AmountField),
                        TypedFieldValue(m_SumChargeField), m_BankField->GetComboData(), m_BranchField->GetComboData(),
                        m_SettleDateField->GetData());
}

// Without a source, or when the query fails or finds no such code, the field keeps the word it
// has.
void CCardFields::ShowChargeWordOfCardType(CZDataSource* source)
{
    if (!source)
        return;
    CZRowset rows(source);
    // The end-of-rows test is reached only after a successful open, and the code goes in as a
    // parameter, so quotes in it cannot break the statement.
    if (rows.Open(QStringLiteral("SELECT * FROM TRMCreditType WHERE Code = ?"), {m_CardTypeField->GetComboData()}) &&
        !rows.IsEOF())
        m_ChargeWordField->SetData(rows.GetFieldValue(QStringLiteral("ChargeWord")));
}

// The checks run in a fixed order, and the first to fail ends the validation, so the cashier sees
// one message at a time.
bool CCardFields::ValidateEntry() const
{
    // Comes first because the checks below calculate with the amount, which means nothing until
    // the text has been read as a number.
    if (!ReadTypedField(m_AmountField))
        return false;
    const double amount = TypedFieldValue(m_AmountField);
    // A card type's charge word that no longer reads, or that charges the whole card amount
    // or more, charges nothing: the card is not taken, so what the dialog shows and what
    // the bill stores cannot differ.
    if (const TypedDiscountWord charge = ReadCardChargeWord(amount, m_ChargeWordField->GetData(), AmountDecimals());
        !charge.ok()) {
        ShowMessage(DiscountWordMessage(FieldCaption(m_ChargeWordField), amount, charge));
        return false;
    }
    // Without a positive amount there is no card payment to document, so the entry passes with the
    // three fields empty. The charge word has been checked by then, even for a zero amount.
    if (AmountsEqual(amount, 0.0, AmountDecimals()) || amount < 0.0)
        return true;
    // One of the three is enough: 500 with only an approval number passes, 500 with none of them
    // is refused.
    if (!m_CardNoField->GetData().isEmpty() || !m_ApproveNoField->GetData().isEmpty() ||
        !m_BankField->GetComboData().isEmpty())
        return true;
    ShowMessageByKey(QStringLiteral("MESS_ERROR_NOT_DOCNO"));
    return false;
}
