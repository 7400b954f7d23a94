// One save of the configuration form: what each page writes, that a refusal or a failure
// anywhere writes nothing at all, and that the running till follows at once.

#include <QPlainTextEdit>

#include "masters/config/config_form_fixture.h"
#include "masters/config/core/system_config.h"

namespace {

using ConfigSaveTest = ConfigFormTest;

// Changes fields on all four pages, saves once and looks in three places: the two configuration
// tables, the till's store and the configuration in memory.
TEST_P(ConfigSaveTest, EachPageWritesItsColumnsAndTheTillFollowsAtOnce)
{
    auto form = openForm<CTransFrmConfig>();
    CDlgCompanyConfig& company = form->CompanyPage();
    EXPECT_EQ(company.CompanyName()->GetData(), first("SELECT CompanyName FROM KXConfigurations"));
    company.CompanyName()->SetData("Rom Sai");
    company.Address()->setPlainText("1 Road");
    company.Telephone()->SetData("02-111");
    company.Fax()->SetData("");
    company.TaxNumber()->SetData("0105");
    company.ManagerName()->SetData("Pim");
    CDlgDefaultsConfig& defaults = form->DefaultsPage();
    defaults.BeginQty()->SetData("2");
    defaults.TaxRate()->SetData("10");
    defaults.AmountPoint()->SetData("3");
    defaults.PricePoint()->SetData("4");
    defaults.QtyPoint()->SetData("1");
    choose(defaults.YearType(), 1);
    choose(defaults.ExceptTax(), 1);
    choose(defaults.ZeroTax(), 1);
    defaults.Customer()->SetData("c0002");  // stored as the customer list gives it
    defaults.Remark()->setPlainText("Thanks");
    defaults.Department()->SetComboData("D02");
    CDlgWorkOptionsConfig& options = form->WorkOptionsPage();
    // GroupItemStatus is not touched in this test. It is stored as 1 because choosing a promotion
    // type sets it.
    choose(options.PromotionType(), 1);
    choose(options.AfterDecimalMode(), 3);
    // The mode goes before its discount: while members are switched off the discount field is
    // disabled and cleared. The same order holds below for the slip type, the printer port and the
    // printer name.
    choose(options.MemberMode(), 1);
    options.MemberDisc()->SetData("10%");
    choose(options.MarkType(), 2);
    // A thousands group is accepted and stored as 1000.5. The blank second value is read as 0.
    options.ValuePerMark1()->SetData("1,000.50");
    options.ValuePerMark2()->SetData("");
    options.BillCount()->SetData("3");
    choose(options.CnPayType(), 2);
    options.CnCouponDate()->SetData("15");
    choose(options.CheckStockLevel(), 1);
    choose(options.PasswordCon(), 1);
    choose(form->PosMachinePage().SlipType(), 1);
    choose(form->PosMachinePage().PrnPort(), kPrinterDriverPosition);
    form->PosMachinePage().PrinterName()->SetData("Kitchen");

    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages, QStringList{});  // no box: the status bar says it
    // COALESCE turns a null into "-", so this shows that an emptied fax number is stored as null
    // and not as an empty text.
    EXPECT_EQ(first("SELECT CompanyName, Address, Telephone, COALESCE(Fax, '-'), TaxNumber, ManagerName "
                    "FROM KXConfigurations"),
              "Rom Sai|1 Road|02-111|-|0105|Pim");
    EXPECT_EQ(first("SELECT BeginQty, DefaultTaxRate, AmountPoint, PricePoint, QtyPoint, YearType, ExceptTax, "
                    "ZeroTaxRate FROM KXConfigurations"),
              "2.0000|10.0000|3|4|1|1|1|1");  // the saved decimals at once: 4 for prices
    EXPECT_EQ(first("SELECT DefaultCustCode, AbbRemark, DefaultRetWH, DefaultRetSH FROM TRmConfig"),
              "C0002|Thanks|WH2|RT01");
    EXPECT_EQ(first("SELECT PromotionType, GroupItemStatus, AfterDecimalMode, MemberMode, MEMBERDISC, MarkType, "
                    "ValuePerMark1, BillCount, CnPayType, CnCouponDate, checkstocklevel, PASSWORDCON FROM TRmConfig"),
              "1|1|3|1|10%|2|1000.5000|3|2|15|1|1");
    // Counted in SQL because a null would not match: the blank field has to be stored as a real 0.
    EXPECT_EQ(first("SELECT COUNT(*) FROM TRmConfig WHERE ValuePerMark2 = 0"), "1");
    // The save must update the existing rows, not add others. UNION ALL is needed because a plain
    // UNION would merge the two equal counts into one row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXConfigurations UNION ALL SELECT COUNT(*) FROM TRmConfig").join(' '), "1 1");
    EXPECT_EQ(till("PrnPort"), "Printer Driver");
    EXPECT_EQ(till("PrinterName"), "Kitchen");
    EXPECT_EQ(till("Department"), "D02");
    EXPECT_EQ(till("Warehouse"), "WH1");
    // The running till holds the new values, and the company's record its name at once.
    EXPECT_EQ(app.posConfig.PromotionType, 1);
    // The forced value also reaches the running till, not only the database.
    EXPECT_EQ(app.posConfig.GroupItemStatus, 1);
    EXPECT_EQ(app.posConfig.AfterDecimalMode, 3);
    EXPECT_EQ(app.posConfig.PrnPort, "Printer Driver");
    EXPECT_EQ(app.posConfig.PrinterName, "Kitchen");
    EXPECT_EQ(app.posConfig.DefaultWH, "WH1");
    EXPECT_EQ(app.companyConfig.CompanyName, "Rom Sai");
}

