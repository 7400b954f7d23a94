#pragma once
// The company's settings: the one row of KXConfigurations, a table shared with the
// accounting product. Loaded after every log-on; everything else only reads it. Many
// fields belong to the accounting product and are kept here without being used.

#include <QString>

class CZDataSource;

class CCompanyConfig {
public:
    // Every field to its default, except BeginQty, which keeps the last loaded value.
    void SetDefaults();

    // Reads the first row of KXConfigurations. Decimal counts outside 0..4 become 2, a
    // year type other than 0 and 1 becomes 0, and the twelve restriction fields are
    // always 1. The data source then formats with decimalCount decimals (the largest of
    // the four decimal counts, which the caller keeps as the application's DecimalCount)
    // and shows dates in YearType. Without a connection or a readable table nothing
    // changes, decimalCount included, and the answer is false. A table without a row (a
    // company whose data was never entered) clears the record: every field to its default
    // (BeginQty too), the company and manager names empty, and the data source follows
    // these defaults; the answer is false.
    bool Load(CZDataSource& source, int& decimalCount);

    // The largest of the quantity, price, cost and amount decimals (0..4 once loaded).
    int LargestDecimals() const;
    // Whether the company's data is entered (it has a name).
    bool HasCompanyData() const;

    int BuyItemSupplier = 0;
    int BillDetailDesc = 0;
    int SODebtWarning = 0;
    int BillDebtWarning = 0;
    int AutoBillDocGroup = 0;
    int SerialItem = 0;
    int ExcessStatus = 0;
    int OtherIncome = 0;
    QString CompanyName;  // empty until a company's settings are read: none is made up
    QString ManagerName;
    QString Address;
    QString Telephone;
    QString Fax;
    int YearType = 0;  // 0 shows dates with Buddhist-era years, 1 as they are
    QString TaxNumber;
    int DefaultTaxType = 0;
    double DefaultTaxRate = 7.0;  // percent
    int DebtOverWarning = 0;
    int StockStatus = 0;
    int PriceWarning = 0;
    QString PriceCostRatio;
    int QtyPoint = 2;
    int PricePoint = 2;
    int CostPoint = 4;
    int AmountPoint = 2;
    int StockRemain = 0;
    int DiscountMethod = 0;
    int IsExDescription = 0;
    int InventoryMethod = 0;
    int DepartSeparate = 0;
    int ProjectSeparate = 0;
    int AllocateSeparate = 0;
    int JobSeparate = 0;
    int PartSeparate = 0;
    int SideSeparate = 0;
    int DetailDiscount = 0;
    int BillDiscount = 0;
    int MultiCurrency = 0;
    int DiscPromotion = 0;
    int PricePromotion = 0;
    int IsConfirm = 0;
    int DefaultItemName = 0;  // item names: 0 Name1, 1 Name2
    int DefaultArName = 0;    // customer names: 0 Name1, 1 Name2
    int DefaultApName = 0;    // supplier names: 0 Name1, 1 Name2
    int ExceptTax = 0;
    int ZeroTaxRate = 0;
    int OppositeUnit = 0;
    int UseExpCost = 0;
    int InvoiceOnStart = 0;
    int ChqOnStart = 0;
    int StockLowOnStart = 0;
    int StkRemainOut = 0;
    int StkRemainIn = 0;
    int LogBookUse = 0;  // non-zero: the user log is written
    int Consignment = 0;
    int PrintSlip = 0;  // 1: database forms offer slip printing
    int PrintBill = 0;
    int DefItemBillType = 0;
    int DefBuyBillType = 0;
    int CurrencySymbol = 0;
    QString HCurrencySymbol = QStringLiteral("฿");
    QString ChqCondition;
    QString BuildLabel;  // the log-on dialog's build label, not a column
    int UseLotStatus = 0;
    int LotStatus = 0;
    int DeficitStatus = 1;   // 1 negative amounts in parentheses, 0 with a minus sign
    double BeginQty = 0.0;   // quantity of a new sale line
    int DefaultAccName = 0;  // account names: 0 Name1, 1 Name2
    int SONoAddnew = 0;
    int SONoEditQty = 0;
    int SONoEditPrice = 0;
    int SONoEditDiscount = 0;
    int BILLNoAddnew = 0;
    int BILLNoEditQty = 0;
    int BILLNoEditPrice = 0;
    int BILLNoEditDiscount = 0;
    int BUYNoAddnew = 0;
    int BUYNoEditQty = 0;
    int BUYNoEditPrice = 0;
    int BUYNoEditDiscount = 0;

private:
    // The decimals and the year type to the data source; decimalCount takes the decimals.
    void handTo(CZDataSource& source, int& decimalCount) const;
};
