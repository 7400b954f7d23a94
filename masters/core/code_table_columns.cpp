/*
 * Lists, for each code-and-name table, the columns elsewhere that can hold one of its codes.
 * CodeOwners appends this list to its own and keeps the result for the life of the program, and
 * FindCodeUse queries the columns one by one to decide whether a code is in use. A reference left
 * out here therefore lets a code still held there pass as unused.
 */
#include "masters/core/code_table_columns.h"

namespace {

// The lines of sales, held bills and returns carry the item's codes as they were sold.
const QStringList kSoldLines = {"KXARInvoiceSub", "TRMHoldingBillSUB", "KXCreditNoteSub"};

// Pairs one column name with each table, in the order given: kSoldLines with "WHCode" gives three
// entries, one each for invoice, held-bill and credit-note lines. It fits only tables that all
// spell the column alike.
QList<CCodeColumn> inTables(const QStringList& tables, const QString& column)
{
    QList<CCodeColumn> found;
    for (const QString& table : tables)
        found << CCodeColumn{table, column};
    return found;
}

// Every table listed through this helper keeps its codes in a column named Code; one that names it
// otherwise needs its CCodeOwner written out.
CCodeOwner owner(const char* table, QList<CCodeColumn> usedIn) { return {QLatin1String(table), "Code", usedIn}; }

}  // namespace

QList<CCodeOwner> CodeTableOwners()
{
    // The order within an entry is the order of the queries, and the first column that holds the
    // code ends the search. Ranges such as FromBrand and ToBrand take two entries, because either
    // end can name the code. Each name must exist in the database: a wrong one makes its query
    // fail, and FindCodeUse then answers Failed instead of passing on to the next column. Give a
    // table one entry only, since FindCodeOwner stops at the first match.
    return {
        owner("KXARGroup", QList<CCodeColumn>{{"KXAr", "GroupCode"},
                                              {"KXArInvoice", "CUSTGROUPCODE"},
                                              {"KXARInvoiceSub", "CustGroupCode"},
                                              {"TRMPromoPrice", "FromARGroup"},
                                              {"TRMPromoPrice", "ToARGroup"},
                                              {"TRMPromoGroup", "FromARGroup"},
                                              {"TRMPromoGroup", "ToARGroup"}}),
        owner("KXItemGroup", QList<CCodeColumn>{{"KXItem", "GroupCode"}} + inTables(kSoldLines, "GroupCode") +
                                 QList<CCodeColumn>{{"TRMPromoGroup", "StartItemGroup"},
                                                    {"TRMPromoGroup", "StopItemGroup"},
                                                    {"TRMItemPromotion", "StartItemGroup"},
                                                    {"TRMItemPromotion", "StopItemGroup"}}),
        owner("KXWarehouse", QList<CCodeColumn>{{"KXItem", "DefSaleWHCode"},
                                                {"TRmConfig", "DefaultWH"},
                                                {"TRmConfig", "DefaultRetWH"},
                                                {"KXShelf", "WHCode"}} +
                                 inTables(kSoldLines, "WHCode") +
                                 inTables({"KXStklocation", "KXItemWarehouse", "KXStkWarehouse"}, "WHCode")),
        owner("KXItemType", QList<CCodeColumn>{{"KXItem", "TypeCode"}} + inTables(kSoldLines, "TypeCode")),
        owner("KXShelf",
              QList<CCodeColumn>{{"KXItem", "DefSaleShelf"}} + inTables(kSoldLines, "ShelfCode") +
                  inTables({"KXBarCodeMaster", "KXStklocation", "KXItemWarehouse", "KXStkWarehouse"}, "ShelfCode")),
        owner("KXBank", inTables({"KXCreditCard", "KXRECMONEY"}, "BankCode")),
        owner("KXCustType", {{"KXAr", "TypeCode"}}),
        owner("KXDepartment",
              inTables({"KXArInvoice", "KXARInvoiceSub", "KXCreditNote", "KXCreditNoteSub"}, "DepartCode") +
                  QList<CCodeColumn>{{"KXCreditCard", "DEPARTCODE"}, {"TRMCashierInc", "DeptCode"}}),
        owner("KXItemBrand", QList<CCodeColumn>{{"KXItem", "BrandCode"}} + inTables(kSoldLines, "BrandCode") +
                                 QList<CCodeColumn>{{"TRMPromoGroup", "FromBrand"}, {"TRMPromoGroup", "ToBrand"}}),
        owner("KXItemFormat", QList<CCodeColumn>{{"KXItem", "FormatCode"}} + inTables(kSoldLines, "FormatCode")),
        owner("KXBankBranch", inTables({"KXCreditCard", "KXRECMONEY"}, "BankBranchCode")),
        owner("KXItemUnit",
              QList<CCodeColumn>{{"KXItem", "DefSaleUnitCode"}, {"KXItem", "DefStkUnitCode"}} +
                  inTables(kSoldLines, "UnitCode") +
                  inTables({"KXBarCodeMaster", "KXStkPacking", "TRMPriceList", "KXPRICELIST", "TRMPromoPrice",
                            "TRMPromotion", "TRMPromotionSub1", "TRMPromotionSub2", "KXITEMSUBSTITUTE"},
                           "UnitCode")),
        owner("KXItemCategory", QList<CCodeColumn>{{"KXItem", "CategoryCode"},
                                                   {"KXARInvoiceSub", "CategoryCode"},
                                                   {"KXCreditNoteSub", "CategoryCode"},
                                                   {"TRMPromoGroup", "FromCategory"},
                                                   {"TRMPromoGroup", "ToCategory"}}),
        owner("TRMReturnDesc", {{"KXCreditNoteSub", "ReturnCode"}}),
    };
}
