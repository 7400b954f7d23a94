/*
 * Edits one promotion set at a time, a head and two line grids, by moving it between the widgets
 * and a CPromotionSet value. showSet and shownSet are the two directions: loading shows what
 * m_sets read, while ConfirmSaveData and OnSaveData each gather the set anew from the screen. The
 * code a set is stored under is kept apart in m_storedCode, so a changed code field renames on
 * save and does not redirect a delete. Reward values without a visible column travel as text in
 * hidden columns, written by showReward and read back by rewardOfLine.
 */
#include "masters/prices/screens/pos_promotion3.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "masters/prices/core/applicable_range.h"
#include "masters/prices/screens/dlg_promotion_reward.h"
#include "masters/prices/screens/price_grid_shared.h"
#include "masters/setup/screens/dlg_item_search.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/core/typed_number.h"
#include "platform/core/ui_services.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"

namespace {

constexpr int kFormTemplate = 10795;
constexpr int kPickText = kGridText | kGridPick;  // 0x22
constexpr int kUnitLimit = 5;
constexpr int kKindLimit = 15;

// The reward grid's hidden columns.
const QString kHiddenDiscount = QStringLiteral("Discount");
const QString kHiddenPrice = QStringLiteral("PromoPrice");
const QString kHiddenFreeQty = QStringLiteral("PromoQty");
const QString kHiddenExchange = QStringLiteral("ExchangeDiscount");
const QString kHiddenQty = QStringLiteral("Qty");

// A figure as a grid cell shows it: at the decimals, a zero as an empty text.
QString figureCell(double value, int decimals) { return value == 0 ? QString() : FormatAmount(value, decimals); }

// The way back from a cell's text to a figure, for the hidden reward values as well as for the
// quantities typed in the head and in the bought grid.
double cellFigure(const QString& text) { return ReadTypedNumber(text).value; }

// Both grids start with these three columns, 0 to 2. That is why kSetQty and kSetRewardKind can
// share index 3, each in its own grid.
void addItemColumns(CKInputListWnd* grid)
{
    grid->AddColumn(kSetItemCode, AppText("ITEMCODE"), 100, kPickText, QString(), kNoLimit);
    grid->AddColumn(kSetItemName, AppText("ITEMNAME"), 200, kGridReadOnly, QString(), kNoLimit);
    grid->AddColumn(kSetUnit, AppText("UINTCODE"), 100, kGridCodeList, QString(), kUnitLimit);
    grid->SetColumnList(kSetUnit, &App().MainDataSource, kUnitList, kListLayout);
    RequireStoredCode(grid, kSetItemCode, QStringLiteral("KXItem"));
    RequireStoredCode(grid, kSetUnit, QStringLiteral("KXItemUnit"));
}

}  // namespace

CPOSPromotion3::CPOSPromotion3(QWidget* parent, DialogRunner runner)
    : CMyBaseDBFormView(kFormTemplate, parent), m_sets(App().MainDataSource), m_runner(std::move(runner))
{
    FormTitle = AppText("24000");
    ListConfigKey = QStringLiteral("PromotionConfig");
    HelpKey = QStringLiteral("PosFrmPomotionHlp");
    // The table and query are set by hand only when the configuration does not load. The order is
    // tested separately below, since a loaded configuration may leave it empty.
    if (!LoadTransactionConfig(QStringLiteral("PromotionConfig"))) {
        MainTable = QStringLiteral("TRMPromotion");
        FormQuery = QStringLiteral("SELECT * FROM TRMPromotion");
    }
    if (FormOrder.isEmpty())
        FormOrder = QStringLiteral("Code");
    SetFormCommand(kCmdPromotionItems);
    // The grids are created here and get their columns in SetupGrids, so the two calls cannot
    // change places.
    buildControls();
    SetupGrids();
}

