#pragma once
// The local configuration database of a new workstation, as the program builds it at its
// first start: opened in the data folder, the shipped script installed in the
// configuration folder and run over it.

#include <gtest/gtest.h>

#include "app/local_config_db.h"

inline ::testing::AssertionResult BuildLocalDatabase(CZDataSource& local, const QString& dataFolder,
                                                     const QString& configFolder)
{
    QString why;
    if (!OpenLocalDatabase(local, dataFolder, &why))
        return ::testing::AssertionFailure() << "not opened: " << why.toStdString();
    if (!InstallUpgradeScript(configFolder, &why))
        return ::testing::AssertionFailure() << "script not installed: " << why.toStdString();
    if (CheckLocalSchema(local, UpgradeScriptPath(configFolder)) != SchemaCheckResult::Upgraded)
        return ::testing::AssertionFailure() << "the script did not build the schema";
    return ::testing::AssertionSuccess();
}
