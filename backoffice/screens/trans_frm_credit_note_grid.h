#pragma once
// The line grid of the goods-return form: eight shown columns (the returned quantity is
// the only one the user edits) and 34 hidden columns that carry the rest of each line.

#include <QString>

class CKInputListWnd;

// The shown columns.
enum ReturnGridColumn {
    kRetColItemCode = 0,
    kRetColItemName,
    kRetColUnitName,
    kRetColSaleDiscount,
    kRetColPrice,
    kRetColQty,
    kRetColReturnDiscount,
    kRetColAmount,
    kRetColumnCount
};

// The hidden columns, in the order the grid keeps them.
enum ReturnGridHidden {
    kRetHidRowOrder = 0,
    kRetHidItemType,
    kRetHidMyDescription,
    kRetHidProjectCode,
    kRetHidAllocateCode,
    kRetHidOppositeQty,
    kRetHidOppositeUnit,
    kRetHidExceptTax,
    kRetHidBarCode,
    kRetHidCategoryCode,
    kRetHidGroupCode,
    kRetHidBrandCode,
    kRetHidTypeCode,
    kRetHidFormatCode,
    kRetHidWHCode,
    kRetHidShelfCode,
    kRetHidNetAmount,
    kRetHidHomeAmount,
    kRetHidBillQty,
    kRetHidPosDocNo,
    kRetHidOldQty,
    kRetHidSetCode,
    kRetHidDepartCode,
    kRetHidCurrencyCode,
    kRetHidExchangeRate,
    kRetHidSaleDiscountAmount,
    kRetHidUnitCode,
    kRetHidReturnDiscountAmount,
    kRetHidReturnRemark1,
    kRetHidReturnRemark2,
    kRetHidOldAmount,
    kRetHidBehindIndex,
    kRetHidPriceStatus,
    kRetHidRefLineNumber,
    kRetHiddenCount
};

// The name of a hidden column (as the grid knows it).
QString ReturnHiddenName(int column);
// Builds the grid's columns for a grid placed width pixels wide: titles from the text
// keys, widths as shares of the room, the line colour and the row's command button. The
// user removes rows (a line not taken back) but adds none.
void InitReturnGrid(CKInputListWnd& grid, int width);
