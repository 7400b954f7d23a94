/*
 * Edits an item's quantity prices and its promotion prices in two grids and saves both together.
 * loadItem is the way in for a picked or entered code; on the way out, saveCommand has shownLines
 * read both grids, m_prices check them and then store them. The grids pass their content as plain
 * rows of text, so column order is the contract between the tables here, the column constants and
 * m_prices. m_loadedCode names the item whose lines the grids hold, which can differ from the code
 * in the field once that is retyped.
 */
#include "masters/prices/screens/trans_frm_price.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/typed_number.h"
#include "framework/forms/record_buttons.h"
#include "framework/forms/typed_field.h"
#include "masters/prices/screens/price_grid_shared.h"
#include "masters/prices/screens/typed_item_code.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kListLimit = 5;  // the unit columns

const QString kGroupList = QStringLiteral("SELECT Code,Name FROM KXARGroup");

struct GridColumnSpec {
    const char* caption;
    int kind;
};

// A caption's place here is its column number in the grid, and it must agree with kPriceUnit and
// with the order of the lines that m_prices loads and checks.
const GridColumnSpec kPriceColumns[kPriceListColumns] = {
    {"BARCODE", kGridText},   {"UINTCODE", kGridCodeList}, {"START_QTY", kNumberKind}, {"STOP_QTY", kNumberKind},
    {"PRICE_1", kNumberKind}, {"PRICE_2", kNumberKind},    {"PRICE_3", kNumberKind},   {"PRICE_4", kNumberKind},
    {"PRICE_5", kNumberKind}, {"PRICE_6", kNumberKind},    {"PRICE_7", kNumberKind},   {"PRICE_8", kNumberKind}};

// The same rule holds here for kPromoUnit, kPromoFromGroup, kPromoToGroup and kPromoWord. Each
// range keeps its end right after its start, which ConfirmSaveData relies on when it names both
// columns.
const GridColumnSpec kPromoColumns[kPromoPriceColumns] = {
    {"BARCODE", kGridText},           {"UINTCODE", kGridCodeList},     {"START_QTY", kNumberKind},
    {"STOP_QTY", kNumberKind},        {"FROMDATE", kGridDate},         {"TODATE", kGridDate},
    {"START_ARGROUP", kGridCodeList}, {"STOP_ARGROUP", kGridCodeList}, {"PROMO_PRICE", kNumberKind},
    {"DISCOUNT", kGridText}};

void addColumns(CKInputListWnd* grid, const GridColumnSpec* columns, int count)
{
    // The width of 80 is a starting value that shareWidth replaces on a resize. Only the unit
    // column gets the short limit; the group columns, though code lists too, get kNoLimit. The
    // comparison is by text, not by pointer.
    for (int i = 0; i < count; ++i)
        grid->AddColumn(i, AppText(columns[i].caption), 80, columns[i].kind, QString(),
                        columns[i].caption == QLatin1String("UINTCODE") ? kListLimit : kNoLimit);
}

void fillGrid(CKInputListWnd* grid, const QList<QStringList>& lines)
{
    // Without this, a shorter list would leave the last rows of the previous item below its own.
    grid->DeleteAllRows();
    for (int row = 0; row < lines.size(); ++row)
        for (int column = 0; column < lines[row].size(); ++column)
            grid->SetData(lines[row][column], column, row);
}

QList<QStringList> gridLines(const CKInputListWnd* grid)
{
    QList<QStringList> lines;
    // Blank rows are kept as well, so that a line's index stays its grid row; the cells that Check
    // refuses are selected by that number.
    for (int row = 0; row < grid->GetRecordCount(); ++row) {
        QStringList line;
        for (int column = 0; column < grid->GetColumnCount(); ++column)
            line << grid->GetData(column, row);
        lines << line;
    }
    return lines;
}

// Every column of the grid gets an equal share of its width.
void shareWidth(CKInputListWnd* grid)
{
    const int count = grid->GetColumnCount();
    // A resize can come before the columns exist, and the division below needs at least one.
    if (count == 0)
        return;
    // For 12 columns a grid 1012 wide gives (1012 - 52) / 12 = 80 each; at 400 the share would be
    // 29, so the floor of 40 applies.
    const int width = qMax(40, (grid->width() - 52) / count);
    for (int column = 0; column < count; ++column)
        grid->SetColumnWidth(column, width);
}

}  // namespace

