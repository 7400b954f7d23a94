#include "pos/screens/bill_grid.h"

#include <QColor>

#include "framework/core/app_context.h"
#include "platform/ui/input_list_wnd.h"
#include "pos/core/pos_bill.h"

namespace {

struct GridColumn {
    const char* captionKey;  // nullptr: the caption is written as it stands
    const char* caption;
    int width;
    int kind;
};

}  // namespace

void SetupBillGrid(CKInputListWnd& grid, bool fullScreen)
{
    const bool showsItemCode = App().posConfig.ShowBarCode != 0;
    // Every cell only shows the bill; the cashier changes the bill on the command line.
    const int text = kGridText | kGridReadOnly;
    const int number = kGridNumber | kGridReadOnly;
    const GridColumn columns[CPosBillLine::VisibleColumns] = {
        {showsItemCode ? "ITEMCODE" : "BARCODE", nullptr, 80, text},
        {"ITEMNAME", nullptr, 180, text},
        {"ITEMQTY", nullptr, 60, number},
        {"UNITNAME", nullptr, 70, text},
        {"PRICE", nullptr, 65, number},
        {"TOTALS", nullptr, 70, number},
        {nullptr, " P ", 15, text},
        {nullptr, " S ", 15, text},
    };
    for (int column = 0; column < CPosBillLine::VisibleColumns; ++column) {
        const GridColumn& c = columns[column];
        const QString caption = c.captionKey ? App().GetText(QString::fromLatin1(c.captionKey))
                                             : QString::fromLatin1(c.caption);
        grid.AddColumn(column, caption, c.width, c.kind, QString(), 999, false);
    }
    const QStringList& hidden = CPosBillLine::HiddenColumnNames();
    for (int column = 0; column < hidden.size(); ++column)
        grid.InsertShadowColumn(column, hidden[column]);
    grid.SetUserCanAddRows(false);
    grid.SetUserCanDeleteRows(false);
    if (fullScreen)
        grid.SetLineColor(QColor(236, 236, 255));
}

void ShowBillLine(CKInputListWnd& grid, const CPosBill& bill, int row)
{
    const CPosBillLine& line = bill.line(row);
    for (int column = 0; column < CPosBillLine::VisibleColumns; ++column)
        grid.SetData(line.cell(CPosBillLine::Column(column)), column, row);
    for (int column = 0; column < CPosBillLine::HiddenColumns; ++column)
        grid.SetShadowData(line.hidden(CPosBillLine::Hidden(column)), column, row);
}

void FollowBill(CKInputListWnd& grid, const CPosBill& bill)
{
    const auto show = [&grid, &bill](int row) { ShowBillLine(grid, bill, row); };
    QObject::connect(&bill, &CPosBill::lineAdded, &grid, show);
    QObject::connect(&bill, &CPosBill::lineChanged, &grid, show);
    QObject::connect(&bill, &CPosBill::cleared, &grid, [&grid] { grid.DeleteAllRows(); });
}