// Takes a picture of both tables, the machines and the store before the first case, and expects
// the same picture after each refusal. That also keeps the cases independent, since none may leave
// a trace for the next.
TEST_P(ConfigSaveTest, ARefusedPageWritesNothingAndShowsNoSuccess)
{
    const QStringList companyBefore = rows("SELECT * FROM KXConfigurations");
    const QStringList posBefore = rows("SELECT * FROM TRmConfig");
    const QString machinesBefore = machineUse();
    openForm<CTransFrmConfig>();  // the store takes its folder defaults once
    const QByteArray storeBefore = storeBytes();

    struct Refusal {
        std::function<void(CTransFrmConfig&)> spoil;
        QString message;
        // Index of the tab that has to be in front after the refusal, so the user sees the field
        // at fault.
        int page;
    };
    // Three kinds of refusal appear: a demanded field left empty, a number that is unreadable or
    // outside its rule, and a code that its list does not know. For the tax rate, "100" is a
    // number and gets the range message, while "1,5" is none and gets the reading message.
    const QList<Refusal> refusals = {
        {[](CTransFrmConfig& f) { f.CompanyPage().CompanyName()->SetData(" "); },
         "MSG_COMPANY_FIELDS_REQUIRED COMPANY_NAME", 0},
        {[](CTransFrmConfig& f) { f.CompanyPage().Address()->setPlainText(""); },
         "MSG_COMPANY_FIELDS_REQUIRED COMPANY_ADDRESS", 0},
        {[](CTransFrmConfig& f) { f.CompanyPage().Telephone()->SetData(""); },
         "MSG_COMPANY_FIELDS_REQUIRED COMPANY_TELE", 0},
        {[](CTransFrmConfig& f) { f.CompanyPage().TaxNumber()->SetData(""); },
         "MSG_COMPANY_FIELDS_REQUIRED COMPANY_TAXNO", 0},
        {[](CTransFrmConfig& f) { f.DefaultsPage().TaxRate()->SetData("100"); }, "TAX_RATE: MSG_CONFIG_TAX_RATE_RANGE",
         2},
        // No typed number at all: said by the strict reading, as everywhere.
        {[](CTransFrmConfig& f) { f.DefaultsPage().TaxRate()->SetData("1,5"); },
         "MSG_FIELD_NUMBER_REFUSED TAX_RATE MSG_NOT_A_NUMBER 1,5", 2},
        {[](CTransFrmConfig& f) { f.DefaultsPage().BeginQty()->SetData("0"); }, "BEGIN_QTY: MSG_CONFIG_BEGIN_QTY_RANGE",
         2},
        {[](CTransFrmConfig& f) { f.DefaultsPage().PricePoint()->SetData("5"); },
         "PRICE_POINT: MSG_CONFIG_DECIMALS_RANGE", 2},
        {[](CTransFrmConfig& f) { f.WorkOptionsPage().ValuePerMark1()->SetData("-1"); },
         "VAL_MARK_1: MSG_CONFIG_NOT_NEGATIVE", 3},
        {[](CTransFrmConfig& f) { f.DefaultsPage().Customer()->SetData("NO-SUCH"); },
         "MSG_FIELD_CODE_UNKNOWN DEF_CUST NO-SUCH", 2},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message.toStdString());
        // Each case spoils one field of a fresh form: the others hold good values.
        auto form = openForm<CTransFrmConfig>();
        // Good changes on other pages go along with the spoiled field. If a page were written
        // before all had been checked, they would show up in the tables or the store.
        choose(form->WorkOptionsPage().PromotionType(), 1);
        choose(form->PosMachinePage().Machine(), 1);  // T2, free
        form->PosMachinePage().RunningValue()->SetData("B77");
        // No case expects tab 1, so the index checked below can only be right if the form moved to
        // the page with the refused field.
        form->Tabs()->setCurrentIndex(1);
        refusal.spoil(*form);
        EXPECT_FALSE(save(*form));
        // The whole list is compared, so a second message would fail the case as well.
        EXPECT_EQ(messages, QStringList{refusal.message});
        EXPECT_EQ(form->Tabs()->currentIndex(), refusal.page);
        EXPECT_EQ(rows("SELECT * FROM KXConfigurations"), companyBefore);
        EXPECT_EQ(rows("SELECT * FROM TRmConfig"), posBefore);
        EXPECT_EQ(machineUse(), machinesBefore);
        EXPECT_EQ(storeBytes(), storeBefore);
    }
}

