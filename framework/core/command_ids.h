#pragma once
// Every command id of the program, each named once. The numbers are persistent keys: user
// rights, shortcuts, desktop icons and user-log rows store them, so a number never
// changes. The record toolbar's commands (510-520) and a form's close command (10001)
// belong to the platform's base form (platform/ui/base_form_view.h).

// ---- the main window's commands, in menu order ----

// File
constexpr int kCmdChangeCompany = 10005;
constexpr int kCmdCreateSqlServerDatabase = 10049;
constexpr int kCmdCreateAccessDatabase = 10013;
constexpr int kCmdCreateSybaseDatabase = 10050;
constexpr int kCmdCreatePostgresDatabase = 10032;
constexpr int kCmdOdbcDataSources = 10027;
constexpr int kCmdDatabaseWizard = 10055;
constexpr int kCmdDatabaseOptions = 10029;
constexpr int kCmdDatabaseUserManager = 10053;
constexpr int kCmdSampleData = 10003;
constexpr int kCmdCompanyConnections = 10002;
constexpr int kCmdUserGroups = 32900;
constexpr int kCmdUsers = 20239;
constexpr int kCmdUserRights = 32902;
constexpr int kCmdPrintSetup = 57606;
constexpr int kCmdExit = 57665;

// Master
constexpr int kCmdCustomersAndMembers = 10014;
constexpr int kCmdCreditCardTypes = 10021;
constexpr int kCmdWorkShifts = 10048;
constexpr int kCmdStaff = 10028;
constexpr int kCmdPosMachines = 10023;
constexpr int kCmdCoupons = 10020;
constexpr int kCmdCodeTables = 10024;
constexpr int kCmdItemBarcodes = 10015;
constexpr int kCmdItemSalePrices = 10118;
constexpr int kCmdPromotionItems = 10010;
constexpr int kCmdPromotionGroups = 10009;

// Transaction
constexpr int kCmdSalesIncomeCashIn = 32904;
constexpr int kCmdCashierShiftOpenClose = 10016;
constexpr int kCmdFrontStoreSale = 10117;
constexpr int kCmdFullTaxInvoice = 10119;
constexpr int kCmdCancelHeldBills = 10115;
constexpr int kCmdCancelAbbreviatedTaxInvoices = 10114;
constexpr int kCmdGoodsReturn = 10116;
constexpr int kCmdPremiumRedemption = 10025;
constexpr int kCmdClearMemberPoints = 10017;

// Tools
constexpr int kCmdImportSalePrices = 10054;
constexpr int kCmdPostSalesToGlByDay = 10031;
constexpr int kCmdPostSalesToGlByBill = 32929;
constexpr int kCmdReprocessAccounting = 32942;
constexpr int kCmdPrintBarcodeLabels = 32906;
constexpr int kCmdPosMachineStatus = 32913;
constexpr int kCmdPromotionWizard = 32912;
constexpr int kCmdItemInformation = 10022;
constexpr int kCmdSqlQuery = 10052;
constexpr int kCmdReprocessPoints = 32945;

// Report: shifts, collections and receipts
constexpr int kCmdRepOpenShifts = 10071;
constexpr int kCmdRepShiftClosingMoney = 10059;
constexpr int kCmdRepShiftClosingSales = 10060;
constexpr int kCmdRepShiftClosingWork = 10058;
constexpr int kCmdRepCashierDailyCollection = 10057;
constexpr int kCmdRepCardReceiptsByDate = 32927;
constexpr int kCmdRepCardReceiptsByShift = 32920;
constexpr int kCmdRepCardReceiptsByDepartment = 32925;
constexpr int kCmdRepCardReceiptsByCashier = 32921;
constexpr int kCmdRepCardReceiptsByCardType = 32922;
constexpr int kCmdRepReturnCoupons = 32943;
constexpr int kCmdRepCouponReceiptsByDate = 32928;
constexpr int kCmdRepCouponReceiptsByShift = 32923;
constexpr int kCmdRepCouponReceiptsByDepartment = 32926;
constexpr int kCmdRepCouponReceiptsByCashier = 32924;
constexpr int kCmdRepCouponReceiptsByCouponType = 32914;
constexpr int kCmdRepIncomeByCashier = 32909;
constexpr int kCmdRepIncomeByShift = 32910;
constexpr int kCmdRepIncomeByDepartment = 32911;
constexpr int kCmdRepPriceChangesByItem = 32899;
constexpr int kCmdRepPriceChangesByCashier = 32896;

// Report: bills, tax invoices, returns and members
constexpr int kCmdRepBillsWithLines = 10110;
constexpr int kCmdRepHeldBills = 10067;
constexpr int kCmdRepFullTaxInvoices = 10101;
constexpr int kCmdRepAbbreviatedTaxInvoices = 10102;
constexpr int kCmdRepCancelledAbbreviatedTaxInvoices = 32930;
constexpr int kCmdRepGoodsReturns = 10063;
constexpr int kCmdRepPremiumRedemption = 10068;
constexpr int kCmdRepPointMovement = 32947;
constexpr int kCmdRepMemberPoints = 10069;

