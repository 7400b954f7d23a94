// The pages of the configuration form: which fields each choice switches on or off, the
// till's settings in their stored text forms, and the look-ups of the defaults page.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "masters/config/config_form_fixture.h"
#include "support/test_print_queue.h"

namespace {

using ConfigPagesTest = ConfigFormTest;

// Opens a fresh form for each case to see the state after loading, then moves the choice on that
// same form to see the state after a change. Both paths have to end in the same place for the same
// value.
TEST_P(ConfigPagesTest, WorkOptionsSwitchTheirDependentFieldsOnLoadAndOnChange)
{
    struct Case {
        const char* column;
        int value;
        // A function rather than a pointer, because the field exists only once the case has opened
        // its form.
        std::function<CKMergeEdit*(CDlgWorkOptionsConfig&)> dependent;
        bool enabled;
    };
    const auto markValue1 = [](CDlgWorkOptionsConfig& p) { return p.ValuePerMark1(); };
    const auto markValue2 = [](CDlgWorkOptionsConfig& p) { return p.ValuePerMark2(); };
    const auto memberDisc = [](CDlgWorkOptionsConfig& p) { return p.MemberDisc(); };
    const auto couponAge = [](CDlgWorkOptionsConfig& p) { return p.CnCouponDate(); };
    const auto grouping = [](CDlgWorkOptionsConfig& p) { return p.GroupItemStatus(); };
    // MarkType 1 switches both mark values off. The case with markValue2 at 1 also needs it
    // enabled at 0, since the step away from 1 goes to 0; so the two fields are not tied to one
    // type each.
    const QList<Case> cases = {
        {"MarkType", 0, markValue1, true},    {"MarkType", 1, markValue1, false},
        {"MarkType", 1, markValue2, false},   {"MarkType", 2, markValue2, true},
        {"MemberMode", 0, memberDisc, false}, {"MemberMode", 1, memberDisc, true},
        {"PromotionType", 0, grouping, true}, {"PromotionType", 1, grouping, false},
        {"CnPayType", 0, couponAge, true},    {"CnPayType", 1, couponAge, false},
        {"CnPayType", 2, couponAge, true},
    };
    // Any column not named here ends at CnPayType, so a case for a new column needs its own branch
    // or it would move the wrong list.
    const auto chooser = [](CDlgWorkOptionsConfig& p, const QString& column) {
        if (column == "MarkType")
            return p.MarkType();
        if (column == "MemberMode")
            return p.MemberMode();
        if (column == "PromotionType")
            return p.PromotionType();
        return p.CnPayType();
    };
    // The dependent columns get values first. Only then does an empty field prove that the page
    // cleared it, and a GroupItemStatus shown as 1 prove that the page set it over the stored 0.
    execute(
        "UPDATE TRmConfig SET GroupItemStatus = 0, ValuePerMark1 = 5, ValuePerMark2 = 6, MEMBERDISC = '5%', "
        "CnCouponDate = 30");
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.column).arg(c.value).toStdString());
        // A column name cannot be a bound parameter, so it is put into the text from the fixed
        // table above; the value is bound.
        execute(QStringLiteral("UPDATE TRmConfig SET %1 = ?").arg(c.column), {c.value});
        // On load.
        auto form = openForm<CTransFrmConfig>();
        CDlgWorkOptionsConfig& page = form->WorkOptionsPage();
        CKMergeEdit* dependent = c.dependent(page);
        EXPECT_EQ(dependent->isEnabled(), c.enabled);
        // This dependent is a list that is set instead of emptied: with PromotionType 1 the stored
        // 0 shows as position 1.
        if (dependent == page.GroupItemStatus())
            EXPECT_EQ(position(dependent), c.enabled ? 0 : 1);  // promotions never merge lines
        else
            EXPECT_EQ(cleared(dependent), !c.enabled);
        // On change: away, which turns the field the other way, and back again.
        CKMergeEdit* choice = chooser(page, QString::fromLatin1(c.column));
        // From 1 the step goes to 0, from 0 or 2 it goes to 1. That is enough to flip each field,
        // because in these cases 1 is always the opposite of 0 and 2.
        choose(choice, c.value == 1 ? 0 : 1);
        EXPECT_EQ(dependent->isEnabled(), !c.enabled);
        choose(choice, c.value);
        EXPECT_EQ(dependent->isEnabled(), c.enabled);
        // Puts the column back to 0 so that the next case, which may look at another column, does
        // not inherit this choice.
        execute(QStringLiteral("UPDATE TRmConfig SET %1 = 0").arg(c.column));
    }
}

