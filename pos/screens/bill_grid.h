#pragma once
// The sale grid shows the open bill and nothing else: it is built with the bill line's
// eight visible and sixteen hidden columns and follows the bill's signals. It writes the
// line's numbers with FormatAmount and the decimals each carries (a zero is an empty
// cell); a voided line, marked "C", shows no amount. Nothing is read back from it but a quantity the cashier typed into its cell.

#include <QString>

#include "pos/core/pos_bill.h"

class CKInputListWnd;

// Adds the columns. The code column is headed by the item code when the till shows item
// codes (ShowBarCode not 0), else by the barcode; the full screen gets the alternate-line
// colour.
void SetupBillGrid(CKInputListWnd& grid, bool fullScreen);
// Keeps the grid showing the bill from now on (lines added and changed, the bill cleared).
void FollowBill(CKInputListWnd& grid, const CPosBill& bill);
// Writes every cell of the bill's line at row into the grid.
void ShowBillLine(CKInputListWnd& grid, const CPosBill& bill, int row);
// The text of a visible or of a hidden cell of the line, as the grid shows it.
QString BillCellText(const CPosBillLine& line, CPosBillLine::Column column);
QString BillHiddenText(const CPosBillLine& line, CPosBillLine::Hidden column);
