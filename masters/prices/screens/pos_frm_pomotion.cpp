/*
 * Shows, edits, saves and deletes one promotion on item groups in a database form. A table of
 * columns drives the controls: buildFields creates them into m_fields by column name, and
 * textMembers links most of those columns to members of the promotion, so that loading and saving
 * walk the same map. m_storedCode ties the steps together: it is the code under which the shown
 * record is stored and is empty for a new one. OnLoadData and OnSaveCommitted set it, OnClearData
 * empties it, and the confirm, save and delete steps go by it.
 */
#include "masters/prices/screens/pos_frm_pomotion.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/running_edit.h"

namespace {

constexpr int kPomotionTemplate = 10796;
// Used both for the number controls and for reading the stored row, so the two should change
// together.
constexpr int kNumberDecimals = 2;
const QString kItemGroups = QStringLiteral("SELECT * FROM KXItemGroup");

// Decides how buildFields sets a control up. Date is also the kind whose columns are left out of
// textMembers, since dates are not moved as text.
enum class PomotionFieldKind { Text, Number, Date, ItemGroup, Item, DiscountWord };

struct PomotionFieldSpec {
    // The key of the control in m_fields, and in textMembers for the columns that are moved as
    // text; the spelling has to agree in all of these places.
    const char* column;
    const char* caption;
    PomotionFieldKind kind;
    int group;  // 0 the item-group box, 1 the discount and gift box
};

// In the order the boxes show them; the code field heads the first box.
const PomotionFieldSpec kPomotionFields[] = {
    {"GroupName", "PROMO_NAME$????", PomotionFieldKind::Text, 0},
    {"StartItemGroup", "FROM_ITEMGROUP$????", PomotionFieldKind::ItemGroup, 0},
    {"StopItemGroup", "TO_ITEMGROUP$????", PomotionFieldKind::ItemGroup, 0},
    {"StartDate", "FROMDATE$????", PomotionFieldKind::Date, 0},
    {"StopDate", "TODATE$????", PomotionFieldKind::Date, 0},
    {"QtyChk", "PROMO_QTY$????", PomotionFieldKind::Number, 0},
    {"AmountChk", "PROMO_AMOUNT$????", PomotionFieldKind::Number, 0},
    {"PromotionDiscount", "MESS_NO_POSFRM_09$????", PomotionFieldKind::DiscountWord, 1},
    {"PromotionPrice", "EXTRA_PRICE$????", PomotionFieldKind::Number, 1},
    {"PromotionItem", "GET_GIFF$????", PomotionFieldKind::Item, 1},
    {"PromotionItem2", "GET_GIFF2$????", PomotionFieldKind::Item, 1},
    {"PromotionQty", "GIFF_QTY$????", PomotionFieldKind::Number, 1},
    {"ExchangeItem", "MESS_NO_POSFRM_08$????", PomotionFieldKind::Item, 1},
    {"ExchangeItem2", "MESS_NO_POSFRM_008$????", PomotionFieldKind::Item, 1},
    {"ExchangeDiscount", "DIS_PAY$????", PomotionFieldKind::DiscountWord, 1},
};

// The text members of the promotion, by column.
const QHash<QString, QString CItemGroupPromotion::*>& textMembers()
{
    // Built at the first call and shared from then on. Loading and saving use the control of each
    // key without a null check, so every key needs a row in kPomotionFields. Of the 15 columns
    // there, 13 are here; StartDate and StopDate are missing because they go through SetDate and
    // GetDate.
    static const QHash<QString, QString CItemGroupPromotion::*> members = {
        {QStringLiteral("GroupName"), &CItemGroupPromotion::GroupName},
        {QStringLiteral("StartItemGroup"), &CItemGroupPromotion::StartItemGroup},
        {QStringLiteral("StopItemGroup"), &CItemGroupPromotion::StopItemGroup},
        {QStringLiteral("QtyChk"), &CItemGroupPromotion::QtyChk},
        {QStringLiteral("AmountChk"), &CItemGroupPromotion::AmountChk},
        {QStringLiteral("PromotionDiscount"), &CItemGroupPromotion::PromotionDiscount},
        {QStringLiteral("PromotionPrice"), &CItemGroupPromotion::PromotionPrice},
        {QStringLiteral("PromotionItem"), &CItemGroupPromotion::PromotionItem},
        {QStringLiteral("PromotionItem2"), &CItemGroupPromotion::PromotionItem2},
        {QStringLiteral("PromotionQty"), &CItemGroupPromotion::PromotionQty},
        {QStringLiteral("ExchangeItem"), &CItemGroupPromotion::ExchangeItem},
        {QStringLiteral("ExchangeItem2"), &CItemGroupPromotion::ExchangeItem2},
        {QStringLiteral("ExchangeDiscount"), &CItemGroupPromotion::ExchangeDiscount},
    };
    return members;
}

// A box of two radio buttons, valued 0 and 1.
QButtonGroup* addRadioChoice(QBoxLayout* layout, QWidget* parent, const char* caption, const char* first,
                             const char* second)
{
    auto* box = new QGroupBox(QString::fromLatin1(caption), parent);
    auto* row = new QHBoxLayout(box);
    // Owned by its box, so it lives as long as the buttons it groups.
    auto* group = new QButtonGroup(box);
    int value = 0;
    for (const char* text : {first, second}) {
        auto* button = new QRadioButton(QString::fromLatin1(text), box);
        // The ids are given explicitly, 0 for the first button and 1 for the second, so that
        // checkedId() is the very value kept in the promotion.
        group->addButton(button, value++);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addWidget(box);
    return group;
}

void chooseRadio(QButtonGroup* group, int value)
{
    // Any value other than 1 picks the first button, so a stored 2 shows as 0 and one of the two
    // is chosen in every case.
    if (QAbstractButton* button = group->button(value == 1 ? 1 : 0))
        button->setChecked(true);
}

}  // namespace

CPosFrmPomotion::CPosFrmPomotion(QWidget* parent) : CMyBaseDBFormView(kPomotionTemplate, parent)
{
    FormTitle = AppText("24000");
    ListConfigKey = QStringLiteral("ItemPromotionConfig");
    HelpKey = QStringLiteral("PosFrmPomotionHlp");
    // The built-in table, query and order serve only when the configuration cannot be loaded.
    if (!LoadTransactionConfig(QStringLiteral("ItemPromotionConfig"))) {
        MainTable = QStringLiteral("TRMItemPromotion");
        FormQuery = QStringLiteral("SELECT * FROM TRMItemPromotion");
        FormOrder = QStringLiteral("GroupCode");
    }
    // No command opens the form: its rights are every logged-on user's.
    SetFormCommand(-1);
    buildFields();
}

void CPosFrmPomotion::buildFields()
{
    auto* layout = new QVBoxLayout(formBody());
    // Indexed by PomotionFieldSpec::group, so a group value in the table has to be 0 or 1.
    QFormLayout* boxes[2];
    const char* boxCaptions[2] = {"ITEM_GROUP$????", "DIS_AND_GIFF$????"};
    auto* row = new QHBoxLayout;
    for (int box = 0; box < 2; ++box) {
        auto* group = new QGroupBox(QString::fromLatin1(boxCaptions[box]), formBody());
        boxes[box] = new QFormLayout(group);
        row->addWidget(group, 1, Qt::AlignTop);
    }
    layout->addLayout(row);

    CZDataSource* source = &App().MainDataSource;
    m_code = new CKRunningEdit(formBody());
    // The code field gets the table and column that hold the stored codes; ConfirmSaveData later
    // has it refuse a code that is already taken.
    m_code->SetOption(source, QStringLiteral("TRMItemPromotion"), DocFormat, {}, QStringLiteral("GroupCode"));
    boxes[0]->addRow(QStringLiteral("PROMO_CODE$????"), m_code);
    // Counts the item fields in table order: PromotionItem is 0, PromotionItem2 is 1, ExchangeItem
    // is 2 and ExchangeItem2 is 3. Moving those rows changes the numbers, and a further Item row
    // needs room in m_items.
    int item = 0;
    for (const PomotionFieldSpec& spec : kPomotionFields) {
        auto* field = new CKMergeEdit(formBody());
        switch (spec.kind) {
        case PomotionFieldKind::Text:
            // A text field stays as it was created.
            break;
        case PomotionFieldKind::DiscountWord:
            HoldsDiscountWord(field);
            break;
        case PomotionFieldKind::Number:
            field->InitialNumber(kNumberDecimals);
            break;
        case PomotionFieldKind::Date:
            field->InitialDate(kDateStyleCompany);
            break;
        case PomotionFieldKind::ItemGroup:
            field->InitialComboTable(source, kItemGroups, QString());
            break;
        case PomotionFieldKind::Item: {
            field->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
            RequireStoredCode(field, QStringLiteral("KXItem"));
            // A copy for the lambda to capture by value: item moves on with later fields, while
            // the handler has to keep the number of its own field.
            const int which = item++;
            m_items[which] = field;
            connect(field, &CKMergeEdit::searchRequested, this, [this, which] { OnFindItem(which); });
            break;
        }
        }
        m_fields.insert(QLatin1String(spec.column), field);
        boxes[spec.group]->addRow(QString::fromLatin1(spec.caption), field);
    }
    auto* choices = new QHBoxLayout;
    m_for = addRadioChoice(choices, formBody(), "PROMO_BY$????", "PROMO_BY_QTY$????", "PROMO_BY_VAL$????");
    m_type = addRadioChoice(choices, formBody(), "PROMO_TYPE2$????", "PROMO_TYPE21$????", "PROMO_TYPE22$????");
    layout->addLayout(choices);
    layout->addStretch(1);
}

// Runs the base form's opening first, as NewRecord is looked at after it. A new record then starts
// from cleared fields, and Modified is lowered last so that filling the form does not count as an
// edit.
void CPosFrmPomotion::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    if (NewRecord)
        OnClearData();
    Modified = false;
}

