/*
 * Edits the barcodes of one item in a grid and writes them back as a whole. Picking an item and
 * typing its code both end in showItem, which fills the field, the name and the grid. SaveBarcodes
 * runs the way back: check the rights, check the typed data, confirm, store. m_LoadedItem ties the
 * two together: it names the item whose stored barcodes the grid was filled from, and the
 * confirmation compares it with the code now in the field, since that code can be retyped without
 * a load.
 */
#include "masters/prices/screens/trans_frm_bar_code.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/lookup_helpers.h"
#include "framework/forms/record_buttons.h"
#include "framework/forms/typed_field.h"
#include "masters/core/line_codes.h"
#include "masters/prices/screens/typed_item_code.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kBarcodeTemplate = 10871;
constexpr int kBarcodeGridId = 28001;
constexpr int kBarcodeNoLimit = 999;
constexpr int kBarcodeListLimit = 5;

struct BarcodeColumnSpec {
    const char* caption;
    double share;  // of the grid's width
    int kind;
    int limit;
};
// The order must match BarcodeGridColumn, because SetUpColumns numbers the columns by their place
// here. The shares add up to 0.85, so part of the width stays free: a grid 842 wide gives 800 to
// share, and columns of 200, 120, 120, 40 and 200.
const BarcodeColumnSpec kBarcodeColumns[] = {
    {"BARCODE", 0.25, kGridText, kBarcodeNoLimit},     {"UINTCODE", 0.15, kGridCodeList, kBarcodeListLimit},
    {"SHELF", 0.15, kGridCodeList, kBarcodeListLimit}, {"BARCODE_STATUS", 0.05, kGridFixedList, kBarcodeNoLimit},
    {"REMARK", 0.25, kGridText, kBarcodeNoLimit},
};

}  // namespace

CTransFrmBarCode::CTransFrmBarCode(QWidget* parent) : CMyBaseDBFormView(kBarcodeTemplate, parent)
{
    FormTitle = AppText("28000");
    HelpKey = QStringLiteral("TransFrmBarCodeHlp");
    MainTable = QStringLiteral("KXBarCodeMaster");
    SetFormCommand(kCmdItemBarcodes);
    BuildControls();
}

void CTransFrmBarCode::BuildControls()
{
    m_ItemCode = new CKMergeEdit(formBody());
    m_ItemCode->setObjectName(QStringLiteral("10496"));
    m_ItemName = new QLabel(formBody());
    m_ItemName->setObjectName(QStringLiteral("10497"));
    m_Grid = new CKInputListWnd(formBody());
    m_Grid->setObjectName(QString::number(kBarcodeGridId));
    m_Grid->SetLineColor(kMasterGridLineColor);

    auto* item = new QHBoxLayout;
    auto* itemLabel = new QLabel(QStringLiteral("ITEMCODE$Item code"), formBody());
    itemLabel->setBuddy(m_ItemCode);
    item->addWidget(itemLabel);
    item->addWidget(m_ItemCode);
    item->addWidget(m_ItemName, 1);
    auto* layout = new QVBoxLayout(formBody());
    layout->addLayout(item);
    layout->addWidget(new QLabel(QStringLiteral("BARCODE$Barcode"), formBody()));
    layout->addWidget(m_Grid, 1);

    connect(m_ItemCode, &CKMergeEdit::searchRequested, this, &CTransFrmBarCode::OnFindItem);
    connect(m_ItemCode, &CKMergeEdit::codeEntered, this, &CTransFrmBarCode::OnItemCodeEntered);
    // The grid reports everything through one signal. An opening list needs its query first; an
    // ended edit, a new row or a changed cell may bring in a duplicate barcode. Other codes are
    // ignored.
    connect(m_Grid, &CKInputListWnd::notify, this, [this](int code, int column, int row) {
        if (code == kGridListOpening)
            OnGridLookupOpen(column, row);
        else if (code == kGridEditEnded || code == kGridRowAdded || code == kGridCellChanged)
            OnGridCellNotify(column, row);
    });
}

void CTransFrmBarCode::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    m_ItemCode->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
    RequireStoredCode(m_ItemCode, QStringLiteral("KXItem"));
    SetUpColumns();
    // Cleared last, so that nothing done during set-up counts as a change by the user.
    Modified = false;
}

