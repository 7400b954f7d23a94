/*
 * Shows the totals of a goods-return document for editing, with Values as the working copy.
 * kAmountFields ties control ids to members, and OnInitDialog and OnOK walk it to fill the fields
 * and read them back. Recompute takes total tax, discount and tax rate from the fields, has the
 * dependent totals worked out in Values and shows them. It changes Values before OK as well, so a
 * caller should take them over just after the dialog was accepted.
 */
#include "backoffice/screens/dlg_return_doc_detail.h"

#include <QFormLayout>
#include <QPlainTextEdit>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kDocDetailTemplate = 10862;

constexpr int kBeforeTax = 10269;
constexpr int kBillGroup = 10270;
constexpr int kDiscount = 10246;
constexpr int kExceptTax = 10304;
constexpr int kNetDebt = 10329;
constexpr int kOldTotal = 10574;
constexpr int kSale = 10344;
constexpr int kDiff = 10425;
constexpr int kTaxAmount = 10712;
constexpr int kTrueAmount = 10427;
constexpr int kTotalTax = 10732;
constexpr int kTaxRate = 10429;
constexpr int kZeroTax = 10745;

// The amount fields with the value each shows.
struct AmountField {
    int id;
    double CReturnDocDetail::*value;
};
// A new amount takes an entry here and an addField call in the constructor: Field returns null for
// an id without a control, and the loops count on finding one. The tax rate is handled beside the
// table.
constexpr AmountField kAmountFields[] = {
    {kBeforeTax, &CReturnDocDetail::SumofBeforeTax}, {kDiscount, &CReturnDocDetail::DiscountAmount},
    {kExceptTax, &CReturnDocDetail::SumOfExceptTax}, {kNetDebt, &CReturnDocDetail::NetDebtAmount},
    {kOldTotal, &CReturnDocDetail::SumOldAmount},    {kDiff, &CReturnDocDetail::SumofDiffAmount},
    {kTaxAmount, &CReturnDocDetail::SumOfTaxAmount}, {kTrueAmount, &CReturnDocDetail::SumTrueAmount},
    {kTotalTax, &CReturnDocDetail::SumOfTotalTax},   {kZeroTax, &CReturnDocDetail::SumOfZeroTax},
};

}  // namespace

CDlgReturnDocDetail::CDlgReturnDocDetail(QWidget* parent) : CDlgReturnBase(kDocDetailTemplate, parent)
{
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("10539"));
    rows()->addRow(QStringLiteral("REMARK$"), m_remark);
    addField(kSale, QStringLiteral("SALE_ID$"));
    addField(kBillGroup, QStringLiteral("BILLGROUP$"));
    addField(kOldTotal, QStringLiteral("OLD_TOTAL$"))->SetReadOnly(true);
    addField(kTotalTax, QStringLiteral("SUMTAXAMOUNT$"));
    addField(kZeroTax, QStringLiteral("ZEROTAXAMOUNT$"));
    addField(kExceptTax, QStringLiteral("SUM_EXCEPT_TAX$"));
    addField(kDiscount, QStringLiteral("DISCOUNT_CREDITNOT$"), false);
    addField(kTaxRate, QStringLiteral("TAXRATE$"));
    addField(kBeforeTax, QStringLiteral("BEFORE_TAX_AMOUNT$"));
    addField(kTaxAmount, QStringLiteral("TAX_AMOUNT$"));
    addField(kDiff, QStringLiteral("DIFF_AMOUNT$"));
    addField(kNetDebt, QStringLiteral("NETAMOUNT_NET$"));
    addField(kTrueAmount, QStringLiteral("TRUE_AMOUNT$"));
    finishLayout();
    connect(Field(kDiscount), &CKMergeEdit::focusLost, this, &CDlgReturnDocDetail::Recompute);
}

CKMergeEdit* CDlgReturnDocDetail::Field(int id) const { return findChild<CKMergeEdit*>(QString::number(id)); }

bool CDlgReturnDocDetail::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("MESS_CREDITNOTE_03"));
    const int decimals = App().companyConfig.AmountPoint;
    for (const AmountField& amount : kAmountFields)
        Field(amount.id)->InitialNumber(decimals);
    Field(kTaxRate)->InitialNumber(decimals);
    Field(kSale)->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXSale"), QString());
    m_remark->setPlainText(Values.MyDescription);
    Field(kBillGroup)->SetData(Values.BillGroup);
    Field(kSale)->SetComboData(Values.SaleCode);
    for (const AmountField& amount : kAmountFields)
        Field(amount.id)->SetData(Values.*amount.value);
    Field(kTaxRate)->SetData(Values.TaxRate);
    // Runs last because it reads its inputs from the fields, which must hold the note's figures by
    // then.
    Recompute();
    return true;
}

void CDlgReturnDocDetail::Recompute()
{
    const auto typed = [this](int id) { return TypedFieldValue(Field(id)); };
    const int decimals = App().companyConfig.AmountPoint;
    // The cap comes before the calculation, which reads the field again: with a limit of 100 and
    // 120 typed, the field is set to 100 and the totals are computed with 100. A limit of 0 lets
    // no positive discount through.
    if (typed(kDiscount) > Values.DiscountLimit) {
        Field(kDiscount)->SetData(Values.DiscountLimit);
        ShowMessage(AppText("WARING_CNENTERDISCOUNT_AMT").arg(FormatAmount(Values.DiscountLimit, decimals)));
    }
    RecomputeReturnDocDetail(Values, typed(kTotalTax), typed(kDiscount), typed(kTaxRate), decimals);
    // The dependent totals go back to their fields; total tax, discount and tax rate were the
    // inputs and are left alone.
    Field(kBeforeTax)->SetData(Values.SumofBeforeTax);
    Field(kTaxAmount)->SetData(Values.SumOfTaxAmount);
    Field(kDiff)->SetData(Values.SumofDiffAmount);
    Field(kNetDebt)->SetData(Values.NetDebtAmount);
    Field(kTrueAmount)->SetData(Values.SumTrueAmount);
}

void CDlgReturnDocDetail::OnOK()
{
    // A figure that cannot be stored keeps the dialog open on its field, the note untouched.
    for (const AmountField& amount : kAmountFields)
        if (!ReadTypedField(Field(amount.id)))
            return;
    // The rate is not in kAmountFields, so it needs its own check before anything is stored.
    if (!ReadTypedField(Field(kTaxRate)))
        return;
    Values.MyDescription = m_remark->toPlainText();
    Values.BillGroup = Field(kBillGroup)->GetData();
    Values.SaleCode = Field(kSale)->GetComboData();
    // The fields were checked above in a pass of their own, so storing does not stop halfway with
    // some members new and others old.
    for (const AmountField& amount : kAmountFields)
        Values.*amount.value = TypedFieldValue(Field(amount.id));
    // The confirmed discount becomes the new ceiling: with 100 allowed and 80 entered, a later
    // Recompute on these Values accepts 80 at most.
    Values.DiscountLimit = Values.DiscountAmount;
    Values.TaxRate = TypedFieldValue(Field(kTaxRate));
    accept();
}
