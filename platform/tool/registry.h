#pragma once
// The program's settings store: one INI file per user, read and written through
// QSettings. Key paths keep their registry spelling ("SOFTWARE\Tarvelo Soft\...") and
// become nested groups; value names are found without regard to letter case, as the
// registry did. Every value is a text. Only the key paths below are accepted.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The three key paths the program uses.
inline constexpr char kRegCompanyKey[] = "SOFTWARE\\Tarvelo Soft";
inline constexpr char kRegProductKey[] = "SOFTWARE\\Tarvelo Soft\\DU5Vir";
inline constexpr char kRegSettingsKey[] = "SOFTWARE\\Tarvelo Soft\\DU5Vir\\Settings";

// Folder values under kRegProductKey. Each has a default folder under the user's data
// directory, written to the store and created the first time it is asked for.
inline constexpr char kRegTempFolder[] = "RI5VezEzev";
inline constexpr char kRegConfigFolder[] = "DU5VirConfig";
inline constexpr char kRegDataFolder[] = "DU5VirData";
inline constexpr char kRegFormFolder[] = "DU5VirFom";
inline constexpr char kRegPictureFolder[] = "DU5VirPicture";
inline constexpr char kRegReportFolder[] = "DI5RozAzazer";
inline constexpr char kRegSoundFolder[] = "DU5VirSound";
inline constexpr char kRegInstallFolder[] = "DU5VirInstallFolder";

// The file behind the store. Default: the user's configuration location + "/settings.ini".
// An empty path returns to the default. Tests point the store at a temporary file.
void SetRegistryStoreFile(const QString& path);
QString RegistryStoreFile();

// The stored text, or nothing when the value (or the key path) is unknown. A folder
// value under kRegProductKey always answers, through RegistryFolder.
std::optional<QString> FindRegValue(const QString& keyPath, const QString& valueName);

// The stored text, or "#ERR" when it is missing.
QString GetRegValue(const QString& keyPath, const QString& valueName);
// Writes and syncs the file before returning; false when the file could not be written,
// the key path is not one of the program's or the value name is empty or holds a slash.
bool SetRegValue(const QString& keyPath, const QString& valueName, const QString& value);
// Several values of one key path written together: one write of the file, so they are
// stored all or none, and the file is synced to disk once rather than once per value.
bool SetRegValues(const QString& keyPath, const QList<QPair<QString, QString>>& values);
// Groups appear in the file with their first value; this checks the key path and that
// the store can be written.
bool CreateRegKey(const QString& keyPath);

// The folder a folder value names ("/"-separated, stored backslashes accepted), created
// when missing. Unset: the default under the data directory, stored for next time.
// Empty for a value name that is not a folder value.
QString RegistryFolder(const QString& valueName);
