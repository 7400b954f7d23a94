/*
 * Reads and writes text values in an INI file under a short list of accepted key paths. A call
 * first turns its key path into a QSettings group with groupOf, then reads or writes through
 * readValue or writeValues while holding the store mutex. Each access opens its own QSettings on
 * the current store file, so the state shared here is the file name override and the file itself.
 * Folder values take a separate path through RegistryFolder, which fills in defaults and creates
 * directories.
 */
#include "platform/tool/registry.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QtGlobal>

namespace {

// Guards the store's file name and keeps read-then-write sequences (folder defaults)
// whole when several threads use the store.
QRecursiveMutex& storeMutex()
{
    // Recursive because the public functions hold it while readValue and writeValues call
    // RegistryStoreFile, which locks it again; a plain mutex would deadlock there.
    static QRecursiveMutex mutex;
    return mutex;
}

QString& storeFileOverride()
{
    // Empty means no override, and RegistryStoreFile then uses the default location.
    static QString path;
    return path;
}

const char* const kKnownKeyPaths[] = {kRegCompanyKey, kRegProductKey, kRegSettingsKey};

QString groupOfKnown(const char* keyPath)
{
    // QSettings separates nested groups with a forward slash.
    return QString::fromLatin1(keyPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The QSettings group of a key path from the fixed list, in either slash direction and
// any letter case; nothing for any other path.
std::optional<QString> groupOf(const QString& keyPath)
{
    // The result uses the spelling of the list, not the caller's, so callers that differ in case
    // or slashes reach the same group.
    QString wanted = keyPath.trimmed();
    wanted.replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (const char* known : kKnownKeyPaths) {
        if (wanted.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return groupOfKnown(known);
    }
    qWarning("settings store: unknown key path %s", qUtf8Printable(keyPath));
    return std::nullopt;
}

// A slash would reach into another group.
bool isValidValueName(const QString& valueName)
{
    return !valueName.trimmed().isEmpty() && !valueName.contains(QLatin1Char('/')) &&
           !valueName.contains(QLatin1Char('\\'));
}

// The stored spelling of a value name, matched without regard to case; the name itself
// when nothing is stored under it yet. Call inside the value's group.
QString storedKey(const QSettings& settings, const QString& valueName)
{
    // If "Width" is stored, writing "WIDTH" updates that entry instead of adding a second one.
    // Only keys directly in the current group are compared.
    for (const QString& key : settings.childKeys()) {
        if (key.compare(valueName, Qt::CaseInsensitive) == 0)
            return key;
    }
    return valueName;
}

// A value edited by hand with an unquoted comma reads back as a list: keep it one text.
QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

std::optional<QString> readValue(const QString& group, const QString& valueName)
{
    QSettings settings(RegistryStoreFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    const QString key = storedKey(settings, valueName);
    if (!settings.contains(key))
        return std::nullopt;
    return textOf(settings.value(key));
}

// The group must come from groupOf or groupOfKnown and the names must be checked already; the
// caller holds the mutex.
bool writeValues(const QString& group, const QList<QPair<QString, QString>>& values)
{
    QSettings settings(RegistryStoreFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    for (const auto& [valueName, value] : values)
        settings.setValue(storedKey(settings, valueName), value);
    settings.endGroup();
    // Write errors show in the status only after the sync, so the order of these two steps
    // matters.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qWarning("settings store: cannot write %s", qUtf8Printable(settings.fileName()));
        return false;
    }
    // The store holds the workstation's settings: its owner alone reads it.
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The User flags describe the rights of the current user and may be reported beside the Owner
    // flags. They are masked out so that a file with the right permissions is not set again on
    // every write.
    if ((QFile::permissions(settings.fileName()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser)) != ownerOnly)
        QFile::setPermissions(settings.fileName(), ownerOnly);
    return true;
}

struct FolderDefault {
    const char* valueName;
    const char* subfolder;  // under the data directory; empty: the data directory itself
};

const FolderDefault kFolderDefaults[] = {
    {kRegTempFolder, "temp"},    {kRegConfigFolder, "config"},    {kRegDataFolder, "data"},
    {kRegFormFolder, "forms"},   {kRegPictureFolder, "pictures"}, {kRegReportFolder, "reports"},
    {kRegSoundFolder, "sounds"}, {kRegInstallFolder, ""},
};

// Returns a pointer into the static table, or null when the name is not a folder value.
const FolderDefault* folderDefaultOf(const QString& valueName)
{
    for (const FolderDefault& folder : kFolderDefaults) {
        if (valueName.compare(QLatin1String(folder.valueName), Qt::CaseInsensitive) == 0)
            return &folder;
    }
    return nullptr;
}

QString defaultFolderPath(const FolderDefault& folder)
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return *folder.subfolder ? QDir(root).filePath(QLatin1String(folder.subfolder)) : root;
}

}  // namespace

void SetRegistryStoreFile(const QString& path)
{
    QMutexLocker lock(&storeMutex());
    // Takes effect with the next access, since no QSettings object is kept open between calls.
    storeFileOverride() = path;
}

QString RegistryStoreFile()
{
    QMutexLocker lock(&storeMutex());
    if (!storeFileOverride().isEmpty())
        return storeFileOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("settings.ini"));
}

std::optional<QString> FindRegValue(const QString& keyPath, const QString& valueName)
{
    const auto group = groupOf(keyPath);
    if (!group || !isValidValueName(valueName))
        return std::nullopt;
    // Only the product key has folder values; the same name under another key is read as an
    // ordinary value. This branch can write to the store and create a directory, although the call
    // looks like a plain read.
    if (*group == groupOfKnown(kRegProductKey) && folderDefaultOf(valueName))
        return RegistryFolder(valueName);
    QMutexLocker lock(&storeMutex());
    return readValue(*group, valueName);
}

QString GetRegValue(const QString& keyPath, const QString& valueName)
{
    // A stored text "#ERR" looks the same as a missing value here; FindRegValue tells them apart.
    return FindRegValue(keyPath, valueName).value_or(QStringLiteral("#ERR"));
}

bool SetRegValue(const QString& keyPath, const QString& valueName, const QString& value)
{
    return SetRegValues(keyPath, {{valueName, value}});
}

bool SetRegValues(const QString& keyPath, const QList<QPair<QString, QString>>& values)
{
    const auto group = groupOf(keyPath);
    if (!group)
        return false;
    // All names are checked before anything is written, so one bad name leaves the file untouched.
    for (const auto& named : values)
        if (!isValidValueName(named.first))
            return false;
    QMutexLocker lock(&storeMutex());
    return writeValues(*group, values);
}

bool CreateRegKey(const QString& keyPath)
{
    if (!groupOf(keyPath))
        return false;
    QMutexLocker lock(&storeMutex());
    // No group is created, only the possibility of writing is tested.
    return QSettings(RegistryStoreFile(), QSettings::IniFormat).isWritable();
}

QString RegistryFolder(const QString& valueName)
{
    const FolderDefault* folder = folderDefaultOf(valueName);
    if (!folder)
        return {};
    const QString group = groupOfKnown(kRegProductKey);
    // Held from the read to the write of the default, so no other thread can store a value in
    // between that the default would overwrite.
    QMutexLocker lock(&storeMutex());
    QString path = readValue(group, QLatin1String(folder->valueName)).value_or(QString()).trimmed();
    // A value of blanks alone counts as unset as well. The default is returned even when storing
    // it fails.
    if (path.isEmpty()) {
        path = defaultFolderPath(*folder);
        writeValues(group, {{QLatin1String(folder->valueName), path}});
    }
    // A stored "data\forms\" comes back as "data/forms"; the text in the store stays as it was.
    path = QDir::cleanPath(path.replace(QLatin1Char('\\'), QLatin1Char('/')));
    // mkpath also succeeds for a folder that exists. On failure the path is still returned, so a
    // caller cannot take its existence for granted.
    if (!QDir().mkpath(path))
        qWarning("settings store: cannot create folder %s", qUtf8Printable(path));
    return path;
}