CTransFrmPrice::CTransFrmPrice(QWidget* parent) : CMyBaseDBFormView(10883, parent), m_prices(App().MainDataSource)
{
    FormTitle = AppText("23000");
    ListConfigKey = QStringLiteral("MasterFrmArCodeConfig");
    HelpKey = QStringLiteral("MasterFrmPriceHlp");
    SetFormCommand(kCmdItemSalePrices);
    buildControls();
    setUpGrids();
}

void CTransFrmPrice::buildControls()
{
    auto* layout = new QVBoxLayout(formBody());
    auto* codeRow = new QHBoxLayout;
    auto* codeLabel = new QLabel(QStringLiteral("ITEMCODE$ItemCode"), formBody());
    codeRow->addWidget(codeLabel);
    m_itemCode = new CKMergeEdit(formBody());
    m_itemCode->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
    RequireStoredCode(m_itemCode, QStringLiteral("KXItem"));
    codeLabel->setBuddy(m_itemCode);
    codeRow->addWidget(m_itemCode);
    m_itemName = new QLabel(formBody());
    codeRow->addWidget(m_itemName, 1);
    layout->addLayout(codeRow);

    layout->addWidget(new QLabel(QStringLiteral("PRICE_QTY$กำหนดราคาขายตามจำนวนที่ซื้อ"), formBody()));
    m_priceGrid = new CKInputListWnd(formBody());
    layout->addWidget(m_priceGrid, 1);

    auto* promoRow = new QHBoxLayout;
    promoRow->addWidget(new QLabel(QStringLiteral("PRICE_PRO$กำหนดราคาขายตามช่วงโปรโมชั่น"), formBody()));
    m_choice = new CKMergeEdit(formBody());
    // The order carries meaning: loadItem turns a stored PromoType of 1 or 2 into position 0 or 1
    // of this list.
    m_choice->InitialCombo({AppText("PROMO_BY_PRICE"), AppText("PROMO_BY_STEPS")});
    promoRow->addWidget(m_choice);
    m_member = new QCheckBox(QStringLiteral("PROMO_MEMBER$ใช้ส่วนลดสมาชิก"), formBody());
    promoRow->addWidget(m_member);
    promoRow->addStretch(1);
    layout->addLayout(promoRow);
    m_promoGrid = new CKInputListWnd(formBody());
    layout->addWidget(m_promoGrid, 1);

    // The search button and Enter load the item's lines; merely leaving the field only refreshes
    // the name.
    connect(m_itemCode, &CKMergeEdit::searchRequested, this, &CTransFrmPrice::OnFindItem);
    connect(m_itemCode, &CKMergeEdit::focusLost, this, &CTransFrmPrice::OnCodeKillFocus);
    connect(m_itemCode, &CKMergeEdit::codeEntered, this, &CTransFrmPrice::OnItemCodeEntered);
}

void CTransFrmPrice::setUpGrids()
{
    addColumns(m_priceGrid, kPriceColumns, kPriceListColumns);
    addColumns(m_promoGrid, kPromoColumns, kPromoPriceColumns);
    HoldsDiscountWord(m_promoGrid, kPromoWord);
    m_priceGrid->SetLineColor(QColor(230, 242, 242));
    m_promoGrid->SetLineColor(QColor(255, 240, 234));
    CZDataSource* source = &App().MainDataSource;
    m_priceGrid->SetColumnList(kPriceUnit, source, kUnitList, kListLayout);
    m_promoGrid->SetColumnList(kPromoUnit, source, kUnitList, kListLayout);
    RequireStoredCode(m_priceGrid, kPriceUnit, QStringLiteral("KXItemUnit"));
    RequireStoredCode(m_promoGrid, kPromoUnit, QStringLiteral("KXItemUnit"));
    m_promoGrid->SetColumnList(kPromoFromGroup, source, kGroupList, kListLayout);
    m_promoGrid->SetColumnList(kPromoToGroup, source, kGroupList, kListLayout);
}

void CTransFrmPrice::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    m_choice->SetComboData(0, kComboByPosition);
    const CPosConfig& pos = App().posConfig;
    // Disabling only keeps the user from changing the two: loadItem still sets them from the item,
    // and OnSaveData still passes their values on.
    m_choice->setEnabled(pos.PromotionType != 0);
    m_member->setEnabled(pos.MemberMode != 0);
    Modified = false;
}