// Gives null for a column that has no control.
CKMergeEdit* CPosFrmPomotion::Field(const QString& column) const { return m_fields.value(column); }

int CPosFrmPomotion::GetPrepareFormData(QString&, QString&) { return 0; }

// Takes the position in m_items, 0 to 3, and not a control id. If nothing is picked in the list,
// the field keeps its code.
void CPosFrmPomotion::OnFindItem(int field)
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(this);
    if (list.Browse2(&rows, QStringLiteral("ItemTransConfig"), QString()))
        m_items[field]->SetData(rows.GetFieldValue(QStringLiteral("Code")).trimmed());
}

bool CPosFrmPomotion::OnLoadData(CZRowset* rowset)
{
    // Without a current row it reports failure before any control or m_storedCode is touched.
    if (!rowset || !rowset->IsOpen() || rowset->IsEOF())
        return false;
    const CItemGroupPromotion promotion = ReadItemGroupPromotion(*rowset, kNumberDecimals);
    // Remembered apart from the code field, which the user may change afterwards: saving and
    // deleting need the code the row is stored under.
    m_storedCode = promotion.GroupCode;
    m_code->SetDuplicate(false);
    m_code->SetData(promotion.GroupCode);
    for (auto it = textMembers().constBegin(); it != textMembers().constEnd(); ++it)
        m_fields.value(it.key())->SetData(promotion.*it.value());
    // The dates are not in textMembers, so they are set here one by one; shownPromotion reads them
    // back in the same way.
    m_fields.value(QStringLiteral("StartDate"))->SetDate(promotion.StartDate);
    m_fields.value(QStringLiteral("StopDate"))->SetDate(promotion.StopDate);
    chooseRadio(m_for, promotion.PromotionFor);
    chooseRadio(m_type, promotion.PromotionType);
    return true;
}