// Report: sale lines
constexpr int kCmdRepSaleLinesByDate = 10042;
constexpr int kCmdRepSaleLinesByItem = 10045;
constexpr int kCmdRepSaleLinesByItemGroup = 10044;
constexpr int kCmdRepSaleLinesByBrand = 10039;
constexpr int kCmdRepSaleLinesBySalesman = 10046;
constexpr int kCmdRepSaleLinesByCashier = 10040;
constexpr int kCmdRepSaleLinesByCustomer = 10038;
constexpr int kCmdRepSaleLinesByCustomerType = 10041;
constexpr int kCmdRepSaleLinesByDepartment = 10043;

// Report: item sales summary
constexpr int kCmdRepSalesSummaryByCashier = 10098;
constexpr int kCmdRepSalesSummaryBySalesman = 10099;
constexpr int kCmdRepSalesSummaryByDate = 10094;
constexpr int kCmdRepSalesSummaryByItem = 10097;
constexpr int kCmdRepSalesSummaryByItemGroup = 10096;
constexpr int kCmdRepSalesSummaryByBrand = 10093;
constexpr int kCmdRepSalesSummaryByCustomer = 10091;
constexpr int kCmdRepSalesSummaryByCustomerType = 10092;
constexpr int kCmdRepSalesSummaryByDepartment = 10095;

// Report: sales with the VAT split
constexpr int kCmdRepVatSalesByDate = 32933;
constexpr int kCmdRepVatSalesByDepartment = 32934;
constexpr int kCmdRepVatSalesByCashier = 32935;
constexpr int kCmdRepVatSalesBySalesman = 32936;
constexpr int kCmdRepVatSalesByCustomerGroup = 32937;
constexpr int kCmdRepVatSalesByCustomerType = 32938;
constexpr int kCmdRepVatSalesByItem = 32939;
constexpr int kCmdRepVatSalesByBrand = 32940;
constexpr int kCmdRepVatSalesByItemGroup = 32941;

// Report: sales by time of day
constexpr int kCmdRepTimedSalesByItem = 10108;
constexpr int kCmdRepTimedSalesByItemGroup = 10107;
constexpr int kCmdRepTimedSalesByBrand = 10104;
constexpr int kCmdRepTimedSalesBySalesman = 10109;
constexpr int kCmdRepTimedSalesByCashier = 10105;
constexpr int kCmdRepTimedSalesByCustomer = 10103;
constexpr int kCmdRepTimedSalesByDepartment = 10106;
constexpr int kCmdRepHourlySalesByDay = 10100;
constexpr int kCmdRepHourlySalesByMonth = 32944;

// Report: gross profit
constexpr int kCmdRepProfitByDate = 10076;
constexpr int kCmdRepProfitByItem = 10079;
constexpr int kCmdRepProfitBySalesman = 10080;
constexpr int kCmdRepProfitByItemGroup = 10078;
constexpr int kCmdRepProfitByBrand = 10075;
constexpr int kCmdRepProfitByDepartment = 10077;
constexpr int kCmdRepProfitByCustomerGroup = 10074;

// Report: sales ranking and price comparison
constexpr int kCmdRepRankingByItem = 10088;
constexpr int kCmdRepRankingByItemGroup = 10087;
constexpr int kCmdRepRankingByBrand = 10084;
constexpr int kCmdRepRankingBySalesman = 10089;
constexpr int kCmdRepRankingByCashier = 10085;
constexpr int kCmdRepRankingByCustomer = 10083;
constexpr int kCmdRepRankingByDepartment = 10086;
constexpr int kCmdRepSalePriceComparison = 32931;

// Config
constexpr int kCmdSystemConfiguration = 32908;
constexpr int kCmdTransactionConfiguration = 10051;
constexpr int kCmdWorkingDate = 32894;
constexpr int kCmdMyShortcuts = 10026;
constexpr int kCmdScreenFont = 10037;
constexpr int kCmdReportTextFont = 10033;
constexpr int kCmdReportNameFont = 10036;
constexpr int kCmdReportColumnHeadFont = 10034;
constexpr int kCmdReportDetailLineFont = 10035;
constexpr int kCmdReportCompanyNameFont = 10019;
constexpr int kCmdCloseAllWindows = 32890;

// About
constexpr int kCmdAbout = 57664;

// Sent to the main window by the log-on and the shortcut dialog; no menu item.
constexpr int kCmdReloadDesktop = 10915;
constexpr int kCmdReloadShortcuts = 10917;

// ---- commands the main window passes to the active child window ----

// The main window's keys.
constexpr int kCmdFileNew = 57600;
constexpr int kCmdFileOpen = 57601;
constexpr int kCmdFileSave = 57603;
constexpr int kCmdFilePrint = 57607;
constexpr int kCmdFilePrintDirect = 57608;
constexpr int kCmdFilePrintPreview = 57609;
constexpr int kCmdNextPane = 57680;
constexpr int kCmdPreviousPane = 57681;

// Database forms: the quick command typed in the main window, and the remembered edit texts.
constexpr int kCmdQuickCommand = 10008;
constexpr int kCmdStoreRecallText = 10914;
constexpr int kCmdRecallText = 10916;

// The report toolbar; kCmdPrint prints a form's document as well.
constexpr int kCmdPreviousPage = 10072;
constexpr int kCmdNextPage = 10070;
constexpr int kCmdGoToPage = 10066;
constexpr int kCmdExportData = 10064;
constexpr int kCmdRefresh = 10081;
constexpr int kCmdColumnProperties = 10062;
constexpr int kCmdShowHideColumns = 10082;
constexpr int kCmdColumnColour = 10061;
constexpr int kCmdFindData = 10065;
constexpr int kCmdPrint = 10073;