// A company's first save, with none of its data given, names every demanded field in one
// message and puts the cursor in the first; filled in, the next save goes through.
TEST_P(ConfigSaveTest, TheFirstSaveNamesEveryMissingFieldAtOnce)
{
    // With no row to load, the four demanded fields start out empty.
    execute("DELETE FROM KXConfigurations");
    auto form = openForm<CTransFrmConfig>();
    // Starts away from the company page, so that the return to tab 0 is the form's own doing.
    form->Tabs()->setCurrentIndex(1);
    EXPECT_FALSE(save(*form));
    EXPECT_EQ(messages,
              QStringList{"MSG_COMPANY_FIELDS_REQUIRED COMPANY_NAME, COMPANY_ADDRESS, COMPANY_TELE, COMPANY_TAXNO"});
    EXPECT_EQ(form->Tabs()->currentIndex(), 0);
    CDlgCompanyConfig& company = form->CompanyPage();
    QWidget* cursor = form->focusWidget();
    // The cursor may stand in a widget inside the field, so an inner widget counts too.
    EXPECT_TRUE(cursor == company.CompanyName() || company.CompanyName()->isAncestorOf(cursor));

    company.CompanyName()->SetData("Shop Nine");
    company.Telephone()->SetData("02-000-0009");
    // Only the two fields still missing are named now: the list is built anew on each save, not
    // kept from the first.
    EXPECT_FALSE(save(*form));
    EXPECT_EQ(messages, QStringList{"MSG_COMPANY_FIELDS_REQUIRED COMPANY_ADDRESS, COMPANY_TAXNO"});
    company.Address()->setPlainText("9 Market Road");
    company.TaxNumber()->SetData("0105500000009");
    EXPECT_TRUE(save(*form));
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(rows("SELECT CompanyName, Address FROM KXConfigurations"), QStringList{"Shop Nine|9 Market Road"});
}

// Covers the insert path of both tables, where a normal save finds a row to update.
TEST_P(ConfigSaveTest, WithoutConfigurationRowsTheSaveInsertsThem)
{
    execute("DELETE FROM KXConfigurations");
    execute("DELETE FROM TRmConfig");
    auto form = openForm<CTransFrmConfig>();
    EXPECT_EQ(form->CompanyPage().CompanyName()->GetData(), "");
    // Given by the form itself, since there is no stored row to take it from.
    EXPECT_EQ(form->DefaultsPage().BeginQty()->GetData(), "1.00");
    form->CompanyPage().CompanyName()->SetData("New Shop");
    form->CompanyPage().Address()->setPlainText("Soi 1");
    form->CompanyPage().Telephone()->SetData("1");
    form->CompanyPage().TaxNumber()->SetData("2");
    // A tax rate and the decimals have no reading for a blank text, so they need values before
    // this save can pass.
    form->DefaultsPage().TaxRate()->SetData("7");
    form->DefaultsPage().AmountPoint()->SetData("2");
    form->DefaultsPage().PricePoint()->SetData("2");
    form->DefaultsPage().QtyPoint()->SetData("2");
    form->DefaultsPage().Remark()->setPlainText("Bye");
    choose(form->WorkOptionsPage().AfterDecimalMode(), 2);

    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    // DeficitStatus, HCurrencySymbol and CostPoint are not entered in this test, so their values
    // come from the insert.
    EXPECT_EQ(rows("SELECT CompanyName, DeficitStatus, HCurrencySymbol, CostPoint, BeginQty, DefaultTaxRate "
                   "FROM KXConfigurations"),
              QStringList{"New Shop|1|฿|4|1.0000|7.0000"});  // the new row's cost decimals: 4
    EXPECT_EQ(rows("SELECT AbbRemark, AfterDecimalMode FROM TRmConfig"), QStringList{"Bye|2"});
}

