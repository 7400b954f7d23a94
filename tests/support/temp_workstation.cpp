/*
 * Redirects XDG_DATA_HOME and the registry store for the object's life; a null saved value means
 * the variable was unset, so it is unset again.
 */
#include "temp_workstation.h"

#include "platform/tool/registry.h"

namespace testsupport {

TempWorkstation::TempWorkstation() : m_savedDataHome(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", filePath(QStringLiteral("share")).toUtf8());
    SetRegistryStoreFile(storeFile());
}

TempWorkstation::~TempWorkstation()
{
    SetRegistryStoreFile(QString());
    if (m_savedDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_savedDataHome);
}

}  // namespace testsupport
