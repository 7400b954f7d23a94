/*
 * Builds the text database from the data folder, opens it and loads one language into the caller's
 * tables.
 */
#include "bench/support/program_texts.h"

#include <cstdio>

#include "app/text_database.h"
#include "framework/core/text_tables.h"
#include "platform/db/zoledb.h"

bool LoadProgramTexts(TextTables& texts, const QString& dataFolder, int languageIndex)
{
    const TextDatabaseBuild build = BuildTextDatabase(dataFolder);
    CZDataSource textDatabase;
    ConnectionSpec spec;
    spec.fileOrHost = build.path;
    // The checks run left to right, so a failed build is neither opened nor loaded, and its own
    // error is the one printed.
    if (!build.error.isEmpty() || !textDatabase.Connect(spec) || !texts.Load(textDatabase, languageIndex)) {
        std::fprintf(stderr, "the program's texts could not be loaded: %s\n",
                     qPrintable(build.error.isEmpty() ? textDatabase.lastError() : build.error));
        return false;
    }
    return true;
}
