/*
 * Builds the detail records in one call from values already read or keyed. Strings arrive by value
 * and are moved into the fields, so a temporary is not copied again. Fields are initialised in the
 * order the header declares them, whatever order is written here, and no initialiser reads another
 * field.
 */
#include "posting/core/document_rows.h"

#include <utility>

// ZeroTaxAmount has no parameter and stays 0; LoadTaxLines sets it afterwards on output-tax rows.
_MULTITAX_LIST::_MULTITAX_LIST(QString taxNo, QString taxDate, QString shortTaxDesc, double taxRate,
                               double beforeTaxAmount, double taxAmount, QString taxGroup, double exceptTaxAmount,
                               int rowOrder)
    : TaxNo(std::move(taxNo)),
      TaxDate(std::move(taxDate)),
      ShortTaxDesc(std::move(shortTaxDesc)),
      TaxRate(taxRate),
      BeforeTaxAmount(beforeTaxAmount),
      TaxAmount(taxAmount),
      TaxGroup(std::move(taxGroup)),
      ExceptTaxAmount(exceptTaxAmount),
      RowOrder(rowOrder)
{
}

// The three amounts share one type, so swapped arguments compile silently: base, rate, then tax.
_WTAX_LIST::_WTAX_LIST(QString shortDesc, double baseOfTax, double wTaxRate, double wTaxAmount, QString taxGroup,
                       int rowOrder)
    : BaseOfTax(baseOfTax),
      WTaxRate(wTaxRate),
      WTaxAmount(wTaxAmount),
      ShortDesc(std::move(shortDesc)),
      TaxGroup(std::move(taxGroup)),
      RowOrder(rowOrder)
{
}

// Five strings in a row, then debit before credit; the compiler catches no mix-up among them.
_ACCOUNT_LIST::_ACCOUNT_LIST(QString accountCode, QString extDescription, QString departCode, QString projectCode,
                             QString allocateCode, double debit, double credit, int rowOrder)
    : AccountCode(std::move(accountCode)),
      ExtDescription(std::move(extDescription)),
      DepartCode(std::move(departCode)),
      ProjectCode(std::move(projectCode)),
      AllocateCode(std::move(allocateCode)),
      Debit(debit),
      Credit(credit),
      RowOrder(rowOrder)
{
}

// A loader passes the same number as ctrlNo and loadedCtrlNo, so an untouched row compares equal
// when saved.
_SERIAL_LIST::_SERIAL_LIST(QString itemCode, QString ctrlNo, QString caseNo, QString registerNo, QString itemRemark,
                           QString loadedCtrlNo, QString whCode, QString shelfCode, int serialSpare, int itemLineNumber,
                           int rowOrder)
    : ItemCode(std::move(itemCode)),
      CtrlNo(std::move(ctrlNo)),
      LoadedCtrlNo(std::move(loadedCtrlNo)),
      CaseNo(std::move(caseNo)),
      RegisterNo(std::move(registerNo)),
      ItemRemark(std::move(itemRemark)),
      WHCode(std::move(whCode)),
      ShelfCode(std::move(shelfCode)),
      ItemLineNumber(itemLineNumber),
      SerialSpare(serialSpare),
      RowOrder(rowOrder)
{
}

// Amount comes before quantity and cost, and the bill line before the row order.
_LOTITEM_LIST::_LOTITEM_LIST(QString itemCode, QString lotNumber, QString expireDate, QString myDescription,
                             QString whCode, QString shelfCode, double amount, double qty, double cost,
                             int billLineNumber, int rowOrder)
    : ItemCode(std::move(itemCode)),
      LotNumber(std::move(lotNumber)),
      ExpireDate(std::move(expireDate)),
      MyDescription(std::move(myDescription)),
      WHCode(std::move(whCode)),
      ShelfCode(std::move(shelfCode)),
      Amount(amount),
      Qty(qty),
      Cost(cost),
      BillLineNumber(billLineNumber),
      RowOrder(rowOrder)
{
}
