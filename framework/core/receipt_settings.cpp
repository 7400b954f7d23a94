/*
 * Gathers what a receipt needs from the two configurations held by App(): printer, paper and foot
 * text from the till's, the remaining values from the company's. The result is a snapshot, so call
 * again after either configuration is reloaded.
 */
#include "framework/core/receipt_settings.h"

#include "framework/core/app_context.h"

CSlipSettings TillReceiptSettings()
{
    const CCompanyConfig& company = App().companyConfig;
    const CPosConfig& pos = App().posConfig;
    CSlipSettings settings;
    settings.PaperType = pos.PaperType;
    settings.PrnType = pos.PrnType;
    settings.PrinterFormat = pos.PrinterFormat;
    settings.AbbRemark = pos.AbbRemark;
    settings.CompanyName = company.CompanyName;
    settings.TaxNumber = company.TaxNumber;
    settings.Address = company.Address;
    settings.Telephone = company.Telephone;
    settings.AmountPoint = company.AmountPoint;
    settings.QtyPoint = company.QtyPoint;
    settings.DeficitStatus = company.DeficitStatus;
    settings.DefaultArName = company.DefaultArName;
    settings.DefaultItemName = company.DefaultItemName;
    return settings;
}