void CPOSPromotion3::buildControls()
{
    auto* layout = new QVBoxLayout(formBody());
    auto* head = new QFormLayout;
    m_code = new CKRunningEdit(formBody());
    m_name = new CKMergeEdit(formBody());
    m_itemCode = new CKMergeEdit(formBody());
    m_itemName = new CKMergeEdit(formBody());
    m_unit = new CKMergeEdit(formBody());
    m_qty = new CKMergeEdit(formBody());
    m_startDate = new CKMergeEdit(formBody());
    m_stopDate = new CKMergeEdit(formBody());
    head->addRow(QStringLiteral("PROMO_CODE$รหัสกลุ่ม:"), m_code);
    head->addRow(QStringLiteral("PROMO_NAME$ชื่อกลุ่ม:"), m_name);
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(m_itemCode);
    itemRow->addWidget(m_itemName, 1);
    head->addRow(QStringLiteral("ITEMCODE$รหัสสินค้า"), itemRow);
    // QFormLayout makes a widget the buddy of its label but not a layout, so the row with two
    // fields gets its buddy by hand.
    if (auto* itemLabel = qobject_cast<QLabel*>(head->labelForField(itemRow)))
        itemLabel->setBuddy(m_itemCode);
    head->addRow(QStringLiteral("UINTCODE$หน่วยนับ"), m_unit);
    head->addRow(QStringLiteral("ITEMQTY$จำนวน"), m_qty);
    head->addRow(QStringLiteral("FROMDATE$จากวันที่"), m_startDate);
    head->addRow(QStringLiteral("TODATE$ถึงวันที่"), m_stopDate);
    layout->addLayout(head);
    layout->addWidget(new QLabel(QStringLiteral("PROMO_BOUGHT$รายการควบ"), formBody()));
    m_bought = new CKInputListWnd(formBody());
    layout->addWidget(m_bought, 1);
    layout->addWidget(new QLabel(QStringLiteral("PROMO_REWARDS$รายการส่วนลด/ของแถม"), formBody()));
    m_rewards = new CKInputListWnd(formBody());
    layout->addWidget(m_rewards, 1);

    m_itemName->SetReadOnly(true);
    m_itemCode->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
    RequireStoredCode(m_itemCode, QStringLiteral("KXItem"));
    m_qty->InitialNumber(2);
    m_unit->InitialComboTable(&App().MainDataSource, kUnitList, kListLayout);
    // YearType 0 gives the Buddhist style and any other value the common one, the same for both
    // dates.
    const int dateStyle = App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist;
    m_startDate->InitialDate(dateStyle);
    m_stopDate->InitialDate(dateStyle);
    m_code->SetOption(&App().MainDataSource, QStringLiteral("TRMPromotion"), DocFormat, {}, QStringLiteral("Code"));

    connect(m_itemCode, &CKMergeEdit::focusLost, this, &CPOSPromotion3::OnItemCodeKillFocus);
    connect(m_itemCode, &CKMergeEdit::searchRequested, this, &CPOSPromotion3::OnFindItem);
    // The grid reports through one signal and tells its events apart by code; codes not named here
    // are ignored.
    connect(m_bought, &CKInputListWnd::notify, this, [this](int code, int column, int row) {
        if (code == kGridPickRequested)
            OnBoughtItemButton(column, row);
    });
    connect(m_rewards, &CKInputListWnd::notify, this, [this](int code, int column, int row) {
        if (code == kGridPickRequested)
            OnRewardItemButton(column, row);
        else if (code == kGridRowCommand)
            OnRewardDetail(row);
    });
}

void CPOSPromotion3::SetupGrids()
{
    addItemColumns(m_bought);
    m_bought->AddColumn(kSetQty, AppText("ITEMQTY"), 100, kNumberKind, QString(), kNoLimit);
    m_bought->SetLineColor(QColor(230, 242, 242));

    addItemColumns(m_rewards);
    m_rewards->AddColumn(kSetRewardKind, AppText("PROMO_REWARD_KIND"), 100, kGridFixedList, QString(), kKindLimit);
    // The kind is set and read back as a number, the reward's PromoStatus, and not as the word
    // shown.
    for (const char* kind : {"PROMO_FREE_GOODS", "BARTER_STATUS", "BART_STATUS"})
        m_rewards->AddComboData(kSetRewardKind, AppText(kind));
    // The positions 0 to 4 matter only here. rewardOfLine and showReward find the hidden columns
    // by name, through the same constants.
    int hidden = 0;
    for (const QString& name : {kHiddenDiscount, kHiddenPrice, kHiddenFreeQty, kHiddenExchange, kHiddenQty})
        m_rewards->InsertShadowColumn(hidden++, name);
    m_rewards->SetRowCommand(true);
    m_rewards->SetLineColor(QColor(255, 240, 234));
}

