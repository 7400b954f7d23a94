#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QUuid>

#include <optional>

#include <pwd.h>
#include <unistd.h>

#include "app/single_instance.h"
#include "support/patience.h"

namespace {

using testsupport::kPatienceMs;

QString uniqueName() { return "shoppos-test-" + QUuid::createUuid().toString(QUuid::Id128).left(12); }

// Runs the probe as a second process while this process keeps its event loop turning,
// so the running copy can answer.
int runSecondCopy(const QString& name)
{
    QProcess probe;
    probe.start(QStringLiteral(SINGLE_INSTANCE_PROBE), {name});
    EXPECT_TRUE(probe.waitForStarted(kPatienceMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, kPatienceMs));
    return probe.exitCode();
}

// Environment values for the length of a test, put back after it.
class ScopedEnvironment {
public:
    void set(const char* name, const QString& value)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
            it->has_value() ? qputenv(it.key(), **it) : qunsetenv(it.key());
    }

private:
    QMap<QByteArray, std::optional<QByteArray>> m_saved;
};

// A folder as another account leaves it: its own, open to nobody else.
void makeAnotherAccounts(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 65534, 65534), 0) << "run as root to act as another account";
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

}  // namespace

// Another account cannot keep this one from starting: it has taken every name this
// program might use in the shared temporary folder, and made this user's runtime folder
// before the user did. The start goes on, with its lock in a folder of the user's own,
// and a second copy of this user's is still found.
TEST(SingleInstance, AnotherAccountsFilesDoNotStopTheStart)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a folder another account's";
    QTemporaryDir shared;
    QTemporaryDir home;
    ASSERT_TRUE(shared.isValid() && home.isValid());
    const QString name = uniqueName();
    const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    for (const QString& taken : {name + ".lock", name + "-" + qEnvironmentVariable("USER", "user") + ".lock",
                                 name + ".socket", "runtime-" + user, QString("runtime")})
        makeAnotherAccounts(QDir(shared.path()).filePath(taken));
    ScopedEnvironment environment;
    environment.set("TMPDIR", shared.path());
    environment.set("XDG_RUNTIME_DIR", QDir(shared.path()).filePath("runtime"));
    environment.set("XDG_CACHE_HOME", home.path());

    SingleInstanceGuard first(name);
    ASSERT_EQ(first.acquire(), SingleInstanceGuard::Start::First);
    const QFileInfo folder(QFileInfo(first.lockPath()).path());
    EXPECT_EQ(folder.ownerId(), geteuid());
    EXPECT_TRUE(folder.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(runSecondCopy(name), 3);
}

// A lock that cannot be had is said so, instead of being taken for another copy running.
TEST(SingleInstance, ALockThatCannotBeHadIsToldApart)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    // Files where every folder the lock might go would be.
    const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    QFile notAFolder(QDir(shared.path()).filePath("cache"));
    QFile notARuntimeFolder(QDir(shared.path()).filePath("runtime-" + user));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly) && notARuntimeFolder.open(QIODevice::WriteOnly));
    ScopedEnvironment environment;
    environment.set("TMPDIR", shared.path());
    environment.set("XDG_RUNTIME_DIR", notAFolder.fileName());
    environment.set("XDG_CACHE_HOME", notAFolder.fileName());
    EXPECT_EQ(runSecondCopy(uniqueName()), 4);
}

TEST(SingleInstance, SecondCopyEndsAndBringsTheReadyWindowForward)
{
    const QString name = uniqueName();
    SingleInstanceGuard first(name);
    ASSERT_EQ(first.acquire(), SingleInstanceGuard::Start::First);
    QSignalSpy forward(&first, &SingleInstanceGuard::broughtForward);

    // While the first copy is still starting (no window marked), a second start ends
    // and brings nothing forward.
    EXPECT_EQ(runSecondCopy(name), 3);
    QTest::qWait(100);
    EXPECT_EQ(forward.count(), 0);

    QMainWindow window;
    window.showMinimized();
    first.markReady(&window);
    EXPECT_EQ(runSecondCopy(name), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return forward.count() == 1; }, kPatienceMs));
    EXPECT_FALSE(window.isMinimized());
}

TEST(SingleInstance, FirstCopyAfterTheLastOneEndedStartsNormally)
{
    const QString name = uniqueName();
    {
        SingleInstanceGuard earlier(name);
        ASSERT_EQ(earlier.acquire(), SingleInstanceGuard::Start::First);
    }
    EXPECT_EQ(runSecondCopy(name), 0);
}

// A lock left in a shared folder by a copy on another computer cannot be asked forward:
// the start is told so, with the computer named, instead of ending without a word.
TEST(SingleInstance, ALockOfAnotherComputerIsNamed)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", runtime.path());
    const QString name = uniqueName();
    SingleInstanceGuard guard(name);
    // What QLockFile writes: the process, the program and the computer, a line each.
    QFile lock(guard.lockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nshoppos\nback-office-2\n");
    lock.close();

    EXPECT_EQ(guard.acquire(), SingleInstanceGuard::Start::HeldElsewhere);
    EXPECT_EQ(guard.holder(), "back-office-2");
    EXPECT_EQ(runSecondCopy(name), 5);
}