bool CTransFrmPrice::onCommand(int id)
{
    if (id == kCmdRecSave) {
        saveCommand();
        return true;
    }
    return CMyBaseDBFormView::onCommand(id);
}

bool CTransFrmPrice::IsCommandEnabled(int id) const
{
    // The record walk commands are off, since an item is chosen by pick or by code here.
    return !IsRecordWalkCommand(id) && CMyBaseDBFormView::IsCommandEnabled(id);
}

// Both texts stay untouched, as the form reads its item in loadItem and not from a prepared query.
int CTransFrmPrice::GetPrepareFormData(QString&, QString&) { return 0; }

bool CTransFrmPrice::OnLoadData(CZRowset* rowset) { return rowset && rowset->IsOpen(); }

void CTransFrmPrice::OnFindItem()
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(this);
    if (!list.Browse2(&rows, QStringLiteral("ItemTransConfig"), QString()))
        return;
    loadItem(rows.GetFieldValue(QStringLiteral("Code")).trimmed());
    // After a pick the focus returns to the code, ready for another item; after Enter it moves on
    // to the grid.
    m_itemCode->setFocus();
}

void CTransFrmPrice::OnItemCodeEntered()
{
    const QString code = TypedItemCode(*m_itemCode);
    // Without a usable code the grids keep their lines and the focus stays where it was.
    if (code.isEmpty())
        return;
    loadItem(code);
    m_priceGrid->setFocus();
    m_priceGrid->Select(0, 0);
}

void CTransFrmPrice::loadItem(const QString& code)
{
    m_itemCode->SetData(code);
    // The kind and flag as stored, whatever columns the list shows.
    CZRowset item(&App().MainDataSource);
    if (item.Open(QStringLiteral("SELECT PromoType, PromoMember FROM KXItem WHERE Code = ?"), {code}) &&
        !item.IsEOF()) {
        const int promoType = item.GetFieldValueInt(QStringLiteral("PromoType"));
        // Type 1 selects position 0, by price, and type 2 position 1, by steps. The test keeps any
        // other number from being used as a position.
        if (promoType == 1 || promoType == 2)
            m_choice->SetComboData(promoType - 1, kComboByPosition);
        m_member->setChecked(item.GetFieldValueInt(QStringLiteral("PromoMember")) == 1);
    }
    if (auto* edit = m_itemCode->findChild<QLineEdit*>())
        edit->selectAll();
    m_itemName->setText(GetShownItemName(code));
    // An empty code clears both grids without asking the database.
    showLines(code.isEmpty() ? CItemPriceLines{} : m_prices.Load(code));
    // Set only after the lines are shown, so that it describes the content of the grids and not
    // just the field.
    m_loadedCode = code;
}

void CTransFrmPrice::OnCodeKillFocus()
{
    const QString code = m_itemCode->GetData().trimmed();
    // The grids are not reloaded, so lines typed so far survive a change of code; this is how the
    // field and m_loadedCode come to differ.
    m_itemName->setText(code.isEmpty() ? QString() : GetShownItemName(code));
}

void CTransFrmPrice::showLines(const CItemPriceLines& lines)
{
    fillGrid(m_priceGrid, lines.PriceList);
    fillGrid(m_promoGrid, lines.Promotions);
}

// Price list first, promotions second: the member order of CItemPriceLines.
CItemPriceLines CTransFrmPrice::shownLines() const { return {gridLines(m_priceGrid), gridLines(m_promoGrid)}; }

