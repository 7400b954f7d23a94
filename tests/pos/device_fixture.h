#pragma once
// Real ports for the till's devices in a test: LPT1 and LPT2 are files of the
// workstation, LPT3 a path that cannot be opened, COM2 a pseudo-terminal; the forms
// folder holds the shipped receipt template. Tests set the device settings in the
// settings store and read what arrived. DeviceTest is the till of SessionTest with them.

#include <gtest/gtest.h>

#include <QFile>

#include "support/pty_pair.h"
#include "framework/core/app_context.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "pos/core/receipt_template.h"
#include "session_fixture.h"
#include "support/temp_workstation.h"

class TestTillPorts {
public:
    explicit TestTillPorts(const testsupport::TempWorkstation& workstation) : m_Workstation(workstation) {}

    // Maps the ports in the settings store; false (with a failure) when they cannot be had.
    void Map()
    {
        ASSERT_TRUE(com2.isOpen());
        for (const char* port : {"LPT1", "LPT2"}) {
            QFile file(portFile(port));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            Set(port, file.fileName());
        }
        Set("LPT3", m_Workstation.filePath("no such folder/lpt3"));
        Set("COM2", com2.path());
        ASSERT_TRUE(InstallReceiptTemplate(App().GetFormFolder()));
    }

    // What the port's file holds; it is emptied for the next look.
    QByteArray TakeFile(const char* port) const
    {
        QFile file(portFile(port));
        if (!file.open(QIODevice::ReadWrite))
            return "(no file)";
        const QByteArray bytes = file.readAll();
        file.resize(0);
        return bytes;
    }

    static void Set(const char* name, const QString& value)
    {
        ASSERT_TRUE(XSetRegistryKey(QString::fromLatin1(name), kRegSettingsKey, value));
    }

    // What arrived on COM2: the bytes expected, or nothing when none are.
    QByteArray TakeCom2() { return com2.readWritten(); }

    PtyPair com2;

private:
    QString portFile(const char* port) const { return m_Workstation.filePath(QString::fromLatin1(port).toLower()); }

    const testsupport::TempWorkstation& m_Workstation;
};

class DeviceTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ports.Map();
    }

    QByteArray takeFile(const char* port) const { return ports.TakeFile(port); }
    void setTill(const char* name, const QString& value) { TestTillPorts::Set(name, value); }
    // The store's values as the till reads them when the sale screen opens.
    void reloadTill() { ASSERT_TRUE(App().posConfig.Load(App().MainDataSource)); }

    TestTillPorts ports{workstation};
    QByteArray takeCom2() { return ports.TakeCom2(); }
};