void CPOSPromotion3::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    if (NewRecord)
        OnClearData();
    // Reset last, so that filling or clearing the fields while the form opens does not count as an
    // edit.
    Modified = false;
}

int CPOSPromotion3::GetPrepareFormData(QString& keyField, QString& docNo)
{
    keyField = QStringLiteral("Code");
    // OnSaveData and OnDeleteData set this just before they write. The code field would not do, as
    // a delete goes by the stored code.
    docNo = m_loggedCode;
    return 1;
}

// Takes over an accepted main item, whether typed or picked. The unit is replaced by the item's
// default sale unit, and the code is noted as checked so that the next loss of focus does not look
// it up again.
void CPOSPromotion3::showMainItem(const CSetItemFacts& item)
{
    m_itemCode->SetData(item.Code);
    m_itemName->SetData(item.Name);
    m_unit->SetComboData(item.DefSaleUnitCode);
    m_checkedItem = item.Code;
}

void CPOSPromotion3::OnItemCodeKillFocus()
{
    const QString code = m_itemCode->GetData().trimmed();
    // An unchanged code ends here, which keeps a unit chosen by hand from going back to the item's
    // default. The comparison is exact: after "A1", typing "a1" is looked up again.
    if (code.isEmpty() || code == m_checkedItem)
        return;
    const CSetItemFacts item = m_sets.ItemFacts(code);
    // A PromoType below 0 marks a code for which no item was found.
    if (item.PromoType < 0) {
        m_itemCode->ClearData();
        m_itemName->ClearData();
        // Forgetting the last accepted item means that typing its code again is looked up and
        // fills in the name once more.
        m_checkedItem.clear();
        m_itemCode->setFocus();
        return;
    }
    // The refused text stays in the field and m_checkedItem stays as it was, so leaving the field
    // again repeats the check.
    if (!MayHeadPromotionSet(item.PromoType)) {
        ShowMessage(AppText(kMsgNotMainItemKind));
        return;
    }
    showMainItem(item);
}

void CPOSPromotion3::OnFindItem()
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(this);
    if (!list.Browse2(&rows, QStringLiteral("ItemTransConfig"), QString()))
        return;
    // Only the code is taken from the picked row; the item's facts come from the same look-up as
    // for a typed code, so both ways follow the same rules.
    const CSetItemFacts item = m_sets.ItemFacts(rows.GetFieldValue(QStringLiteral("Code")).trimmed());
    if (item.PromoType < 0)
        return;
    if (!MayHeadPromotionSet(item.PromoType)) {
        ShowMessage(AppText(kMsgNotMainItemKind));
        return;
    }
    showMainItem(item);
    m_itemCode->setFocus();
    if (auto* edit = m_itemCode->findChild<QLineEdit*>()) {
        edit->selectAll();
        edit->home(false);
    }
}

// Returns the chosen codes, or an empty list when the choice was given up, in which case takeItems
// changes nothing.
QStringList CPOSPromotion3::pickItems()
{
    QStringList codes;
    CZRowset rows(&App().MainDataSource);
    if (HeldKeys() & Qt::ShiftModifier) {
        CDlgItemSearch search(nullptr, m_runner);
        if (search.RunSearch(&rows, QStringLiteral("ITEMTRANSCONFIG")) != 1)
            return codes;
        // The starting condition covers a search that returns no rows: the loop body is then not
        // entered.
        for (bool more = rows.MoveFirst() && !rows.IsEOF(); more; more = rows.FetchRow())
            codes << rows.GetFieldValue(QStringLiteral("Code")).trimmed();
        return codes;
    }
    CExZList list(this);
    if (list.Browse2(&rows, QStringLiteral("ItemTransConfig"), QString()))
        codes << rows.GetFieldValue(QStringLiteral("Code")).trimmed();
    return codes;
}

