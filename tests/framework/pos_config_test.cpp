// The till's settings record: every field from its TRmConfig column or its value in a
// temporary settings store, the flags, the warehouse that always comes from the till,
// a company without a TRmConfig row, the defaults and the port names.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "framework/core/pos_config.h"
#include "platform/core/xhelpers.h"
#include "platform/db/schema_description.h"
#include "platform/tool/registry.h"
#include "support/company_fixture.h"

namespace {

// Integer fields kept as their TRmConfig column holds them.
const int CPosConfig::*const kColumnIntFields[] = {
    &CPosConfig::PrintSlipMode,      &CPosConfig::CashierMode,  &CPosConfig::AfterDecimalMode,
    &CPosConfig::GroupItemStatus,    &CPosConfig::StockProcess, &CPosConfig::PrinterPortRate,
    &CPosConfig::CashDrawerPortRate, &CPosConfig::MemberMode,   &CPosConfig::SaleBarterPoint,
    &CPosConfig::PromotionType,      &CPosConfig::MarkType,     &CPosConfig::MarkMode,
    &CPosConfig::ShowBarCode,        &CPosConfig::BillCount,    &CPosConfig::CnPayType,
    &CPosConfig::CnCouponDate,       &CPosConfig::PromoBarCode, &CPosConfig::CHECKSTOCK,
    &CPosConfig::BillDisc,           &CPosConfig::AutoClear,    &CPosConfig::ChangePrice,
    &CPosConfig::PASSWORDCON,        &CPosConfig::MARKCON,      &CPosConfig::checkstocklevel,
    &CPosConfig::EdtPrcOnInputLst,
};

// The column name doubles as the expected value, since the filled row is expected to hold each
// text column's own name.
const struct {
    QString CPosConfig::*field;
    const char* column;
} kColumnTextFields[] = {
    {&CPosConfig::SoundFolder, "SoundFolder"},         {&CPosConfig::BillGroup, "BillGroup"},
    {&CPosConfig::DefaultCustCode, "DefaultCustCode"}, {&CPosConfig::AbbRemark, "AbbRemark"},
    {&CPosConfig::DefaultRetWH, "DefaultRetWH"},       {&CPosConfig::DefaultRetSH, "DefaultRetSH"},
    {&CPosConfig::MEMBERDISC, "MEMBERDISC"},
};

const struct {
    int CPosConfig::*field;
    const char* value;
} kTillIntFields[] = {
    {&CPosConfig::SlipType, "SlipType"},           {&CPosConfig::PrnType, "PrnType"},
    {&CPosConfig::PaperType, "PaperType"},         {&CPosConfig::PriLev, "PriLev"},
    {&CPosConfig::TaxInvType, "TaxInvType"},       {&CPosConfig::RunningFormat, "RunningFormat"},
    {&CPosConfig::FindItemMode, "FindItemMode"},   {&CPosConfig::SendFormFeed, "SendFormFeed"},
    {&CPosConfig::PrinterFormat, "PrinterFormat"},
};

// The value name is also the text stored under it. DefaultWH is the one field here whose store
// value has another name, Warehouse.
const struct {
    QString CPosConfig::*field;
    const char* value;
} kTillTextFields[] = {
    {&CPosConfig::PrnPort, "PrnPort"},         {&CPosConfig::MachinePort, "MachinePort"},
    {&CPosConfig::MachineNo, "MachineNo"},     {&CPosConfig::MachineCode, "MachineCode"},
    {&CPosConfig::Department, "Department"},   {&CPosConfig::RunningValue, "RunningValue"},
    {&CPosConfig::PrinterName, "PrinterName"}, {&CPosConfig::DefaultWH, "Warehouse"},
};

// A settings store of its own in a temporary folder, for one test.
class TillStore {
public:
    // The sound folder is set from the start: read while unset, it would be created in
    // the user's real data folder.
    TillStore()
    {
        SetRegistryStoreFile(dir.filePath("settings.ini"));
        XSetRegistryKey(QString::fromLatin1(kRegSoundFolder), QString::fromLatin1(kRegProductKey), soundFolder());
    }
    // Runs before the member dir is destroyed, so the settings no longer point into the temporary
    // folder when it is removed.
    ~TillStore() { SetRegistryStoreFile(QString()); }
    TillStore(const TillStore&) = delete;
    TillStore& operator=(const TillStore&) = delete;