void CTransFrmBarCode::SetUpColumns()
{
    const int width = m_Grid->width() - 42;
    const QString inUse = AppText("BARCODE_IN_USE");
    int index = 0;
    for (const BarcodeColumnSpec& column : kBarcodeColumns) {
        // A new barcode is in use until the user says otherwise.
        const QString defaultText = index == kBarcodeStatusColumn ? inUse : QString();
        m_Grid->AddColumn(index++, AppText(column.caption), int(column.share * width), column.kind, defaultText,
                          column.limit);
    }
    // No item is known yet, so both lists start with an empty item code; OnGridLookupOpen puts the
    // item's own lists in their place when a cell opens.
    const CGridListQuery units = BarcodeUnitList(QString());
    m_Grid->SetColumnList(kBarcodeUnitColumn, &App().MainDataSource, units.sql, units.columns, units.values);
    const CGridListQuery shelves = BarcodeShelfList(QString(), QString());
    m_Grid->SetColumnList(kBarcodeShelfColumn, &App().MainDataSource, shelves.sql, shelves.columns, shelves.values);
    RequireStoredCode(m_Grid, kBarcodeUnitColumn, QStringLiteral("KXItemUnit"));
    RequireStoredCode(m_Grid, kBarcodeShelfColumn, QStringLiteral("KXShelf"));
    // Keep the order of these two entries: LoadBarcodes chooses one by the number in the stored
    // status, so swapping them would turn the meaning of stored barcodes around.
    m_Grid->AddComboData(kBarcodeStatusColumn, AppText("BARCODE_DISCONTINUED"));
    m_Grid->AddComboData(kBarcodeStatusColumn, inUse);
}

QString CTransFrmBarCode::ItemCode() const { return m_ItemCode->GetData().trimmed(); }

void CTransFrmBarCode::OnFindItem()
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(this);
    // No pick leaves the form as it was, and a message appears only when the list left an error
    // text.
    if (!list.Browse2(&rows, QStringLiteral("ItemTransConfig"), QString())) {
        if (!list.LastError().isEmpty())
            ShowMessage(list.LastError());
        return;
    }
    showItem(rows.GetFieldValue(QStringLiteral("Code")).trimmed());
}

void CTransFrmBarCode::OnItemCodeEntered()
{
    const QString code = TypedItemCode(*m_ItemCode);
    // Nothing usable was typed: the grid keeps its lines and the focus does not move.
    if (code.isEmpty())
        return;
    showItem(code);
    m_Grid->setFocus();
    m_Grid->Select(kBarcodeColumn, 0);
}

void CTransFrmBarCode::showItem(const QString& code)
{
    // The field must be set first, because LoadBarcodes takes the item from it and not from a
    // parameter.
    m_ItemCode->SetData(code);
    // With the text selected, the next code typed replaces this one.
    if (auto* typed = m_ItemCode->findChild<QLineEdit*>())
        typed->selectAll();
    m_ItemName->setText(QStringLiteral("  ") + GetShownItemName(code));
    LoadBarcodes();
}

void CTransFrmBarCode::LoadBarcodes()
{
    // Emptied before reading, so an item without barcodes shows an empty grid and not the previous
    // item's lines.
    m_Grid->DeleteAllRows();
    const QString item = ItemCode();
    QList<CBarcodeLine> lines;
    LoadItemBarcodes(App().MainDataSource, item, lines);
    for (int row = 0; row < lines.size(); ++row) {
        const CBarcodeLine& line = lines[row];
        m_Grid->SetData(line.Barcode, kBarcodeColumn, row);
        m_Grid->SetData(line.UnitCode, kBarcodeUnitColumn, row);
        m_Grid->SetData(line.ShelfCode, kBarcodeShelfColumn, row);
        // An empty status becomes -1, no entry; toInt alone would turn it into 0, which is a real
        // entry.
        m_Grid->SetComboData(kBarcodeStatusColumn, row, line.ActiveStatus.isEmpty() ? -1 : line.ActiveStatus.toInt());
        m_Grid->SetData(line.Remark, kBarcodeRemarkColumn, row);
    }
    // From here on a save for this item replaces lines the user has seen, so ConfirmSaveData need
    // not ask.
    m_LoadedItem = item;
}

QList<CBarcodeLine> CTransFrmBarCode::GridLines() const
{
    QList<CBarcodeLine> lines;
    // Each row is taken, blank ones too, so an index in the result is also a grid row;
    // ConfirmSaveData relies on that. The values stand in the member order of CBarcodeLine.
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row)
        lines.append({m_Grid->GetData(kBarcodeColumn, row).trimmed(), m_Grid->GetData(kBarcodeUnitColumn, row),
                      m_Grid->GetData(kBarcodeShelfColumn, row), m_Grid->GetComboData(kBarcodeStatusColumn, row),
                      m_Grid->GetData(kBarcodeRemarkColumn, row)});
    return lines;
}

bool CTransFrmBarCode::IsDuplicateBarcode(const QString& barcode, int row)
{
    QStringList barcodes;
    for (const CBarcodeLine& line : GridLines())
        barcodes << line.Barcode;
    // The grid is searched first and the database is asked only when no other line has the
    // barcode. The row is passed so that a line does not clash with itself.
    return FindLineWithCode(barcodes, barcode, row) >= 0 ||
           IsBarcodeOfOtherItem(App().MainDataSource, barcode, ItemCode());
}

void CTransFrmBarCode::OnGridLookupOpen(int column, int)
{
    // The lists depend on the item now in the field, and the shelves also on the configured
    // DefaultWH, so they are built anew at each opening. Other columns keep what they have.
    CGridListQuery list;
    if (column == kBarcodeUnitColumn)
        list = BarcodeUnitList(ItemCode());
    else if (column == kBarcodeShelfColumn)
        list = BarcodeShelfList(ItemCode(), App().posConfig.DefaultWH);
    else
        return;
    m_Grid->SetColumnList(column, &App().MainDataSource, list.sql, list.columns, list.values);
}

