/*
 * Fills the company's settings from their single database row and passes the ones that shape
 * formatting on to the data source. Load reads the row, repairs out-of-range decimal counts and
 * year types, forces the restriction flags on, and only then calls handTo, so the data source
 * receives corrected values. The same hand-over runs when the table is empty, with the defaults in
 * place of a row. The caller's decimalCount is written in handTo and so changes together with the
 * data source.
 */
#include "company_config.h"

#include <algorithm>

#include "framework/core/settings_values.h"
#include "platform/db/zoledb.h"

namespace {
constexpr int kMaxDecimals = 4;
constexpr int kDecimalsWhenInvalid = 2;

// Replaces a bad count instead of clamping it to the nearer limit: 0 and 4 pass unchanged, while
// -1 and 5 both become 2.
int validDecimals(int decimals) { return decimals < 0 || decimals > kMaxDecimals ? kDecimalsWhenInvalid : decimals; }
}  // namespace

void CCompanyConfig::SetDefaults()
{
    // The whole-object assignment below resets every field, so the quantity has to be saved first.
    // BuildLabel is not saved here and becomes empty, unlike in Load's empty-table branch.
    const double keptBeginQty = BeginQty;
    *this = CCompanyConfig();
    BeginQty = keptBeginQty;
}

// With the default fields this is max(2, 2, 2, 4) = 4, so a company without a settings row is
// formatted with four decimals.
int CCompanyConfig::LargestDecimals() const { return std::max({QtyPoint, PricePoint, AmountPoint, CostPoint}); }

// A name made only of spaces counts as missing, because it is trimmed before the test.
bool CCompanyConfig::HasCompanyData() const { return !CompanyName.trimmed().isEmpty(); }

void CCompanyConfig::handTo(CZDataSource& source, int& decimalCount) const
{
    // The data source takes one decimal count for everything, so it gets the largest of the four;
    // a smaller one would cut digits from the field that needs most. Both YearType and the four
    // counts must be final before this call.
    decimalCount = LargestDecimals();
    ZOleDb_SetDecimal(source, decimalCount);
    ZOleDb_SetYearType(source, YearType);
}

