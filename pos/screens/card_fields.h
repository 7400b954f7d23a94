#pragma once
// The card entry fields of the sale screen's card dialog and of the tender's card page:
// the same fields, set up, shown and read back the same way. A dialog derives from it, so
// the fields stay reachable as the dialog's own members.

#include <QString>

#include "pos/core/payment_records.h"

class CKMergeEdit;
class CZDataSource;
class QCheckBox;
class QFormLayout;
class QWidget;

// What a card dialog is given and gives back: the amount due, whether the card charge is
// included, and the card (the card dialog's amounts are the totals of its rows).
struct CCardEntry {
    double AmountDue = 0.0;
    int IncludeCharge = 0;
    CCardPayment Card;
};

class CCardFields {
public:
    // The fields go into `group`: card type to approval number into `first`, the rest into
    // `second` (the same form for one column).
    void CreateCardFields(QWidget* group, QFormLayout* first, QFormLayout* second);
    // The card type, bank and branch choices, each table read with `columns`.
    void InitCardChoices(CZDataSource* source, const QString& columns);
    // An empty settle date leaves the field as it is.
    void ShowCard(const CCardPayment& card, bool includeCharge);
    CCardPayment ReadCard() const;
    // A typed amount must read as a number, and a card amount needs a card number, an
    // approval number or a bank; says why not. Only checks: what the dialog holds is
    // written when the entry is taken, so that it can still tell what changed.
    bool ValidateEntry() const;
    // The charge word of the chosen card type, when the table has it.
    void ShowChargeWordOfCardType(CZDataSource* source);

    CKMergeEdit* m_CardTypeField = nullptr;    // card type, chosen from TRMCreditType
    CKMergeEdit* m_ChargeWordField = nullptr;  // the card type's charge word, not typed
    CKMergeEdit* m_ChargeField = nullptr;      // the charge, worked out
    CKMergeEdit* m_CardNoField = nullptr;      // card number
    CKMergeEdit* m_ApproveNoField = nullptr;   // approval number
    CKMergeEdit* m_AmountField = nullptr;      // amount put on the card, without the charge
    CKMergeEdit* m_SumChargeField = nullptr;   // amount with the charge, worked out
    CKMergeEdit* m_BankField = nullptr;        // bank, chosen from KXBank
    CKMergeEdit* m_BranchField = nullptr;      // bank branch, chosen from KXBankBranch
    CKMergeEdit* m_SettleDateField = nullptr;  // settle date
    QCheckBox* m_IncludeChargeBox = nullptr;   // whether the charge is included; hidden
};
