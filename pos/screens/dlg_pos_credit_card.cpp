/*
 * Edits a list of card payments through one set of entry fields, inherited from CCardFields. The
 * rows live twice, as records in m_Rows and as items in m_List, and the same index must mean the
 * same card in both. m_Editing and m_EditRow tell whether the entry stands for an existing row or
 * a new one; a click on a row sets them and ClearEntry resets them. Updating or deleting a row
 * changes both lists, empties the entry and then works the totals out again. OnOK finally copies
 * m_Rows to the caller's list.
 */
#include "pos/screens/dlg_pos_credit_card.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <iterator>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/message_keys.h"
#include "platform/core/typed_number.h"
#include "platform/db/zoledb.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/card_charge.h"
#include "pos/core/pay_amounts.h"
#include "pos/screens/amount_fields.h"

namespace {

// Keeps only the value of the reading, so a caller that must refuse badly typed text has to check
// the field itself, as OnUpdateEntry does through ValidateEntry.
double Amount(const QString& text) { return ReadTypedNumber(text).value; }

// The amount as the list shows it, so the rows hold what the cashier sees.
double AsShown(double amount) { return Amount(AmountText(amount)); }

// The list's columns: header key and alignment.
struct CardListColumn {
    const char* key;
    Qt::Alignment alignment;
};
// The order is shared with RowTexts: ShowRow pairs text n with the alignment of entry n, and
// OnInitDialog takes header n from it. A new column has to be added at the same place in both.
constexpr CardListColumn kColumns[] = {
    {"CREDITCARD_TYPE", Qt::AlignLeft},      {"CHARGE", Qt::AlignLeft},        {"CHARGE_AMOUNT", Qt::AlignHCenter},
    {"CREDITCARD_NO", Qt::AlignHCenter},     {"APPROVE_NO", Qt::AlignHCenter}, {"RECEIVE_AMOUNT", Qt::AlignHCenter},
    {"SUM_CHARGE_AMOUNT", Qt::AlignHCenter}, {"BANK_CODE", Qt::AlignHCenter},  {"BANK_BRANCH", Qt::AlignHCenter},
    {"SETTLE_DATE", Qt::AlignHCenter},
};
constexpr int kColumnWidth = 80;

// Must not return more texts than kColumns has entries, because ShowRow runs over these texts and
// indexes kColumns with the same number.
QStringList RowTexts(const CCardPayment& card)
{
    return {card.m_CardType,
            card.m_ChargeWord,
            AmountText(card.m_ChargeAmount),
            card.m_CardNo,
            card.m_ApproveNo,
            AmountText(card.m_BaseAmount),
            AmountText(card.m_AmountWithCharge),
            card.m_BankCode,
            card.m_BankBranch,
            card.m_DueDate};
}

}  // namespace

