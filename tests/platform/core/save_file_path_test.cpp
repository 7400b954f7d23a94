// The type chosen in a save dialog decides the file's extension.
#include <gtest/gtest.h>

#include "platform/core/save_file_path.h"

namespace {

// The extension is compared without regard to case and taken whole, so .CSV and .tar.gz are not
// added twice. With several patterns in the filter, any of them is accepted on the name, but the
// first is the one added: rows.csv stays, rows becomes rows.txt.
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

// Each character that cannot stand in a file name becomes one underscore, and blanks at the ends
// are cut. Since the slash is replaced too, "../up" stays a file inside /data. A name with nothing
// usable left, blank or "..", offers the directory alone.
TEST(SaveFilePath, TheOfferedFileIsNamedAfterTheThingWithoutCharactersNoFileNameHolds)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Cashiers' Daily Collection", "/data/Cashiers' Daily Collection.pdf"},
        {"  ร้านเก้า  ", "/data/ร้านเก้า.pdf"},
        {"Sales 01/12 - 31/12", "/data/Sales 01_12 - 31_12.pdf"},
        {"a\\b:c*d?e\"f<g>h|i\tj", "/data/a_b_c_d_e_f_g_h_i_j.pdf"},
        {"../up", "/data/.._up.pdf"},
        {"..", "/data"},
        {"   ", "/data"},
    };
    // Names are read as UTF-8 because one of them is Thai.
    for (const Case& c : cases)
        EXPECT_EQ(OfferedFilePath("/data", QString::fromUtf8(c.name), "pdf"), QString::fromUtf8(c.expected)) << c.name;
}

}  // namespace
