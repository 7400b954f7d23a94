// Creating a new company: a SQLite file or a PostgreSQL database, with the schema and
// the sample rows, or nothing at all when it cannot be made whole.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include "platform/admin/company_schema.h"
#include "platform/admin/czcreatedb.h"
#include "platform/db/schema_description.h"
#include "support/company_fixture.h"

namespace {

// Where a test makes its new company, and the removal of it afterwards.
class NewCompany {
public:
    // A SQLite company is a file in a temporary directory that goes away with this object; the
    // space in its name is part of the test. On PostgreSQL the name ends in 12 random hex digits,
    // so runs sharing a server do not meet.
    explicit NewCompany(const testdb::Scratch& server) : m_server(server.spec())
    {
        if (m_server.engine == DbEngine::SQLite)
            m_name = m_dir.filePath("new company.db");
        else
            m_name = "pos_new_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }
    // IF EXISTS lets this also serve the tests whose creation fails. PostgreSQL does not drop a
    // database that still has connections, so a connection to the new company must be declared
    // after this object and so be gone before it.
    ~NewCompany()
    {
        if (m_server.engine == DbEngine::PostgreSQL)
            admin().Execute("DROP DATABASE IF EXISTS " + m_name);
    }

    bool create(CZCreateDB& creator)
    {
        return m_server.engine == DbEngine::SQLite ? creator.Run_SQLite(m_name) : creator.Run_PG(m_server, m_name);
    }
    // Asks the disk or the server's list of databases, not the creator, so a half-made company
    // left behind is seen.
    bool exists()
    {
        if (m_server.engine == DbEngine::SQLite)
            return QFile::exists(m_name);
        CZRowset rows(&admin());
        rows.Open("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {m_name});
        return rows.GetFieldValueInt(1) == 1;
    }
    bool connect(CZDataSource& company) const
    {
        ConnectionSpec spec = m_server;
        // The schema in the copied settings belongs to the scratch database and is not asked for
        // in the new one.
        spec.schema.clear();
        if (spec.engine == DbEngine::SQLite)
            spec.fileOrHost = m_name;
        else
            spec.database = m_name;
        return company.Connect(spec);
    }

private:
    // Connects on first use and then keeps the connection. It is reached on PostgreSQL only, as
    // the SQLite branches return before it or skip it.
    CZDataSource& admin()
    {
        if (!m_admin.IsConnect()) {
            ConnectionSpec spec = m_server;
            spec.schema.clear();
            m_admin.Connect(spec);
        }
        return m_admin;
    }

    ConnectionSpec m_server;
    QTemporaryDir m_dir;
    QString m_name;
    CZDataSource m_admin;
};

class CreateCompanyTest : public ::testing::TestWithParam<DbEngine> {};

TEST_P(CreateCompanyTest, MakesTheSchemaAndLoadsTheSample)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource server;
    // This connection is not used again in the test: the creator is given the connection settings
    // and not this object.
    CONNECT_OR_SKIP(scratch, server);
    NewCompany target(scratch);
    CZCreateDB creator;
    QString handedFile;
    // The file name is merely handed on to the loader, which notes it and stores a row of its own,
    // so no sample file has to exist. The loader is given the new company's connection, and its
    // result decides whether creation succeeds.
    creator.SetExampleFile("sample.db", [&](CZDataSource& company, const QString& file, QString* why) {
        handedFile = file;
        return testdb::insertRows(company, "KXItem", {{{"Code", "S1"}, {"Name1", "ข้าวหอมมะลิ"}}}, why);
    });
    ASSERT_TRUE(target.create(creator)) << creator.lastError().toStdString();
    EXPECT_EQ(handedFile, "sample.db");

    // A fresh connection, so the checks see what was really stored and not the creator's own view
    // of it. The item saved as "S1" is found by "s1", which shows that the new company's codes
    // ignore case.
    CZDataSource company;
    ASSERT_TRUE(target.connect(company)) << company.lastError().toStdString();
    EXPECT_EQ(StoredSchemaVersion(company), CompanySchema().version);
    CZRowset rows(&company);
    ASSERT_TRUE(rows.Open("SELECT Name1 FROM KXItem WHERE Code = ?", {"s1"}));
    EXPECT_EQ(rows.GetFieldValue("Name1"), "ข้าวหอมมะลิ");
}

TEST_P(CreateCompanyTest, FailedSampleLeavesNoCompanyBehind)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource server;
    CONNECT_OR_SKIP(scratch, server);
    NewCompany target(scratch);
    CZCreateDB creator;
    // The loader fails when the company has already been begun, so success here means that the
    // begun file or database was removed again, and that the loader's reason reached lastError.
    creator.SetExampleFile("sample.db", [](CZDataSource&, const QString&, QString* why) {
        *why = "sample file damaged";
        return false;
    });
    EXPECT_FALSE(target.create(creator));
    EXPECT_TRUE(creator.lastError().contains("sample file damaged")) << creator.lastError().toStdString();
    EXPECT_FALSE(target.exists());
}

TEST_P(CreateCompanyTest, RefusesToOverwriteOrToTakeABadName)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource server;
    CONNECT_OR_SKIP(scratch, server);
    CZCreateDB creator;
    if (GetParam() == DbEngine::SQLite) {
        QTemporaryDir dir;
        const QString file = dir.filePath("kept.db");
        QFile existing(file);
        // The file that stands in the way is not a database at all, and its content is compared
        // afterwards: a refusal must leave it as it was, not emptied or replaced.
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("not a company");
        existing.close();
        EXPECT_FALSE(creator.Run_SQLite(file));
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), "not a company");
        EXPECT_FALSE(creator.Run_SQLite(QString()));
        // The names below concern PostgreSQL databases only.
        return;
    }
    // In turn: empty, starting with a digit, holding a hyphen, carrying a second statement,
    // holding a space, and 64 letters long, one more than the 63 bytes PostgreSQL keeps of a name.
    // The message is checked too, so that a failed connection cannot pass for a refused name.
    for (const QString& name : {QString(), QString("1shop"), QString("my-shop"),
                                QString("shop; DROP DATABASE postgres"), QString("shop name"), QString(64, 'a')}) {
        EXPECT_FALSE(creator.Run_PG(scratch.spec(), name)) << name.toStdString();
        EXPECT_TRUE(creator.lastError().startsWith("not a usable database name")) << name.toStdString();
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, CreateCompanyTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