void CPosFrmPomotion::OnClearData()
{
    // From here on the form counts as a new record: the save checks for a duplicate code, and a
    // delete is turned down.
    m_storedCode.clear();
    for (CKMergeEdit* field : std::as_const(m_fields))
        field->ClearData();
    chooseRadio(m_for, 0);
    chooseRadio(m_type, 0);
    m_code->ClearData();
    m_code->setFocus();
    // Lowered last, after the fields and radio buttons have been changed above.
    Modified = false;
}

// Builds a promotion from the controls alone, without looking at m_storedCode. The map loop fills
// the text members first, and then the two item groups are written over with the codes chosen in
// their lists, so that order has to stay.
CItemGroupPromotion CPosFrmPomotion::shownPromotion() const
{
    CItemGroupPromotion promotion;
    promotion.GroupCode = m_code->GetData().trimmed();
    for (auto it = textMembers().constBegin(); it != textMembers().constEnd(); ++it)
        promotion.*it.value() = m_fields.value(it.key())->GetData();
    // A list field gives its chosen code.
    for (const char* column : {"StartItemGroup", "StopItemGroup"})
        promotion.*textMembers().value(QLatin1String(column)) =
            m_fields.value(QLatin1String(column))->GetComboData(kComboByValue);
    promotion.StartDate = m_fields.value(QStringLiteral("StartDate"))->GetDate();
    promotion.StopDate = m_fields.value(QStringLiteral("StopDate"))->GetDate();
    // checkedId() is -1 while no button is chosen; qMax turns that into 0, the value of the first
    // button.
    promotion.PromotionFor = qMax(0, m_for->checkedId());
    promotion.PromotionType = qMax(0, m_type->checkedId());
    return promotion;
}