CDlgPosCreditCard::CDlgPosCreditCard(QWidget* parent) : CMyBaseDialog(10803, parent), m_List(new QTreeWidget(this))
{
    m_List->setRootIsDecorated(false);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_List->setColumnCount(int(std::size(kColumns)));

    auto* group = new QGroupBox(QStringLiteral("CREDIT_CASH$Credit card"), this);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    CreateCardFields(group, left, right);
    auto* fields = new QHBoxLayout(group);
    fields->addLayout(left);
    fields->addLayout(right);

    auto* clear = new QPushButton(QStringLiteral("!F5_CLEAR$F5 Clear"), this);
    auto* remove = new QPushButton(QStringLiteral("!F6_DEL$F6 Delete"), this);
    auto* update = new QPushButton(QStringLiteral("!F9_UPDATE$F9 Update"), this);
    auto* ok = new QPushButton(QStringLiteral("!BTN_OK$OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("!CANCEL$Cancel"), this);
    // Push buttons in a QDialog are auto-default, so Enter would press whichever of these has the
    // focus; with that turned off, Enter is left to OK.
    for (QPushButton* button : {clear, remove, update, cancel})
        button->setAutoDefault(false);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {clear, remove, update})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(clear, &QPushButton::clicked, this, &CDlgPosCreditCard::ClearEntry);
    connect(remove, &QPushButton::clicked, this, &CDlgPosCreditCard::OnDeleteRow);
    connect(update, &QPushButton::clicked, this, &CDlgPosCreditCard::OnUpdateEntry);
    connect(ok, &QPushButton::clicked, this, &CDlgPosCreditCard::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_List, &QTreeWidget::itemClicked, this, &CDlgPosCreditCard::OnRowClicked);
    connect(m_CardTypeField, &CKMergeEdit::choiceChanged, this, &CDlgPosCreditCard::OnCardTypeChosen);
    connect(m_ChargeWordField, &CKMergeEdit::focusLost, this, &CDlgPosCreditCard::RecalcCharge);
    connect(m_AmountField, &CKMergeEdit::focusLost, this, &CDlgPosCreditCard::RecalcCharge);
}

bool CDlgPosCreditCard::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    QStringList headers;
    for (int column = 0; column < int(std::size(kColumns)); ++column) {
        headers << App().GetText(QLatin1String(kColumns[column].key));
        m_List->setColumnWidth(column, kColumnWidth);
    }
    m_List->setHeaderLabels(headers);
    KeepColumnsFitted(*m_List, *m_List->header());
    setWindowTitle(App().GetText(QStringLiteral("CREDIT_CASH")));

    InitCardChoices(dataSource(), QStringLiteral("Code, Name"));

    // Has to be kept before the first RecalcTotals, which overwrites m_Entry.AmountDue with a sum
    // based on this value.
    m_GivenAmountDue = m_Entry.AmountDue;
    // Comes before ShowValues, whose values it would otherwise wipe, and before the loop over the
    // cards, where m_Editing must be 0 so that SetRow appends each card instead of overwriting
    // one.
    ClearEntry();
    ShowValues();
    if (m_Cards)
        for (const CCardPayment& card : *m_Cards)
            SetRow(card);
    RecalcTotals();
    // The cashier starts with the card type, not with the list of cards already taken.
    m_CardTypeField->setFocus();
    return true;
}

void CDlgPosCreditCard::ShowValues() { ShowCard(m_Entry.Card, m_Entry.IncludeCharge != 0); }

// Also cuts the tie to the row being edited: the row itself stays unchanged, and the next update
// appends a new one.
void CDlgPosCreditCard::ClearEntry()
{
    m_Editing = 0;
    m_EditRow = 0;
    // The settle date stays for the next card.
    for (CKMergeEdit* field : {m_CardTypeField, m_CardNoField, m_AmountField, m_ApproveNoField, m_ChargeField,
                               m_ChargeWordField, m_BankField, m_SumChargeField, m_BranchField})
        field->ClearData();
}

void CDlgPosCreditCard::OnCardTypeChosen()
{
    // The charge word must be in its field first, because RecalcCharge reads it from there.
    ShowChargeWordOfCardType(dataSource());
    RecalcCharge();
}

// Works from the fields alone and writes only the two results, so no row changes until the entry
// is updated. If CardCharge gives 30.00 for an amount of 1000.00, the charge field shows 30.00 and
// the sum field 1030.00.
void CDlgPosCreditCard::RecalcCharge()
{
    const double amount = TypedFieldValue(m_AmountField);
    const double charge = CardCharge(m_ChargeWordField->GetData(), amount, AmountDecimals());
    m_ChargeField->SetData(AmountText(charge));
    m_SumChargeField->SetData(AmountText(charge + amount));
}

CCardPayment CDlgPosCreditCard::Entry() const { return ReadCard(); }

void CDlgPosCreditCard::OnUpdateEntry()
{
    if (!ValidateEntry())
        return;
    const CCardPayment card = Entry();
    // SetRow would skip such a card as well, but returning here also keeps the typed entry, which
    // ClearEntry below would empty.
    if (card.m_CardType.isEmpty() || card.m_CardNo.isEmpty())
        return;
    // The bill's own card fields name the card last taken.
    m_Entry.Card.m_CardType = card.m_CardType;
    m_Entry.Card.m_CardNo = card.m_CardNo;
    m_Entry.Card.m_ApproveNo = card.m_ApproveNo;
    m_Entry.Card.m_BankCode = card.m_BankCode;
    // Must run before ClearEntry, which resets m_Editing and m_EditRow; the other way round, an
    // edited row would be appended as a new one.
    SetRow(card);
    ClearEntry();
    RecalcTotals();
}

