/*
 * Builds a till on a scratch copy of the sample company for the session tests and takes it down
 * again. SetUp first changes the company's rows, then writes the till's registry values, and loads
 * posConfig last, so that the load finds both in place. The clock, beeps, screen size, message
 * boxes and till devices are then replaced by test hooks, some of which read the fixture's
 * members, and TearDown takes the hooks out again. RecordingTillView is the other half: its
 * overrides log their names in calls, and most also keep the latest value, so a test can check
 * both the order of calls and the final state.
 */
#include "session_fixture.h"

#include <QDir>
#include <QFile>

#include "app/sample/sample_company.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "pos/core/port_till_devices.h"
#include "support/sample_company_fixture.h"

namespace {

// Every key of the shipped text sources reads as itself.
bool loadKeyTexts(CAppContext& app, const QString& folder)
{
    ConnectionSpec spec;
    spec.fileOrHost = folder + QStringLiteral("/texts.db");
    // Creating a table changes no rows, so here a negative result alone means failure, while each
    // insert below must report exactly one row. NOCASE makes comparisons on keycode ignore case.
    if (!app.LocalDatabase.Connect(spec) ||
        app.LocalDatabase.Execute(QStringLiteral(
            "CREATE TABLE myresource (keycode TEXT COLLATE NOCASE, thaires TEXT, engres TEXT, menuid REAL)")) < 0)
        return false;
    const QDir texts(QStringLiteral(":/texts"));
    for (const QString& name : texts.entryList({QStringLiteral("*.tsv")})) {
        QFile source(texts.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        const QStringList rows = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first row holds the column names, hence mid(1). SkipEmptyParts has already dropped
        // the empty piece after a final line break.
        for (const QString& row : rows.mid(1)) {
            // The key goes into both language columns, so a text reads the same whichever language
            // is in use.
            const QString key = row.section(QLatin1Char('\t'), 0, 0);
            if (app.LocalDatabase.Execute(
                    QStringLiteral("INSERT INTO myresource (keycode, thaires, engres, menuid) VALUES (?, ?, ?, 0)"),
                    {key, key, key}) != 1)
                return false;
        }
    }
    return app.texts.Load(app.LocalDatabase, 0);
}

}  // namespace

// Resets the fields that belong to one bill. The work date, clock, cashier, entry mode, total
// display and opened forms stay, and so does the call log, which lets a test see what was shown
// before and after the clearing.
void RecordingTillView::ClearBill()
{
    calls << QStringLiteral("ClearBill");
    totals = {};
    billNo.clear();
    status.clear();
    customer.clear();
    customerInfo.clear();
    salesperson.clear();
}

void RecordingTillView::ShowTotals(const CPosBillTotals& shown)
{
    calls << QStringLiteral("ShowTotals");
    totals = shown;
}

// display starts at -1, so a test can tell a display that was not written from one showing 0.
// entryMode starts at -1 for the same reason.
void RecordingTillView::ShowTotalDisplay(double amount)
{
    calls << QStringLiteral("ShowTotalDisplay");
    display = amount;
}

void RecordingTillView::ShowBillNo(const QString& number)
{
    calls << QStringLiteral("ShowBillNo");
    billNo = number;
}

void RecordingTillView::ShowStatus(const QString& text)
{
    calls << QStringLiteral("ShowStatus");
    status = text;
}

void RecordingTillView::ShowWorkDate(const QString& text)
{
    calls << QStringLiteral("ShowWorkDate");
    workDate = text;
}

void RecordingTillView::ShowClock(const QString& text)
{
    calls << QStringLiteral("ShowClock");
    clock = text;
}

void RecordingTillView::ShowCashier(const QString& code)
{
    calls << QStringLiteral("ShowCashier");
    cashier = code;
}

void RecordingTillView::ShowCustomer(const QString& code)
{
    calls << QStringLiteral("ShowCustomer");
    customer = code;
}

void RecordingTillView::ShowCustomerInfo(const QStringList& lines)
{
    calls << QStringLiteral("ShowCustomerInfo");
    customerInfo = lines;
}

void RecordingTillView::ShowSalesperson(const QString& text)
{
    calls << QStringLiteral("ShowSalesperson");
    salesperson = text;
}

void RecordingTillView::ShowEntryMode(int mode)
{
    calls << QStringLiteral("ShowEntryMode");
    entryMode = mode;
}

void RecordingTillView::ShowPicture(const QString&) { calls << QStringLiteral("ShowPicture"); }

void RecordingTillView::ResetCommandLine() { calls << QStringLiteral("ResetCommandLine"); }

// Appends where the Show methods overwrite: opening two forms leaves both ids in forms, in order.
void RecordingTillView::OpenForm(int commandId)
{
    calls << QStringLiteral("OpenForm");
    forms << commandId;
}

void SessionTest::SetUp()
{
    app = std::make_unique<CAppContext>();
    MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app->MainDataSource);
    prepareTill();
    // A failed ASSERT in prepareTill returns from prepareTill alone, so SetUp has to look for the
    // failure itself or it would go on with a half-prepared company.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(app->companyConfig.Load(app->MainDataSource, app->DecimalCount));
    ASSERT_TRUE(loadKeyTexts(*app, workstation.path()));
    // WorkNo and CashierCode must name the shift row that prepareTill inserts (W0001, K01). If one
    // side changes, the till points at a shift that is not in the table.
    const QVariantMap till = {{"MachineNo", "T1"},   {"MachineCode", "POS-01"}, {"Department", "D1"},
                              {"Warehouse", "WH1"},  {"WorkStatus", "0"},       {"WorkNo", "W0001"},
                              {"CashierCode", "K01"}};
    for (auto it = till.begin(); it != till.end(); ++it)
        ASSERT_TRUE(XSetRegistryKey(it.key(), kRegSettingsKey, it.value().toString()));
    ASSERT_TRUE(app->posConfig.Load(app->MainDataSource));  // as the log-on loads it