// Returns 1 to let the save go on and 0 to stop it. The code is trimmed before the test, so one
// made of blanks counts as missing. The duplicate check runs for a new record only: for a loaded
// one m_storedCode is not empty, the && stops there and the result is 1, as otherwise a record
// would be refused for its own code.
int CPosFrmPomotion::ConfirmSaveData()
{
    if (m_code->GetData().trimmed().isEmpty()) {
        ShowMessage(AppText("ITME_PROMOTION_NO01"));
        m_code->setFocus();
        return 0;
    }
    // A new promotion under a code stored already would fail at the insert.
    return m_storedCode.isEmpty() && m_code->RefuseDuplicate() ? 0 : 1;
}

// Hands over both the shown values and the code the record was stored under. With GroupCode "B"
// and m_storedCode "A" the save can tell that record A is meant; an empty m_storedCode stands for
// a new one.
bool CPosFrmPomotion::OnSaveData()
{
    return SaveItemGroupPromotion(App().MainDataSource, shownPromotion(), m_storedCode);
}

void CPosFrmPomotion::OnSaveCommitted()
{
    // The record is now stored under the code on screen, trimmed just as shownPromotion saved it.
    // Without this step a second save of a new promotion would be checked as new again and meet
    // its own code, and a delete would find nothing stored.
    m_storedCode = m_code->GetData().trimmed();
    m_code->SetDuplicate(false);
}

int CPosFrmPomotion::ConfirmDeleteData()
{
    // With no stored record there is nothing to delete, so the user gets a message instead of the
    // question and the result is 0.
    if (m_storedCode.isEmpty()) {
        ShowMessage(AppText("ITME_PROMOTION_NO02"));
        m_code->setFocus();
        return 0;
    }
    return AskYesNo(AppText("ITME_PROMOTION_NO03")) ? 1 : 0;
}

// Reports the outcome of the delete and leaves m_storedCode as it is; OnClearData is the method
// that empties it.
bool CPosFrmPomotion::OnDeleteData()
{
    // The shown promotion goes, whatever the code field was changed to since.
    return DeleteItemGroupPromotion(App().MainDataSource, m_storedCode);
}
