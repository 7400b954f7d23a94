#include "view_catalog.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

#include "app/main_frame.h"
#include "app/shells.h"
#include "pos/screens/pos_640_form_view.h"

namespace {

const std::vector<ViewClassInfo> kCatalog = {
    {"CDBInfoView", ViewKind::Form, 10052, "SQL query"},
    {"CTransFrmUser", ViewKind::Form, 20239, "users"},
    {"CTransFrmUserGroup", ViewKind::Form, 32900, "user groups"},
    {"CTransFrmSecurity", ViewKind::Form, 32902, "menu rights"},
    {"CPOSFrm1", ViewKind::Form, 10117, "sale screen"},
    {"C640PosFormView", ViewKind::Form, 10117, "sale screen, small form"},
    {"CTransFrmBarCode", ViewKind::Form, 10015, "form of item barcodes"},
    {"CTransFrmPrice", ViewKind::Form, 10118, "form of item sale prices"},
    {"CTransFrmMemberReward", ViewKind::Form, 10025, "premium redemption form"},
    {"CTransFrmPromoGroup", ViewKind::Form, 10009, "form of promotion groups"},
    {"CMyFrmTransConfig", ViewKind::Form, 10051, "transaction configuration form"},
    {"CMyFrmBaseMaster", ViewKind::Form, 10024, "code/name table editor form"},
    {"CTransFrmCreditCard", ViewKind::Form, 10021, "form of credit-card types"},
    {"CTransFrmArCode", ViewKind::Form, 10014, "form of customers and members"},
    {"CTransFrmCoupon", ViewKind::Form, 10020, "form of coupons"},
    {"CTransFrmShift", ViewKind::Form, 10048, "form of work shifts"},
    {"CTransFrmMachine", ViewKind::Form, 10023, "form of POS machines"},
    {"CTransFrmItemInfo", ViewKind::Form, 10022, "item information form"},
    {"CTransFrmOfficer", ViewKind::Form, 10028, "form of staff"},
    {"CTransFrmConfig", ViewKind::Form, 32908, "system configuration form"},
    {"CKXFrmBarCodeView", ViewKind::Form, 32906, "barcode label printing form"},
    {"CPosFrmPomotion", ViewKind::Form, -1, "promotion form"},
    {"CPOSPromotion3", ViewKind::Form, 10010, "form of promotion items"},
    {"CPosFrmPromoWizard", ViewKind::Form, 32912, "promotion wizard form"},
    {"CDlgSampleData", ViewKind::Dialog, 10003, "replaces the company data with the sample database"},
    {"CDlgCancelAbbTaxInvoice", ViewKind::Dialog, 10114, "cancels abbreviated tax invoices"},
    {"CDlgPostPosGL", ViewKind::Dialog, 32929, "posts POS bills to the general ledger one by one"},
    {"CDlgReprocessAccounting", ViewKind::Dialog, 32942, "reprocesses accounting data"},
    {"CTransFrmCloseWork", ViewKind::Form, 10016, "form of cashier shift open and close records"},
    {"CTransFrmCreditNote", ViewKind::Form, 10116, "goods return form"},
    {"CTransFrmTaxInvoice", ViewKind::Form, 10119, "full tax invoice form"},
    {"CTransFrmIncome", ViewKind::Form, 32904, "form of cash-in of sales income"},
    {"CPOSFrmClearHoldBill", ViewKind::Form, 10115, "form that cancels held bills"},
    {"CDlgClearMemberPoints", ViewKind::Dialog, 10017, "clears members' accumulated points"},
    {"CDlgImportSalePrice", ViewKind::Dialog, 10054, "takes over sale prices from the accounting product"},
    {"CDlgPostPosDayGL", ViewKind::Dialog, 10031, "posts one day and machine of POS bills to the general ledger"},
    {"CDlgReprocessPoints", ViewKind::Dialog, 32945, "recomputes members' points"},
    {"CRepSumSaleByMonthTimeView", ViewKind::Report, 32944, "bills and amount per cashier, month and hourly slot"},
    {"CRepTRMInvoiceView", ViewKind::Report, 10110, "front-store bills with their lines"},
    {"CRepSumCashierView", ViewKind::Report, 10098, "item-sales summary by cashier"},
    {"CRepSumSaleView", ViewKind::Report, 10099, "item-sales summary by salesman"},
    {"CRepSumByDateView", ViewKind::Report, 10094, "item-sales summary by date"},
    {"CRepSumByItemView", ViewKind::Report, 10097, "item-sales summary by item"},
    {"CRepSumByGroupView", ViewKind::Report, 10096, "item-sales summary by item group"},
    {"CRepSumByBrandView", ViewKind::Report, 10093, "item-sales summary by brand"},
    {"CRepSumByArView", ViewKind::Report, 10091, "item-sales summary by customer"},
    {"CRepSumByArTypeView", ViewKind::Report, 10092, "item-sales summary by customer type"},
    {"CRepSumByDepartView", ViewKind::Report, 10095, "item-sales summary by department"},
    {"CRepTimeByItemView", ViewKind::Report, 10108, "sale lines with bill time by item"},
    {"CRepTimeByArView", ViewKind::Report, 10103, "sale lines with bill time by customer"},
    {"CRepTimeByBrandView", ViewKind::Report, 10104, "sale lines with bill time by brand"},
    {"CRepTimeByCashierView", ViewKind::Report, 10105, "sale lines with bill time by cashier"},
    {"CRepTimeByDepeartView", ViewKind::Report, 10106, "sale lines with bill time by department"},
    {"CRepTimeByGroupView", ViewKind::Report, 10107, "sale lines with bill time by item group"},
    {"CRepTimeBySaleView", ViewKind::Report, 10109, "sale lines with bill time by salesman"},
    {"CRepTRMInvoiceSubArView", ViewKind::Report, 10038, "sale lines by customer"},
    {"CRepTRMInvoiceSubBrandView", ViewKind::Report, 10039, "sale lines by brand"},
    {"CRepTRMInvoiceSubCashierView", ViewKind::Report, 10040, "sale lines by cashier"},
    {"CRepTRMInvoiceSubDateView", ViewKind::Report, 10042, "sale lines by date"},
    {"CRepTRMInvoiceSubDepartView", ViewKind::Report, 10043, "sale lines by department"},
    {"CRepTRMInvoiceSubGroupItemView", ViewKind::Report, 10044, "sale lines by item group"},
    {"CRepTRMInvoiceSubGoodsView", ViewKind::Report, 10045, "sale lines by item"},
    {"CRepTRMInvoiceSubSaleView", ViewKind::Report, 10046, "sale lines by salesman"},
    {"CRepSumSaleByDayTimeview", ViewKind::Report, 10100, "bills and amount per cashier, day and hourly slot"},
    {"CRepTRMInvoiceSubCustTypeView", ViewKind::Report, 10041, "sale lines by customer type"},
    {"CRepTaxInvoiceView", ViewKind::Report, 10101, "full tax invoices"},
    {"CRepSortArView", ViewKind::Report, 10083, "sales ranking by customer"},
    {"CRepSortBrandView", ViewKind::Report, 10084, "sales ranking by brand"},
    {"CRepSortCashierView", ViewKind::Report, 10085, "sales ranking by cashier"},
    {"CRepSortDepartView", ViewKind::Report, 10086, "sales ranking by department"},
    {"CRepSortGroupView", ViewKind::Report, 10087, "sales ranking by item group"},
    {"CRepSortItemView", ViewKind::Report, 10088, "sales ranking by item"},
    {"CRepSortSaleView", ViewKind::Report, 10089, "sales ranking by salesman"},
    {"CRepTaxSubInvoiceView", ViewKind::Report, 10102, "abbreviated tax invoices per day, first and last number"},
    {"CRepTaxSubInvoiceCancelView", ViewKind::Report, 32930, "cancelled abbreviated tax invoices"},
    {"CRepProfitSaleCodeView", ViewKind::Report, 10080, "gross profit by salesman"},
    {"CRepProfitProjectCodeView", ViewKind::Report, -1, "gross profit by project"},
    {"CRepProfitSaleAreaView", ViewKind::Report, -1, "gross profit by sale area"},
    {"CRepProfitItemView", ViewKind::Report, 10079, "gross profit by item"},
    {"CRepProfitGroupView", ViewKind::Report, 10078, "gross profit by item group"},
    {"CRepProfitDepartCodeView", ViewKind::Report, 10077, "gross profit by department"},
    {"CRepProfitDocDateView", ViewKind::Report, 10076, "gross profit by date"},
    {"CRepProfitBrandCodeView", ViewKind::Report, 10075, "gross profit by brand"},
    {"CRepProfitCustGroupView", ViewKind::Report, 10074, "gross profit by customer group"},
    {"CRepTotalSumByDateView", ViewKind::Report, 32933, "goods sales with VAT split by date"},
    {"CRepTotalSumByDepartView", ViewKind::Report, 32934, "goods sales with VAT split by department"},
    {"CRepTotalSumCashierView", ViewKind::Report, 32935, "goods sales with VAT split by cashier"},
    {"CRepTotalSumSaleView", ViewKind::Report, 32936, "goods sales with VAT split by salesman"},
    {"CRepTotalSumByGroupView", ViewKind::Report, 32937, "goods sales with VAT split by customer group"},
    {"CRepTotalSumByArTypeView", ViewKind::Report, 32938, "goods sales with VAT split by customer type"},
    {"CRepTotalSumByItemView", ViewKind::Report, 32939, "goods sales by item with tax case"},
    {"CRepTotalSumByBrandView", ViewKind::Report, 32940, "goods sales with VAT split by brand"},
    {"CRepTotalSumByItemGroupView", ViewKind::Report, 32941, "goods sales with VAT split by item group"},
    {"CRepPointMovementView", ViewKind::Report, 32947, "member point movement with balance"},
    {"CRepCNCouponView", ViewKind::Report, 32943, "coupons issued for goods returns, with their use"},
    {"CRepCloseWorkForJobView", ViewKind::Report, 10058, "shift closing: work counts"},
    {"CRepCloseWorkForSaleView", ViewKind::Report, 10060, "shift closing: sales amounts"},
    {"CRepIncomeByCashierView", ViewKind::Report, 32909, "cash-in of sales income by cashier"},
    {"CRepIncomeByDeptView", ViewKind::Report, 32911, "cash-in of sales income by department"},
    {"CRepIncomeByShiftView", ViewKind::Report, 32910, "cash-in of sales income by shift"},
    {"CRepCreditReceByShiftView", ViewKind::Report, 32920, "credit cards received by shift"},
    {"CRepCreditReceByDateView", ViewKind::Report, 32927, "credit cards received by date"},
    {"CRepCreditReceByDeptView", ViewKind::Report, 32925, "credit cards received by department"},
    {"CRepCreditReceByCashierView", ViewKind::Report, 32921, "credit cards received by cashier"},
    {"CRepCreditReceByTypeView", ViewKind::Report, 32922, "credit cards received by card type"},
    {"CRepCouponReceByShiftView", ViewKind::Report, 32923, "coupons received by shift"},
    {"CRepCouponReceByDeptView", ViewKind::Report, 32926, "coupons received by department"},
    {"CRepCouponReceByCashierView", ViewKind::Report, 32924, "coupons received by cashier"},
    {"CRepCouponReceByTypeView", ViewKind::Report, 32914, "coupons received by coupon type"},
    {"CRepCouponReceByDateView", ViewKind::Report, 32928, "coupons received by date"},
    {"CRepComparePriceView", ViewKind::Report, 32931, "sale price comparison, back office vs front store"},
    {"CRepStkInView", ViewKind::Report, -1, "goods received with lines"},
    {"CRepOpenWorkView", ViewKind::Report, 10071, "cashier shifts still open"},
    {"CRepCloseWorkView", ViewKind::Report, 10059, "shift closing: money"},
    {"CRepCreditNoteView", ViewKind::Report, 10063, "front-store goods returns with their lines"},
    {"CRepMemberView", ViewKind::Report, 10068, "premium redemption"},
    {"CRepMemberPointView", ViewKind::Report, 10069, "member points per sale bill"},
    {"CRepCashierByDateView", ViewKind::Report, 10057, "cashiers' daily collection summary"},
    {"CRepHoldBillView", ViewKind::Report, 10067, "held bills"},
    {"CRepChashierPriceByItemView", ViewKind::Report, 32899, "item price changes by cashier, by item"},
    {"CRepChashierPriceView", ViewKind::Report, 32896, "item price changes by cashier, by cashier"},
};

// The sale screen hides the main window's menu bar while it is open and opens forms
// through the main window's commands.
template <class Screen>
QWidget* createSaleScreen()
{
    auto* screen = new Screen;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<CMainFrame*>(widget)) {
            const QPointer<CMainFrame> main(frame);
            screen->SetMainWindow({[main](bool show) { if (main) main->ShowMenuBar(show); },
                                   [main](int id) { if (main) main->OnCommand(id); }});
            break;
        }
    }
    return screen;
}

QHash<QString, ViewFactory>& factories()
{
    static QHash<QString, ViewFactory> table = {
        {QStringLiteral("CPOSFrm1"), createSaleScreen<CPOSFrm1>},
        {QStringLiteral("C640PosFormView"), createSaleScreen<C640PosFormView>},
    };
    return table;
}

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
    if (commandId < 0)
        return nullptr;
    for (const ViewClassInfo& info : kCatalog)
        if (info.commandId == commandId)
            return &info;
    return nullptr;
}

void RegisterViewFactory(const QString& className, ViewFactory factory)
{
    factories().insert(className, std::move(factory));
}

QWidget* CreateView(const ViewClassInfo& info)
{
    const auto it = factories().constFind(QString::fromLatin1(info.className));
    QWidget* view = it != factories().constEnd() ? (*it)() : new CPlaceholderView(info);
    view->setObjectName(QString::fromLatin1(info.className));
    return view;
}