void CPOSPromotion3::takeItems(CKInputListWnd* grid, int row, const QStringList& codes, bool plainOnly)
{
    // The first item overwrites the clicked line and the others are added at the end. With 5 lines
    // and a pick of three items on row 2, they go to rows 2, 5 and 6.
    int line = row;
    for (const QString& code : codes) {
        const CSetItemFacts item = m_sets.ItemFacts(code);
        // An unknown code is passed over without moving on, so the next item takes the line meant
        // for it.
        if (item.PromoType < 0)
            continue;
        // The loop ends here and does not just skip: items placed before this one stay, those
        // after it are not looked at.
        if (plainOnly && item.PromoType != kPromoTypeNone) {
            ShowMessage(AppText(kMsgNotMainItemKind));
            break;
        }
        grid->SetData(item.Code, kSetItemCode, line);
        grid->SetData(item.Name, kSetItemName, line);
        grid->SetData(item.DefSaleUnitCode, kSetUnit, line);
        // Further items go below the last line.
        line = grid->GetRecordCount();
    }
}

void CPOSPromotion3::OnBoughtItemButton(int column, int row)
{
    if (column != kSetItemCode)
        return;
    takeItems(m_bought, row, pickItems(), true);
    // Brings the selection back to the clicked cell, even when further items were added at the
    // bottom.
    m_bought->Select(column, row);
}

void CPOSPromotion3::OnRewardItemButton(int column, int row)
{
    if (column != kSetItemCode)
        return;
    // Rewards are not held to plain items, so an item of another PromoType is taken here too.
    takeItems(m_rewards, row, pickItems(), false);
    m_rewards->Select(column, row);
}

// Builds a reward from both halves of a line: item, unit and kind from the visible cells, the rest
// from the hidden ones. The two discounts are text and pass through unchanged, while price and
// quantities are turned back into figures.
CPromotionReward CPOSPromotion3::rewardOfLine(int row) const
{
    CPromotionReward reward;
    reward.ItemCode = m_rewards->GetData(kSetItemCode, row).trimmed();
    reward.UnitCode = m_rewards->GetData(kSetUnit, row).trimmed();
    reward.PromoStatus = m_rewards->GetComboData(kSetRewardKind, row).toInt();
    reward.DiscountWord = m_rewards->GetShadowData(kHiddenDiscount, row);
    reward.PromoPrice = cellFigure(m_rewards->GetShadowData(kHiddenPrice, row));
    reward.PromoQty = cellFigure(m_rewards->GetShadowData(kHiddenFreeQty, row));
    reward.ExchangeDiscount = m_rewards->GetShadowData(kHiddenExchange, row);
    reward.Qty = cellFigure(m_rewards->GetShadowData(kHiddenQty, row));
    return reward;
}

// Writes the hidden half of a line, the counterpart of rewardOfLine. Price uses the company's
// amount decimals and the quantities its quantity decimals. With AmountPoint 2 a price of 12.5 is
// kept as text with two decimals, and a price of 0 as an empty text.
void CPOSPromotion3::showReward(int row, const CPromotionReward& reward)
{
    const CCompanyConfig& company = App().companyConfig;
    m_rewards->SetShadowData(reward.DiscountWord, kHiddenDiscount, row);
    m_rewards->SetShadowData(figureCell(reward.PromoPrice, company.AmountPoint), kHiddenPrice, row);
    m_rewards->SetShadowData(figureCell(reward.PromoQty, company.QtyPoint), kHiddenFreeQty, row);
    m_rewards->SetShadowData(reward.ExchangeDiscount, kHiddenExchange, row);
    m_rewards->SetShadowData(figureCell(reward.Qty, company.QtyPoint), kHiddenQty, row);
}

void CPOSPromotion3::OnRewardDetail(int row)
{
    // A line without an item has no reward to edit; shownSet would leave it out of the set anyway.
    if (m_rewards->GetData(kSetItemCode, row).trimmed().isEmpty())
        return;
    CDlgPromotionReward dialog(rewardOfLine(row), this);
    // Unless the dialog is accepted, the line's hidden values stay as they were.
    if ((m_runner ? m_runner(dialog) : dialog.exec()) != QDialog::Accepted)
        return;
    showReward(row, dialog.Reward());
    Modified = true;
}

