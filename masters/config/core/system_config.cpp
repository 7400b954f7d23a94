/*
 * Loads the values of the configuration form from the first row of two tables and writes them back
 * as one unit. SaveSystemConfig opens the transaction, and the Save helpers, which assume it is
 * open, only report success or failure, so undoing the work stays in one place. Each configuration
 * row is written by an update first and by an insert when that update touched no row. The order of
 * the steps counts: the company row has to exist before the defaults are written into it, and the
 * POS row gets the defaults before the work options.
 */
#include "masters/config/core/system_config.h"

#include <utility>

#include "framework/core/settings_values.h"
#include "masters/config/core/machine_claim.h"
#include "platform/core/xhelpers.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

// These two names serve the writes only. The SELECT texts of the Load functions spell the tables
// out, so a renamed table has to be changed in both places.
const QString kCompanyTable = QStringLiteral("KXConfigurations");
const QString kPosTable = QStringLiteral("TRmConfig");

// The company row a company without one starts from: every column the accounting
// product shares, with the value it takes when nobody set it.
struct CompanyColumnDefault {
    const char* column;
    // An empty QVariant marks a column that has no default value, as for PRICECOSTRATIO.
    QVariant value;
};
// Used only when SaveCompany inserts a new row. The six columns of AddCompanyFields must stay out
// of this list, or the insert would name a column twice. The eight company columns of SaveDefaults
// are in it, but their values here last only until that step of the same transaction:
// DEFAULTTAXRATE starts as 7.0 and then takes the rate of the defaults page.
const CompanyColumnDefault kCompanyRowDefaults[] = {
    {"DEFICITSTATUS", 1},
    {"YEARTYPE", 0},
    {"DEFAULTTAXTYPE", 0},
    {"DEFAULTTAXRATE", 7.0},
    {"DEBTOVERWARNING", 0},
    {"STOCKSTATUS", 0},
    {"PRICEWARNING", 0},
    {"PRICECOSTRATIO", QVariant()},
    {"ITEMSETSTATUS", 0},
    {"BEGINQTY", 1.0},
    {"QTYPOINT", 2},
    {"PRICEPOINT", 2},
    {"AMOUNTPOINT", 2},
    {"STOCKREMAIN", 0},
    {"DETAILDISCOUNT", 0},
    {"BILLDISCOUNT", 0},
    {"MULTICURRENCY", 0},
    {"DISCPROMOTION", 0},
    {"PRICEPROMOTION", 0},
    {"POSTGLSTATUS", 0},
    {"GLBALANCECHECK", 0},
    {"BILLCONFIRM", 0},
    {"DEFAULTITEMNAME", 0},
    {"DEFAULTARNAME", 0},
    {"DEFAULTAPNAME", 0},
    {"DEFAULTACCNAME", 0},
    {"EXCEPTTAX", 0},
    {"ZEROTAXRATE", 0},
    {"USELOTSTATUS", 0},
    {"LOTSTATUS", 0},
    {"SERVICEITEM", 0},
    {"SPECIALITEM", 0},
    {"USEEXPCOST", 0},
    {"DISCOUNTMETHOD", 0},
    {"OPPOSITEUNIT", 0},
    {"CHQCONDITION", QVariant()},
    {"PAYBILLREMARK", QVariant()},
    {"INVOICEONSTART", 0},
    {"CHQONSTART", 0},
    {"STOCKLOWONSTART", 0},
    {"STKDEFICITWARN", 0},
    {"STKREMAINOUT", 0},
    {"STKREMAININ", 0},
    {"LOGBOOKUSE", 0},
    {"CONSIGNMENT", 0},
    {"PRINTSLIP", 0},
    {"PRINTBILL", 0},
    {"DEFITEMBILLTYPE", 0},
    {"DISPLAYPICTURE", 0},
    {"CURRENCYSYMBOL", 0},
    {"HCURRENCYSYMBOL", QStringLiteral("฿")},
    {"DEPARTSEPARATE", 0},
    {"PROJECTSEPARATE", 0},
    {"ALLOCATESEPARATE", 0},
    {"JOBSEPARATE", 0},
    {"PARTSEPARATE", 0},
    {"SIDESEPARATE", 0},
    {"ISEXDESCRIPTION", 0},
    {"BRANCHSEPARATE", 0},
    {"INVENTORYMETHOD", 0},
};

