#pragma once
// What the configuration form keeps in the company database, and its one save: the
// company's own data and the defaults in the company row (KXConfigurations), the defaults
// and the work options of the sale in the POS configuration row (TRmConfig), the claim of
// this till's machine, and the members' empty counters set to zero. Either all of it is
// written or none of it.

#include <QList>
#include <QString>

class CZDataSource;

// The company page: six columns of the company row.
struct CCompanyData {
    QString CompanyName;
    QString Address;
    QString Telephone;
    QString Fax;
    QString TaxNumber;
    QString ManagerName;
};

// The defaults page: eight company columns and four of the POS configuration row.
struct CDefaultsData {
    double BeginQty = 1.0;
    double DefaultTaxRate = 7.0;
    int PricePoint = 2;
    int AmountPoint = 2;
    int QtyPoint = 2;
    int YearType = 0;
    int ExceptTax = 0;
    int ZeroTaxRate = 0;
    QString DefaultCustCode;
    QString AbbRemark;
    QString DefaultRetWH;
    QString DefaultRetSH;
};

// The work options page: 21 columns of the POS configuration row. Lists are positions.
struct CWorkOptionsData {
    int AfterDecimalMode = 0;
    int AutoClear = 0;
    int BillCount = 0;
    int BillDisc = 0;
    int CashierMode = 0;
    int ChangePrice = 0;
    int GroupItemStatus = 0;
    int MarkType = 0;
    int MemberMode = 0;
    int CnPayType = 0;
    int PromoBarCode = 0;
    int PromotionType = 0;
    int ShowBarCode = 0;
    double ValuePerMark1 = 0.0;
    double ValuePerMark2 = 0.0;
    int CnCouponDate = 0;
    int CHECKSTOCK = 0;
    QString MemberDisc;
    int PASSWORDCON = 0;
    int MARKCON = 0;
    int CHECKSTOCKLEVEL = 0;
};

// The stored values, or nothing when the table cannot be read or has no row.
bool LoadCompanyData(CZDataSource& source, CCompanyData& data);
bool LoadDefaultsData(CZDataSource& source, CDefaultsData& data);
bool LoadWorkOptionsData(CZDataSource& source, CWorkOptionsData& data);

// The four fields the company page demands, in checking order.
enum class CompanyField { CompanyName, Address, Telephone, TaxNumber };
// Every demanded field that is empty (blanks count as empty), in checking order: a first
// save names them all at once.
QList<CompanyField> MissingCompanyFields(const CCompanyData& data);
// The text key of the field's label, which the message naming it uses.
const char* CompanyFieldLabel(CompanyField field);

// Everything one save of the form writes to the database.
struct CSystemConfigSave {
    CCompanyData Company;
    QString HeldMachine;    // the machine this till holds: claimed by it before
    QString ChosenMachine;  // the machine chosen now; empty for none
    CDefaultsData Defaults;
    CWorkOptionsData WorkOptions;
};

enum class ConfigSaveOutcome {
    Saved,
    MachineInUse,  // another till holds the chosen machine: nothing was written
    Failed,        // a statement failed: nothing was written
};

struct CConfigSaveResult {
    ConfigSaveOutcome Outcome = ConfigSaveOutcome::Failed;
    QString MachineCode;  // the chosen machine's code; empty without a chosen row
    QString Error;        // the database's message when the save failed
};

// Writes everything in one transaction: the company row's six columns (the whole default
// row is inserted when the table has none), the machine claim, the defaults' columns, the
// work options, and the members' NULL point and amount counters as 0.
CConfigSaveResult SaveSystemConfig(CZDataSource& source, const CSystemConfigSave& save);