// Does for the till's stored settings what the test above does for the database columns, but
// expects load and change separately, because the two differ for one slip type.
TEST_P(ConfigPagesTest, ThePosPageSwitchesPortsAndPrinterFieldsOnLoadAndOnChange)
{
    struct Case {
        const char* value;
        const char* text;
        std::function<CKMergeEdit*(CDlgPosMachineConfig&)> choice;
        // Held as plain widgets, so fields of different classes can share one list. The first
        // entry has to be a CKMergeEdit, since the check for a cleared field casts it.
        QList<std::function<QWidget*(CDlgPosMachineConfig&)>> dependents;
        bool enabledOnLoad;
        bool enabledOnChange;
    };
    const auto drawer = [](CDlgPosMachineConfig& p) { return p.CashDrawer(); };
    const auto display = [](CDlgPosMachineConfig& p) { return p.Display(); };
    const auto slip = [](CDlgPosMachineConfig& p) { return p.SlipType(); };
    const auto drawerPort = [](CDlgPosMachineConfig& p) -> QWidget* { return p.DrawerPort(); };
    const auto displayPort = [](CDlgPosMachineConfig& p) -> QWidget* { return p.DisplayPort(); };
    const auto prnType = [](CDlgPosMachineConfig& p) -> QWidget* { return p.PrnType(); };
    const auto prnPort = [](CDlgPosMachineConfig& p) -> QWidget* { return p.PrnPort(); };
    const auto paper = [](CDlgPosMachineConfig& p) -> QWidget* { return p.PaperType(); };
    const auto format = [](CDlgPosMachineConfig& p) -> QWidget* { return p.PrinterFormat(); };
    // The printer format is listed for slip types 1 and 2 only; the case for 0 leaves its state
    // open.
    const QList<Case> cases = {
        {"MachineMode", "FALSE", drawer, {drawerPort}, false, false},
        {"MachineMode", "TRUE", drawer, {drawerPort}, true, true},
        {"DisplayMode", "FALSE", display, {displayPort}, false, false},
        {"DisplayMode", "TRUE", display, {displayPort}, true, true},
        {"SlipType", "0", slip, {prnType, prnPort, paper}, false, false},
        {"SlipType", "1", slip, {prnType, prnPort, paper, format}, true, true},
        // A fixed form is left alone on load, but choosing it switches the printer off.
        {"SlipType", "2", slip, {prnType, prnPort, paper, format}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.value, c.text).toStdString());
        // A printing slip type and a port are the ground for every case. The case's own value is
        // written last, so a SlipType case replaces the "1" given here.
        setTill("SlipType", "1");
        setTill("PrnPort", "COM1:Serial Port");
        setTill(c.value, c.text);
        auto form = openForm<CTransFrmConfig>();
        CDlgPosMachineConfig& page = form->PosMachinePage();
        for (const auto& dependent : c.dependents)
            EXPECT_EQ(dependent(page)->isEnabled(), c.enabledOnLoad);
        CKMergeEdit* choice = c.choice(page);
        // Read from the loaded form, which turns the stored text into a list position. Moving away
        // and back to it ends on the same choice, now reached by the change path.
        const int chosen = position(choice);
        choose(choice, chosen == 1 ? 0 : 1);
        choose(choice, chosen);
        for (const auto& dependent : c.dependents)
            EXPECT_EQ(dependent(page)->isEnabled(), c.enabledOnChange);
        // A field that a change switches off also has to lose its value, otherwise a later save
        // could store a port for a device that is not used.
        if (!c.enabledOnChange)
            EXPECT_TRUE(cleared(qobject_cast<CKMergeEdit*>(c.dependents.first()(page))));
        // Emptied so that a drawer or display switched on here is not still on in the following
        // cases.
        setTill(c.value, "");
    }
    // The printer name and its button belong to the printer driver.
    setTill("SlipType", "1");
    // With this port stored, the name and its button are expected to be usable straight after
    // loading, before any choice is made.
    setTill("PrnPort", "Printer Driver");
    auto form = openForm<CTransFrmConfig>();
    CDlgPosMachineConfig& page = form->PosMachinePage();
    EXPECT_TRUE(page.PrinterName()->isEnabled());
    EXPECT_TRUE(page.BrowsePrinterButton()->isEnabled());
    // Any port other than the printer driver would do; position 3 must stay different from
    // kPrinterDriverPosition for this step to mean something.
    choose(page.PrnPort(), 3);
    EXPECT_FALSE(page.PrinterName()->isEnabled());
    EXPECT_FALSE(page.BrowsePrinterButton()->isEnabled());
    choose(page.PrnPort(), kPrinterDriverPosition);
    EXPECT_TRUE(page.PrinterName()->isEnabled());
    EXPECT_TRUE(page.BrowsePrinterButton()->isEnabled());
}