// Marks the value as text with kFieldText, so codes and telephone numbers are handed over as
// strings, unlike the plain numbers of AddInt.
void AddText(CMakeSQLScript& script, const char* column, const QString& value)
{
    script.AddFieldForSave(QString::fromLatin1(column), value, kFieldText);
}

void AddInt(CMakeSQLScript& script, const char* column, int value)
{
    script.AddFieldForSave(QString::fromLatin1(column), value);
}

// Shared by the update and the insert of SaveCompany, so both write the same six columns. A column
// added here must be taken out of kCompanyRowDefaults if it is listed there.
void AddCompanyFields(CMakeSQLScript& script, const CCompanyData& data)
{
    AddText(script, "COMPANYNAME", data.CompanyName);
    AddText(script, "MANAGERNAME", data.ManagerName);
    AddText(script, "ADDRESS", data.Address);
    AddText(script, "TELEPHONE", data.Telephone);
    AddText(script, "FAX", data.Fax);
    AddText(script, "TAXNUMBER", data.TaxNumber);
}

// A configuration row is updated, and inserted when the table has none yet.
bool UpdateOrInsert(CZDataSource& source, CMakeSQLScript& script, const QString& table)
{
    // The answer has three cases: negative for a failed statement, 0 when no row was touched,
    // positive when the row was written. Failure is tested first so that a failed update never
    // goes on to the insert.
    const int changed = script.UpdateDB(source, table, QString());
    if (changed < 0)
        return false;
    // The insert uses the fields already gathered for the update, so a new row gets a value from
    // the script for those columns alone.
    return changed > 0 || script.InsertDB(source, table);
}

// Unlike UpdateOrInsert, the insert here needs more columns than the update: a new company row
// also takes kCompanyRowDefaults, while an existing one must not have them reset.
bool SaveCompany(CZDataSource& source, const CCompanyData& data)
{
    // Only the six columns of the page: what others changed in the row since the form
    // opened stays as they left it.
    CMakeSQLScript script;
    AddCompanyFields(script, data);
    const int changed = script.UpdateDB(source, kCompanyTable, QString());
    // With -1 the answer is false, with 1 it is true, and only 0 goes on to build the full row.
    if (changed != 0)
        return changed > 0;
    // The script still holds the fields of the update, so it is emptied before the six are added
    // again beside the defaults.
    script.ClearFieldDataTemp();
    AddCompanyFields(script, data);
    for (const CompanyColumnDefault& column : kCompanyRowDefaults)
        script.AddFieldValue(QString::fromLatin1(column.column), column.value);
    return script.InsertDB(source, kCompanyTable);
}

// Splits one page over two tables: eight columns go to the company row and four to the POS row.
// SaveCompany has to run before it. Without a company row, the insert within UpdateOrInsert would
// create one from these eight columns, without kCompanyRowDefaults.
bool SaveDefaults(CZDataSource& source, const CDefaultsData& data)
{
    CMakeSQLScript script;
    script.AddFieldForSave(QStringLiteral("BeginQty"), data.BeginQty, 4);
    script.AddFieldForSave(QStringLiteral("DefaultTaxRate"), data.DefaultTaxRate, 4);
    AddInt(script, "PricePoint", data.PricePoint);
    AddInt(script, "AmountPoint", data.AmountPoint);
    AddInt(script, "QtyPoint", data.QtyPoint);
    AddInt(script, "YearType", data.YearType);
    AddInt(script, "ExceptTax", data.ExceptTax);
    AddInt(script, "ZeroTaxRate", data.ZeroTaxRate);
    if (!UpdateOrInsert(source, script, kCompanyTable))
        return false;
    // One script serves both tables. Without this the company columns would be sent to TRmConfig
    // as well.
    script.ClearFieldDataTemp();
    AddText(script, "DefaultCustCode", data.DefaultCustCode);
    AddText(script, "AbbRemark", data.AbbRemark);
    AddText(script, "DefaultRetWH", data.DefaultRetWH);
    AddText(script, "DefaultRetSH", data.DefaultRetSH);
    return UpdateOrInsert(source, script, kPosTable);
}

