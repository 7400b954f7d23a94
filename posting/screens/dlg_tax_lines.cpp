/*
 * Lets the user key the tax lines of a document in a grid and keeps their totals up to date. The
 * caller sets PurchaseFlag and Lines before OnInitDialog, which copies the lines into cells; from
 * then on the grid's text is the working data. Each edit comes in through onGridNotify, which
 * derives the tax and refreshes the totals, while F9 splits an amount that includes tax. GridRows
 * turns the cells back into lines for the caller, with the values the user cannot see restored
 * from shadow columns.
 */
#include "posting/screens/dlg_tax_lines.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/core/typed_number.h"
#include "platform/ui/input_list_wnd.h"
#include "posting/core/tax_line_figures.h"

namespace {

// Read from the configuration at each use, so that every amount here is rounded and shown alike.
int taxAmountPoint() { return App().companyConfig.AmountPoint; }
constexpr int kTaxEditableNumber = 0x24002;

}  // namespace

CDlgTaxLines::CDlgTaxLines(QWidget* parent)
    : CMyBaseDialog(10765, parent), Grid(new CKInputListWnd(this)), TotalsLine(new QLabel(this))
{
    Grid->setObjectName(QStringLiteral("control1"));
    TotalsLine->setObjectName(QStringLiteral("control10512"));
    auto* ok = new QPushButton(AppText("KEY_F11_OK"), this);
    auto* cancel = new QPushButton(AppText("KEY_ESC_CANCEL"), this);
    // Buttons in a Qt dialog are auto-default, so Enter could press one of them while the user is
    // typing in the grid.
    for (QPushButton* button : {ok, cancel})
        button->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CDlgTaxLines::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &CKInputListWnd::notify, this, &CDlgTaxLines::onGridNotify);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TotalsLine, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    resize(760, 360);
}

// PurchaseFlag decides the title: 1 gives the purchase text, any other value the sale text.
bool CDlgTaxLines::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText(PurchaseFlag == 1 ? "TAX_LINES_PURCHASE" : "TAX_LINES_SALE"));
    const int decimals = taxAmountPoint();
    Grid->AddColumn(kTaxNoColumn, AppText("TAX_LINE_NO"), 80, kGridText);
    Grid->AddColumn(kTaxDateColumn, AppText("TAX_LINE_DATE"), 100, kGridDate);
    Grid->AddColumn(kTaxDescColumn, AppText("TAX_LINE_DESC"), 200, kGridText);
    Grid->AddColumn(kTaxRateColumn, AppText("TAX_LINE_RATE"), 60, kTaxEditableNumber, QString(), decimals);
    Grid->AddColumn(kTaxBeforeColumn, AppText("TAX_LINE_BEFORE_TAX"), 80, kTaxEditableNumber, QString(), decimals);
    Grid->AddColumn(kTaxAmountColumn, AppText("TAX_LINE_TAX"), 80, kTaxEditableNumber, QString(), decimals);
    Grid->AddColumn(kTaxGroupColumn, AppText("TAX_LINE_GROUP"), 50, kGridText);
    // RowOrder and the exempt amount have no visible column; they travel in shadow cells so that
    // GridRows can return them after the edit.
    Grid->InsertShadowColumn(kTaxRowOrderShadow, QStringLiteral("RowOrder"));
    Grid->InsertShadowColumn(kTaxExemptShadow, AppText("TAX_LINE_EXEMPT"));
    Grid->SetLineColor(QColor(0xFF, 0xFF, 0xEC));  // COLORREF 0xECFFFF

    // Without Lines the grid starts empty, and the totals are still written.
    if (Lines) {
        int row = 0;
        for (const _MULTITAX_LIST& line : *Lines) {
            Grid->SetData(line.TaxNo, kTaxNoColumn, row);
            Grid->SetData(line.TaxDate, kTaxDateColumn, row);
            Grid->SetData(line.ShortTaxDesc, kTaxDescColumn, row);
            Grid->SetData(FormatAmount(line.TaxRate, 2), kTaxRateColumn, row);
            Grid->SetData(FormatAmount(line.BeforeTaxAmount, decimals), kTaxBeforeColumn, row);
            Grid->SetData(FormatAmount(line.TaxAmount, decimals), kTaxAmountColumn, row);
            Grid->SetData(line.TaxGroup, kTaxGroupColumn, row);
            Grid->SetShadowData(QString::number(line.RowOrder), kTaxRowOrderShadow, row);
            Grid->SetShadowData(FormatAmount(line.ExceptTaxAmount, decimals), kTaxExemptShadow, row);
            ++row;
        }
    }
    ShowTotals();
    return true;
}

// Puts the cursor in the first cell each time the dialog is shown, ready for typing.
void CDlgTaxLines::showEvent(QShowEvent* event)
{
    CMyBaseDialog::showEvent(event);
    Grid->Select(0, 0);
    Grid->setFocus();
}

