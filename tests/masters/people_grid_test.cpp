// The grid master forms: shift times and staff password entries as tables; each form's
// save (incomplete lines dropped, a code twice or a removed code in use refused, columns
// the form does not own and machines a till holds kept, one user-log row); staff
// passwords that the till then accepts; a failure at any write changing nothing.

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "masters/core/sale_password.h"
#include "masters/people/core/grid_master_tables.h"
#include "masters/people/core/shift_times.h"
#include "masters/people/core/staff_passwords.h"
#include "masters/people/screens/dlg_coupon_detail.h"
#include "masters/people/screens/dlg_officer_detail.h"
#include "masters/people/screens/trans_frm_coupon.h"
#include "masters/people/screens/trans_frm_credit_card.h"
#include "masters/people/screens/trans_frm_machine.h"
#include "masters/people/screens/trans_frm_officer.h"
#include "masters/people/screens/trans_frm_shift.h"
#include "masters_form_fixture.h"
#include "platform/tool/password_hash.h"
#include "platform/tool/registry.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/record_toolbar.h"
#include "support/look_alike_codes.h"

namespace {

// NormalizeTime gives back a well-formed time unchanged and the word "Error" for the rest, the
// empty text included. An empty time is therefore not a time here, though a shift may leave both
// of its times empty.
TEST(ShiftTimes, OnlyTwoDigitHoursAndMinutesWithAColonNormalise)
{
    // The bounds are tried on both sides: 23:59 passes while 24:00 and 12:60 do not. "7:30" and
    // "07:305" show that the length must be exactly five characters, and nothing is padded or cut
    // to fit.
    const struct {
        const char* typed;
        const char* normal;
    } times[] = {{"07:30", "07:30"}, {"00:00", "00:00"}, {"23:59", "23:59"}, {"7:30", "Error"},  {"07.30", "Error"},
                 {"24:00", "Error"}, {"12:60", "Error"}, {"", "Error"},      {"0a:30", "Error"}, {"07:305", "Error"}};
    for (const auto& t : times)
        EXPECT_EQ(NormalizeTime(t.typed), t.normal) << t.typed;

    // Both times or neither: a shift with one time alone is refused. The word "Error" beside an
    // empty start is refused too, so a failed normalisation does not pass for an empty time, and
    // "7:00" fails here just as it does above.
    const struct {
        const char* start;
        const char* stop;
        bool valid;
    } lines[] = {{"", "", true},       {"07:00", "15:00", true}, {"07:00", "", false},     {"", "15:00", false},
                 {"", "Error", false}, {"07:00", "7:00", false}, {"24:00", "15:00", false}};
    for (const auto& l : lines)
        EXPECT_EQ(IsShiftTimesValid(l.start, l.stop), l.valid) << l.start << " / " << l.stop;
}

// CheckPasswordEntry decides from the two typed texts and the stored hash what a save should do,
// and StoredPasswordText turns what a database holds into a hash. Both take a password without its
// outer spaces and in capitals.
TEST(StaffPasswords, TypedTwiceGivesAHashStoredKeepsLegacyIsRehashed)
{
    // Only whether something is stored matters to the cases: two empty fields mean Keep when there
    // is a hash and Empty when there is none.
    const QString stored = HashPassword("OLD");
    const struct {
        const char* typed;
        const char* repeat;
        bool hasStored;
        CPasswordEntry::Outcome outcome;
        // Which field to return to when one is empty: "ab" with no repeat sends the user to the
        // repeat, no password with "ab" as the repeat sends them to the first field. It is
        // compared for the Empty outcome alone.
        bool focusRepeat;
    } cases[] = {
        {"", "", true, CPasswordEntry::Keep, false},         {"", "", false, CPasswordEntry::Empty, false},
        {"ab", "", true, CPasswordEntry::Empty, true},       {"", "ab", true, CPasswordEntry::Empty, false},
        {"ab", "ac", true, CPasswordEntry::Mismatch, false}, {" ab ", "AB", false, CPasswordEntry::Set, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " / " << c.repeat);
        const CPasswordEntry entry = CheckPasswordEntry(c.typed, c.repeat, c.hasStored ? stored : QString());
        EXPECT_EQ(entry.outcome, c.outcome);
        if (entry.outcome == CPasswordEntry::Empty)
            EXPECT_EQ(entry.focusRepeat, c.focusRepeat);
        // " ab " and "AB" count as the same password, and the hash is checked against "AB", the
        // form both of them come down to.
        if (entry.outcome == CPasswordEntry::Set)
            EXPECT_TRUE(VerifyPassword("AB", entry.Hash));
    }
    // A value that is already a hash comes back as it is. Hashing it a second time would leave a
    // password that nobody could type.
    EXPECT_EQ(StoredPasswordText(stored), stored);
    EXPECT_EQ(StoredPasswordText(""), "");
    // A password stored in plain text is brought to the same form as a typed one before hashing,
    // so " old " is then accepted as "OLD".
    const QString rehashed = StoredPasswordText(" old ");
    EXPECT_TRUE(IsPasswordHash(rehashed));
    EXPECT_TRUE(VerifyPassword("OLD", rehashed));
}

// Runs the grid master tables and their forms on the sample company. The table tests call
// LoadGridMaster and SaveGridMaster directly, and the form tests go through the toolbar and the
// dialogs; both check the outcome with queries of their own.
class PeopleGridTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Messages show as their keys, so a test can expect "MSG_SAVED_STATUS 29000" whatever the
        // shipped wording is. A new message that a test compares needs its key in this list.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"25000", "21000", "27000", "26000", "29000", "MSG_GRID_CODE_TWICE", "MSG_CODE_IN_USE",
                        "MSG_SAVED_STATUS %1 %2", "MSG_MACHINE_IS_USE", "MACHINE_STATUS_BUSY", "MSG_SHIFT_TIME_FORMAT",
                        "MSG_EMPTY_PASSWORD", "MSG_PASSWORD_MISMATCH", "MSG_WORNG_PASSWORD", "MSG_WORNG_PRICEPASSWORD",
                        "MSG_CODE_LOOKS_LIKE %1", "MSG_CODE_SHOWS_NOTHING %1"}));
    }

    int logRows(int menu) { return rows("SELECT RowOrder FROM KXUserLogBook WHERE MenuID = ?", {menu}).size(); }

    // Every table a grid master form writes, whole, to compare before and after.
    QString allTables()
    {
        // Coupons are compared by the five columns named and the user log by its number of rows;
        // the other tables by all their columns. The ORDER BY keeps two readings of the same data
        // equal as text.
        QStringList all;
        for (const char* sql : {"SELECT Code, Name, CouponType, CouponVal, CouponStatus FROM KXCoupon ORDER BY Code",
                                "SELECT * FROM TRMCreditType ORDER BY Code",
                                "SELECT * FROM TRmMachine ORDER BY MachineNo", "SELECT * FROM TRmShift ORDER BY Code",
                                "SELECT * FROM KXSale ORDER BY Code", "SELECT COUNT(*) FROM KXUserLogBook"})
            all << rows(sql);
        return all.join('\n');
    }

    static QList<QStringList> load(const CGridMasterTable& table, CZDataSource& db)
    {
        QList<QStringList> lines;
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // reported here and the test goes on with the lines read so far.
        EXPECT_TRUE(LoadGridMaster(db, table, lines));
        return lines;
    }
};