void CPOSPromotion3::showSet(const CPromotionSet& set)
{
    const CCompanyConfig& company = App().companyConfig;
    // A stored set's code is naturally taken, by the set itself, so the duplicate check is off
    // while it is shown. ConfirmSaveData switches it on again when the code has changed.
    m_code->SetDuplicate(false);
    m_code->SetData(set.Code);
    m_name->SetData(set.Name);
    m_itemCode->SetData(set.ItemCode);
    // The set holds only item codes, so names are looked up at each showing, here and for every
    // line below.
    m_itemName->SetData(m_sets.ItemFacts(set.ItemCode).Name);
    // The loaded item counts as checked. Otherwise just passing through the field would replace
    // the set's stored unit with the item's default.
    m_checkedItem = set.ItemCode;
    m_unit->SetComboData(set.UnitCode);
    m_qty->SetData(set.Qty);
    m_startDate->SetDate(set.StartDate);
    m_stopDate->SetDate(set.StopDate);
    // A set without lines of a kind shows none, never the lines of the set shown before.
    m_bought->DeleteAllRows();
    m_rewards->DeleteAllRows();
    for (int row = 0; row < set.Bought.size(); ++row) {
        const CPromotionSetItem& item = set.Bought[row];
        m_bought->SetData(item.ItemCode, kSetItemCode, row);
        m_bought->SetData(m_sets.ItemFacts(item.ItemCode).Name, kSetItemName, row);
        m_bought->SetData(item.UnitCode, kSetUnit, row);
        m_bought->SetData(FormatAmount(item.Qty, company.QtyPoint), kSetQty, row);
    }
    for (int row = 0; row < set.Rewards.size(); ++row) {
        const CPromotionReward& reward = set.Rewards[row];
        m_rewards->SetData(reward.ItemCode, kSetItemCode, row);
        m_rewards->SetData(m_sets.ItemFacts(reward.ItemCode).Name, kSetItemName, row);
        m_rewards->SetData(reward.UnitCode, kSetUnit, row);
        m_rewards->SetComboData(kSetRewardKind, row, reward.PromoStatus);
        showReward(row, reward);
    }
}

CPromotionSet CPOSPromotion3::shownSet() const
{
    CPromotionSet set;
    set.Code = m_code->GetData().trimmed();
    set.Name = m_name->GetData().trimmed();
    set.ItemCode = m_itemCode->GetData().trimmed();
    set.UnitCode = m_unit->GetComboData().trimmed();
    set.Qty = cellFigure(m_qty->GetData());
    set.StartDate = m_startDate->GetDate();
    set.StopDate = m_stopDate->GetDate();
    // Lines without an item are left out; the others keep their place as LineNumber.
    for (int row = 0; row < m_bought->GetRecordCount(); ++row) {
        // With items on rows 0 and 2 and nothing on row 1, Bought gets two entries, numbered 0 and
        // 2.
        const QString code = m_bought->GetData(kSetItemCode, row).trimmed();
        if (!code.isEmpty())
            set.Bought.append({code, m_bought->GetData(kSetUnit, row).trimmed(),
                               cellFigure(m_bought->GetData(kSetQty, row)), row});
    }
    for (int row = 0; row < m_rewards->GetRecordCount(); ++row)
        if (!m_rewards->GetData(kSetItemCode, row).trimmed().isEmpty())
            set.Rewards.append(rewardOfLine(row));
    return set;
}

bool CPOSPromotion3::OnLoadData(CZRowset* rowset)
{
    if (!rowset || !rowset->IsOpen() || rowset->IsEOF())
        return false;
    CPromotionSet set;
    // The rowset supplies only the code; m_sets reads the set itself. If that fails, the screen
    // and m_storedCode still belong to the set shown before.
    if (!m_sets.Load(rowset->GetFieldValue(QStringLiteral("Code")), set))
        return false;
    showSet(set);
    m_storedCode = set.Code;
    return true;
}