    // The session's devices record what they are asked; device tests open real ports.
    SetTillDevicesMaker([] { return std::make_unique<CRecordedTillDevices>(); });
    UiServices().beep = [this] { ++beeps; };
    // The lambda reads the member at each call, so a test moves the clock just by assigning now.
    UiServices().now = [this] { return now; };
    UiServices().screenGeometry = [this] { return screenArea; };
    // A text missing from answers counts as Yes. To answer No, a test stores false under the exact
    // text of the message, which is its key where the message has no values filled in.
    SetMessageRecorder([this](const QString& text) {
        messages << text;
        const auto answer = answers.find(text);
        return answer == answers.end() || answer->second;
    });
}

// Runs before the settings are loaded, so the changed PromotionType is what posConfig reads. Open
// shifts have ShiftStatus 0. They are deleted first, which leaves W0001 as the one open shift.
void SessionTest::prepareTill()
{
    QString why;
    // The sample leaves a shift open on each till on its last day; these tills open their own.
    ASSERT_GE(app->MainDataSource.Execute(QStringLiteral("DELETE FROM TRMCashierShift WHERE ShiftStatus = 0")), 0);
    // The sample till counts every typed quantity as 1; these tests type quantities.
    ASSERT_EQ(app->MainDataSource.Execute(QStringLiteral("UPDATE TRmConfig SET PromotionType = 0")), 1);
    ASSERT_TRUE(testdb::insertRows(app->MainDataSource, QStringLiteral("TRMCashierShift"),
                                   {{{"DocNo", "W0001"},
                                     {"DocDate", "2026-12-10"},
                                     {"CashierCode", "K01"},
                                     {"MachineNo", "T1"},
                                     {"MachineCode", "POS-01"},
                                     {"ShiftCode", "01"},
                                     {"ShiftStatus", 0}}},
                                   &why))
        << why.toStdString();
}

// The hooks are global and outlive the fixture, and several hold this, so they must go before the
// next test runs. GoogleTest calls TearDown even after SetUp failed or skipped, so nothing here
// may assume a finished setup; resetting an empty app does no harm.
void SessionTest::TearDown()
{
    SetTillDevicesMaker({});
    SetMessageRecorder({});
    ResetUiServices();
    app.reset();
}
