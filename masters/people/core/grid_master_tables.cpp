/*
 * Describes five code tables as constant data that LoadGridMaster and SaveGridMaster work from.
 * Each function builds its descriptor on the first call and returns a reference to that same
 * static object afterwards. The order of the columns fixes what each position of a line means, so
 * the position enums in the header must change together with it. The initializers are positional
 * too, following the member order of CGridMasterTable.
 */
#include "masters/people/core/grid_master_tables.h"

#include "framework/core/command_ids.h"
#include "masters/people/core/staff_passwords.h"
#include "platform/db/make_sql_script.h"

namespace {

// Leaves Saved at its default, so a column made here is written on save.
CGridMasterColumn text(const char* column) { return {QLatin1String(column), kFieldText}; }

// The price permission is 1 or nothing; passwords are hashes only.
void prepareOfficer(QStringList& line)
{
    // toInt gives 0 for text that is no number, so " 1 " becomes "1", while "0", "2" and "abc"
    // become empty. Access by [] needs a line that holds all eight staff columns.
    line[kOfficerChangePrice] = line[kOfficerChangePrice].trimmed().toInt() == 1 ? QStringLiteral("1") : QString();
    // This step runs on load and again on save, so StoredPasswordText can be given text it has
    // already produced.
    for (int column : {kOfficerPassword, kOfficerPricePassword})
        line[column] = StoredPasswordText(line[column]);
}

}  // namespace

// Only the code is required, so a coupon without a name is still stored. The false on CouponStatus
// makes it a carried column instead of a written one.
const CGridMasterTable& CouponTable()
{
    static const CGridMasterTable table{QStringLiteral("KXCoupon"),
                                        {text("Code"),
                                         text("Name"),
                                         {QStringLiteral("CouponType"), kFieldNumber},
                                         {QStringLiteral("CouponVal"), kFieldNumber},
                                         text("StartBook"),
                                         text("StopBook"),
                                         text("StartNo"),
                                         text("StopNo"),
                                         {QStringLiteral("BeginDate"), kFieldDate},
                                         {QStringLiteral("ExpireDate"), kFieldDate},
                                         {QStringLiteral("CouponStatus"), kFieldNumber, false}},
                                        1,
                                        QStringLiteral("Code"),
                                        {},
                                        kCmdCoupons,
                                        {}};
    return table;
}

const CGridMasterTable& CreditCardTable()
{
    static const CGridMasterTable table{QStringLiteral("TRMCreditType"),
                                        {text("Code"), text("Name"), text("ChargeWord")},
                                        1,
                                        QStringLiteral("Code"),
                                        {},
                                        kCmdCreditCardTypes,
                                        {}};
    return table;
}

// Number and code must both be filled. The condition and the unsaved IsUse belong together: rows
// with IsUse = 1 are not replaced, and for the others the save carries the stored IsUse over
// instead of taking it from the grid.
const CGridMasterTable& MachineTable()
{
    static const CGridMasterTable table{
        QStringLiteral("TRmMachine"),
        {text("MachineNo"), text("MachineCode"), text("MyDescription"), {QStringLiteral("IsUse"), kFieldNumber, false}},
        2,
        QStringLiteral("MachineNo"),
        QStringLiteral("IsUse = 1"),
        kCmdPosMachines,
        {}};
    return table;
}

const CGridMasterTable& ShiftTable()
{
    static const CGridMasterTable table{QStringLiteral("TRmShift"),
                                        {text("Code"), text("Name"), text("StartTime"), text("StopTime")},
                                        1,
                                        QStringLiteral("Code"),
                                        {},
                                        kCmdWorkShifts,
                                        {}};
    return table;
}

// Code and name are both required. The last value sets PeopleCodes, which turns on the search for
// unreadable codes during a save.
const CGridMasterTable& OfficerTable()
{
    static const CGridMasterTable table{QStringLiteral("KXSale"),
                                        {text("Code"), text("Name"), text("PictureFileName"), text("Address"),
                                         text("Telephone"), text("PWord"), text("CHANGEPRICE"), text("CPWORD")},
                                        2,
                                        QStringLiteral("Code"),
                                        {},
                                        kCmdStaff,
                                        prepareOfficer,
                                        true};
    return table;
}