// F11 is used up here, so the base class does not see it. F9 does its split and then goes on to
// the base class like the remaining keys.
void CDlgTaxLines::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        event->accept();
        OnOK();
        return;
    }
    if (event->key() == Qt::Key_F9)
        SplitSelectedRow();
    CMyBaseDialog::keyPressEvent(event);
}

// Closes whatever the totals are, after moving the selection to the first cell.
void CDlgTaxLines::OnOK()
{
    Grid->Select(0, 0);
    accept();
}

// The cells hold formatted text, so amounts are parsed from it at each use.
double CDlgTaxLines::cellAmount(int column, int row) const
{
    return ReadTypedNumber(Grid->GetData(column, row)).value;
}

void CDlgTaxLines::onGridNotify(int code, int column, int row)
{
    const int decimals = taxAmountPoint();
    if (code == kGridRowAdded) {
        // A new row starts with the company's tax rate, so the tax can be worked out as soon as an
        // amount is keyed.
        Grid->SetData(FormatAmount(App().companyConfig.DefaultTaxRate, decimals), kTaxRateColumn, row);
    } else if (code == kGridCellChanged) {
        // A new amount before tax replaces the tax, including one typed by hand; a tax typed
        // afterwards stands until that amount changes again.
        if (column == kTaxBeforeColumn) {
            const double tax =
                TaxOfAmount(cellAmount(kTaxBeforeColumn, row), cellAmount(kTaxRateColumn, row), decimals);
            Grid->SetData(FormatAmount(tax, decimals), kTaxAmountColumn, row);
        }
        // The tax number matters as well as the amounts, because SumKeyedRows is given it with
        // each row. The call comes after the tax is written, so the sum includes the new value.
        if (column == kTaxBeforeColumn || column == kTaxNoColumn || column == kTaxAmountColumn)
            ShowTotals();
    } else if (code == kGridRowDeleted) {
        ShowTotals();
    }
}

// Treats the amount in the before-tax cell as one that includes tax and writes the two parts back:
// 107.00 at 7 per cent holds 100.00 and a tax of 7.00. The result lands in the cell it was read
// from, so a second F9 would split the 100.00 again.
void CDlgTaxLines::SplitSelectedRow()
{
    const int row = Grid->GetSelectedRow();
    // Covers both no selection and a selected row that holds no record yet.
    if (row < 0 || row >= Grid->GetRecordCount())
        return;
    const int decimals = taxAmountPoint();
    const TaxInclusiveSplit split =
        SplitTaxInclusive(cellAmount(kTaxBeforeColumn, row), cellAmount(kTaxRateColumn, row), decimals);
    Grid->SetData(FormatAmount(split.beforeTax, decimals), kTaxBeforeColumn, row);
    Grid->SetData(FormatAmount(split.tax, decimals), kTaxAmountColumn, row);
    ShowTotals();
}

// Sums the cell texts afresh instead of adjusting the old totals, so edits and deletions need no
// separate handling. RowCount is refreshed here too and is as current as the last call.
void CDlgTaxLines::ShowTotals()
{
    QList<KeyedAmountTexts> rows;
    for (int row = 0; row < Grid->GetRecordCount(); ++row)
        rows << KeyedAmountTexts{Grid->GetData(kTaxNoColumn, row), Grid->GetData(kTaxBeforeColumn, row),
                                 Grid->GetData(kTaxAmountColumn, row)};
    const int decimals = taxAmountPoint();
    const KeyedTotals totals = SumKeyedRows(rows, decimals);
    RowCount = totals.rows;
    // Both amounts go into one arg call, which fills the two places together.
    TotalsLine->setText(
        AppText("TAX_LINES_TOTALS").arg(FormatAmount(totals.first, decimals), FormatAmount(totals.second, decimals)));
}

// Returns all grid rows in their order, including those without a tax number. The values are
// passed by position, and neighbouring amounts have the same type, so a swap would still compile.
std::vector<_MULTITAX_LIST> CDlgTaxLines::GridRows() const
{
    const int decimals = taxAmountPoint();
    std::vector<_MULTITAX_LIST> rows;
    for (int row = 0; row < Grid->GetRecordCount(); ++row) {
        // A row without a stored RowOrder, such as one added in the grid, comes back as -1, which
        // tells it apart from a row numbered 0.
        const QString rowOrder = Grid->GetShadowData(kTaxRowOrderShadow, row);
        rows.emplace_back(Grid->GetData(kTaxNoColumn, row), Grid->GetData(kTaxDateColumn, row),
                          Grid->GetData(kTaxDescColumn, row), cellAmount(kTaxRateColumn, row),
                          cellAmount(kTaxBeforeColumn, row), cellAmount(kTaxAmountColumn, row),
                          Grid->GetData(kTaxGroupColumn, row),
                          AmountFromText(Grid->GetShadowData(kTaxExemptShadow, row), decimals, false),
                          rowOrder.isEmpty() ? -1 : rowOrder.toInt());
    }
    return rows;
}