void CPOSPromotion3::OnClearData()
{
    m_bought->DeleteAllRows();
    m_rewards->DeleteAllRows();
    for (CKMergeEdit* field : {m_name, m_itemCode, m_itemName, m_unit, m_qty, m_startDate, m_stopDate})
        field->ClearData();
    // An empty stored code marks a new set, and ConfirmDeleteData then refuses to delete.
    m_storedCode.clear();
    m_checkedItem.clear();
    m_code->ClearData();
    m_code->setFocus();
    Modified = false;
}

// Runs the checks in order: duplicate code, the rules of m_sets, then the dates. The first one
// that fails ends the save with 0, and 1 lets it go on.
int CPOSPromotion3::ConfirmSaveData()
{
    const CPromotionSet set = shownSet();
    // A new code, or a stored set renamed, must not take the code of another set.
    const bool codeChanged = NewRecord || set.Code.compare(m_storedCode, Qt::CaseInsensitive) != 0;
    // The comparison ignores case, so changing "AB1" to "ab1" is not a new code and the set is not
    // refused as a duplicate of itself.
    m_code->SetDuplicate(codeChanged);
    if (codeChanged && m_code->RefuseDuplicate())
        return 0;
    // An empty second argument stands for a new set. OnSaveData passes the same value, so the
    // check and the write must keep to one rule.
    const QString refusal = m_sets.CheckSave(set, NewRecord ? QString() : m_storedCode);
    if (!refusal.isEmpty()) {
        // The refusal is a message key, not a text. Focus goes to the code field when the set is
        // incomplete and has no code, and to the main item in every other case.
        ShowMessage(AppText(refusal.toLatin1().constData()));
        (refusal == QLatin1String(kMsgSetIncomplete) && set.Code.isEmpty() ? static_cast<QWidget*>(m_code) : m_itemCode)
            ->setFocus();
        return 0;
    }
    if (const RangeFault fault = DateRangeFault(set.StartDate, set.StopDate); fault != RangeFault::None) {
        // A missing end date puts the focus on the end date, any other fault on the start date.
        ShowMessage(RangeFaultMessage(fault, FieldCaption(m_startDate), FieldCaption(m_stopDate)));
        (fault == RangeFault::ToMissing ? m_stopDate : m_startDate)->setFocus();
        return 0;
    }
    return 1;
}

bool CPOSPromotion3::OnSaveData()
{
    // The set is read from the screen again, without repeating the checks made in ConfirmSaveData.
    const CPromotionSet set = shownSet();
    m_loggedCode = set.Code;
    return m_sets.Save(set, NewRecord ? QString() : m_storedCode);
}

void CPOSPromotion3::OnSaveCommitted()
{
    // Taken over only once the save is committed. After a failed one the old code stays, so
    // another try still updates the set under the code it is stored by. It is trimmed as in
    // shownSet, to match what was written.
    m_storedCode = m_code->GetData().trimmed();
    // The code now belongs to this very set, so checking it for duplicates would find the set
    // itself.
    m_code->SetDuplicate(false);
}

int CPOSPromotion3::ConfirmDeleteData()
{
    // Without a stored code nothing has been saved yet, so the user gets a message and not the
    // question.
    if (m_storedCode.isEmpty()) {
        ShowMessage(AppText("MESS_NOTDELETE_PROMO3"));
        return 0;
    }
    return AskYesNo(AppText("ITME_PROMOTION_NO03")) ? 1 : 0;
}

bool CPOSPromotion3::OnDeleteData()
{
    // The stored set goes, whatever its code field shows now.
    m_loggedCode = m_storedCode;
    return m_sets.Delete(m_storedCode);
}

QString CPOSPromotion3::FormText(const QString& key) const
{
    QString text = CMyBaseDBFormView::FormText(key);
    // A failed write says why: the database's own words follow the message.
    const QString error = App().MainDataSource.lastError();
    // Only the two failure messages are extended, and only when the database reported something;
    // every other text stays as the base form gives it.
    if ((key == QLatin1String(kMsgSaveFailed) || key == QLatin1String(kMsgDeleteFailed)) && !error.isEmpty())
        text += QLatin1Char('\n') + error;
    return text;
}
