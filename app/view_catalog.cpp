#include "app/view_catalog.h"

#include "app/shells.h"
#include "framework/core/command_ids.h"
#include "framework/forms/view_registry.h"

namespace {

const std::vector<ViewClassInfo> kCatalog = {
    {"CDBInfoView", ViewKind::Form, kCmdSqlQuery},                        // SQL query
    {"CTransFrmUser", ViewKind::Form, kCmdUsers},                         // users
    {"CTransFrmUserGroup", ViewKind::Form, kCmdUserGroups},               // user groups
    {"CTransFrmSecurity", ViewKind::Form, kCmdUserRights},                // menu rights
    {"CPOSFrm1", ViewKind::Form, kCmdFrontStoreSale},                     // sale screen
    {"C640PosFormView", ViewKind::Form, kCmdFrontStoreSale},              // sale screen, small form
    {"CTransFrmBarCode", ViewKind::Form, kCmdItemBarcodes},               // form of item barcodes
    {"CTransFrmPrice", ViewKind::Form, kCmdItemSalePrices},               // form of item sale prices
    {"CTransFrmMemberReward", ViewKind::Form, kCmdPremiumRedemption},     // premium redemption form
    {"CTransFrmPromoGroup", ViewKind::Form, kCmdPromotionGroups},         // form of promotion groups
    {"CMyFrmTransConfig", ViewKind::Form, kCmdTransactionConfiguration},  // transaction configuration form
    {"CMyFrmBaseMaster", ViewKind::Form, kCmdCodeTables},                 // code/name table editor form
    {"CTransFrmCreditCard", ViewKind::Form, kCmdCreditCardTypes},         // form of credit-card types
    {"CTransFrmArCode", ViewKind::Form, kCmdCustomersAndMembers},         // form of customers and members
    {"CTransFrmCoupon", ViewKind::Form, kCmdCoupons},                     // form of coupons
    {"CTransFrmShift", ViewKind::Form, kCmdWorkShifts},                   // form of work shifts
    {"CTransFrmMachine", ViewKind::Form, kCmdPosMachines},                // form of POS machines
    {"CTransFrmItemInfo", ViewKind::Form, kCmdItemInformation},           // item information form
    {"CTransFrmOfficer", ViewKind::Form, kCmdStaff},                      // form of staff
    {"CTransFrmConfig", ViewKind::Form, kCmdSystemConfiguration},         // system configuration form
    {"CKXFrmBarCodeView", ViewKind::Form, kCmdPrintBarcodeLabels},        // barcode label printing form
    {"CPosFrmPomotion", ViewKind::Form, kNoCommand},                      // promotion form
    {"CPOSPromotion3", ViewKind::Form, kCmdPromotionItems},               // form of promotion items
    {"CPosFrmPromoWizard", ViewKind::Form, kCmdPromotionWizard},          // promotion wizard form
    {"CDlgCreateDataSource", ViewKind::Dialog, kCmdCompanyConnections},   // the stored company connections
    {"CDlgMyShortcut", ViewKind::Dialog, kCmdMyShortcuts},                // the user's entries of the shortcut bar
    {"CDlgSampleData", ViewKind::Dialog, kCmdSampleData},  // replaces the company data with the sample database
    {"CDlgCancelAbbTaxInvoice", ViewKind::Dialog,
     kCmdCancelAbbreviatedTaxInvoices},                            // cancels abbreviated tax invoices
    {"CDlgPostPosGL", ViewKind::Dialog, kCmdPostSalesToGlByBill},  // posts POS bills to the general ledger one by one
    {"CDlgReprocessAccounting", ViewKind::Dialog, kCmdReprocessAccounting},  // reprocesses accounting data
    {"CTransFrmCloseWork", ViewKind::Form, kCmdCashierShiftOpenClose},   // form of cashier shift open and close records
    {"CTransFrmCreditNote", ViewKind::Form, kCmdGoodsReturn},            // goods return form
    {"CTransFrmTaxInvoice", ViewKind::Form, kCmdFullTaxInvoice},         // full tax invoice form
    {"CTransFrmIncome", ViewKind::Form, kCmdSalesIncomeCashIn},          // form of cash-in of sales income
    {"CPOSFrmClearHoldBill", ViewKind::Form, kCmdCancelHeldBills},       // form that cancels held bills
    {"CDlgClearMemberPoints", ViewKind::Dialog, kCmdClearMemberPoints},  // clears members' accumulated points
    {"CDlgImportSalePrice", ViewKind::Dialog,
     kCmdImportSalePrices},  // takes over sale prices from the accounting product
    {"CDlgPostPosDayGL", ViewKind::Dialog,
     kCmdPostSalesToGlByDay},  // posts one day and machine of POS bills to the general ledger
    {"CDlgReprocessPoints", ViewKind::Dialog, kCmdReprocessPoints},    // recomputes members' points
    {"CDlgPosMachineStatus", ViewKind::Dialog, kCmdPosMachineStatus},  // sets whether a till is in use
    {"CRepSumSaleByMonthTimeView", ViewKind::Report,
     kCmdRepHourlySalesByMonth},  // bills and amount per cashier, month and hourly slot
    {"CRepTRMInvoiceView", ViewKind::Report, kCmdRepBillsWithLines},           // front-store bills with their lines
    {"CRepSumCashierView", ViewKind::Report, kCmdRepSalesSummaryByCashier},    // item-sales summary by cashier
    {"CRepSumSaleView", ViewKind::Report, kCmdRepSalesSummaryBySalesman},      // item-sales summary by salesman
    {"CRepSumByDateView", ViewKind::Report, kCmdRepSalesSummaryByDate},        // item-sales summary by date
    {"CRepSumByItemView", ViewKind::Report, kCmdRepSalesSummaryByItem},        // item-sales summary by item
    {"CRepSumByGroupView", ViewKind::Report, kCmdRepSalesSummaryByItemGroup},  // item-sales summary by item group
    {"CRepSumByBrandView", ViewKind::Report, kCmdRepSalesSummaryByBrand},      // item-sales summary by brand
    {"CRepSumByArView", ViewKind::Report, kCmdRepSalesSummaryByCustomer},      // item-sales summary by customer
    {"CRepSumByArTypeView", ViewKind::Report,
     kCmdRepSalesSummaryByCustomerType},                                         // item-sales summary by customer type
    {"CRepSumByDepartView", ViewKind::Report, kCmdRepSalesSummaryByDepartment},  // item-sales summary by department
    {"CRepTimeByItemView", ViewKind::Report, kCmdRepTimedSalesByItem},           // sale lines with bill time by item
    {"CRepTimeByArView", ViewKind::Report, kCmdRepTimedSalesByCustomer},      // sale lines with bill time by customer
    {"CRepTimeByBrandView", ViewKind::Report, kCmdRepTimedSalesByBrand},      // sale lines with bill time by brand
    {"CRepTimeByCashierView", ViewKind::Report, kCmdRepTimedSalesByCashier},  // sale lines with bill time by cashier
    {"CRepTimeByDepeartView", ViewKind::Report,
     kCmdRepTimedSalesByDepartment},                                          // sale lines with bill time by department
    {"CRepTimeByGroupView", ViewKind::Report, kCmdRepTimedSalesByItemGroup},  // sale lines with bill time by item group
    {"CRepTimeBySaleView", ViewKind::Report, kCmdRepTimedSalesBySalesman},    // sale lines with bill time by salesman
    {"CRepTRMInvoiceSubArView", ViewKind::Report, kCmdRepSaleLinesByCustomer},          // sale lines by customer
    {"CRepTRMInvoiceSubBrandView", ViewKind::Report, kCmdRepSaleLinesByBrand},          // sale lines by brand
    {"CRepTRMInvoiceSubCashierView", ViewKind::Report, kCmdRepSaleLinesByCashier},      // sale lines by cashier
    {"CRepTRMInvoiceSubDateView", ViewKind::Report, kCmdRepSaleLinesByDate},            // sale lines by date
    {"CRepTRMInvoiceSubDepartView", ViewKind::Report, kCmdRepSaleLinesByDepartment},    // sale lines by department
    {"CRepTRMInvoiceSubGroupItemView", ViewKind::Report, kCmdRepSaleLinesByItemGroup},  // sale lines by item group
    {"CRepTRMInvoiceSubGoodsView", ViewKind::Report, kCmdRepSaleLinesByItem},           // sale lines by item
    {"CRepTRMInvoiceSubSaleView", ViewKind::Report, kCmdRepSaleLinesBySalesman},        // sale lines by salesman
    {"CRepSumSaleByDayTimeview", ViewKind::Report,
     kCmdRepHourlySalesByDay},  // bills and amount per cashier, day and hourly slot
    {"CRepTRMInvoiceSubCustTypeView", ViewKind::Report, kCmdRepSaleLinesByCustomerType},  // sale lines by customer type
    {"CRepTaxInvoiceView", ViewKind::Report, kCmdRepFullTaxInvoices},                     // full tax invoices
    {"CRepSortArView", ViewKind::Report, kCmdRepRankingByCustomer},                       // sales ranking by customer
    {"CRepSortBrandView", ViewKind::Report, kCmdRepRankingByBrand},                       // sales ranking by brand
    {"CRepSortCashierView", ViewKind::Report, kCmdRepRankingByCashier},                   // sales ranking by cashier
    {"CRepSortDepartView", ViewKind::Report, kCmdRepRankingByDepartment},                 // sales ranking by department
    {"CRepSortGroupView", ViewKind::Report, kCmdRepRankingByItemGroup},                   // sales ranking by item group
    {"CRepSortItemView", ViewKind::Report, kCmdRepRankingByItem},                         // sales ranking by item
    {"CRepSortSaleView", ViewKind::Report, kCmdRepRankingBySalesman},                     // sales ranking by salesman
    {"CRepTaxSubInvoiceView", ViewKind::Report,
     kCmdRepAbbreviatedTaxInvoices},  // abbreviated tax invoices per day, first and last number
    {"CRepTaxSubInvoiceCancelView", ViewKind::Report,
     kCmdRepCancelledAbbreviatedTaxInvoices},                                     // cancelled abbreviated tax invoices
    {"CRepProfitSaleCodeView", ViewKind::Report, kCmdRepProfitBySalesman},        // gross profit by salesman
    {"CRepProfitProjectCodeView", ViewKind::Report, kNoCommand},                  // gross profit by project
    {"CRepProfitSaleAreaView", ViewKind::Report, kNoCommand},                     // gross profit by sale area
    {"CRepProfitItemView", ViewKind::Report, kCmdRepProfitByItem},                // gross profit by item
    {"CRepProfitGroupView", ViewKind::Report, kCmdRepProfitByItemGroup},          // gross profit by item group
    {"CRepProfitDepartCodeView", ViewKind::Report, kCmdRepProfitByDepartment},    // gross profit by department
    {"CRepProfitDocDateView", ViewKind::Report, kCmdRepProfitByDate},             // gross profit by date
    {"CRepProfitBrandCodeView", ViewKind::Report, kCmdRepProfitByBrand},          // gross profit by brand
    {"CRepProfitCustGroupView", ViewKind::Report, kCmdRepProfitByCustomerGroup},  // gross profit by customer group
    {"CRepTotalSumByDateView", ViewKind::Report, kCmdRepVatSalesByDate},          // goods sales with VAT split by date
    {"CRepTotalSumByDepartView", ViewKind::Report,
     kCmdRepVatSalesByDepartment},  // goods sales with VAT split by department
    {"CRepTotalSumCashierView", ViewKind::Report, kCmdRepVatSalesByCashier},  // goods sales with VAT split by cashier
    {"CRepTotalSumSaleView", ViewKind::Report, kCmdRepVatSalesBySalesman},    // goods sales with VAT split by salesman
    {"CRepTotalSumByGroupView", ViewKind::Report,
     kCmdRepVatSalesByCustomerGroup},  // goods sales with VAT split by customer group
    {"CRepTotalSumByArTypeView", ViewKind::Report,
     kCmdRepVatSalesByCustomerType},                                      // goods sales with VAT split by customer type
    {"CRepTotalSumByItemView", ViewKind::Report, kCmdRepVatSalesByItem},  // goods sales by item with tax case
    {"CRepTotalSumByBrandView", ViewKind::Report, kCmdRepVatSalesByBrand},  // goods sales with VAT split by brand
    {"CRepTotalSumByItemGroupView", ViewKind::Report,
     kCmdRepVatSalesByItemGroup},                                       // goods sales with VAT split by item group
    {"CRepPointMovementView", ViewKind::Report, kCmdRepPointMovement},  // member point movement with balance
    {"CRepCNCouponView", ViewKind::Report, kCmdRepReturnCoupons},  // coupons issued for goods returns, with their use
    {"CRepCloseWorkForJobView", ViewKind::Report, kCmdRepShiftClosingWork},    // shift closing: work counts
    {"CRepCloseWorkForSaleView", ViewKind::Report, kCmdRepShiftClosingSales},  // shift closing: sales amounts
    {"CRepIncomeByCashierView", ViewKind::Report, kCmdRepIncomeByCashier},     // cash-in of sales income by cashier
    {"CRepIncomeByDeptView", ViewKind::Report, kCmdRepIncomeByDepartment},     // cash-in of sales income by department
    {"CRepIncomeByShiftView", ViewKind::Report, kCmdRepIncomeByShift},         // cash-in of sales income by shift
    {"CRepCreditReceByShiftView", ViewKind::Report, kCmdRepCardReceiptsByShift},  // credit cards received by shift
    {"CRepCreditReceByDateView", ViewKind::Report, kCmdRepCardReceiptsByDate},    // credit cards received by date
    {"CRepCreditReceByDeptView", ViewKind::Report,
     kCmdRepCardReceiptsByDepartment},  // credit cards received by department
    {"CRepCreditReceByCashierView", ViewKind::Report,
     kCmdRepCardReceiptsByCashier},  // credit cards received by cashier
    {"CRepCreditReceByTypeView", ViewKind::Report,
     kCmdRepCardReceiptsByCardType},  // credit cards received by card type
    {"CRepCouponReceByShiftView", ViewKind::Report, kCmdRepCouponReceiptsByShift},  // coupons received by shift
    {"CRepCouponReceByDeptView", ViewKind::Report,
     kCmdRepCouponReceiptsByDepartment},  // coupons received by department
    {"CRepCouponReceByCashierView", ViewKind::Report, kCmdRepCouponReceiptsByCashier},  // coupons received by cashier
    {"CRepCouponReceByTypeView", ViewKind::Report,
     kCmdRepCouponReceiptsByCouponType},                                          // coupons received by coupon type
    {"CRepCouponReceByDateView", ViewKind::Report, kCmdRepCouponReceiptsByDate},  // coupons received by date
    {"CRepComparePriceView", ViewKind::Report,
     kCmdRepSalePriceComparison},                               // sale price comparison, back office vs front store
    {"CRepStkInView", ViewKind::Report, kNoCommand},            // goods received with lines
    {"CRepOpenWorkView", ViewKind::Report, kCmdRepOpenShifts},  // cashier shifts still open
    {"CRepCloseWorkView", ViewKind::Report, kCmdRepShiftClosingMoney},  // shift closing: money
    {"CRepCreditNoteView", ViewKind::Report, kCmdRepGoodsReturns},      // front-store goods returns with their lines
    {"CRepMemberView", ViewKind::Report, kCmdRepPremiumRedemption},     // premium redemption
    {"CRepMemberPointView", ViewKind::Report, kCmdRepMemberPoints},     // member points per sale bill
    {"CRepCashierByDateView", ViewKind::Report, kCmdRepCashierDailyCollection},  // cashiers' daily collection summary
    {"CRepHoldBillView", ViewKind::Report, kCmdRepHeldBills},                    // held bills
    {"CRepChashierPriceByItemView", ViewKind::Report,
     kCmdRepPriceChangesByItem},  // item price changes by cashier, by item
    {"CRepChashierPriceView", ViewKind::Report,
     kCmdRepPriceChangesByCashier},  // item price changes by cashier, by cashier
};

}  // namespace

const std::vector<ViewClassInfo>& ViewCatalog() { return kCatalog; }

const ViewClassInfo* FindViewClass(const QString& className)
{
    for (const ViewClassInfo& info : kCatalog)
        if (className == QLatin1String(info.className))
            return &info;
    return nullptr;
}

const ViewClassInfo* FindViewByCommand(int commandId)
{
    if (commandId == kNoCommand)
        return nullptr;
    for (const ViewClassInfo& info : kCatalog)
        if (info.commandId == commandId)
            return &info;
    return nullptr;
}

QWidget* CreateView(const CViewRegistry& views, const ViewClassInfo& info, const ViewHost& host)
{
    const QString className = QString::fromLatin1(info.className);
    QWidget* view = views.Create(className, host);
    if (view)
        view->setObjectName(className);
    return view;
}
