#pragma once
// The tables of the grid master forms, each with the columns of its lines in order: what
// the grid shows first, then its hidden values.

#include "masters/people/core/grid_master.h"

// Coupons: Code, Name, CouponType, CouponVal, StartBook, StopBook, StartNo, StopNo,
// BeginDate, ExpireDate, then CouponStatus (set by the till and documents, kept on save).
const CGridMasterTable& CouponTable();
// Card types: Code, Name, ChargeWord.
const CGridMasterTable& CreditCardTable();
// Machines: MachineNo, MachineCode, MyDescription, then IsUse (a till's claim, kept).
const CGridMasterTable& MachineTable();
// Shifts: Code, Name, StartTime, StopTime.
const CGridMasterTable& ShiftTable();
// Staff: Code, Name, PictureFileName, then Address, Telephone, PWord, CHANGEPRICE, CPWORD.
const CGridMasterTable& OfficerTable();

// Positions of the columns the forms treat apart.
enum CouponColumn { kCouponType = 2, kCouponVal = 3, kCouponStartBook = 4, kCouponExpireDate = 9, kCouponStatus = 10 };
enum MachineColumn { kMachineIsUse = 3 };
enum ShiftColumn { kShiftStart = 2, kShiftStop = 3 };
enum OfficerColumn {
    kOfficerPicture = 2,
    kOfficerAddress = 3,
    kOfficerTelephone = 4,
    kOfficerPassword = 5,
    kOfficerChangePrice = 6,
    kOfficerPricePassword = 7
};
