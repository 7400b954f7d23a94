// The type chosen in a save dialog decides the file's extension.
#include <gtest/gtest.h>

#include "platform/core/save_file_path.h"

namespace {

TEST(SaveFilePath, TheChosenFilterAddsItsExtensionUnlessTheNameHasOneOfItsOwn)
{
    struct Case {
        const char* path;
        const char* filter;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/cashier-daily", "CSV (*.csv)", "/tmp/cashier-daily.csv"},
        {"/tmp/cashier-daily.CSV", "CSV (*.csv)", "/tmp/cashier-daily.CSV"},
        // Another type's extension is part of the name: the chosen type still decides.
        {"/tmp/cashier-daily.pdf", "CSV (*.csv)", "/tmp/cashier-daily.pdf.csv"},
        {"/tmp/rows", "Text (*.txt *.csv)", "/tmp/rows.txt"},
        {"/tmp/rows.csv", "Text (*.txt *.csv)", "/tmp/rows.csv"},
        {"/tmp/data", "*.tar.gz", "/tmp/data.tar.gz"},
        {"/tmp/data.tar.gz", "Archives (*.tar.gz)", "/tmp/data.tar.gz"},
        // A filter of any name adds nothing, nor does a cancelled dialog.
        {"/tmp/notes", "All files (*)", "/tmp/notes"},
        {"/tmp/notes", "All files (*.*)", "/tmp/notes"},
        {"/tmp/notes", "", "/tmp/notes"},
        {"", "CSV (*.csv)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathOfChosenType(QLatin1String(c.path), QLatin1String(c.filter)), QLatin1String(c.expected))
            << c.path << " / " << c.filter;
}

}  // namespace