// The form loads first and the other connection writes afterwards, so the form holds an outdated
// row. The save must therefore write its own columns only; writing back the whole row would undo
// the other change.
TEST_P(ConfigSaveTest, ACompanyColumnChangedByAnotherConnectionSurvivesTheSave)
{
    auto form = openForm<CTransFrmConfig>();
    CZDataSource other;
    ASSERT_TRUE(scratch.connect(other));
    // Expects exactly one changed row. Otherwise the check at the end would prove nothing.
    ASSERT_EQ(other.Execute("UPDATE KXConfigurations SET PayBillRemark = ?, LogBookUse = 1, CostPoint = 3",
                            QVariantList{"paid by others"}),
              1);
    form->CompanyPage().Fax()->SetData("02-999");
    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    EXPECT_EQ(first("SELECT PayBillRemark, LogBookUse, CostPoint, Fax FROM KXConfigurations"),
              "paid by others|1|3|02-999");
}

// Choosing type 1 clears the loaded 30, and the blank count is read as 0. The stored age must not
// stay at 30 when it no longer applies.
TEST_P(ConfigSaveTest, ACouponAgeSwitchedOffIsStoredAsZero)
{
    auto form = openForm<CTransFrmConfig>();
    EXPECT_EQ(form->WorkOptionsPage().CnCouponDate()->GetData(), "30");
    choose(form->WorkOptionsPage().CnPayType(), 1);
    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    EXPECT_EQ(first("SELECT CnPayType, CnCouponDate FROM TRmConfig"), "1|0");
}

// Makes the first database change of a save fail, then the second, and so on, until a save gets
// through. After each failure the tables, the machines, the store and the value in memory must all
// be as before.
TEST_P(ConfigSaveTest, AFailureAtAnyWriteLeavesEverythingAsItWas)
{
    const QStringList companyBefore = rows("SELECT * FROM KXConfigurations");
    const QStringList posBefore = rows("SELECT * FROM TRmConfig");
    const QString machinesBefore = machineUse();
    openForm<CTransFrmConfig>();  // the store takes its folder defaults once
    const QByteArray storeBefore = storeBytes();
    const int promotionsBefore = app.posConfig.PromotionType;
    bool saved = false;
    // The number of changes need not be known: a save that makes 5 fails in rounds 1 to 5 and
    // passes in round 6. The limit of 30 only keeps the loop from running on if no save ever
    // passes.
    for (int write = 1; write < 30 && !saved; ++write) {
        SCOPED_TRACE(write);
        auto form = openForm<CTransFrmConfig>();
        form->CompanyPage().CompanyName()->SetData("Changed");
        choose(form->PosMachinePage().Machine(), 1);  // T2 for T1: a release and a claim
        choose(form->WorkOptionsPage().PromotionType(), 1);
        form->PosMachinePage().RunningValue()->SetData("NEW");
        // Set after the form is open and edited, so the count begins with the save itself.
        app.MainDataSource.FailNthChange(write);
        saved = save(*form);
        if (saved) {
            // The save passed because it made fewer changes than the chosen number, not because a
            // failure was met and ignored.
            EXPECT_FALSE(app.MainDataSource.ChangeFailureMet());
            break;
        }
        // Switched off before the checks and before the next round opens its form.
        app.MainDataSource.FailNthChange(0);
        // Stops the test if there is no message, since first() on an empty list is not allowed.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith("MSG_SAVE_FAILED")) << messages.first().toStdString();
        EXPECT_EQ(rows("SELECT * FROM KXConfigurations"), companyBefore);
        EXPECT_EQ(rows("SELECT * FROM TRmConfig"), posBefore);
        EXPECT_EQ(machineUse(), machinesBefore);
        EXPECT_EQ(storeBytes(), storeBefore);
        // The running till has to keep its old value too: it may follow only once everything has
        // been written.
        EXPECT_EQ(app.posConfig.PromotionType, promotionsBefore);
    }
    // The successful round leaves the loop before the reset inside it, so the reset is repeated
    // here.
    app.MainDataSource.FailNthChange(0);
    // Fails if the loop ended at its limit, in which case the values below would not come from a
    // completed save.
    ASSERT_TRUE(saved);
    // The one completed save releases T1 and claims T2, and the store names the same machine with
    // its code.
    EXPECT_EQ(machineUse(), "T1|0 T2|1");
    EXPECT_EQ(till("MachineNo"), "T2");
    EXPECT_EQ(till("MachineCode"), "POS-02");
}

// Runs each test above on the engines that the macro provides, so the SQL in them has to be
// understood by all of these.
INSTANTIATE_MASTERS_ON_ENGINES(ConfigSaveTest);

}  // namespace
