/*
 * Gathers barcodes in a grid and prints or previews them as label sheets. A barcode typed or
 * picked from the list ends in FillLabelRow, which looks up the row's texts and price. Preview and
 * print share one path: PrepareLabels checks the input, loads the layout into m_Form and the lines
 * into m_Run, and RunJob then paints from these through callbacks that ask this view for each
 * field. RunJob must therefore only follow a PrepareLabels that answered true.
 */
#include "masters/setup/screens/kx_frm_bar_code_view.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/print_runner.h"
#include "framework/forms/record_buttons.h"
#include "masters/setup/screens/dlg_label_price.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/record_toolbar.h"

namespace {

constexpr int kLabelTemplate = 32080;
constexpr int kLabelNoLimit = 999;
constexpr int kLabelQuantityDecimals = 0;
constexpr int kLabelPriceDecimals = 2;
constexpr int kGridNumberKind = 0x24002;  // an editable number

// For the number columns limit holds the count of decimals; the text columns carry kLabelNoLimit.
struct LabelColumnSpec {
    const char* caption;
    int width;
    int kind;
    int limit;
};
// SetUpColumns numbers the columns by their place here, while the rest of the view addresses them
// by the kLabel...Column constants, so a change of order has to be made in both.
const LabelColumnSpec kLabelColumns[] = {
    {"LABEL_COL_BARCODE", 180, kGridText | kGridPick, kLabelNoLimit},
    {"LABEL_COL_QUANTITY", 150, kGridNumberKind, kLabelQuantityDecimals},
    {"LABEL_COL_NAME", 180, kGridText, kLabelNoLimit},
    {"LABEL_COL_SHORT_NAME", 150, kGridText, kLabelNoLimit},
    {"LABEL_COL_PRICE", 100, kGridNumberKind, kLabelPriceDecimals},
    {"LABEL_COL_UNIT", 100, kGridText, kLabelNoLimit},
};

// The engine's callbacks for a label sheet: the fields from the prepared labels, no
// table rows, one document that is always there.
QString labelVariable(void* owner, const QString& name, unsigned page)
{
    // The owner is the view that CheckBarcodes and PrintJob were given as this; the cast is only
    // valid for that type.
    return static_cast<const CKXFrmBarCodeView*>(owner)->LabelVariable(name, page);
}
int noTableRows(void*, CKXTableItem*, const QString&) { return 1; }
int theOneSheet(void*, int) { return 1; }

}  // namespace

CKXFrmBarCodeView::CKXFrmBarCodeView(QWidget* parent) : CMyBaseFormView(kLabelTemplate, parent)
{
    FormTitle = AppText("56001");
    HelpKey = QStringLiteral("KXFrmBarcodeHlp");
    BuildControls();
}

void CKXFrmBarCodeView::BuildControls()
{
    m_ToolBar = CreateRecordToolBar(this);
    m_PerPage = new QLineEdit(this);
    m_PerPage->setObjectName(QStringLiteral("1019"));
    // Allows up to four digits, so the number read later is at most 9999 and cannot overflow. An
    // empty field passes here and is caught in PrepareLabels.
    m_PerPage->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    m_FormFile = new QLineEdit(this);
    m_FormFile->setObjectName(QStringLiteral("1006"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("1000"));
    auto* price = new QPushButton(QStringLiteral("LABEL_PRICE_BUTTON$"), this);
    price->setObjectName(QStringLiteral("1007"));
    auto* preview = new QPushButton(QStringLiteral("LABEL_PREVIEW$"), this);
    preview->setObjectName(QStringLiteral("1005"));
    m_Grid = new CKInputListWnd(this);
    m_Grid->setObjectName(QStringLiteral("1234"));
    m_Grid->SetLineColor(kMasterGridLineColor);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("LABEL_PER_PAGE$"), this), 0, 0);
    fields->addWidget(m_PerPage, 0, 1);
    fields->addWidget(price, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("LABEL_FORM_FILE$"), this), 1, 0);
    fields->addWidget(m_FormFile, 1, 1);
    fields->addWidget(browse, 1, 2);
    fields->addWidget(preview, 1, 3);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ToolBar);
    layout->addLayout(fields);
    layout->addWidget(m_Grid, 1);

    connect(m_ToolBar, &CMFCXToolBar::commandTriggered, this, [this](int id) { onCommand(id); });
    connect(browse, &QPushButton::clicked, this, &CKXFrmBarCodeView::OnOpenForm);
    connect(price, &QPushButton::clicked, this, &CKXFrmBarCodeView::OnChoosePrice);
    connect(preview, &QPushButton::clicked, this, &CKXFrmBarCodeView::PreviewLabels);
    connect(m_Grid, &CKInputListWnd::notify, this, &CKXFrmBarCodeView::OnGridNotify);
}