// Runs after SaveDefaults, which has already made sure that the POS row exists, so within a save
// this is an update that leaves the four default columns alone. A column added here also belongs
// in the SELECT and the assignments of LoadWorkOptionsData.
bool SaveWorkOptions(CZDataSource& source, const CWorkOptionsData& data)
{
    CMakeSQLScript script;
    AddInt(script, "AfterDecimalMode", data.AfterDecimalMode);
    AddInt(script, "AutoClear", data.AutoClear);
    AddInt(script, "BillCount", data.BillCount);
    AddInt(script, "BillDisc", data.BillDisc);
    AddInt(script, "CashierMode", data.CashierMode);
    AddInt(script, "ChangePrice", data.ChangePrice);
    AddInt(script, "GroupItemStatus", data.GroupItemStatus);
    AddInt(script, "MarkType", data.MarkType);
    AddInt(script, "MemberMode", data.MemberMode);
    AddInt(script, "CnPayType", data.CnPayType);
    AddInt(script, "PromoBarCode", data.PromoBarCode);
    AddInt(script, "PromotionType", data.PromotionType);
    AddInt(script, "ShowBarCode", data.ShowBarCode);
    script.AddFieldForSave(QStringLiteral("ValuePerMark1"), data.ValuePerMark1, 4);
    script.AddFieldForSave(QStringLiteral("ValuePerMark2"), data.ValuePerMark2, 4);
    AddInt(script, "CnCouponDate", data.CnCouponDate);
    AddInt(script, "CHECKSTOCK", data.CHECKSTOCK);
    AddText(script, "MemberDisc", data.MemberDisc);
    AddInt(script, "PASSWORDCON", data.PASSWORDCON);
    AddInt(script, "MARKCON", data.MARKCON);
    AddInt(script, "CHECKSTOCKLEVEL", data.CHECKSTOCKLEVEL);
    return UpdateOrInsert(source, script, kPosTable);
}

// Each counter has its own statement and condition, so filling one leaves the others as they are:
// a member with sumofmark1 NULL and sumofmark2 12.5 ends with 0.0 and 12.5. Running it again finds
// nothing to change. Only a negative answer is a failure, since no matching row is the normal case
// after the first save.
bool ZeroEmptyMemberCounters(CZDataSource& source)
{
    for (const char* sql : {"update kxar set sumofmark1=0.0 where sumofmark1 is null",
                            "update kxar set sumofmark2=0.0 where sumofmark2 is null",
                            "update kxar set sumofamount1=0.0 where sumofamount1 is null",
                            "update kxar set sumofamount2=0.0 where sumofamount2 is null"})
        if (source.Execute(QString::fromLatin1(sql)) < 0)
            return false;
    return true;
}

// The first row of a configuration table; false when it cannot be read or has none.
bool OpenFirstRow(CZRowset& rowset, const QString& sql) { return rowset.Open(sql) && !rowset.IsEOF(); }

}  // namespace

