/*
 * Prepares the ground on which a test opens the configuration form, edits its fields, saves it and
 * reads back what was written. SetUp has to succeed first: it leaves loaded texts, a loaded
 * company record and a till that holds T1 both in its settings store and in the machine table.
 * From there a test changes the stored state directly or through the form's fields, and compares
 * the database rows, the store's settings and the recorded messages with what it expects. The save
 * helper forgets earlier messages and status text, so what a test finds afterwards comes from the
 * last save.
 */
#pragma once
// The configuration form on the sample company with this till's settings store in a
// temporary workstation: the sample till is machine T1, department D1, warehouse WH1.
// Texts read as their keys and every message is recorded.

#include <QFile>
#include <QTabWidget>

#include "masters/config/screens/dlg_company_config.h"
#include "masters/config/screens/dlg_defaults_config.h"
#include "masters/config/screens/dlg_pos_machine_config.h"
#include "masters/config/screens/dlg_work_options_config.h"
#include "masters/config/screens/trans_frm_config.h"
#include "masters/masters_form_fixture.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "support/temp_workstation.h"

// Texts in failure messages as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class ConfigFormTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        // Comes before the settings below: a failed ASSERT returns from SetUp, so nothing is
        // written without a valid temporary store.
        ASSERT_TRUE(workstation.isValid());
        MasterFormTest::SetUp();
        // An ASSERT or a skip inside the base SetUp returns only from that function, so the
        // outcome has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The placeholders keep a message's arguments visible: "MSG_FIELD_CODE_UNKNOWN %1 %2"
        // comes out as "MSG_FIELD_CODE_UNKNOWN DEF_CUST NO-SUCH", which a test can compare whole.
        // A new message with arguments needs its placeholders here too.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MSG_SAVED_STATUS %1 %2",
                                                             "51100",
                                                             "MSG_SAVE_FAILED",
                                                             "MSG_MACHINE_IS_USE2",
                                                             "MSG_COMPANY_FIELDS_REQUIRED %1",
                                                             "COMPANY_NAME",
                                                             "COMPANY_ADDRESS",
                                                             "COMPANY_TELE",
                                                             "COMPANY_TAXNO",
                                                             "MESS_WRING_CHANGE_WH_EFF_BARCODE",
                                                             "TAX_RATE",
                                                             "BEGIN_QTY",
                                                             "AMOUNT_POINT",
                                                             "PRICE_POINT",
                                                             "QTY_POINT",
                                                             "CFG_BILL_COUNT",
                                                             "CFG_COUPON_AGE",
                                                             "VAL_MARK_1",
                                                             "MSG_CONFIG_DECIMALS_RANGE",
                                                             "MSG_CONFIG_TAX_RATE_RANGE",
                                                             "MSG_CONFIG_BEGIN_QTY_RANGE",
                                                             "MSG_CONFIG_WHOLE_COUNT",
                                                             "MSG_CONFIG_NOT_NEGATIVE",
                                                             "MSG_CONFIG_SETTINGS_NOT_WRITTEN",
                                                             "MSG_FIELD_CODE_UNKNOWN %1 %2",
                                                             "MSG_FIELD_NUMBER_REFUSED %1 %2",
                                                             "MSG_NOT_A_NUMBER %1",
                                                             "DEF_CUST"}));
        int decimals = 0;
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, decimals));
        setTill("MachineNo", "T1");
        setTill("MachineCode", "POS-01");
        setTill("Department", "D01");
        setTill("Warehouse", "WH1");
        // The table has to agree with the MachineNo stored above: T1 counts as taken by this till,
        // so a change to T2 shows as a release and a claim.
        execute("UPDATE TRmMachine SET IsUse = 1 WHERE MachineNo = 'T1'");
    }

    static void setTill(const char* name, const QString& value)
    {
        // The ASSERT leaves only this helper. A failed write is recorded as a failure, but the
        // calling test goes on.
        ASSERT_TRUE(XSetRegistryKey(QString::fromLatin1(name), kRegSettingsKey, value));
    }
    static QString till(const char* name) { return XGetRegistryKey(QString::fromLatin1(name), kRegSettingsKey); }

    // The whole settings store as its file holds it.
    QByteArray storeBytes() const
    {
        // An unreadable or missing file gives an empty array, so two such reads compare as equal.
        // Comparing bytes notices a change to any setting, also one that no test names.
        QFile file(workstation.storeFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The first value of the query's first row; "?" without a row.
    QString first(const QString& sql, const QVariantList& values = {})
    {
        // The "?" tells a missing row from a row whose value is empty. Several columns come back
        // in one text with "|" between them, as in "1|0".
        const QStringList found = rows(sql, values);
        return found.isEmpty() ? QStringLiteral("?") : found.first();
    }

    // The two tills the tests claim and release.
    QString machineUse()
    {
        // The order is fixed so that the answer can be compared as one text: "T1|0 T2|1" means T1
        // is free and T2 is taken.
        return rows("SELECT MachineNo, IsUse FROM TRmMachine WHERE MachineNo IN ('T1', 'T2') ORDER BY MachineNo")
            .join(' ');
    }

    // The list choice as the user makes it: chosen, then the field tells its page.
    static void choose(CKMergeEdit* field, int position)
    {
        // Positions count from 0. The signal is sent even when the position is the one already
        // held, so the page's reaction runs on every call.
        field->SetComboData(position, kComboByPosition);
        emit field->choiceChanged();
    }
    static int position(const CKMergeEdit* field) { return field->GetComboData(kComboByPosition).toInt(); }
    static bool cleared(const CKMergeEdit* field) { return field->GetData().isEmpty(); }

    // Saves and answers whether the status bar says the configuration was saved.
    bool save(CTransFrmConfig& form)
    {
        // Both are emptied first because a form may be saved more than once in a test: an old
        // status line would otherwise pass for the success of this save.
        messages.clear();
        mainWindow.statusBar()->clearMessage();
        form.OnSaveConfig();
        return statusLine() == "MSG_SAVED_STATUS 51100";
    }

    // A member, so it stands before SetUp runs and lasts as long as the fixture object. GoogleTest
    // builds a new fixture for each test, which gives each its own store.
    testsupport::TempWorkstation workstation;
};