    // Static, yet it writes to whichever store is current, so a TillStore must be alive or the
    // value would land outside the temporary file.
    static bool set(const char* name, const QString& value)
    {
        return XSetRegistryKey(QString::fromLatin1(name), QString::fromLatin1(kRegSettingsKey), value);
    }
    // Every till value the record reads: integers "3", texts their own name, flags "TRUE".
    static void fill()
    {
        // A failed ASSERT leaves only this function; the calling test goes on with a partly filled
        // store.
        for (const auto& v : kTillIntFields)
            ASSERT_TRUE(set(v.value, "3"));
        for (const auto& v : kTillTextFields)
            ASSERT_TRUE(set(v.value, QString::fromLatin1(v.value)));
        for (const char* flag : {"ScreenMode", "DisplayMode", "MachineMode"})
            ASSERT_TRUE(set(flag, "TRUE"));
    }
    QString soundFolder() const { return dir.filePath("sounds"); }

    QTemporaryDir dir;
};

// Combines a scratch company on the engine under test with a settings store of its own, the two
// sources that CPosConfig::Load draws on. A test that needs a successful Load must call putRow()
// first.
class PosConfigTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override { MAKE_COMPANY_OR_SKIP(scratch, db); }

    // Writes the one TRmConfig row with the given number in its integer columns; entries in
    // columns override single values. With 3, the two ValuePerMark fields are expected to read
    // 3.5.
    void putRow(int integer, const QVariantMap& columns = {})
    {
        QString why;
        ASSERT_TRUE(testdb::replaceWithFilledRow(db, "TRmConfig", integer, columns, &why)) << why.toStdString();
    }

    // Members are destroyed in reverse order, so the data source goes before the scratch company
    // it was opened on.
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
    TillStore store;
};

TEST_P(PosConfigTest, EveryFieldReadsItsColumnOrTillValue)
{
    // The company's own warehouse is given a distinct value, so the check on DefaultWH shows that
    // the till's Warehouse wins.
    putRow(3, {{"DefaultWH", "COMPANY-WH"}});
    store.fill();
    CPosConfig config;
    ASSERT_TRUE(config.Load(db));

    for (size_t i = 0; i < std::size(kColumnIntFields); ++i)
        EXPECT_EQ(config.*kColumnIntFields[i], 3) << "integer field " << i;
    for (const auto& text : kColumnTextFields)
        EXPECT_EQ((config.*text.field).toStdString(), text.column);
    EXPECT_DOUBLE_EQ(config.ValuePerMark1, 3.5);
    EXPECT_DOUBLE_EQ(config.ValuePerMark2, 3.5);
    for (const auto& v : kTillIntFields)
        EXPECT_EQ(config.*v.field, 3) << v.value;
    for (const auto& v : kTillTextFields)
        EXPECT_EQ((config.*v.field).toStdString(), v.value);  // DefaultWH is the till's Warehouse
    EXPECT_EQ(config.ScreenMode, 1);
    EXPECT_EQ(config.DisplayMode, 1);
    EXPECT_EQ(config.MachineMode, 1);
    EXPECT_EQ(config.DU5VirSound, store.soundFolder());
}

TEST_P(PosConfigTest, FlagsAreOnOnlyForTrueInCapitals)
{
    // Blanks around the word are dropped but letter case counts, so "  TRUE " is on while "true"
    // and "1" are off.
    const struct {
        const char* stored;
        int on;
    } cases[] = {
        {"TRUE", 1}, {"  TRUE ", 1}, {"true", 0}, {"True", 0}, {"FALSE", 0}, {"1", 0}, {"", 0},
    };
    putRow(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const char* flag : {"ScreenMode", "DisplayMode", "MachineMode"})
            ASSERT_TRUE(TillStore::set(flag, c.stored));
        // A new record for each case, so a flag left on by an earlier one cannot hide a failure.
        CPosConfig config;
        ASSERT_TRUE(config.Load(db));
        EXPECT_EQ(config.ScreenMode, c.on);
        EXPECT_EQ(config.DisplayMode, c.on);
        EXPECT_EQ(config.MachineMode, c.on);
    }
}

TEST_P(PosConfigTest, WarehouseComesFromTheTillEvenWhenItHasNone)
{
    putRow(0, {{"DefaultWH", "COMPANY-WH"}});
    CPosConfig config;
    ASSERT_TRUE(config.Load(db));
    // This test stores no Warehouse value. The result must be empty, not the company's
    // "COMPANY-WH", so there is no fallback to the column.
    EXPECT_EQ(config.DefaultWH, QString());
}