// Each case adds lines to what the table holds and saves the whole list, since a line missing from
// the list would count as removed. One added line per table is complete; the others lack a code
// and must be dropped without refusing the save.
TEST_P(PeopleGridTest, EachTableTakesItsCompleteLinesWithOneLogRow)
{
    // The check query looks for the incomplete lines by their name or machine code as well, so one
    // stored by mistake would show. A machine needs both its number and its code: T8 has no code
    // and is dropped. The free machine's empty last cell is stored as 0, and the night shift may
    // stop at an earlier hour than it starts.
    const struct {
        const CGridMasterTable* table;
        QList<QStringList> added;
        const char* check;
        QStringList stored;
    } cases[] = {
        {&CreditCardTable(),
         {{"VS", "Visa", "2%"}, {"", "no code", ""}},
         "SELECT Code, Name, ChargeWord FROM TRMCreditType WHERE Name IN ('Visa', 'no code')",
         {"VS|Visa|2%"}},
        {&ShiftTable(),
         {{"03", "Night", "22:00", "06:00"}, {"", "x", "", ""}},
         "SELECT Code, Name, StartTime, StopTime FROM TRmShift WHERE Name IN ('Night', 'x')",
         {"03|Night|22:00|06:00"}},
        {&MachineTable(),
         {{"T7", "POS-07", "new", ""}, {"T8", "", "no code", "0"}, {"", "POS-09", "no number", "0"}},
         "SELECT MachineNo, MachineCode, MyDescription, IsUse FROM TRmMachine WHERE MachineNo IN ('T7', 'T8') OR "
         "MachineCode = 'POS-09'",
         {"T7|POS-07|new|0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table->Table.toStdString());
        const int logs = logRows(c.table->MenuId);
        const QList<QStringList> stored = load(*c.table, app.MainDataSource);
        const QList<QStringList> lines = stored + c.added;
        const CGridMasterResult result = SaveGridMaster(app.MainDataSource, *c.table, lines, "log");
        ASSERT_EQ(result.outcome, CGridMasterResult::Saved) << result.Error.toStdString();
        EXPECT_EQ(rows(c.check), c.stored);
        // Exactly one of the added lines is stored, and the lines that were there before remain.
        EXPECT_EQ(load(*c.table, app.MainDataSource).size(), stored.size() + 1);
        EXPECT_EQ(logRows(c.table->MenuId), logs + 1);
        // The log counts the lines given to the save, not the rows stored. With the two card lines
        // added to n stored ones it holds n + 2, while the table holds n + 1. The newest log row
        // comes first, so value(0) is the one this save wrote.
        EXPECT_EQ(
            rows("SELECT DetailCount FROM KXUserLogBook WHERE MenuID = ? ORDER BY RowOrder DESC", {c.table->MenuId})
                .value(0),
            QString::number(lines.size()));
    }
}

TEST_P(PeopleGridTest, ACodeTwiceOrARemovedCodeInUseRefusesTheWholeSave)
{
    // ZZ is on a card payment only; YY is on nothing.
    execute("INSERT INTO TRMCreditType (Code, Name) VALUES ('ZZ', 'used'), ('YY', 'unused')");
    // The payment spells the code "zz" while the master table has "ZZ", so the search for uses
    // must ignore letter case to find it.
    execute("INSERT INTO KXCreditCard (DocNo, CreditType) VALUES ('B1', 'zz')");
    const QString before = allTables();
    const QList<QStringList> cards = load(CreditCardTable(), app.MainDataSource);
    // Gives the loaded cards without one code: the line is left out when no new code is given, and
    // kept under the new code otherwise.
    const auto without = [&cards](const char* code, const QString& renamed = {}) {
        QList<QStringList> lines;
        for (QStringList line : cards) {
            if (line[0] == code && renamed.isEmpty())
                continue;
            if (line[0] == code)
                line[0] = renamed;
            lines << line;
        }
        return lines;
    };

    // The same code in another letter case, on the last line given.
    QList<QStringList> twice = cards;
    // The line without a code is dropped by the save, but it still counts in the line number
    // reported. Without it in the middle, a number counted after dropping would look the same.
    twice.insert(1, {"", "empty", ""});
    twice.append({"yy", "again", ""});
    CGridMasterResult result = SaveGridMaster(app.MainDataSource, CreditCardTable(), twice, "log");
    EXPECT_EQ(result.outcome, CGridMasterResult::RepeatedCode);
    // The later of the two lines is reported, by its index in the list as given, so that a form
    // can select the same row of its grid.
    EXPECT_EQ(result.Line, twice.size() - 1);
    EXPECT_EQ(result.Code, "yy");

    // Giving ZZ the new code ZZ2 is the same as removing it, because the payment would be left
    // pointing at a code that no longer exists.
    for (const QList<QStringList>& lines : {without("ZZ"), without("ZZ", "ZZ2")}) {
        result = SaveGridMaster(app.MainDataSource, CreditCardTable(), lines, "log");
        EXPECT_EQ(result.outcome, CGridMasterResult::CodeInUse);
        // The code is reported as the master table spells it, "ZZ", and not as the payment does.
        EXPECT_EQ(result.Code, "ZZ");
        EXPECT_EQ(result.Where.Table + "." + result.Where.Column, "KXCreditCard.CreditType");
    }
    // This covers the repeated code and both refusals for a code in use, and the count of log rows
    // within it shows that a refused save is not logged.
    EXPECT_EQ(allTables(), before);

    // The unused code goes; the used one may change its letter case.
    QList<QStringList> kept = without("YY");
    for (QStringList& line : kept)
        if (line[0] == "ZZ")
            line[0] = "zz";
    result = SaveGridMaster(app.MainDataSource, CreditCardTable(), kept, "log");
    ASSERT_EQ(result.outcome, CGridMasterResult::Saved) << result.Error.toStdString();
    // The query asks for 'ZZ' and expects the row now stored as "zz", so the code column must
    // compare without regard to letter case on the engines tested.
    EXPECT_EQ(rows("SELECT Code FROM TRMCreditType WHERE Code IN ('YY', 'ZZ')"), QStringList{"zz"});
}

TEST_P(PeopleGridTest, WhatTillsChangeAfterLoadingSurvivesTheSave)
{
    // The lines are read before the other connection writes, so they hold old values for what the
    // tills change. A save that wrote them back whole would undo those changes.
    QList<QStringList> coupons = load(CouponTable(), app.MainDataSource);
    QList<QStringList> staff = load(OfficerTable(), app.MainDataSource);
    QList<QStringList> machines = load(MachineTable(), app.MainDataSource);
    ASSERT_FALSE(coupons.isEmpty());
    ASSERT_GE(machines.size(), 2);

    // Another connection marks a coupon used, fills the staff's user id and claims T2.
    CZDataSource other;
    ASSERT_TRUE(other.Connect(app.MainDataSource.spec()));
    // Execute returns the number of rows changed. Expecting 1 stops the test here if the sample no
    // longer has the row, instead of letting it pass without a change to protect.
    ASSERT_EQ(other.Execute("UPDATE KXCoupon SET CouponStatus = 1 WHERE Code = 'GC50'"), 1);
    ASSERT_EQ(other.Execute("UPDATE KXSale SET userid = 'u7' WHERE Code = 'K01'"), 1);
    ASSERT_EQ(other.Execute("UPDATE TRmMachine SET IsUse = 1 WHERE MachineNo = 'T2'"), 1);

    // Every loaded line is edited, so that the rows the other connection touched also have
    // something of their own to save.
    for (QStringList& line : coupons)
        line[1] += " *";
    coupons.append({"NEW1", "new", "1", "1,250.50", "", "", "", "", "", "", ""});
    for (QStringList& line : staff)
        line[1] += " *";
    for (QStringList& line : machines)
        line[2] = "edited";
    for (const auto& [table, lines] : {std::pair{&CouponTable(), coupons}, std::pair{&OfficerTable(), staff},
                                       std::pair{&MachineTable(), machines}}) {
        const CGridMasterResult result = SaveGridMaster(app.MainDataSource, *table, lines, "log");
        ASSERT_EQ(result.outcome, CGridMasterResult::Saved) << result.Error.toStdString();
    }
    // GC50 takes the new name and still keeps status 1 from the other connection, while the new
    // coupon starts with status 0.
    EXPECT_EQ(rows("SELECT CouponStatus, Name FROM KXCoupon WHERE Code IN ('GC50', 'NEW1') ORDER BY Code"),
              QStringList({"1|คูปองเงินสด 50 บาท *", "0|new"}));
    // The value typed as "1,250.50" is stored as a number without its separator. Only the first 8
    // characters, "1|1250.5", are compared, so zeros that an engine adds after them do not matter.
    EXPECT_EQ(rows("SELECT CouponType, CouponVal FROM KXCoupon WHERE Code = 'NEW1'").value(0).left(8), "1|1250.5");
    EXPECT_EQ(rows("SELECT userid FROM KXSale WHERE Code = 'K01'"), QStringList{"u7"});
    // T1 is free and takes the edited description. T2 was claimed after loading, so its whole line
    // stays as it was, description included, and the save still succeeds for the others.
    EXPECT_EQ(rows("SELECT MachineNo, MachineCode, MyDescription, IsUse FROM TRmMachine WHERE MachineNo IN ('T1', "
                   "'T2') ORDER BY MachineNo"),
              QStringList({"T1|POS-01|edited|0", "T2|POS-02|เครื่องขายหน้าร้าน ช่องที่ 2|1"}));
}

// Each grid master table with a line added to what it stores.
struct AddedLine {
    // Points at the table description that its accessor returns by reference; the struct does not
    // own it.
    const CGridMasterTable* table;
    QStringList added;
};
QList<AddedLine> addedLines()
{
    // The first cell is the code, which must be new to the sample. The failure test below deletes
    // 'NEW', 'T9' and '09' by name, so another code here must be added there too. The machine also
    // has a machine code, as its line would be dropped without one.
    return {
        {&CouponTable(), {"NEW", "n", "1", "10", "", "", "", "", "", "", ""}},
        {&CreditCardTable(), {"NEW", "n", ""}},
        {&MachineTable(), {"T9", "POS-09", "", ""}},
        {&ShiftTable(), {"09", "n", "", ""}},
        {&OfficerTable(), {"NEW", "n", "", "", "", "", "", ""}},
    };
}

TEST_P(PeopleGridTest, AFailureAtAnyWriteLeavesEveryTableAsItWas)
{
    for (const AddedLine& c : addedLines()) {
        SCOPED_TRACE(c.table->Table.toStdString());
        const QString before = allTables();
        QList<QStringList> lines = load(*c.table, app.MainDataSource);
        lines.append(c.added);
        // Makes the first write fail, then the second, and so on, until n is past the last write
        // of the save. The loop thus finds the number of writes itself and needs no change when a
        // table gets more of them.
        for (int n = 1;; ++n) {
            app.MainDataSource.FailNthChange(n);
            const CGridMasterResult result = SaveGridMaster(app.MainDataSource, *c.table, lines, "log");
            // Tells whether the save got as far as write n. It is read before the injection is
            // switched off, which must happen before the queries and the clean-up that follow.
            const bool met = app.MainDataSource.ChangeFailureMet();
            app.MainDataSource.FailNthChange(0);
            if (!met) {
                EXPECT_EQ(result.outcome, CGridMasterResult::Saved);
                // Guards against a loop that ends too early: with 4 lines, n must reach at least
                // 5, so at least four writes were made to fail.
                EXPECT_GT(n, lines.size());  // the delete, each line and the log row were tried
                break;
            }
            EXPECT_EQ(result.outcome, CGridMasterResult::Failed) << n;
            EXPECT_FALSE(result.Error.isEmpty());
            // The user log is part of the comparison. An ASSERT stops the test at the first
            // difference, because later rounds would start from tables that had already changed.
            ASSERT_EQ(allTables(), before) << "write " << n;
        }
        // The last round stored the added line, and it has to go before the next table is tried.
        // The log row stays, which does no harm as the comparison text is taken anew for each
        // table.
        execute("DELETE FROM " + c.table->Table + " WHERE " + c.table->Columns.first().Column +
                " IN ('NEW', 'T9', '09')");
    }
}

// The server aborting the save for another's sake at any write: the save runs again from
// the lines it was given and stores them as a save nobody refused, with one log row.
TEST_P(PeopleGridTest, AWriteRefusedAsADeadlockIsSavedAgainFromTheLinesGiven)
{
    for (const AddedLine& c : addedLines()) {
        SCOPED_TRACE(c.table->Table.toStdString());
        QList<QStringList> lines = load(*c.table, app.MainDataSource);
        lines.append(c.added);
        // A save without a failure comes first, and what it stores is the measure for the repeated
        // saves below.
        ASSERT_EQ(SaveGridMaster(app.MainDataSource, *c.table, lines, "log").outcome, CGridMasterResult::Saved);
        const QList<QStringList> saved = load(*c.table, app.MainDataSource);
        const QString removeAdded = "DELETE FROM " + c.table->Table + " WHERE " + c.table->Columns.first().Column +
                                    " = '" + c.added.first() + "'";
        execute(removeAdded);
        for (int n = 1;; ++n) {
            // Counted anew in each round, since every round leaves one more log row behind.
            const QStringList logRows = rows("SELECT COUNT(*) FROM KXUserLogBook");
            app.MainDataSource.FailNthChangeAsConflict(n);
            const CGridMasterResult result = SaveGridMaster(app.MainDataSource, *c.table, lines, "log");
            const bool met = app.MainDataSource.ChangeFailureMet();
            app.MainDataSource.FailNthChange(0);
            EXPECT_EQ(result.outcome, CGridMasterResult::Saved) << "write " << n << ": " << result.Error.toStdString();
            EXPECT_EQ(load(*c.table, app.MainDataSource), saved) << "write " << n;
            // One row and not two: whatever the aborted attempt had logged must not remain beside
            // the row of the attempt that succeeded.
            EXPECT_EQ(rows("SELECT COUNT(*) FROM KXUserLogBook").value(0).toInt(), logRows.value(0).toInt() + 1);
            // Each round must add the line again, as the first save did. The check for the end
            // comes after this, so the round in which nothing failed is compared and cleaned up as
            // well.
            execute(removeAdded);
            if (!met)
                break;
        }
    }
}

TEST_P(PeopleGridTest, AStaffPasswordSetInTheFormIsAcceptedAtTheTillInAnyLetterCase)
{
    // K02 holds a password in plain text, and its empty price columns show later whether the save
    // makes up a price password where there was none.
    execute("UPDATE KXSale SET PWord = 'legacy', CPWORD = NULL, CHANGEPRICE = NULL WHERE Code = 'K02'");
    auto form = openForm<CTransFrmOfficer>();
    CKInputListWnd& grid = *form->Grid();
    // A code that is not found leaves -1, which the checks below the loop refuse before it is used
    // as a row.
    int k01 = -1, k02 = -1;
    for (int row = 0; row < grid.GetRecordCount(); ++row) {
        if (grid.GetData(0, row) == "K01")
            k01 = row;
        if (grid.GetData(0, row) == "K02")
            k02 = row;
        // This includes K02: its plain 'legacy' must already be a hash when the form has filled
        // the grid, though nobody has opened its details.
        EXPECT_TRUE(grid.GetShadowData("Password", row).isEmpty() ||
                    IsPasswordHash(grid.GetShadowData("Password", row)));
    }
    ASSERT_GE(k01, 0);
    ASSERT_GE(k02, 0);

    // K01 gets a new sale password and the price permission with its own password; a
    // first try with a mismatch stays in the dialog.
    int dialogs = 0;
    // The runner takes the place of showing the dialog, so it calls OnInitDialog and OnOK itself.
    // It returns the dialog's result, from which the form learns whether the details were
    // accepted.
    form->SetDialogRunner([&](QDialog& dialog) {
        ++dialogs;
        auto& detail = static_cast<CDlgOfficerDetail&>(dialog);
        detail.OnInitDialog();
        // The stored password is not put into the field; an empty field stands for keeping it.
        EXPECT_TRUE(detail.PasswordEdit(kOfficerPasswordEdit)->text().isEmpty());
        detail.PasswordEdit(kOfficerPasswordEdit)->setText(" new1 ");
        detail.PasswordEdit(kOfficerPasswordRepeat)->setText("NEW2");
        detail.OnOK();
        // Result 0 means that OnOK did not close the dialog as accepted. Taking the message off
        // the list lets the test expect an empty list after the save.
        EXPECT_EQ(detail.result(), 0);
        EXPECT_EQ(messages.takeLast(), "MSG_PASSWORD_MISMATCH");
        detail.PasswordEdit(kOfficerPasswordEdit)->setText(" new1 ");
        // The repeat differs from the password in spaces and letter case, and is accepted all the
        // same.
        detail.PasswordEdit(kOfficerPasswordRepeat)->setText("NEW1");
        detail.ChangePriceBox()->click();
        detail.PasswordEdit(kOfficerPricePasswordEdit)->setText("pp");
        detail.PasswordEdit(kOfficerPricePasswordRepeat)->setText("PP");
        detail.OnOK();
        return detail.result();
    });
    form->OnDetail(k01);
    EXPECT_EQ(dialogs, 1);
    // Until the save, the new values exist only in the grid's hidden cells, and the passwords
    // there are already hashes.
    EXPECT_EQ(grid.GetShadowData("ChangePrice", k01), "1");
    for (const char* hidden : {"Password", "CPassword"})
        EXPECT_TRUE(IsPasswordHash(grid.GetShadowData(hidden, k01))) << hidden;

    form->ToolBar()->Press(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 29000");
    const QStringList stored = rows(
        "SELECT PWord, CPWORD, CHANGEPRICE FROM KXSale WHERE Code IN ('K01', 'K02')"
        " ORDER BY Code");
    ASSERT_EQ(stored.size(), 2);
    // Neither the password just typed nor K02's old one may be readable in the table, in whatever
    // letter case.
    EXPECT_FALSE(stored.join('|').contains("NEW1", Qt::CaseInsensitive));
    EXPECT_FALSE(stored.join('|').contains("legacy", Qt::CaseInsensitive));
    EXPECT_TRUE(stored[1].endsWith("||"));  // K02: no price permission, stored as nothing

    messages.clear();
    // Each code and password is typed in another way than it was set: "k01" for K01, "New1" for "
    // new1 ", "LEGACY " for the old 'legacy'. The last one shows that turning the plain text into
    // a hash did not lock K02 out.
    const struct {
        const char* code;
        const char* typed;
        bool price;
    } checks[] = {{"k01", " new1 ", false}, {"K01", "New1", false}, {"K01", " pp", true}, {"K02", "LEGACY ", false}};
    for (const auto& c : checks) {
        CSalePassword record;
        record.SaleCode = c.code;
        record.Password = c.typed;
        EXPECT_TRUE(c.price ? record.CheckPricePassword() : record.CheckPassword()) << c.code << c.typed;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}

// Typed into the staff grid after a given code: Thai codes a Thai reader tells apart are
// both staff; a code nobody could tell from the given one, whose own price password would
// approve price changes logged under a code that reads as the given one, or a code that
// shows a character as nothing, is refused by the save with nothing written. Two such
// codes an older company holds stay, and the grid still saves beside them.
TEST_P(PeopleGridTest, TheStaffGridTellsCodesApartAsTheirReadersDo)
{
    const auto staffCodes = [this] { return rows("SELECT Code FROM KXSale"); };
    // Opens a new form for each code, so the grid starts from what is stored at that moment. The
    // row after the last record is the one for a new entry, and messages are cleared so that only
    // this entry and its save are seen.
    const auto typeNewCode = [this](const QString& code) {
        auto form = openForm<CTransFrmOfficer>();
        CKInputListWnd& grid = *form->Grid();
        const int row = grid.GetRecordCount();
        messages.clear();
        EXPECT_TRUE(grid.EditCell(0, row, code));
        EXPECT_TRUE(grid.EditCell(1, row, "name"));
        form->ToolBar()->Press(kCmdRecSave);
    };
    for (const testsupport::LookAlikeCodePair& pair : testsupport::kLookAlikeCodePairs) {
        const QString given = pair.Given();
        const QString typed = pair.Typed();
        SCOPED_TRACE(pair.Trace());
        // Every pair starts from K01 and K02 alone, so a code left by an earlier pair cannot cause
        // the refusal.
        execute("DELETE FROM KXSale WHERE Code NOT IN ('K01', 'K02')");
        // The given code may be one of the two that were kept, and typing it again would be
        // refused as a code given twice.
        if (!staffCodes().contains(given))
            typeNewCode(given);
        ASSERT_TRUE(staffCodes().contains(given)) << messages.join('\n').toStdString();
        const QString before = allTables();

        typeNewCode(typed);
        // A pair without a refusal key is one that readers can tell apart, and both codes must
        // then be stored.
        if (!pair.refusalKey) {
            EXPECT_TRUE(staffCodes().contains(typed)) << messages.join('\n').toStdString();
            EXPECT_TRUE(staffCodes().contains(given));
            continue;
        }
        EXPECT_EQ(messages, QStringList{pair.KeyMessage()});
        EXPECT_EQ(allTables(), before);
    }

    execute("DELETE FROM KXSale WHERE Code NOT IN ('K01', 'K02')");
    // KO1 is written with the letter O and reads like K01. It is inserted straight into the table
    // because the form would refuse it beside K01.
    execute("INSERT INTO KXSale (Code, Name) VALUES ('KO1', 'older')");
    typeNewCode("K03");
    EXPECT_TRUE(staffCodes().contains("K03")) << messages.join('\n').toStdString();
    EXPECT_TRUE(staffCodes().contains("KO1"));
    // U+FF11 is the full-width digit one, so the code typed reads as K01. The message names K01
    // and not KO1, although both are stored.
    typeNewCode(QString::fromUtf16(u"K0\uff11"));
    EXPECT_EQ(messages, QStringList{"MSG_CODE_LOOKS_LIKE K01"});
}

TEST_P(PeopleGridTest, TheFormsShowBusyMachinesRefuseWrongShiftTimesAndFillTheirDetails)
{
    // The machine is marked before the form opens, since the form gives its message on opening. T1
    // is in the first row and shows the busy text; the second row is free and shows nothing.
    execute("UPDATE TRmMachine SET IsUse = 1 WHERE MachineNo = 'T1'");
    auto machines = openForm<CTransFrmMachine>();
    EXPECT_EQ(messages, QStringList{"MSG_MACHINE_IS_USE"});
    EXPECT_EQ(machines->Grid()->GetData(3, 0), "MACHINE_STATUS_BUSY");
    EXPECT_EQ(machines->Grid()->GetData(3, 1), "");
    for (int id : {int(kCmdRecNew), 512, 513, 514, 515, 517, 519, 520})
        EXPECT_FALSE(machines->ToolBar()->IsButtonEnabled(id)) << id;
    for (int id : {int(kCmdRecSave), int(kCmdRecClose), int(kCmdRecHelp)})
        EXPECT_TRUE(machines->ToolBar()->IsButtonEnabled(id)) << id;

    messages.clear();
    const QStringList shifts = rows("SELECT * FROM TRmShift ORDER BY Code");
    auto shift = openForm<CTransFrmShift>();
    // The row is set past the checks of typing, so it is the save that has to find it. It selects
    // the row at fault, the second one, and leaves the stored shifts as they were.
    shift->Grid()->SetData("", kShiftStart, 1);  // a stop time alone
    shift->ToolBar()->Press(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{"MSG_SHIFT_TIME_FORMAT"});
    EXPECT_EQ(shift->Grid()->GetSelectedRow(), 1);
    EXPECT_EQ(rows("SELECT * FROM TRmShift ORDER BY Code"), shifts);

    // The coupon detail fills the line's hidden values and keeps its status.
    messages.clear();
    auto coupons = openForm<CTransFrmCoupon>();
    const int row = 0;
    // Kept to compare after the dialog, which fills other hidden values of the same line and must
    // not touch this one.
    const QString status = coupons->Grid()->GetShadowData("Status", row);
    int dialogs = 0;
    coupons->SetDialogRunner([&](QDialog& dialog) {
        ++dialogs;
        auto& detail = static_cast<CDlgCouponDetail&>(dialog);
        detail.OnInitDialog();
        detail.Field(0)->SetData("B7");
        detail.OnOK();
        return detail.result();
    });
    // Asks for the row's details as a user would from the grid, so the link from the grid to the
    // dialog is tested as well as the dialog.
    coupons->Grid()->RequestRowCommand(row);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(coupons->Grid()->GetShadowData("StartBook", row), "B7");
    EXPECT_EQ(coupons->Grid()->GetShadowData("Status", row), status);
    coupons->ToolBar()->Press(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 25000");
    EXPECT_EQ(rows("SELECT StartBook FROM KXCoupon WHERE Code = ?", {coupons->Grid()->GetData(0, row)}),
              QStringList{"B7"});
}

TEST_P(PeopleGridTest, ThePicturePickListsThePictureFolderFiles)
{
    QTemporaryDir pictures;
    QTemporaryDir store;
    ASSERT_TRUE(pictures.isValid() && store.isValid());
    // The files are empty, as only their names are listed. The folder "sub" made below must not
    // appear among them.
    for (const char* name : {"a.jpg", "b.png"}) {
        QFile file(QDir(pictures.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir(pictures.path()).mkdir("sub");
    // Settings go to a file in a temporary folder, so the test neither reads nor changes those of
    // the machine it runs on. This comes before SetRegValue, which would otherwise write to the
    // usual store.
    SetRegistryStoreFile(QDir(store.path()).filePath("settings.ini"));
    ASSERT_TRUE(SetRegValue(kRegProductKey, kRegPictureFolder, pictures.path()));
    auto form = openForm<CTransFrmOfficer>();
    QStringList listed;
    // Answers the popup in the user's place with the index of "b.png" in the order shown. The list
    // is sorted only afterwards, as sorting it first would make the index point at another entry.
    CKComboPopup::SetChooser([&](const CKComboPopup& popup) {
        listed = popup.Entries();
        return int(listed.indexOf("b.png"));
    });
    form->Grid()->RequestPick(kOfficerPicture, 1);
    // The chooser refers to the local list and the settings file lies in a folder that is deleted
    // at the end of the test, so both are put back here.
    CKComboPopup::SetChooser({});
    SetRegistryStoreFile({});
    listed.sort();
    EXPECT_EQ(listed, QStringList({"a.jpg", "b.png"}));
    EXPECT_EQ(form->Grid()->GetData(kOfficerPicture, 1), "b.png");
}

// Runs the TEST_P cases above on each engine. The two plain TEST cases at the start need no
// database and run once.
INSTANTIATE_MASTERS_ON_ENGINES(PeopleGridTest);

}  // namespace