// Goes through the store twice: first from nearly nothing to the defaults that a save writes, then
// from given texts through the form and back. The texts matter because the store is compared as
// text, not by meaning.
TEST_P(ConfigPagesTest, TheTillSettingsKeepTheirStoredTextForms)
{
    // A new till: nothing stored but its machine.
    QFile::remove(workstation.storeFile());
    // Removing the file also removed what SetUp stored, so the machine has to be named again. The
    // machine's code is left out on purpose of the check further down.
    setTill("MachineNo", "T1");
    auto form = openForm<CTransFrmConfig>();
    CDlgPosMachineConfig& page = form->PosMachinePage();
    for (const CKMergeEdit* flag : {page.ScreenMode(), page.CashDrawer(), page.Display()})
        EXPECT_EQ(position(flag), 0);  // "ไม่ใช้", as the till reads a missing flag
    // A missing slip type acts as 0, no printing: the printer fields are empty and off, and the
    // save then writes "0" and an empty port.
    EXPECT_TRUE(cleared(page.PrnType()));
    EXPECT_FALSE(page.PrnPort()->isEnabled());
    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    // The flags were absent before the save, which now writes them out as "FALSE".
    for (const char* flag : {"ScreenMode", "MachineMode", "DisplayMode"})
        EXPECT_EQ(till(flag), "FALSE") << flag;
    // Nothing stored this code after the file was removed; the save fills it in for machine T1.
    EXPECT_EQ(till("MachineCode"), "POS-01");
    EXPECT_EQ(till("SlipType"), "0");
    EXPECT_EQ(till("PrnPort"), "");

    // Stored values come back in their forms.
    setTill("ScreenMode", " TRUE ");
    setTill("MachineMode", "FALSE");
    setTill("DisplayMode", "TRUE");
    setTill("SlipType", "1");
    setTill("PrnPort", "LPT2:Printer Port");
    setTill("MachinePort", "6");
    setTill("DisplayPort", "6");
    setTill("PriLev", "8");
    // The new form takes the place of the first one, so the reference page taken above must not be
    // used from here on.
    form = openForm<CTransFrmConfig>();
    CDlgPosMachineConfig& stored = form->PosMachinePage();
    // Stored as " TRUE " with blanks around it: loading ignores them, and the save below writes
    // the plain "TRUE".
    EXPECT_EQ(position(stored.ScreenMode()), 1);
    EXPECT_EQ(position(stored.CashDrawer()), 0);
    EXPECT_EQ(stored.PrnPort()->GetData(), "LPT2:Printer Port");
    // The two ports are stored differently. The display port is kept as a number, so "6" shows as
    // "Printer Driver" and goes back as "6", while the printer port is kept as the shown text
    // itself.
    EXPECT_EQ(stored.DisplayPort()->GetData(), "Printer Driver");
    // Eight characters go in and six are stored: "BK123456" becomes "BK1234", in the store and in
    // the running configuration alike.
    stored.RunningValue()->SetData("BK123456");
    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    EXPECT_EQ(till("ScreenMode"), "TRUE");
    EXPECT_EQ(till("MachineMode"), "FALSE");
    EXPECT_EQ(till("MachinePort"), "");  // no drawer, no port
    EXPECT_EQ(till("DisplayPort"), "6");
    EXPECT_EQ(till("PrnPort"), "LPT2:Printer Port");
    EXPECT_EQ(till("PriLev"), "8");
    EXPECT_EQ(till("RunningValue"), "BK1234");
    // The running configuration follows the save without a reload, with numbers where the store
    // has texts: "8" is 8 and "FALSE" is 0.
    EXPECT_EQ(app.posConfig.PrnPort, "LPT2:Printer Port");
    EXPECT_EQ(app.posConfig.RunningValue, "BK1234");
    EXPECT_EQ(app.posConfig.PriLev, 8);
    EXPECT_EQ(app.posConfig.MachineMode, 0);

    // Choosing by position has to end as the port's text in the store, because that text is what
    // the next load looks for.
    choose(form->PosMachinePage().PrnPort(), kPrinterDriverPosition);
    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    EXPECT_EQ(till("PrnPort"), "Printer Driver");
}