void CKXFrmBarCodeView::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    SetUpColumns();
    // Each button's state comes from IsCommandEnabled, so a command refused there is also greyed
    // on the toolbar.
    EnableRecordButtons(*m_ToolBar, [this](int id) { return IsCommandEnabled(id); });
}

void CKXFrmBarCodeView::SetUpColumns()
{
    int index = 0;
    for (const LabelColumnSpec& column : kLabelColumns)
        m_Grid->AddColumn(index++, AppText(column.caption), column.width, column.kind, QString(), column.limit);
    m_Grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
}

// Answers true for the commands handled here; all others are left to the base class.
bool CKXFrmBarCodeView::onCommand(int id)
{
    switch (id) {
    case kCmdRecClose:
        CloseFormFrame();
        return true;
    case kCmdFilePrintPreview:
        PreviewLabels();
        return true;
    // Both of these let the user choose the printer, while the direct print command below goes
    // without asking.
    case kCmdPrint:
    case kCmdFilePrint:
        PrintLabels(true);
        return true;
    case kCmdFilePrintDirect:
        PrintLabels(false);
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

// The view has no record to create, save or step through, so those commands are refused outright;
// any other still needs the base class's consent.
bool CKXFrmBarCodeView::IsCommandEnabled(int id) const
{
    switch (id) {
    case kCmdRecNew:
    case kCmdRecSave:
    case kCmdRecInfo:
    case kCmdRecKey:
    case kCmdRecRecur:
        return false;
    default:
        return !IsRecordWalkCommand(id) && CMyBaseFormView::IsCommandEnabled(id);
    }
}

void CKXFrmBarCodeView::OnOpenForm()
{
    const QString path = UiServices().openFileName(this, AppText("LABEL_OPEN_FILE"), App().GetFormFolder(),
                                                   AppText("LABEL_FORM_FILTER"));
    // A cancelled dialog gives an empty path and keeps the layout chosen before.
    if (!path.isEmpty())
        m_FormFile->setText(path);
}

void CKXFrmBarCodeView::OnChoosePrice()
{
    CDlgLabelPrice dialog(this);
    // The choice applies to rows filled from now on; prices already in the grid are not read
    // again.
    if ((m_Runner ? m_Runner(dialog) : dialog.exec()) == QDialog::Accepted)
        m_Price = dialog.Choice;
}

// The lookup takes two notifications: a change in the barcode cell sets m_BarcodeTyped, and the
// end of the edit uses it up. Merely passing through the cell starts no lookup, which matters
// because a lookup sets the quantity back to 1 and overwrites the texts.
void CKXFrmBarCodeView::OnGridNotify(int code, int column, int row)
{
    if (code == kGridPickRequested) {
        OnFindBarcode(column, row);
        return;
    }
    if (column != kLabelBarcodeColumn)
        return;
    // A barcode is looked up once the user has typed it and left the cell.
    if (code == kGridCellChanged)
        m_BarcodeTyped = true;
    else if (code == kGridEditEnded && m_BarcodeTyped) {
        // Cleared before the lookup, so a further end of edit arriving while its message is open
        // does not start it again.
        m_BarcodeTyped = false;
        OnBarcodeEntered(row);
    }
}

void CKXFrmBarCodeView::OnFindBarcode(int column, int row)
{
    // Only the barcode column has a list to pick from.
    if (column != kLabelBarcodeColumn)
        return;
    CZRowset rows(&App().MainDataSource);
    if (!rows.Open(LabelBarcodeListSql())) {
        ShowMessage(App().MainDataSource.lastError());
        return;
    }
    const QList<ListColumn> columns = {{AppText("LABEL_LIST_BARCODE"), QStringLiteral("Barcode"), 100},
                                       {AppText("LABEL_LIST_ITEM_CODE"), QStringLiteral("ItemCode"), 100},
                                       {AppText("LABEL_LIST_NAME"), QStringLiteral("Name1"), 300},
                                       {AppText("LABEL_LIST_UNIT"), QStringLiteral("UnitCode"), 100}};
    CExZList list(this);
    // No pick leaves the row as it was.
    if (!list.BrowseRowset(&rows, columns, AppText("LABEL_LIST_TITLE")))
        return;
    // Relies on BrowseRowset leaving the rowset on the row the user picked. The values are given
    // in the order of CLabelBarcode's members.
    const CLabelBarcode picked{rows.GetFieldValue(QStringLiteral("Barcode")),
                               rows.GetFieldValue(QStringLiteral("ItemCode")),
                               rows.GetFieldValue(QStringLiteral("UnitCode"))};
    // A typed barcode is already in its cell, but a picked one has to be put there, or
    // PrepareLabels would skip the row as blank.
    m_Grid->SetData(picked.Barcode, kLabelBarcodeColumn, row);
    FillLabelRow(picked, row);
}

void CKXFrmBarCodeView::OnBarcodeEntered(int row)
{
    const QString typed = m_Grid->GetData(kLabelBarcodeColumn, row).trimmed();
    // Clearing the barcode does no lookup and leaves the row's other cells as they are.
    if (typed.isEmpty())
        return;
    CLabelBarcode found;
    // An unknown barcode is reported and stays in the cell, with the rest of the row unchanged.
    if (!FindLabelBarcode(App().MainDataSource, typed, &found)) {
        ShowMessage(AppText("MSG_LABEL_NO_DATA"));
        return;
    }
    FillLabelRow(found, row);
}

void CKXFrmBarCodeView::FillLabelRow(const CLabelBarcode& barcode, int row)
{
    CLabelItemTexts texts;
    // Read before anything is written, so a failed read leaves the whole row as it was.
    if (!ReadLabelItemTexts(App().MainDataSource, barcode.ItemCode, barcode.UnitCode, &texts))
        return;
    // Each lookup starts again from one label, replacing a quantity entered earlier.
    m_Grid->SetData(QStringLiteral("1"), kLabelQuantityColumn, row);
    m_Grid->SetData(texts.Name, kLabelNameColumn, row);
    m_Grid->SetData(texts.ShortName, kLabelShortNameColumn, row);
    FillPrice(barcode.ItemCode, barcode.UnitCode, row);
    // Without a unit name the cell keeps its former content.
    if (!texts.UnitName.isEmpty())
        m_Grid->SetData(texts.UnitName, kLabelUnitColumn, row);
}

void CKXFrmBarCodeView::FillPrice(const QString& itemCode, const QString& unitCode, int row)
{
    QString price;
    // Uses the list and level last accepted in the price dialog; when no price can be read, the
    // cell is not touched.
    if (ReadLabelPrice(App().MainDataSource, m_Price, itemCode, unitCode, &price))
        m_Grid->SetData(price, kLabelPriceColumn, row);
}

// Goes from the cheap checks to the costly ones: fields, layout, grid lines, barcodes. Every false
// return has already told the user why, so callers just stop. On true, m_Form and m_Run hold the
// sheet for RunJob.
bool CKXFrmBarCodeView::PrepareLabels()
{
    if (m_PerPage->text().trimmed().isEmpty()) {
        ShowMessage(AppText("MSG_LABEL_PER_PAGE"));
        m_PerPage->setFocus();
        return false;
    }
    const QString path = m_FormFile->text().trimmed();
    if (path.isEmpty()) {
        ShowMessage(AppText("MSG_LABEL_FORM_FILE"));
        m_FormFile->setFocus();
        return false;
    }
    // m_Form is reused from sheet to sheet, so the former layout is emptied before the next is
    // loaded.
    m_Form.DeleteContents();
    if (!m_Form.GetFileData(path)) {
        ShowMessage(AppText("MSG_LABEL_LOAD_FORM") + QLatin1Char('\n') + m_Form.LastError());
        return false;
    }
    QList<CLabelLine> lines;
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row) {
        CLabelLine line;
        line.Barcode = m_Grid->GetData(kLabelBarcodeColumn, row).trimmed();
        // A row without a barcode is left out before its quantity is read, so an unfinished row
        // does not block the sheet.
        if (line.Barcode.isEmpty())
            continue;
        // One unreadable quantity stops the whole sheet, and its cell is selected so that the user
        // can correct it.
        if (!ReadLabelQuantity(m_Grid->GetData(kLabelQuantityColumn, row), &line.Quantity)) {
            ShowMessage(AppText("MSG_LABEL_QUANTITY"));
            m_Grid->setFocus();
            m_Grid->Select(kLabelQuantityColumn, row);
            return false;
        }
        line.Name = m_Grid->GetData(kLabelNameColumn, row);
        line.ShortName = m_Grid->GetData(kLabelShortNameColumn, row);
        line.Price = m_Grid->GetData(kLabelPriceColumn, row);
        line.UnitName = m_Grid->GetData(kLabelUnitColumn, row);
        lines.append(line);
    }
    m_Run.Prepare(lines, m_PerPage->text().toInt());
    // Catches an empty grid and one with only blank barcodes, as well as lines that come to no
    // label.
    if (m_Run.LabelCount() == 0) {
        ShowMessage(AppText("MSG_LABEL_NONE"));
        return false;
    }
    // The counts come from Prepare, so this has to follow it; it comes before the barcode check
    // and before RunJob asks for PageTotal().
    m_Form.AddDocProperty(m_Run.PageCount(), 0, m_Run.LabelCount());
    // A barcode the layout's symbology cannot draw stops the sheet before a page prints.
    if (!m_Form.CheckBarcodes(this, labelVariable, noTableRows, theOneSheet)) {
        ShowMessage(AppText("MSG_LABEL_BARCODE_FAULT") + QLatin1Char('\n') + m_Form.LastError());
        return false;
    }
    return true;
}

void CKXFrmBarCodeView::RunJob(bool preview, bool askPrinter)
{
    CPrintJob job;
    job.pageCount = m_Form.PageTotal();
    job.title = FormTitle;
    // The job paints from this view's own m_Form and keeps no copy, so the view must live, and the
    // form stay unchanged, until the runner is finished. The runner decides the page range.
    job.printPages = [this](QPagedPaintDevice& device, int fromPage, int toPage) {
        return m_Form.PrintJob(device, this, labelVariable, noTableRows, theOneSheet, fromPage, toPage);
    };
    CPrintRunner& runner = PrintRunner();
    // askPrinter matters only for printing; a preview ignores it.
    const PrintOutcome outcome = preview ? runner.preview(this, job) : runner.print(this, job, askPrinter);
    // Only a failure is reported; every other outcome ends without a message.
    if (outcome == PrintOutcome::Failed)
        ShowMessage(AppText("MSG_PRINT_FAILED") + QLatin1Char('\n') + m_Form.LastError());
}

void CKXFrmBarCodeView::PreviewLabels()
{
    if (PrepareLabels())
        RunJob(true, false);
}

void CKXFrmBarCodeView::PrintLabels(bool askPrinter)
{
    if (PrepareLabels())
        RunJob(false, askPrinter);
}

void CKXFrmBarCodeView::resizeEvent(QResizeEvent* event)
{
    CMyBaseFormView::resizeEvent(event);
    // Spreads the columns over the grid's width again after every change of size.
    SpreadGridColumns(*m_Grid, m_Grid->width());
}
