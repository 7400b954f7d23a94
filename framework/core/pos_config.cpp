/*
 * Fills the till's configuration from two places: the company's row of TRmConfig, shared by its
 * tills, and the settings store, which holds what belongs to this till. Load checks the row before
 * it assigns anything, so a failed load leaves the fields as they were. SetDefaults does not touch
 * the database. TillFlagOn and PortDevicePath read the store afresh at each call and need no
 * earlier Load.
 */
#include "pos_config.h"

#include <array>

#include "framework/core/settings_values.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"

namespace {
QString tillValue(const char* name)
{
    return XGetRegistryKey(QString::fromLatin1(name), QString::fromLatin1(kRegSettingsKey));
}

int tillInt(const char* name) { return SettingInt(tillValue(name)); }

// Turns the stored word into the 0 or 1 the fields hold; a stored "1" or "true" gives 0.
int tillFlag(const char* name) { return TillFlagOn(name) ? 1 : 0; }

struct PortDefault {
    const char* name;
    const char* device;
};
// Each name serves twice: it is matched against the port asked for, and it names the settings
// value that can replace the device beside it.
constexpr std::array<PortDefault, 6> kPortDefaults{{
    {"COM1", "/dev/ttyS0"},
    {"COM2", "/dev/ttyS1"},
    {"COM3", "/dev/ttyS2"},
    {"LPT1", "/dev/lp0"},
    {"LPT2", "/dev/lp1"},
    {"LPT3", "/dev/lp2"},
}};
}  // namespace

// Starts from a fresh object, so a newly added field gets its declared default without a line
// here. A field that must survive the reset has to be copied over explicitly, like the four below.
void CPosConfig::SetDefaults()
{
    CPosConfig defaults;
    defaults.PrinterName = PrinterName;
    defaults.EdtPrcOnInputLst = EdtPrcOnInputLst;
    defaults.PrinterFormat = PrinterFormat;
    defaults.Fonts = Fonts;
    defaults.MachineNo = tillValue("MachineNo");
    defaults.MachineCode = tillValue("MachineCode");
    defaults.ScreenMode = tillFlag("ScreenMode");
    *this = std::move(defaults);
}

bool CPosConfig::Load(CZDataSource& source)
{
    CZRowset rowset(&source);
    if (!rowset.Open(QStringLiteral("SELECT * FROM TRmConfig LIMIT 1")) || rowset.GetRecordCount() < 1)
        return false;
    const SettingsRow row(rowset);

    PrintSlipMode = row.integer("PrintSlipMode");
    CashierMode = row.integer("CashierMode");
    AfterDecimalMode = row.integer("AfterDecimalMode");
    GroupItemStatus = row.integer("GroupItemStatus");
    StockProcess = row.integer("StockProcess");
    SoundFolder = row.text("SoundFolder");
    // Taken from the store rather than the row at hand, so tills of one company can differ in
    // slip, printer and paper.
    SlipType = tillInt("SlipType");
    PrnType = tillInt("PrnType");
    PaperType = tillInt("PaperType");
    PrinterPortRate = row.integer("PrinterPortRate");
    CashDrawerPortRate = row.integer("CashDrawerPortRate");
    MachineNo = tillValue("MachineNo");
    MachineCode = tillValue("MachineCode");
    BillGroup = row.text("BillGroup");
    DefaultCustCode = row.text("DefaultCustCode");
    Department = tillValue("Department");
    MemberMode = row.wholeNumber("MemberMode");
    MEMBERDISC = row.text("MEMBERDISC");
    SaleBarterPoint = row.wholeNumber("SaleBarterPoint");
    PromotionType = row.wholeNumber("PromotionType");
    MarkType = row.wholeNumber("MarkType");
    MarkMode = row.wholeNumber("MarkMode");
    ValuePerMark1 = row.number("ValuePerMark1");
    ValuePerMark2 = row.number("ValuePerMark2");
    AbbRemark = row.text("AbbRemark");
    BillCount = row.wholeNumber("BillCount");
    CnPayType = row.wholeNumber("CnPayType");
    CnCouponDate = row.wholeNumber("CnCouponDate");
    ShowBarCode = row.wholeNumber("ShowBarCode");
    PromoBarCode = row.wholeNumber("PromoBarCode");
    CHECKSTOCK = row.wholeNumber("CHECKSTOCK");
    BillDisc = row.wholeNumber("BillDisc");
    // The till's own warehouse wins over the company's, even when it is empty.
    DefaultWH = tillValue("Warehouse");
    AutoClear = row.wholeNumber("AutoClear");
    ChangePrice = row.wholeNumber("ChangePrice");
    DefaultRetWH = row.text("DefaultRetWH");
    DefaultRetSH = row.text("DefaultRetSH");
    PASSWORDCON = row.wholeNumber("PASSWORDCON");
    MARKCON = row.wholeNumber("MARKCON");
    checkstocklevel = row.wholeNumber("checkstocklevel");
    EdtPrcOnInputLst = row.integer("EdtPrcOnInputLst");

    ScreenMode = tillFlag("ScreenMode");
    PrnPort = tillValue("PrnPort");
    MachinePort = tillValue("MachinePort");
    MachineMode = tillFlag("MachineMode");
    PriLev = tillInt("PriLev");
    TaxInvType = tillInt("TaxInvType");
    DisplayMode = tillFlag("DisplayMode");
    // Lives under the product key, not the settings key, so tillValue cannot read it.
    DU5VirSound = XGetRegistryKey(QString::fromLatin1(kRegSoundFolder), QString::fromLatin1(kRegProductKey));
    RunningFormat = tillInt("RunningFormat");
    PrinterName = tillValue("PrinterName");
    PrinterFormat = tillInt("PrinterFormat");
    RunningValue = tillValue("RunningValue");
    FindItemMode = tillInt("FindItemMode");
    // The declared default of 1 lasts only until a successful Load: a missing value becomes 0
    // here.
    SendFormFeed = tillInt("SendFormFeed");
    return true;
}

bool TillFlagOn(const char* name) { return tillValue(name).trimmed() == QLatin1String("TRUE"); }

QString PortDevicePath(const QString& portName)
{
    for (const PortDefault& port : kPortDefaults) {
        if (portName.trimmed().compare(QLatin1String(port.name), Qt::CaseInsensitive) != 0)
            continue;
        // Looked up by the table's spelling, not the caller's. For " com1 " the value COM1 is
        // read; if that is blank the answer is /dev/ttyS0.
        const QString chosen = tillValue(port.name).trimmed();
        return chosen.isEmpty() ? QString::fromLatin1(port.device) : chosen;
    }
    return {};
}