// Answers the print dialog twice with the same printer, first refusing and then accepting, so only
// the answer can make the difference.
TEST_P(ConfigPagesTest, ThePrintDialogsChoiceBecomesThePrinterName)
{
    PRINT_QUEUE_OR_SKIP();
    setTill("SlipType", "1");
    setTill("PrnPort", "Printer Driver");
    setTill("PrinterName", "old");
    auto form = openForm<CTransFrmConfig>();
    CDlgPosMachineConfig& page = form->PosMachinePage();
    int shown = 0;
    // Captured by reference: changing it later changes what the same runner returns.
    int answer = QDialog::Rejected;
    // Takes the place of showing the dialog, which would wait for a user. It sets the printer
    // before either answer, so the name "old" after a refusal proves that the page heeds the
    // answer and not just the dialog's printer.
    page.SetDialogRunner([&](QDialog& dialog) {
        ++shown;
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        EXPECT_TRUE(print);
        if (print)
            print->printer()->setPrinterName(testprint::queueName());
        return answer;
    });
    // The first round goes through the button, which also proves that the button is connected; the
    // second calls the handler directly.
    page.BrowsePrinterButton()->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(page.PrinterName()->GetData(), "old");
    answer = QDialog::Accepted;
    page.OnBrowsePrinter();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(page.PrinterName()->GetData(), testprint::queueName());
}

// Checks the loaded values first, while no message has been recorded, and only then the customer
// search, the warehouse warning and the list of return shelves.
TEST_P(ConfigPagesTest, TheDefaultsPageLooksUpCustomersAndWarnsOfAWarehouseChange)
{
    auto form = openForm<CTransFrmConfig>();
    CDlgDefaultsConfig& page = form->DefaultsPage();
    // These come from two places: the warehouse and the department from the till's store, the
    // return shelf from the database.
    EXPECT_EQ(page.Warehouse()->GetComboData(), "WH1");
    EXPECT_EQ(page.Department()->GetComboData(), "D01");
    EXPECT_EQ(page.ReturnShelf()->GetComboData(), "RT01");
    EXPECT_TRUE(messages.isEmpty()) << "loading the warehouse warns of nothing";

    QString listed;
    // Answers the search list in place of a user: returning 0 takes the first row, whose first
    // cell is remembered to compare with what lands in the field.
    CExZList::SetChooser([&listed](const CExZList& list) {
        listed = list.CellText(0, 0);
        return 0;
    });
    page.Customer()->RequestSearch();
    EXPECT_FALSE(listed.isEmpty());
    EXPECT_EQ(page.Customer()->GetData(), listed);

    // Position 1 is WH2. Exactly one warning is expected for the change, and the choice stays
    // made.
    choose(page.Warehouse(), 1);
    EXPECT_EQ(messages, QStringList{"MESS_WRING_CHANGE_WH_EFF_BARCODE"});
    EXPECT_EQ(page.Warehouse()->GetComboData(), "WH2");

    // The return shelves are the return warehouse's.
    page.ReturnWarehouse()->SetComboData("WH1");
    // The signal sent when the list opens makes the page read the shelves again, so the list
    // follows whichever return warehouse is set at that moment.
    emit page.ReturnShelf()->listAboutToOpen();
    EXPECT_GT(page.ReturnShelf()->ComboCount(), 1);
    EXPECT_EQ(page.ReturnShelf()->GetComboData(), "");  // RT01 is kept in WH2
    page.ReturnWarehouse()->SetComboData("WH2");
    emit page.ReturnShelf()->listAboutToOpen();
    EXPECT_EQ(page.ReturnShelf()->ComboCount(), 2);
}