// On false the caller's data is untouched, because it is assigned only after a row was found.
bool LoadCompanyData(CZDataSource& source, CCompanyData& data)
{
    CZRowset rowset(&source);
    if (!OpenFirstRow(rowset, QStringLiteral("SELECT CompanyName, Address, Telephone, Fax, TaxNumber, ManagerName "
                                             "FROM KXConfigurations LIMIT 1")))
        return false;
    const SettingsRow row(rowset);
    // The values are matched to the members by position, in the order CCompanyData declares them.
    // All six are strings, so reordering the struct without this list would mix them up with no
    // complaint from the compiler.
    data = {row.text("CompanyName"), row.text("Address"),   row.text("Telephone"),
            row.text("Fax"),         row.text("TaxNumber"), row.text("ManagerName")};
    return true;
}

// The two halves are read independently, and one is enough for true. The half whose table gives no
// row keeps what the caller passed in: with a fresh CDefaultsData and no company row,
// DefaultTaxRate stays 7.0 while the customer code may still come from TRmConfig.
bool LoadDefaultsData(CZDataSource& source, CDefaultsData& data)
{
    CZRowset rowset(&source);
    bool found = false;
    if (OpenFirstRow(rowset, QStringLiteral("SELECT BeginQty, YearType, DefaultTaxRate, AmountPoint, PricePoint, "
                                            "QtyPoint, ZeroTaxRate, ExceptTax FROM KXConfigurations LIMIT 1"))) {
        const SettingsRow row(rowset);
        data.BeginQty = row.number("BeginQty");
        data.YearType = row.integer("YearType");
        data.DefaultTaxRate = row.number("DefaultTaxRate");
        data.AmountPoint = row.integer("AmountPoint");
        data.PricePoint = row.integer("PricePoint");
        data.QtyPoint = row.integer("QtyPoint");
        data.ZeroTaxRate = row.integer("ZeroTaxRate");
        data.ExceptTax = row.integer("ExceptTax");
        found = true;
    }
    // The same rowset is opened again for the second table, so the company values have to be
    // copied out before this point.
    if (OpenFirstRow(rowset, QStringLiteral("SELECT DefaultCustCode, AbbRemark, DefaultRetWH, DefaultRetSH "
                                            "FROM TRmConfig LIMIT 1"))) {
        const SettingsRow row(rowset);
        data.DefaultCustCode = row.text("DefaultCustCode");
        data.AbbRemark = row.text("AbbRemark");
        data.DefaultRetWH = row.text("DefaultRetWH");
        data.DefaultRetSH = row.text("DefaultRetSH");
        found = true;
    }
    return found;
}

// Reads the row of the work options whole or not at all: without a row, data keeps the caller's
// values. Columns are fetched by name, so their order in the SELECT is free, but each name read
// below must appear in it.
bool LoadWorkOptionsData(CZDataSource& source, CWorkOptionsData& data)
{
    CZRowset rowset(&source);
    if (!OpenFirstRow(rowset,
                      QStringLiteral("SELECT AfterDecimalMode, AutoClear, BillCount, BillDisc, CashierMode, "
                                     "ChangePrice, GroupItemStatus, MarkType, MemberMode, CnPayType, PromoBarCode, "
                                     "PromotionType, ShowBarCode, ValuePerMark1, ValuePerMark2, CnCouponDate, "
                                     "CHECKSTOCK, MemberDisc, PASSWORDCON, MARKCON, CHECKSTOCKLEVEL "
                                     "FROM TRmConfig LIMIT 1")))
        return false;
    const SettingsRow row(rowset);
    data.AfterDecimalMode = row.integer("AfterDecimalMode");
    data.AutoClear = row.integer("AutoClear");
    data.BillCount = row.integer("BillCount");
    data.BillDisc = row.integer("BillDisc");
    data.CashierMode = row.integer("CashierMode");
    data.ChangePrice = row.integer("ChangePrice");
    data.GroupItemStatus = row.integer("GroupItemStatus");
    data.MarkType = row.integer("MarkType");
    data.MemberMode = row.integer("MemberMode");
    data.CnPayType = row.integer("CnPayType");
    data.PromoBarCode = row.integer("PromoBarCode");
    data.PromotionType = row.integer("PromotionType");
    data.ShowBarCode = row.integer("ShowBarCode");
    data.ValuePerMark1 = row.number("ValuePerMark1");
    data.ValuePerMark2 = row.number("ValuePerMark2");
    data.CnCouponDate = row.integer("CnCouponDate");
    data.CHECKSTOCK = row.integer("CHECKSTOCK");
    data.MemberDisc = row.text("MemberDisc");
    data.PASSWORDCON = row.integer("PASSWORDCON");
    data.MARKCON = row.integer("MARKCON");
    data.CHECKSTOCKLEVEL = row.integer("CHECKSTOCKLEVEL");
    return true;
}