void CTransFrmBarCode::OnGridCellNotify(int column, int row)
{
    if (column != kBarcodeColumn)
        return;
    const QString barcode = m_Grid->GetData(kBarcodeColumn, row).trimmed();
    // Blank cells are let through, otherwise two unfinished lines would count as duplicates of
    // each other.
    if (barcode.isEmpty() || !IsDuplicateBarcode(barcode, row))
        return;
    ShowMessage(AppText("MSG_BARCODE_ERROR"));
    // Should this change be notified in turn, the empty text stops at the test above.
    m_Grid->SetData(QString(), kBarcodeColumn, row);
}

int CTransFrmBarCode::ConfirmSaveData()
{
    const QString item = ItemCode();
    if (item.isEmpty()) {
        ShowMessage(AppText("MESS_MASTERFRBARCODE_01"));
        m_ItemCode->setFocus();
        return 0;
    }
    const QList<CBarcodeLine> lines = GridLines();
    // The result is a row index, or negative when nothing clashes. This repeats the check made
    // while typing, now over all lines at once.
    const int clash = FindClashingBarcode(App().MainDataSource, item, lines);
    if (clash >= 0) {
        ShowMessage(AppText("MSG_BARCODE_ERROR") + QLatin1Char('\n') + lines[clash].Barcode);
        m_Grid->Select(kBarcodeColumn, clash);
        return 0;
    }
    // Only a warning: the first complete line without a shelf is named, the loop ends so that one
    // message appears, and the save goes on.
    for (const CBarcodeLine& line : lines) {
        if (IsCompleteBarcode(line) && line.ShelfCode.isEmpty()) {
            ShowMessage(QStringLiteral("[%1] %2").arg(line.Barcode, AppText("MESS_ERR_NO_BARCODELOCATION")));
            break;
        }
    }
    // Stored barcodes the user never saw are replaced only when the user says so.
    if (!SameCode(item, m_LoadedItem) && HasStoredBarcodes(App().MainDataSource, item) &&
        !AskYesNo(AppText("MSG_REPLACE_STORED_BARCODES")))
        return 0;
    // Reached when the grid was loaded for this item, when the item has nothing stored, or when
    // the user agreed. With "A1" loaded and "B2" typed over it, B2's stored barcodes bring up the
    // question.
    return 1;
}

bool CTransFrmBarCode::OnSaveData()
{
    // The grid is read again here, and an error goes to m_SaveError, from which SaveBarcodes
    // builds its message.
    return SaveItemBarcodes(App().MainDataSource, ItemCode(), GridLines(), FormTitle, &m_SaveError);
}

void CTransFrmBarCode::SaveBarcodes()
{
    if (!canInsert()) {
        ShowMessage(FormText(QString::fromLatin1(kMsgNoInsertRight)));
        return;
    }
    // The order counts: ConfirmSaveData may ask the user questions, so it runs only after the
    // typed data has passed.
    if (!CheckTypedData() || !ConfirmSaveData())
        return;
    // On failure the grid, m_LoadedItem and Modified stay untouched, so the user can try again.
    if (!OnSaveData()) {
        ShowMessage(AppText(kMsgSaveFailed) + QLatin1Char('\n') + m_SaveError);
        return;
    }
    // The grid now shows what is stored for the item.
    m_LoadedItem = ItemCode();
    Modified = false;
    ShowSavedStatus(m_LoadedItem);
}

void CTransFrmBarCode::OnClearData()
{
    m_Grid->DeleteAllRows();
    m_ItemCode->ClearData();
    m_ItemName->setText(QStringLiteral(" "));
    // With no loaded item, typing a code and saving without a load asks before stored barcodes are
    // replaced.
    m_LoadedItem.clear();
    m_ItemCode->setFocus();
    Modified = false;
}

// Only accepts or refuses the rowset; the controls are filled by showItem.
bool CTransFrmBarCode::OnLoadData(CZRowset* rowset) { return rowset && rowset->IsOpen(); }

bool CTransFrmBarCode::onCommand(int id)
{
    switch (id) {
    case kCmdRecSave:
        SaveBarcodes();
        return true;
    default:
        // The walk commands are off here and do nothing when sent.
        return IsRecordWalkCommand(id) || CMyBaseDBFormView::onCommand(id);
    }
}

bool CTransFrmBarCode::IsCommandEnabled(int id) const
{
    return !IsRecordWalkCommand(id) && CMyBaseDBFormView::IsCommandEnabled(id);
}

void CTransFrmBarCode::resizeEvent(QResizeEvent* event)
{
    CMyBaseDBFormView::resizeEvent(event);
    // Column widths are pixels worked out from one grid width, so they have to be spread again
    // when it changes.
    SpreadGridColumns(*m_Grid, m_Grid->width());
}