bool CCompanyConfig::Load(CZDataSource& source, int& decimalCount)
{
    // This exit and the next come before the first assignment, so the settings of the last
    // successful load stay in force.
    if (!source.IsConnect())
        return false;
    CZRowset rowset(&source);
    if (!rowset.Open(QStringLiteral("SELECT * FROM KXConfigurations LIMIT 1")))
        return false;
    if (rowset.GetRecordCount() <= 0) {
        // A company whose data was never entered: nothing of the company before it stays.
        const QString buildLabel = BuildLabel;
        *this = CCompanyConfig();
        CompanyName.clear();
        ManagerName.clear();
        // BuildLabel does not come from the table, so the reset above would lose it with nothing
        // to read it back from.
        BuildLabel = buildLabel;
        // Without this call the data source would go on formatting with the decimals and year type
        // of the company before.
        handTo(source, decimalCount);
        return false;
    }
    const SettingsRow row(rowset);

    // From here on fields are overwritten in place. BuildLabel is not among them and keeps its
    // value.
    BeginQty = row.number("BeginQty");
    DiscountMethod = row.integer("DiscountMethod");
    BuyItemSupplier = row.integer("BuyItemSupplier");
    BillDetailDesc = row.integer("BillDetailDesc");
    SODebtWarning = row.integer("SODebtWarning");
    BillDebtWarning = row.integer("BillDebtWarning");
    AutoBillDocGroup = row.integer("AutoBillDocGroup");
    SerialItem = row.integer("SerialItem");
    ExcessStatus = row.integer("ExcessStatus");
    OtherIncome = row.integer("OtherIncome");
    UseExpCost = row.integer("UseExpCost");
    UseLotStatus = row.integer("UseLotStatus");
    LotStatus = row.integer("LotStatus");
    CompanyName = row.text("CompanyName");
    ManagerName = row.text("ManagerName");
    Address = row.text("Address");
    Telephone = row.text("Telephone");
    Fax = row.text("Fax");
    DeficitStatus = row.integer("DeficitStatus");
    YearType = row.integer("YearType");
    TaxNumber = row.text("TaxNumber");
    DefaultTaxType = row.integer("DefaultTaxType");
    DefaultTaxRate = row.decimal("DefaultTaxRate");
    DebtOverWarning = row.integer("DebtOverWarning");
    StockStatus = row.integer("StockStatus");
    PriceWarning = row.integer("PriceWarning");
    PriceCostRatio = row.text("PriceCostRatio");
    // The four counts are checked as they are read, which is what keeps LargestDecimals within 0
    // to 4 for handTo.
    QtyPoint = validDecimals(row.integer("QtyPoint"));
    CostPoint = validDecimals(row.integer("CostPoint"));
    PricePoint = validDecimals(row.integer("PricePoint"));
    AmountPoint = validDecimals(row.integer("AmountPoint"));
    StockRemain = row.integer("StockRemain");
    DetailDiscount = row.integer("DetailDiscount");
    BillDiscount = row.integer("BillDiscount");
    MultiCurrency = row.integer("MultiCurrency");
    DiscPromotion = row.integer("DiscPromotion");
    PricePromotion = row.integer("PricePromotion");
    IsConfirm = row.integer("IsConfirm");
    DefaultItemName = row.integer("DefaultItemName");
    DefaultArName = row.integer("DefaultArName");
    DefaultApName = row.integer("DefaultApName");
    DefaultAccName = row.integer("DefaultAccName");
    ExceptTax = row.integer("ExceptTax");
    ZeroTaxRate = row.integer("ZeroTaxRate");
    OppositeUnit = row.integer("OppositeUnit");
    ChqCondition = row.text("ChqCondition");
    InvoiceOnStart = row.integer("InvoiceOnStart");
    ChqOnStart = row.integer("ChqOnStart");
    StockLowOnStart = row.integer("StockLowOnStart");
    StkRemainOut = row.integer("StkRemainOut");
    StkRemainIn = row.integer("StkRemainIn");
    LogBookUse = row.integer("LogBookUse");
    Consignment = row.integer("Consignment");
    PrintSlip = row.integer("PrintSlip");
    PrintBill = row.integer("PrintBill");
    DefItemBillType = row.integer("DefItemBillType");
    DefBuyBillType = row.integer("DefBuyBillType");
    CurrencySymbol = row.integer("CurrencySymbol");
    HCurrencySymbol = row.text("HCurrencySymbol");
    IsExDescription = row.integer("IsExDescription");
    InventoryMethod = row.integer("InventoryMethod");
    DepartSeparate = row.integer("DepartSeparate");
    ProjectSeparate = row.integer("ProjectSeparate");
    AllocateSeparate = row.integer("AllocateSeparate");
    JobSeparate = row.integer("JobSeparate");
    PartSeparate = row.integer("PartSeparate");
    SideSeparate = row.integer("SideSeparate");

    // The accounting product's document restrictions are always on for this program,
    // whatever the shared table says.
    for (int* restriction :
         {&SONoAddnew, &SONoEditQty, &SONoEditPrice, &SONoEditDiscount, &BILLNoAddnew, &BILLNoEditQty, &BILLNoEditPrice,
          &BILLNoEditDiscount, &BUYNoAddnew, &BUYNoEditQty, &BUYNoEditPrice, &BUYNoEditDiscount})
        *restriction = 1;

    // This must stay ahead of handTo, which passes YearType on as it stands. A stored 7, for
    // example, reaches the data source as YearBuddhist.
    if (YearType != YearBuddhist && YearType != YearCommon)
        YearType = YearBuddhist;

    handTo(source, decimalCount);
    return true;
}
