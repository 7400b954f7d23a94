/*
 * Builds the sale grid's columns and turns bill lines into cell texts. Data flows from the bill to
 * the grid: a signal names a row, ShowBillLine fetches that line and writes its visible and hidden
 * cells through the two text functions. SetupBillGrid has to run before any line is shown, since
 * the cells need their columns. The column enums of CPosBillLine tie it together, as their values
 * serve as grid column numbers.
 */
#include "pos/screens/bill_grid.h"

#include <QColor>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/shown_name.h"
#include "platform/ui/input_list_wnd.h"

namespace {

struct GridColumn {
    // Exactly one of captionKey and caption is set in each row of the table below.
    const char* captionKey;  // nullptr: the caption is written as it stands
    const char* caption;
    int width;
    int kind;
};

}  // namespace

void SetupBillGrid(CKInputListWnd& grid, bool fullScreen)
{
    // Changes the heading only; the cell shows line.Code either way.
    const bool showsItemCode = App().posConfig.ShowBarCode != 0;
    // The cells show the bill; the cashier changes it on the command line, and the quantity
    // of a line also in its cell (the screen hands the typed quantity to the bill).
    const int text = kGridText | kGridReadOnly;
    const int number = kGridNumber | kGridReadOnly;
    // The order must match CPosBillLine::Column, because the index here becomes the grid column
    // that ShowBillLine fills. A row too many does not compile, but a missing one leaves a zeroed
    // entry with no caption and no width.
    const GridColumn columns[CPosBillLine::VisibleColumns] = {
        {showsItemCode ? "ITEMCODE" : "BARCODE", nullptr, 80, text},
        {"ITEMNAME", nullptr, 180, text},
        {"ITEMQTY", nullptr, 60, kGridNumber},
        {"UNITNAME", nullptr, 70, text},
        {"PRICE", nullptr, 65, number},
        {"TOTALS", nullptr, 70, number},
        {nullptr, " P ", 15, text},
        {nullptr, " S ", 15, text},
    };
    for (int column = 0; column < CPosBillLine::VisibleColumns; ++column) {
        const GridColumn& c = columns[column];
        const QString caption =
            c.captionKey ? App().GetText(QString::fromLatin1(c.captionKey)) : QString::fromLatin1(c.caption);
        // The last argument is true for the quantity column alone, the one kind without
        // kGridReadOnly.
        grid.AddColumn(column, caption, c.width, c.kind, QString(), 999, (c.kind & kGridReadOnly) == 0);
    }
    // The names must stand in the order of CPosBillLine::Hidden and be as many as HiddenColumns,
    // since ShowBillLine writes the hidden cells by that enum and not by this list.
    const QStringList& hidden = CPosBillLine::HiddenColumnNames();
    for (int column = 0; column < hidden.size(); ++column)
        grid.InsertShadowColumn(column, hidden[column]);
    grid.SetUserCanAddRows(false);
    grid.SetUserCanDeleteRows(false);
    if (fullScreen)
        grid.SetLineColor(QColor(236, 236, 255));
}

namespace {

QString numberText(const CBillNumber& number) { return FormatAmount(number.Amount(), number.Decimals()); }

}  // namespace

QString BillCellText(const CPosBillLine& line, CPosBillLine::Column column)
{
    // There is no default case, so a compiler that checks enum switches can point out a new column
    // without a text. The count value is listed only to complete the set.
    switch (column) {
    case CPosBillLine::ColCode:
        return line.Code;
    case CPosBillLine::ColName:
        return ShownName(line.Name, line.SecondName);
    case CPosBillLine::ColQuantity:
        return numberText(line.Quantity);
    case CPosBillLine::ColUnit:
        return line.Unit;
    case CPosBillLine::ColPrice:
        return numberText(line.Price);
    case CPosBillLine::ColTotal:
        // A voided line is charged nothing: its amount would read as part of the bill.
        return line.IsVoided() ? QString() : numberText(line.Total);
    case CPosBillLine::ColMark:
        return line.Mark;
    case CPosBillLine::ColTax:
        return line.TaxKind;
    case CPosBillLine::VisibleColumns:
        break;
    }
    return {};
}

// Unlike the visible total, the net amount here is also written for a voided line.
QString BillHiddenText(const CPosBillLine& line, CPosBillLine::Hidden column)
{
    switch (column) {
    case CPosBillLine::HidRowOrder:
        return line.RowOrder;
    case CPosBillLine::HidExceptTax:
        return line.ExceptTax;
    case CPosBillLine::HidGroupCode:
        return line.GroupCode;
    case CPosBillLine::HidBarCode:
        return line.BarCode;
    case CPosBillLine::HidUnitCode:
        return line.UnitCode;
    case CPosBillLine::HidNetAmount:
        return numberText(line.NetAmount);
    case CPosBillLine::HidDiscountAmount:
        return numberText(line.DiscountAmount);
    case CPosBillLine::HidStatus:
        return line.Status;
    case CPosBillLine::HidDISCOUNTM:
        return line.DISCOUNTM;
    case CPosBillLine::HidPromoType:
        return line.PromoType;
    case CPosBillLine::HidPromoStatus:
        return line.PromoStatus;
    case CPosBillLine::HidItemCode:
        return line.ItemCode;
    case CPosBillLine::HidP:
        return line.P;
    case CPosBillLine::HidShelfCode:
        return line.ShelfCode;
    case CPosBillLine::HidModiPrice:
        return line.ModiPrice;
    case CPosBillLine::HidUser:
        return line.User;
    case CPosBillLine::HiddenColumns:
        break;
    }
    return {};
}

// The bill's row number is used unchanged as the grid's row, so both must keep their lines in the
// same order. The whole row is rewritten, whichever value changed.
void ShowBillLine(CKInputListWnd& grid, const CPosBill& bill, int row)
{
    const CPosBillLine& line = bill.line(row);
    for (int column = 0; column < CPosBillLine::VisibleColumns; ++column)
        grid.SetData(BillCellText(line, CPosBillLine::Column(column)), column, row);
    for (int column = 0; column < CPosBillLine::HiddenColumns; ++column)
        grid.SetShadowData(BillHiddenText(line, CPosBillLine::Hidden(column)), column, row);
}

// Call it once for a grid and bill: a second call would add a second set of connections and write
// each line twice. Lines already in the bill are not drawn here, as only later signals are
// followed.
void FollowBill(CKInputListWnd& grid, const CPosBill& bill)
{
    // Captures both by reference. That holds because the connections end with the bill as sender
    // or the grid as context object, whichever goes first.
    const auto show = [&grid, &bill](int row) { ShowBillLine(grid, bill, row); };
    QObject::connect(&bill, &CPosBill::lineAdded, &grid, show);
    QObject::connect(&bill, &CPosBill::lineChanged, &grid, show);
    // Emptying the grid with the bill lets the next sale start again at row 0 in both.
    QObject::connect(&bill, &CPosBill::cleared, &grid, [&grid] { grid.DeleteAllRows(); });
}
