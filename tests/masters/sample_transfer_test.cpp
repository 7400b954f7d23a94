// The sample data transfer: every kind of value copied as its column's kind and bound,
// exactly the tables the sample folder has replaced in one transaction, a failure at any
// write leaving the company as it was, the till's shift settings reset only after a
// transfer that went through and only when the till's machine was the company's, and
// every table the program ships as sample data named by a kind the user knows.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include "framework/core/app_context.h"
#include "masters/setup/core/sample_transfer.h"
#include "masters/setup/screens/dlg_sample_data.h"
#include "platform/admin/sample_company_tables.h"
#include "platform/tool/registry.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

namespace {

class SampleTransferTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts,
            {"PLEASE_TRANSFER_BEFOR", "SETUP_COMPLETE", "MSG_SAMPLE_TRANSFER_FAILED", "SAMPLE_TRANSFER_TILL_CLEARED",
             "SAMPLE_TRANSFER_ASK", "SAMPLE_TRANSFER_REPLACES", "SAMPLE_KIND_ROWS %1 %2", "SAMPLE_KIND_ITEMS"}));
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
        SetRegistryStoreFile(folder.filePath("settings.ini"));
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXItemUnit", {{{"Code", "OLD"}, {"Name", "kept?"}}}, &why))
            << why.toStdString();
        ASSERT_TRUE(
            testdb::insertRows(app.MainDataSource, "KXItemGroup", {{{"Code", "G1"}, {"Name", "not sample"}}}, &why))
            << why.toStdString();
    }

    void TearDown() override
    {
        testsupport::StopRecordingAndResetUi();
        SetRegistryStoreFile(QString());
    }

    // A sample table file of the folder: the lines as given, joined by line feeds.
    void writeSample(const QString& dir, const QString& table, const QStringList& lines)
    {
        QDir().mkpath(dir);
        QFile file(QDir(dir).filePath(table + ".tsv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join('\n') + '\n').toUtf8());
    }

    // Two tables: every kind of value in KXTrans, two units in KXItemUnit.
    QString goodFolder()
    {
        const QString dir = folder.filePath("good");
        writeSample(dir, "KXTrans",
                    {"DocNo\tBookCode\tSource\tDocDate\tAmount\tMyDescription\tFCurrency\tIsConfirm",
                     "D1\tB1\t7\t2004-03-05\t1234.5\tit's a\\tb\\nc\t\t1", "D2\tB1\t-3\t\t0.25\tplain\tUSD\t0"});
        writeSample(dir, "KXItemUnit", {"Code\tName", "PCS\tชิ้น", "BOX\tกล่อง"});
        return dir;
    }

    QStringList rows(const QString& sql) { return testdb::queryRows(app.MainDataSource, sql); }

    QStringList companyState()
    {
        return rows("SELECT Code, Name FROM KXItemUnit ORDER BY Code") + rows("SELECT DocNo FROM KXTrans") +
               rows("SELECT Code FROM KXItemGroup");
    }

    // A shift open on machine X, one of the company's.
    void setShiftOpen()
    {
        QString why;
        ASSERT_TRUE(
            testdb::insertRows(app.MainDataSource, "TRmMachine", {{{"MachineNo", "X"}, {"MachineCode", "X"}}}, &why))
            << why.toStdString();
        for (const char* name : {"CashierCode", "WorkNo", "MachineCode", "MachineNo"})
            ASSERT_TRUE(SetRegValue(kRegSettingsKey, name, "X"));
        ASSERT_TRUE(SetRegValue(kRegSettingsKey, "WorkStatus", "0"));
    }

    QStringList shiftSettings()
    {
        QStringList values;
        for (const char* name : {"CashierCode", "WorkStatus", "WorkNo", "MachineCode", "MachineNo"})
            values << FindRegValue(kRegSettingsKey, name).value_or("missing");
        return values;
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QTemporaryDir folder;
    QStringList messages;
};

TEST_P(SampleTransferTest, ValuesAreCopiedAsTheirKindsAndOnlySampleTablesAreReplaced)
{
    QString error;
    QStringList seen;
    ASSERT_TRUE(TransferSampleData(
        app.MainDataSource, goodFolder(),
        [&](const QString& table, int done, int total) { seen << QString("%1 %2/%3").arg(table).arg(done).arg(total); },
        &error))
        << error.toStdString();
    EXPECT_EQ(seen, QStringList({"KXItemUnit 0/2", "KXTrans 1/2", " 2/2"}));

    CZRowset trans(&app.MainDataSource);
    ASSERT_TRUE(
        trans.Open("SELECT Source, DocDate, Amount, MyDescription, FCurrency, IsConfirm, RowOrder"
                   " FROM KXTrans ORDER BY DocNo"));
    EXPECT_EQ(trans.value(0).toInt(), 7);
    EXPECT_EQ(trans.dateValue("DocDate"), QDate(2004, 3, 5));
    EXPECT_DOUBLE_EQ(trans.value(2).toDouble(), 1234.5);
    EXPECT_EQ(trans.value(3).toString(), "it's a\tb\nc");
    EXPECT_TRUE(trans.isNull("FCurrency"));
    EXPECT_EQ(trans.value(5).toInt(), 1);
    EXPECT_GT(trans.value(6).toLongLong(), 0);  // the database numbered the row
    ASSERT_TRUE(trans.FetchRow());
    EXPECT_EQ(trans.value(0).toInt(), -3);
    EXPECT_TRUE(trans.isNull("DocDate"));
    EXPECT_DOUBLE_EQ(trans.value(2).toDouble(), 0.25);
    EXPECT_EQ(trans.value(4).toString(), "USD");
    EXPECT_EQ(trans.value(5).toInt(), 0);

    EXPECT_EQ(rows("SELECT Code, Name FROM KXItemUnit ORDER BY Code"), QStringList({"BOX|กล่อง", "PCS|ชิ้น"}));
    EXPECT_EQ(rows("SELECT Code FROM KXItemGroup"), QStringList({"G1"}));  // no sample file: untouched
}

TEST_P(SampleTransferTest, AFailureAtAnyWriteLeavesTheCompanyAsItWas)
{
    const QString sample = goodFolder();
    const QStringList before = companyState();
    int failures = 0;
    for (int n = 1;; ++n) {
        app.MainDataSource.FailNthChange(n);
        QString error;
        const bool transferred = TransferSampleData(app.MainDataSource, sample, {}, &error);
        if (!app.MainDataSource.ChangeFailureMet()) {
            app.MainDataSource.FailNthChange(0);
            ASSERT_TRUE(transferred) << error.toStdString();
            break;
        }
        ++failures;
        EXPECT_FALSE(transferred) << "write " << n;
        EXPECT_FALSE(error.isEmpty());
        ASSERT_EQ(companyState(), before) << "write " << n;
    }
    EXPECT_EQ(failures, 6);  // two deletes, four inserts
}

TEST_P(SampleTransferTest, TheTillIsResetOnlyAfterATransferThatWentThrough)
{
    // The question names the company's unit the sample replaces and the till it clears.
    const QString kQuestion =
        "PLEASE_TRANSFER_BEFOR\nSAMPLE_TRANSFER_REPLACES\nSAMPLE_KIND_ROWS SAMPLE_KIND_ITEMS 1\n"
        "SAMPLE_TRANSFER_TILL_CLEARED\nSAMPLE_TRANSFER_ASK";
    const QString broken = folder.filePath("broken");
    writeSample(broken, "KXItemUnit", {"Code\tName", "PCS\tชิ้น"});
    writeSample(broken, "KXNoSuchTable", {"Code", "A"});
    setShiftOpen();
    const QStringList before = companyState();
    {
        CDlgSampleData dialog(nullptr, broken);
        dialog.OnTransfer();
    }
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], kQuestion);
    EXPECT_TRUE(messages[1].startsWith("MSG_SAMPLE_TRANSFER_FAILED")) << messages[1].toStdString();
    EXPECT_EQ(companyState(), before);
    EXPECT_EQ(shiftSettings(), QStringList({"X", "0", "X", "X", "X"}));

    messages.clear();
    CDlgSampleData dialog(nullptr, goodFolder());
    dialog.OnTransfer();
    EXPECT_EQ(messages.join('|'), kQuestion + "|SETUP_COMPLETE");
    EXPECT_EQ(shiftSettings(), QStringList({"", "1", "", "", ""}));
    EXPECT_EQ(dialog.Progress()->value(), 2);
}

// The question before a transfer names what it replaces by kinds: a shipped sample table
// of no kind would go unnamed.
TEST(SampleTransferKinds, EveryShippedSampleTableHasAKind)
{
    const QStringList tables = SampleTableNames(kSampleCompanyFolder);
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables)
        EXPECT_FALSE(SampleTableKind(table).isEmpty()) << table.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleTransferTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