TEST_P(PosConfigTest, WithoutARowNothingIsRead)
{
    // The till values are present, so SlipType staying 0 instead of 3 shows that a missing row
    // stops Load before it reads them.
    store.fill();
    CPosConfig config;
    config.SetDefaults();
    EXPECT_FALSE(config.Load(db));  // the company has no TRmConfig row
    EXPECT_EQ(config.SendFormFeed, 1);
    EXPECT_EQ(config.PrinterPortRate, 9600);
    EXPECT_EQ(config.DefaultWH, "POS");
    EXPECT_EQ(config.SlipType, 0);
    EXPECT_EQ(config.PrnPort, QString());
    EXPECT_EQ(config.DU5VirSound, QString());

    // A loaded record stays as it was when the row goes.
    putRow(3);
    ASSERT_TRUE(config.Load(db));
    ASSERT_GE(db.Execute("DELETE FROM TRmConfig"), 0);
    // A changed till value makes a partial reload visible: SlipType would become 7 if the store
    // were read before the row was found missing.
    ASSERT_TRUE(TillStore::set("SlipType", "7"));
    EXPECT_FALSE(config.Load(db));
    EXPECT_EQ(config.SlipType, 3);
    EXPECT_EQ(config.PrintSlipMode, 3);
}

TEST_P(PosConfigTest, CountsMayCarryThousandsSeparators)
{
    if (GetParam() != DbEngine::SQLite)
        GTEST_SKIP() << "only SQLite keeps a text in a number column";
    // The same text is read in two ways: BillCount drops the comma and gives 1200, while
    // PrintSlipMode stops at it and gives 1.
    putRow(0, {{"BillCount", "1,200"}, {"ValuePerMark1", "2,500.5"}, {"PrintSlipMode", "1,200"}});
    CPosConfig config;
    ASSERT_TRUE(config.Load(db));
    EXPECT_EQ(config.BillCount, 1200);
    EXPECT_DOUBLE_EQ(config.ValuePerMark1, 2500.5);
    EXPECT_EQ(config.PrintSlipMode, 1);  // read as atoi reads it
}

// Runs the whole set once per available engine and puts the engine's name into the test name.
INSTANTIATE_TEST_SUITE_P(Engines, PosConfigTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

TEST(PosConfigDefaults, SetDefaultsReadsTheTillsIdentityAndKeepsPrinterAndFonts)
{
    TillStore store;
    store.fill();
    ASSERT_TRUE(TillStore::set("ScreenMode", " TRUE"));
    CPosConfig config;
    // Each value set here differs from its default, so the checks below can tell a field that was
    // reset from one that was left alone.
    config.SlipType = 5;
    config.DefaultWH = "WH";
    config.SendFormFeed = 0;
    config.PrinterPortRate = 4800;
    config.PrinterName = "Receipts";
    config.PrinterFormat = 2;
    config.EdtPrcOnInputLst = 1;
    config.Fonts[ReportTitleFont].setPixelSize(31);

    config.SetDefaults();

    EXPECT_EQ(config.MachineNo, "MachineNo");
    EXPECT_EQ(config.MachineCode, "MachineCode");
    EXPECT_EQ(config.ScreenMode, 1);
    // The store holds "3" for SlipType and "TRUE" for DisplayMode, so the zeros show that
    // SetDefaults does not take these from the till, unlike ScreenMode.
    EXPECT_EQ(config.SlipType, 0);  // not read by the defaults
    EXPECT_EQ(config.DisplayMode, 0);
    EXPECT_EQ(config.DefaultWH, "POS");
    EXPECT_EQ(config.SendFormFeed, 1);
    EXPECT_EQ(config.PrinterPortRate, 9600);
    // The store has another printer name; the record keeps the one it already had.
    EXPECT_EQ(config.PrinterName, "Receipts");
    EXPECT_EQ(config.PrinterFormat, 2);
    EXPECT_EQ(config.EdtPrcOnInputLst, 1);
    EXPECT_EQ(config.Fonts[ReportTitleFont].pixelSize(), 31);
}

TEST(PosConfigPorts, PortNamesMapToDeviceFiles)
{
    TillStore store;
    // A value stored under the port's name replaces the built-in device, so COM2 gives this path.
    ASSERT_TRUE(TillStore::set("COM2", "/dev/ttyUSB0"));
    const struct {
        const char* port;
        const char* device;
    } cases[] = {
        {"COM1", "/dev/ttyS0"}, {"com3", "/dev/ttyS2"}, {"COM2", "/dev/ttyUSB0"}, {"LPT1", "/dev/lp0"},
        {" lpt3 ", "/dev/lp2"}, {"COM4", ""},           {"/etc/passwd", ""},      {"", ""},
    };
    // Otherwise the device number is one below the port number: COM3 maps to ttyS2 and LPT3 to
    // lp2. Letter case and surrounding blanks do not matter. A name that is not a known port, COM4
    // included, gives an empty path and is not passed through as a file name.
    for (const auto& c : cases)
        EXPECT_EQ(PortDevicePath(c.port).toStdString(), c.device) << c.port;
}

}  // namespace