void CDlgPosCreditCard::SetRow(const CCardPayment& card)
{
    if (card.m_CardType.isEmpty() || card.m_CardNo.isEmpty())
        return;
    CCardPayment shown = card;
    // The three amounts go through their display text and back, so the totals add up the figures
    // visible in the list and not hidden decimals.
    shown.m_ChargeAmount = AsShown(card.m_ChargeAmount);
    shown.m_BaseAmount = AsShown(card.m_BaseAmount);
    shown.m_AmountWithCharge = AsShown(card.m_AmountWithCharge);
    int row = m_EditRow;
    // Overwrites only while a row is being edited and its index is still valid. With three rows
    // and m_EditRow 1, the second row is replaced; with m_Editing 0, the card becomes row 3,
    // counted from zero.
    if (m_Editing == 1 && row >= 0 && row < m_Rows.size()) {
        m_Rows[row] = shown;
    } else {
        row = int(m_Rows.size());
        m_Rows.append(shown);
        // The empty item goes in together with the record to keep both lists the same length;
        // ShowRow then fills in its texts.
        m_List->addTopLevelItem(new QTreeWidgetItem);
    }
    ShowRow(row);
}

void CDlgPosCreditCard::ShowRow(int row)
{
    QTreeWidgetItem* item = m_List->topLevelItem(row);
    const QStringList texts = RowTexts(m_Rows[row]);
    for (int column = 0; column < texts.size(); ++column) {
        item->setText(column, texts[column]);
        item->setTextAlignment(column, kColumns[column].alignment | Qt::AlignVCenter);
    }
}

void CDlgPosCreditCard::OnRowClicked()
{
    const QList<QTreeWidgetItem*> selected = m_List->selectedItems();
    // A click can leave nothing selected, as Ctrl-click on the selected row does; the entry then
    // stays as it was.
    if (selected.isEmpty())
        return;
    const int row = m_List->indexOfTopLevelItem(selected.first());
    const CCardPayment& card = m_Rows[row];
    m_CardTypeField->SetComboData(card.m_CardType);
    m_ChargeWordField->SetData(card.m_ChargeWord);
    // The stored charge is shown as it is, not worked out again; that happens once the card type
    // is chosen or the charge word or amount field is left.
    m_ChargeField->SetData(AmountText(card.m_ChargeAmount));
    m_CardNoField->SetData(card.m_CardNo);
    m_ApproveNoField->SetData(card.m_ApproveNo);
    m_AmountField->SetData(AmountText(card.m_BaseAmount));
    m_SumChargeField->SetData(AmountText(card.m_AmountWithCharge));
    m_BankField->SetComboData(card.m_BankCode);
    m_BranchField->SetComboData(card.m_BankBranch);
    m_SettleDateField->SetData(card.m_DueDate);
    m_Editing = 1;
    m_EditRow = row;
}

// Deletes the row loaded into the entry, so a row that is merely highlighted, for example after
// F5, is not removed.
void CDlgPosCreditCard::OnDeleteRow()
{
    if (m_Editing != 1 || m_EditRow < 0 || m_EditRow >= m_Rows.size())
        return;
    m_Rows.removeAt(m_EditRow);
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here. Later rows
    // move up by one in both lists.
    delete m_List->takeTopLevelItem(m_EditRow);
    // Without this, m_EditRow would now point at the row that moved up, and the next update would
    // overwrite it.
    ClearEntry();
    RecalcTotals();
}

// Starts from m_GivenAmountDue each time, so it can be called repeatedly: 500.00 given and charges
// of 10.00 and 5.00 make 515.00, however often it runs. It writes m_Entry while the dialog is
// still open, whereas the caller's card list waits for OnOK.
void CDlgPosCreditCard::RecalcTotals()
{
    const CCardTotals totals = SumCards(m_Rows);
    m_Entry.Card.m_ChargeAmount = totals.Charges;
    m_Entry.Card.m_BaseAmount = totals.Base;
    m_Entry.Card.m_AmountWithCharge = totals.WithCharges();
    // The charges are added once, to the amount due as it was given.
    m_Entry.AmountDue = m_GivenAmountDue + totals.Charges;
}

// Takes the rows only; what still stands in the entry fields is not read here.
void CDlgPosCreditCard::OnOK()
{
    RecalcTotals();
    if (m_Cards)
        *m_Cards = m_Rows;
    m_Entry.IncludeCharge = 1;
    accept();
}

void CDlgPosCreditCard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        ClearEntry();
        break;
    case Qt::Key_F6:
        OnDeleteRow();
        break;
    case Qt::Key_F9:
        OnUpdateEntry();
        break;
    case Qt::Key_F11:
        OnOK();
        break;
    default:
        // Keys not handled here return from this branch, so the accept below applies only to the
        // function keys above.
        CMyBaseDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}