QList<CompanyField> MissingCompanyFields(const CCompanyData& data)
{
    // The order of this array is the order of the answer. It points into data instead of copying
    // the strings. Fax and ManagerName are left out because they may stay empty. With a name and a
    // tax number, but a blank address and an empty telephone, the answer is Address, Telephone.
    const std::pair<CompanyField, const QString*> demanded[] = {
        {CompanyField::CompanyName, &data.CompanyName},
        {CompanyField::Address, &data.Address},
        {CompanyField::Telephone, &data.Telephone},
        {CompanyField::TaxNumber, &data.TaxNumber},
    };
    QList<CompanyField> missing;
    for (const auto& [field, text] : demanded)
        if (XIsStringEmpty(*text))
            missing << field;
    return missing;
}

const char* CompanyFieldLabel(CompanyField field)
{
    // There is no default branch, so a compiler that checks enum switches can point out a
    // CompanyField added without a label.
    switch (field) {
    case CompanyField::CompanyName:
        return "COMPANY_NAME";
    case CompanyField::Address:
        return "COMPANY_ADDRESS";
    case CompanyField::Telephone:
        return "COMPANY_TELE";
    case CompanyField::TaxNumber:
        return "COMPANY_TAXNO";
    }
    // Reached only with a value outside the enumeration.
    return "";
}

// Each way out before the commit leaves the database as it was. The result starts as Failed, so
// the returns that only set Error already carry the right outcome.
CConfigSaveResult SaveSystemConfig(CZDataSource& source, const CSystemConfigSave& save)
{
    CConfigSaveResult result;
    CZTransaction transaction(source);
    if (!transaction.StartTransaction()) {
        // The transaction itself reports a failed start or commit, while failed statements are
        // reported by the source.
        result.Error = transaction.lastError();
        return result;
    }
    // Common way out once the transaction is open. MachineCode keeps whatever the claim put there,
    // so it counts only together with Saved.
    const auto fail = [&](ConfigSaveOutcome outcome) {
        // Read before the rollback, which may replace the message of the statement that failed.
        result.Error = source.lastError();
        transaction.Abort();
        result.Outcome = outcome;
        return result;
    };
    if (!SaveCompany(source, save.Company))
        return fail(ConfigSaveOutcome::Failed);
    // The claim shares the transaction, so if a later step fails, both the release of the held
    // machine and the claim of the chosen one are undone.
    switch (ClaimMachine(source, save.HeldMachine, save.ChosenMachine, result.MachineCode)) {
    case ClaimOutcome::Claimed:
        break;
    case ClaimOutcome::InUse:
        // The company row has been written by now, and the abort takes that back too.
        return fail(ConfigSaveOutcome::MachineInUse);
    case ClaimOutcome::Failed:
        return fail(ConfigSaveOutcome::Failed);
    }
    // The defaults come after the company page: their columns of the company row win.
    if (!SaveDefaults(source, save.Defaults) || !SaveWorkOptions(source, save.WorkOptions) ||
        !ZeroEmptyMemberCounters(source))
        return fail(ConfigSaveOutcome::Failed);
    if (!transaction.Commit()) {
        result.Error = transaction.lastError();
        return result;
    }
    // Set only after the commit has succeeded.
    result.Outcome = ConfigSaveOutcome::Saved;
    return result;
}
