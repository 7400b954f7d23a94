#pragma once
// What the till knows about itself: the company's point-of-sale options (the one row of
// TRmConfig), the till's own values in the settings store (key kRegSettingsKey), the
// sound folder and the six fonts the program draws with. Loaded after every log-on,
// when the sale screen opens and after the configuration forms save.
//
// Values of the settings store are texts; a missing one reads as empty, so as 0. Flags
// there are written "TRUE" or "FALSE" and read by TillFlagOn.

#include <QString>

#include "framework/core/font_records.h"

class CZDataSource;

class CPosConfig {
public:
    // Every field to its default, then MachineNo, MachineCode and ScreenMode from the
    // settings store. PrinterName, EdtPrcOnInputLst, PrinterFormat and the fonts keep
    // their values.
    void SetDefaults();

    // Reads the first row of TRmConfig and the till's values in the settings store.
    // Without a readable table or a row nothing at all is read, the settings store
    // included, and the answer is false. DefaultWH always ends as the store's Warehouse,
    // even an empty one: the column only matters to the configuration forms.
    bool Load(CZDataSource& source);

    // From TRmConfig.
    int PrintSlipMode = 0;
    int CashierMode = 0;       // 0 cashier and salesperson are one person, 1 different
    int AfterDecimalMode = 0;  // satang rounding: 0 up, 1 down, 2 none, 3 nearest
    int GroupItemStatus = 0;   // 0 merge lines of the same item, 1 do not
    int StockProcess = 0;
    QString SoundFolder;
    // From the settings store.
    int SlipType = 0;
    QString PrnPort;  // receipt printer port, e.g. "COM1" or "LPT1"
    int PrnType = 0;
    int MachineMode = 0;  // flag
    QString MachinePort;  // cash drawer and customer display port
    // From TRmConfig.
    int PrinterPortRate = 9600;
    int CashDrawerPortRate = 9600;
    // From the settings store.
    QString MachineNo;
    QString MachineCode;
    // From TRmConfig.
    QString BillGroup;
    QString DefaultCustCode;
    // From the settings store.
    QString Department;
    // From TRmConfig.
    int MemberMode = 0;  // 1 member discounts are used
    int SaleBarterPoint = 0;
    int PromotionType = 0;  // 1 promotions are used
    int MarkType = 0;       // member points: 0 points, 1 amounts, 2 both
    int MarkMode = 0;
    double ValuePerMark1 = 0.0;
    double ValuePerMark2 = 0.0;
    QString AbbRemark;  // foot of the abbreviated tax invoice
    int ShowBarCode = 0;
    int BillCount = 0;
    int CnPayType = 0;     // goods-return refund: 0 coupon, 1 cash, 2 both
    int CnCouponDate = 0;  // age of refund coupons in days
    int PromoBarCode = 0;  // 0 prices per unit, 1 per barcode
    // From the settings store (value Warehouse).
    QString DefaultWH = QStringLiteral("POS");
    int ScreenMode = 0;  // flag: the small sale screen
    // From TRmConfig.
    int BillDisc = 0;
    int AutoClear = 0;
    int ChangePrice = 0;
    QString DefaultRetWH;
    QString DefaultRetSH;
    // From the settings store.
    int TaxInvType = 0;  // 1: the till issues tax invoices (bill status 3)
    bool IssuesTaxInvoice() const { return TaxInvType == 1; }
    int DisplayMode = 0;  // flag
    // From TRmConfig.
    int CHECKSTOCK = 0;  // 0 stock is checked before selling, 1 selling beyond stock
    QString MEMBERDISC;  // member discount word
    // From the settings store (key kRegProductKey).
    QString DU5VirSound;
    // From TRmConfig.
    int PASSWORDCON = 0;
    int MARKCON = 0;
    // From the settings store.
    int PriLev = 0;
    int PaperType = 0;
    int RunningFormat = 0;
    QString RunningValue;
    int FindItemMode = 0;
    int SendFormFeed = 1;
    // From TRmConfig.
    int checkstocklevel = 0;  // stock checked per 0 warehouse, 1 shelf
    // From the settings store.
    QString PrinterName;
    // From TRmConfig.
    int EdtPrcOnInputLst = 0;
    // From the settings store.
    int PrinterFormat = 0;

    // Filled from the user's font file at start-up and log-on (LoadFontRecords).
    FontSet Fonts;
};

// A flag of the till's settings store: on only when it holds "TRUE" in capitals (blanks
// aside), so a missing flag is off. The one reader of the till's flags, for the
// configuration page and the till alike.
bool TillFlagOn(const char* name);

// The device file behind a port name of the till: COM1 to COM3 and LPT1 to LPT3 (in
// any letter case) are the settings store's value of that name when it holds one, else
// /dev/ttyS0 to 2 and /dev/lp0 to 2. Any other name has no device: empty.
QString PortDevicePath(const QString& portName);