// A Qt dialog hides itself on Escape by default. For a page inside a tab that would leave an empty
// tab, so each page has to swallow the key.
TEST_P(ConfigPagesTest, EscapeLeavesEveryPageOpen)
{
    auto form = openForm<CTransFrmConfig>();
    for (int tab = 0; tab < form->Tabs()->count(); ++tab) {
        // Only the current tab's page is visible, so each is brought to the front before its
        // visibility is asked for.
        form->Tabs()->setCurrentIndex(tab);
        QWidget* page = form->Tabs()->currentWidget();
        QTest::keyClick(page, Qt::Key_Escape);
        EXPECT_TRUE(page->isVisible()) << tab;
    }
}

// Tab goes through the company page in the order its fields stand, into the address and
// out of it again; no text box of any page types a tab character.
TEST_P(ConfigPagesTest, TabLeavesTheTextBoxesInTheOrderTheFieldsStand)
{
    auto form = openForm<CTransFrmConfig>();
    // Keyboard focus belongs to the active window, and without it the focus moves checked below
    // could not be relied on.
    QApplication::setActiveWindow(form.get());
    CDlgCompanyConfig& company = form->CompanyPage();
    // A field may be made of several widgets with the cursor in an inner one, so a focused child
    // counts as the field holding the cursor.
    const auto holds = [&form](QWidget* field) {
        QWidget* cursor = form->focusWidget();
        return cursor && (cursor == field || field->isAncestorOf(cursor));
    };
    auto* name = company.CompanyName()->findChild<QLineEdit*>();
    ASSERT_TRUE(name);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_TRUE(holds(company.Address()));
    QTest::keyClick(company.Address(), Qt::Key_Backtab);
    EXPECT_TRUE(holds(company.CompanyName()));

    const QList<QPlainTextEdit*> boxes = form->findChildren<QPlainTextEdit*>();
    // Fixes the number of text boxes, so a box added to any page fails here until it is looked at
    // too.
    ASSERT_EQ(boxes.size(), 2);  // the company's address, the defaults' slip remark
    for (QPlainTextEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // A widget on a hidden tab does not take the focus, so the box's own page is shown first.
        form->Tabs()->setCurrentWidget(box->parentWidget());
        box->setPlainText("9 Market Road");
        box->setFocus();
        // A box that accepted the key would end with a tab character in its text and keep the
        // cursor. The text and the focus are therefore both checked.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->toPlainText(), "9 Market Road");
        EXPECT_FALSE(holds(box));
        if (box == company.Address())
            EXPECT_TRUE(holds(company.Telephone()));
    }    // A dialog on its own, outside any form, follows the same rule.
    // InitDialogOnce is called by hand because no form does it here. The rule has to come from the
    // page's own set-up.
    CDlgCompanyConfig alone;
    alone.InitDialogOnce();
    EXPECT_TRUE(alone.Address()->tabChangesFocus());
}

// The record commands have to stay off because there is a single configuration: nothing to search,
// step through or delete.
TEST_P(ConfigPagesTest, TheToolbarOffersSaveCloseAndHelpOnly)
{
    auto form = openForm<CTransFrmConfig>();
    for (int id : {kCmdRecSave, kCmdRecClose, kCmdRecHelp})
        EXPECT_TRUE(form->IsCommandEnabled(id)) << id;
    for (int id : {kCmdRecDelete, kCmdRecFind, kCmdRecPrev, kCmdRecNext})
        EXPECT_FALSE(form->IsCommandEnabled(id)) << id;
    // Four pages, which the save tests address by index from 0 to 3, so adding or moving a tab
    // affects them as well.
    EXPECT_EQ(form->Tabs()->count(), 4);
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_FALSE(form->Tabs()->tabIcon(tab).isNull()) << tab;
}

// A TEST_P body runs only through an instantiation like this one; without it the tests above would
// not run.
INSTANTIATE_MASTERS_ON_ENGINES(ConfigPagesTest);

}  // namespace
