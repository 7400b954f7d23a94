// The GL slip's table: the voucher's lines of its source, not cancelled, in line order,
// amounts with the company's decimals and each account's name.
#include <gtest/gtest.h>

#include "company_app_fixture.h"
#include "framework/core/gl_slip_print.h"
#include "platform/printform/kx_ob_form.h"

namespace {

class GlSlipPrintTest : public CompanyAppTest {};

TEST_P(GlSlipPrintTest, TheSlipTableTakesTheVoucherLinesOfItsSource)
{
    insert("KXChartofAccount", {{{"Code", "1110"}, {"Name1", "เงินสด"}}, {{"Code", "4100"}, {"Name1", "รายได้"}}});
    insert("KXTransSub", {{{"DocNo", "JV'1"},
                           {"BookCode", "B"},
                           {"Source", 3},
                           {"LineNumber", 2},
                           {"AccountCode", "4100"},
                           {"Credit", 107.5}},
                          {{"DocNo", "JV'1"},
                           {"BookCode", "B"},
                           {"Source", 3},
                           {"LineNumber", 1},
                           {"AccountCode", "1110"},
                           {"Debit", 107.5},
                           {"ExtDescription", "ขายสด"}},
                          {{"DocNo", "JV'1"},
                           {"BookCode", "B"},
                           {"Source", 3},
                           {"LineNumber", 3},
                           {"AccountCode", "1110"},
                           {"Debit", 1},
                           {"IsCancel", 1}},
                          {{"DocNo", "JV'1"},
                           {"BookCode", "B"},
                           {"Source", 4},
                           {"LineNumber", 1},
                           {"AccountCode", "1110"},
                           {"Debit", 9}}});
    // Sets the decimals of the printed amounts, so 107.5 becomes 107.50.
    app.companyConfig.AmountPoint = 2;

    EXPECT_EQ(GlSlipLineCount("JV'1", 3), 2);
    CKXTableItem table("GL_DETAIL", {"ACCOUNTCODE", "ACCOUNTNAME", "EXTDESCRIPTION", "DEBIT", "CREDIT"});
    // Returns whether the table was filled, not how many lines it got: 1 here for two lines. The
    // name is matched without regard to case.
    EXPECT_EQ(FillGlSlipTable("JV'1", 3, table, "gl_detail"), 1);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.value(0, "ACCOUNTCODE"), "1110");
    EXPECT_EQ(table.value(0, "ACCOUNTNAME"), "เงินสด");
    EXPECT_EQ(table.value(0, "EXTDESCRIPTION"), "ขายสด");
    EXPECT_EQ(table.value(0, "DEBIT"), "107.50");
    // Row 1 is the credit line, inserted first but numbered 2.
    EXPECT_EQ(table.value(1, "ACCOUNTNAME"), "รายได้");
    EXPECT_EQ(table.value(1, "CREDIT"), "107.50");

    // A table under any name other than the slip's gets 0 back and stays empty, which leaves it
    // for the form to fill in its own way.
    CKXTableItem other("MAIN_DETAIL", {"ACCOUNTCODE"});
    EXPECT_EQ(FillGlSlipTable("JV'1", 3, other, "MAIN_DETAIL"), 0);
    EXPECT_EQ(other.rowCount(), 0);
}

// Runs the parameterised test on the engines; without this line it would not run.
INSTANTIATE_ON_ENGINES(GlSlipPrintTest);

}  // namespace
