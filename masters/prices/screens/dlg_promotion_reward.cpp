/*
 * Edits one promotion reward on a copy and lets it through only when a check against the company
 * settings and the item's list price passes. A table ties each control to a RewardField, which is
 * how a refusal from CheckPromotionReward finds its way back to a control. The constructor builds
 * the group boxes, OnInitDialog fills the fields, and OnOK reads them into a temporary reward.
 * That temporary replaces m_Reward, which Reward() returns, just before the dialog is accepted.
 */
#include "masters/prices/screens/dlg_promotion_reward.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/typed_number.h"
#include "framework/forms/typed_field.h"
#include "masters/prices/core/sale_price.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kRewardTemplate = 10806;
constexpr int kFieldDecimals = 2;

struct RewardControl {
    int id;
    // Matched against the field a failed check reports, to find the control that gets the focus.
    RewardField field;
    const char* group;    // the group box's caption
    const char* caption;  // key and default text
    // False makes the control hold a discount word instead of a number.
    bool number;
};

// The order here is the order on screen. Controls with the same group text share a box, and a box
// appears where its text first occurs.
const RewardControl kRewardControls[] = {
    {kRewardPriceEdit, RewardField::PromoPrice, "BART_STATUS$", "PROMO_PRICE$", true},
    {kRewardDiscountEdit, RewardField::DiscountWord, "BART_STATUS$", "DISCOUNT$", false},
    {kRewardQtyEdit, RewardField::Qty, "BART_STATUS$", "BART_STATUS_QTY$", true},
    {kRewardFreeQtyEdit, RewardField::PromoQty, "PROMO_FREE_GOODS$", "GIFF_QTY$", true},
    {kRewardExchangeEdit, RewardField::ExchangeDiscount, "BARTER_STATUS$", "DIS_PAY$ส่วนลดแลกซื้อ:", false},
};

}  // namespace

CDlgPromotionReward::CDlgPromotionReward(const CPromotionReward& reward, QWidget* parent)
    : CMyBaseDialog(kRewardTemplate, parent), m_Reward(reward)
{
    BuildControls();
}

void CDlgPromotionReward::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    // Needed during the build alone: it finds the form layout of a box already made. The layouts
    // themselves belong to their boxes.
    QHash<QString, QFormLayout*> groups;
    for (const RewardControl& control : kRewardControls) {
        const QString group = QString::fromLatin1(control.group);
        // A box is made at the first control that names it. The three BART_STATUS$ rows therefore
        // share one, and the five controls end up in three boxes.
        if (!groups.contains(group)) {
            auto* box = new QGroupBox(group, this);
            groups.insert(group, new QFormLayout(box));
            layout->addWidget(box);
        }
        auto* edit = new CKMergeEdit(this);
        if (control.number)
            edit->InitialNumber(kFieldDecimals);
        else
            HoldsDiscountWord(edit);
        m_Fields.insert(control.id, edit);
        // Read as UTF-8 because a caption in the table holds Thai text, which Latin-1 would
        // garble.
        groups.value(group)->addRow(QString::fromUtf8(control.caption), edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("!BTN_OK$OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("!IDCANCEL$Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPromotionReward::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool CDlgPromotionReward::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("PROMOTION_DLG"));
    m_Fields.value(kRewardPriceEdit)->SetData(m_Reward.PromoPrice);
    m_Fields.value(kRewardDiscountEdit)->SetData(m_Reward.DiscountWord);
    m_Fields.value(kRewardQtyEdit)->SetData(m_Reward.Qty);
    m_Fields.value(kRewardFreeQtyEdit)->SetData(m_Reward.PromoQty);
    m_Fields.value(kRewardExchangeEdit)->SetData(m_Reward.ExchangeDiscount);
    return true;
}

void CDlgPromotionReward::OnOK()
{
    // Stops at the first number that cannot be read, before anything is taken from the fields.
    for (const int id : {kRewardPriceEdit, kRewardFreeQtyEdit, kRewardQtyEdit})
        if (!ReadTypedField(m_Fields.value(id)))
            return;
    const auto number = [this](int id) { return TypedFieldValue(m_Fields.value(id)); };
    // Starting from m_Reward carries over what the dialog does not edit, such as the ItemCode and
    // UnitCode that the price lookup needs. It also keeps m_Reward untouched if the check refuses.
    CPromotionReward typed = m_Reward;
    typed.PromoPrice = number(kRewardPriceEdit);
    typed.PromoQty = number(kRewardFreeQtyEdit);
    typed.Qty = number(kRewardQtyEdit);
    typed.DiscountWord = m_Fields.value(kRewardDiscountEdit)->GetData();
    typed.ExchangeDiscount = m_Fields.value(kRewardExchangeEdit)->GetData();
    const CRewardCheck check = CheckPromotionReward(
        typed, LeastListPrice(App().MainDataSource, typed.ItemCode, typed.UnitCode), App().companyConfig);
    if (check.Field != RewardField::None) {
        for (const RewardControl& control : kRewardControls) {
            if (control.field != check.Field)
                continue;
            CKMergeEdit* field = m_Fields.value(control.id);
            // An empty MessageKey means the refusal concerns a discount word: the message is then
            // built from the field's caption, the amount and the word. Otherwise the key names a
            // ready text.
            ShowMessage(check.MessageKey.isEmpty() ? DiscountWordMessage(FieldCaption(field), check.WordAmount, check.Word)
                                                   : AppText(check.MessageKey.toLatin1().constData()));
            // The focus is set after the message, so that the user comes back to the field that
            // was refused.
            field->setFocus();
        }
        return;
    }
    m_Reward = typed;
    accept();
}
