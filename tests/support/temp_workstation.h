#pragma once
// A workstation in a temporary folder: while the object lives, the settings store and
// the user's data directory (where the folder defaults go) point into it.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TempWorkstation {
public:
    TempWorkstation();
    ~TempWorkstation();
    TempWorkstation(const TempWorkstation&) = delete;
    TempWorkstation& operator=(const TempWorkstation&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString storeFile() const { return filePath(QStringLiteral("settings.ini")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedDataHome;
};

}  // namespace testsupport