int CTransFrmPrice::ConfirmSaveData()
{
    const QString code = m_itemCode->GetData().trimmed();
    // One call checks everything, and the tests below show the first kind of fault it reports.
    // Each one returns 0, which stops the save, after leading the user to the place. Grid 0 in a
    // cell means the price grid, any other number the promotion grid.
    const CPriceCheck check = m_prices.Check(code, shownLines());
    if (const std::optional<CPriceCell> cell = check.RefusedNumber) {
        ReadTypedCell(cell->Grid == 0 ? m_priceGrid : m_promoGrid, cell->Column, cell->Row);  // says why
        return 0;
    }
    // Discount words exist in the promotion grid only, so the cell's grid number is not looked at.
    if (const std::optional<CPriceCell> cell = check.RefusedWordCell) {
        m_promoGrid->Select(cell->Column, cell->Row);
        m_promoGrid->setFocus();
        ShowMessage(DiscountWordMessage(GridLineCaption(m_promoGrid, cell->Column, cell->Row), check.WordAmount,
                                        check.RefusedWord));
        return 0;
    }
    // RangeCell points at the start of the range and the end is one column to the right. For the
    // quantities that is column 2, START_QTY, with column 3, STOP_QTY, and the message names both.
    if (check.Range != RangeFault::None) {
        const CPriceCell& cell = check.RangeCell;
        CKInputListWnd* grid = cell.Grid == 0 ? m_priceGrid : m_promoGrid;
        grid->Select(cell.Column, cell.Row);
        grid->setFocus();
        ShowMessage(
            RangeFaultMessage(check.Range, grid->ColumnCaption(cell.Column), grid->ColumnCaption(cell.Column + 1)));
        return 0;
    }
    if (!check.MessageKey.isEmpty()) {
        ShowMessage(AppText(check.MessageKey.toLatin1().constData()));
        if (check.FocusCode)
            m_itemCode->setFocus();
        // The check can ask for the promotion lines to be thrown away. The save still stops here,
        // so the user sees the emptied grid before saving again.
        if (check.DropPromotions)
            m_promoGrid->DeleteAllRows();
        return 0;
    }
    // Lines typed under an item whose stored lines were never shown would replace them
    // unseen: the user says so first.
    if (code.compare(m_loadedCode, Qt::CaseInsensitive) != 0 && m_prices.HasStoredLines(code) &&
        !AskYesNo(AppText("MESS_REPLACE_STORED_PRICES")))
        return 0;
    // Reached without a question when the field still names the loaded item or the item has no
    // stored lines. With "A100" loaded, typing "a100" is the same item because case is ignored,
    // while "B200" with stored lines is asked about first.
    return 1;
}

bool CTransFrmPrice::OnSaveData()
{
    CItemPriceSave save;
    save.ItemCode = m_itemCode->GetData().trimmed();
    save.Lines = shownLines();
    // The choice goes out as its position, 0 by price and 1 by steps, while loadItem reads the
    // stored PromoType as 1 or 2; the two count from different bases.
    save.PromotionChoice = m_choice->GetComboData(kComboByPosition).toInt();
    save.PromoMember = m_member->isChecked();
    QString error;
    if (!m_prices.Save(save, FormTitle, kCmdItemSalePrices, &error)) {
        // Nothing was written: the grids keep the lines for another try.
        ShowMessage(FormText(QString::fromLatin1(kMsgSaveFailed)) + QLatin1Char('\n') + error);
        return false;
    }
    m_loadedCode = save.ItemCode;  // the grids now show what is stored
    return true;
}

void CTransFrmPrice::saveCommand()
{
    if (!canInsert()) {
        ShowMessage(FormText(QString::fromLatin1(kMsgNoInsertRight)));
        return;
    }
    // The calls run from left to right and stop at the first refusal, so nothing is written before
    // the typed data and the user's answers have passed. A stop leaves Modified as it was.
    if (!CheckTypedData() || !ConfirmSaveData() || !OnSaveData())
        return;
    Modified = false;
    // OnSaveData has just put the saved code into m_loadedCode.
    ShowSavedStatus(m_loadedCode);
}

void CTransFrmPrice::OnClearData()
{
    m_choice->SetComboData(0, kComboByPosition);
    // With no loaded item, the next code that is typed and saved without a load brings up the
    // question about replacing stored lines.
    m_loadedCode.clear();
    m_priceGrid->DeleteAllRows();
    m_promoGrid->DeleteAllRows();
    m_itemCode->ClearData();
    m_itemCode->setFocus();
    m_itemName->clear();
    m_member->setChecked(false);
    Modified = false;
}

void CTransFrmPrice::resizeEvent(QResizeEvent* event)
{
    CMyBaseDBFormView::resizeEvent(event);
    // The column widths are fixed pixels worked out from the grid's width, so they are shared out
    // again at each resize.
    shareWidth(m_priceGrid);
    shareWidth(m_promoGrid);
}
