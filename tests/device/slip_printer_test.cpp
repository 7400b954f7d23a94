/*
 * Checks the exact bytes a receipt printer gets for small text templates. LoadTemplate reads a
 * template and sends its options at once, so the output has to be set before it; the print calls
 * then lay text out in columns and send finished lines. The golden cases read one bill from a
 * company database, while the later tests use a data source that is never opened. A plain output
 * takes bytes as they come, whereas one made as a queue gathers them into jobs that a paper cut or
 * FinishReceipt closes. SlipFixture supplies the template files and catches the messages shown.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/message_service.h"
#include "platform/device/slip_printer.h"
#include "support/company_fixture.h"

namespace {

// ESC 3 n sets the line spacing that the following line feeds use, here 18 units; the narrow one
// below is 3, which keeps the row of lower marks close to the next line.
const QByteArray kNormalSpacing("\x1B\x33\x12", 3);
const QByteArray kNarrowSpacing("\x1B\x33\x03", 3);
// The cut first widens the spacing to 35 units and feeds six lines, so the last text is past the
// knife when ESC i cuts.
const QByteArray kCut = QByteArray("\x1B\x33\x23", 3) + QByteArray("\n\r").repeated(6) + QByteArray("\x1B\x69", 2);

// One printed line as the printer gets it: upper marks, base characters, lower marks.
QByteArray printed(const QByteArray& base, const QByteArray& upper = {}, const QByteArray& lower = {})
{
    // Three rows go out even when a line has no marks: an empty upper row still costs its line
    // feed. The marks need their own padding, so a mark over column 15 is 15 spaces and then the
    // mark.
    return kNormalSpacing + upper + '\n' + base + '\n' + lower + kNarrowSpacing + '\n';
}

QByteArray spaces(int count) { return QByteArray(count, ' '); }

// A rule is a single row without mark rows, and its length comes from the template's LINE value,
// not from PAGE_WIDTH.
QByteArray rule(int length) { return QByteArray(length, '_') + kNormalSpacing + '\n'; }

// The rows a receipt reads: bill B001 with two live lines (one a Thai name whose sara i
// carries mai ek) and a cancelled one, paid in cash by a member.
bool insertBill(CZDataSource& db, QString* why)
{
    // The golden values follow from these rows. The live quantities 2 and 12 give a sum of 14.00,
    // and the cancelled 5 stays out of it and out of the line count. The amount received prints as
    // 120.50, the 100.00 in SumCashAmount plus the 20.50 of change. The second item has no
    // ShortName or Name2, which the case on item names relies on.
    const QDate day(2026, 12, 14);
    // The inserts are chained with &&, so the first one that fails ends the chain and its reason
    // is what why holds.
    return testdb::insertRows(db, "KXSale",
                              {{{"Code", "S1"}, {"Name", "Somchai"}}, {{"Code", "C1"}, {"Name", "Malee"}}}, why) &&
           testdb::insertRows(db, "KXAr", {{{"Code", "M1"}, {"Name1", QStringLiteral("มานี")}}}, why) &&
           testdb::insertRows(db, "KXItem",
                              {{{"Code", "I1"}, {"Name1", "Rice"}, {"Name2", "Khao"}, {"ShortName", "Rc"}},
                               {{"Code", "I2"}, {"Name1", QStringLiteral("มิ่ง")}}},
                              why) &&
           testdb::insertRows(db, "KXArInvoice",
                              {{{"DocNo", "B001"},
                                {"DocDate", day},
                                {"BillTime", "10:15"},
                                {"SaleCode", "S1"},
                                {"CashierCode", "C1"},
                                {"ArCode", "M1"},
                                {"SumCashAmount", 100.0},
                                {"ChangeAmount", 20.5},
                                {"PosStatus", 1}}},
                              why) &&
           testdb::insertRows(db, "KXARInvoiceSub",
                              {{{"DocNo", "B001"},
                                {"DocDate", day},
                                {"LineNumber", 1},
                                {"ItemCode", "I1"},
                                {"Qty", 2.0},
                                {"Amount", 40.0},
                                {"PosStatus", 1}},
                               {{"DocNo", "B001"},
                                {"DocDate", day},
                                {"LineNumber", 2},
                                {"ItemCode", "I2"},
                                {"Qty", 12.0},
                                {"Amount", 120.0},
                                {"PosStatus", 1}},
                               {{"DocNo", "B001"},
                                {"DocDate", day},
                                {"LineNumber", 3},
                                {"ItemCode", "I1"},
                                {"Qty", 5.0},
                                {"Amount", 100.0},
                                {"PosStatus", 1},
                                {"IsCancel", 1}}},
                              why);
}

// Writes a template file and records the messages shown while a test runs.
class SlipFixture {
public:
    // The recorder holds a pointer to this object, so the destructor has to take it out again. A
    // fixture made later takes over the messages until it is destroyed, and after that none are
    // recorded for the earlier one.
    SlipFixture()
    {
        SetMessageRecorder([this](const QString& text) {
            m_Messages << text;
            return false;
        });
    }
    ~SlipFixture() { SetMessageRecorder({}); }

    QString WriteTemplate(const QByteArray& bytes)
    {
        // The counter gives each template a new path, so a case never reads a file written for
        // another one. The test that loads a template again rewrites a single path on purpose.
        const QString path = m_Dir.filePath(QStringLiteral("pos%1.fom").arg(++m_Count));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    const QStringList& Messages() const { return m_Messages; }

private:
    QTemporaryDir m_Dir;
    int m_Count = 0;
    QStringList m_Messages;
};

// The defaults describe the usual case: bill B001 on a printer of type 1 and format 0. Type 0
// selects the KU42 bytes, and format 1 the thermal prefix. As billNo comes last, a case that names
// another bill has to spell out the two numbers before it.
struct GoldenCase {
    const char* name;
    QByteArray templateText;
    // Section codes to print in order; "DETAIL", "PAY" and "REMARK" print the lines, the
    // payment sections and the remark lines.
    QStringList script;
    QByteArray expected;
    int prnType = 1;
    int printerFormat = 0;
    QString billNo = QStringLiteral("B001");
};

// Columns count from 0. CENTER starts at half the page less half the text, each rounded down: on a
// page of 40, ten characters start at 20 - 5 = 15 and the nine of "Thank you" at 20 - 4 = 16.
// RIGHT leaves the last column free, so ABC fills 36 to 38. Text that reaches the page width is
// cut, so XYZ at 38 prints XY. The journal copy repeats the whole line from JOURNAL_COL.
QList<GoldenCase> goldenCases()
{
    // N continues one column after the previous field. The name takes columns 0 to 19, so the
    // quantity field is 21 to 25 and, set to the right, "2" lands in 25 and "12" in 24 and 25. In
    // the heading ITEM fills 0 to 3 and QTY ends at 9; the @ and what follows it are not printed.
    const QByteArray detailTemplate(
        "PAGE_WIDTH=40\nLINE=30\nDH,0,,LEFT,4,Item\nDH,N,,RIGHT,5,Qty@x\nDH,NEWLINE\n"
        "DL,0,ITEMNAME,LEFT,20\nDL,N,QTY,RIGHT,5\nDL,NEWLINE\n");
    // The heading stands between two rules and a third closes the lines. A template without DH
    // entries still gets both opening rules, as the cases with rule(1) and rule(3) show, while a
    // bill without lines gets no rule or heading.
    const QByteArray detailHead = rule(30) + printed("ITEM   QTY") + rule(30);
    // Thai vowels and tone marks above a letter take no column in the base row: มิ่ง has four
    // characters but fills two columns, its two marks joined into one byte above the first. Field
    // lengths count the name's bytes before this split, so a length of 1 keeps the letter and
    // loses its marks. Option bytes come first in an expected value even where the option stands
    // between H lines, because they are sent during the load.
    return {
        {"right and centre on a page of 40",
         "PAGE_WIDTH=40\nH,RIGHT,ABC\nH,CENTER,0123456789\nH,NEWLINE\nH,38,XYZ\nH,NEWLINE\n",
         {"H"},
         printed(spaces(15) + "0123456789" + spaces(11) + "ABC") + printed(spaces(38) + "XY")},
        {"a variable cut to a length, literal words upper-cased",
         "PAGE_WIDTH=40\nH,CENTER,&COMPANY_NAME{10}&\nH,NEWLINE\nH,5,no &DocNo& at &time&\nH,NEWLINE\n",
         {"H"},
         printed(spaces(15) + "ABCDEFGHIJ") + printed(spaces(5) + "NO B001 AT 10:15")},
        {"an & without its pair stays", "H,0,&DOCNO&, AND &DOCNO\nH,NEWLINE\n", {"H"}, printed("B001, AND &DOCNO")},
        {"variables from the bill's lines, the staff and the member",
         "H,0,&DETAIL_COUNT&/&ITEM_COUNT&/&SUM_QTY&\nH,NEWLINE\nH,0,&SALE_NAME& &CASHIER_NAME&\nH,NEWLINE\n"
         "H,0,&TRECEIVEAMOUNT& &EXCHANGE& &AR_NAME&\nH,NEWLINE\nH,0,[&&][&NO_SUCH_COLUMN&]\nH,NEWLINE\n",
         {"H"},
         printed("2/2/14.00") + printed("Somchai C1/Malee") +
             printed("120.50 20.50 \xC1\xD2\xB9", spaces(15) + "\xD5") + printed("[][]")},
        {"without a bill a variable prints its name",
         "H,0,&DOCNO& &COMPANY_NAME&\nH,NEWLINE\n",
         {"H"},
         printed("DOCNO COMPANY_NAME"),
         1,
         0,
         QStringLiteral("NONE")},
        {"the running column and a composed Thai mark",
         detailTemplate,
         {"DETAIL"},
         detailHead + printed("Rice" + spaces(21) + "2") + printed("\xC1\xA7" + spaces(22) + "12", "\x90") + rule(30)},
        {"the KU42 printer takes the composed mark as 0xEE",
         detailTemplate,
         {"DETAIL"},
         detailHead + printed("Rice" + spaces(21) + "2") + printed("\xBF\xA5" + spaces(22) + "12", "\xEE") + rule(30),
         0},
        {"each name of the line's item; none for an item without it",
         "DL,0,SHORT_NAME,LEFT,3\nDL,N,NAME_1,LEFT,3\nDL,N,ITEMNAME1,LEFT,4\nDL,N,ITEMNAME2,LEFT,4\nDL,NEWLINE\n"
         "LINE=1\n",
         {"DETAIL"},
         rule(1) + rule(1) + printed("Rc  Rc  Rice Khao") + printed(spaces(8) + "\xC1\xA7", spaces(8) + "\x90") +
             rule(1)},
        {"a name is cut after the byte that fills its field",
         "DL,0,ITEMNAME,LEFT,1\nDL,NEWLINE\nLINE=3\n",
         {"DETAIL"},
         rule(3) + rule(3) + printed("R") + printed("\xC1") + rule(3)},
        {"no lines, no rules",
         "DH,0,,LEFT,4,ITEM\nDH,NEWLINE\n",
         {"DETAIL"},
         QByteArray(),
         1,
         0,
         QStringLiteral("NONE")},
        {"the KU42 printer takes 0xA4 as 0xA3", "H,0,\xE0\xB8\x84\nH,NEWLINE\n", {"H"}, printed("\xA3"), 0},
        {"a template in code page 874 is read as it stands", "H,0,\xA4\xD2\nH,NEWLINE\n", {"H"}, printed("\xA4\xD2")},
        {"a mark before any base character has a column of its own",
         "H,0,\xE0\xB9\x88"
         "A\nH,NEWLINE\n",
         {"H"},
         printed(" A", "\xE8")},
        {"the journal copy 45 columns to the right",
         "JOURNAL_COL=45\nPAGE_WIDTH=40\nH,0,AB\nH,38,XYZ\nH,NEWLINE\n",
         {"H"},
         printed("AB" + spaces(36) + "XY" + spaces(5) + "AB" + spaces(36) + "XY")},
        {"a last line without a line end is not read", "H,0,A\nH,NEWLINE\nH,0,B\nH,NEWLINE", {"H"}, printed("A")},
        {"options go out while the template is read",
         "NLQ=ON\nH,0,A\nCONDENSED=ON\nFONT_SIZE=15\nH,NEWLINE\nTHAI_CODE_PAGE\n",
         {"H"},
         QByteArray("\x1B\x78\x01\x0F\x1B\x67\x1B\x74\xFF") + printed("A")},
        {"a thermal printer gets its prefix before each line",
         "H,0,A\nH,NEWLINE\n",
         {"H"},
         QByteArray("\x1B\x56\x30\x1B\x56\x30\x1B\x4D\x31") + printed("A"),
         1,
         1},
        {"text placed without a NEWLINE is not printed; a cut at the end",
         "H,0,A\nH,NEWLINE\nH,0,B\nH,CUT_PAPER\n",
         {"H"},
         printed("A") + kCut},
        {"cash prints its section, coupon and card do not",
         "N,0,N\nN,NEWLINE\nP,0,P\nP,NEWLINE\nO,0,O\nO,NEWLINE\nQ,0,Q\nQ,NEWLINE\nF,0,F\nF,NEWLINE\n",
         {"PAY"},
         printed("N") + printed("O") + printed("F")},
        {"one section L per remark line",
         "PAGE_WIDTH=40\nL,CENTER,&ABBREMARK&\nL,NEWLINE\n",
         {"REMARK"},
         printed(spaces(16) + "Thank you") + printed(spaces(15) + "Come again")},
    };
}

class SlipPrinterTest : public ::testing::TestWithParam<DbEngine> {};

TEST_P(SlipPrinterTest, PrintsTheGoldenBytes)
{
    // The company is made once per database engine and read by each golden case, so a case must
    // not change its rows.
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    QString why;
    ASSERT_TRUE(insertBill(db, &why)) << why.toStdString();

    for (const GoldenCase& c : goldenCases()) {
        SCOPED_TRACE(c.name);
        SlipFixture fixture;
        // Settings, output and printer are new for each case; columns, options or unprinted text
        // left over from one case would otherwise show up in the next.
        CSlipSettings settings;
        settings.PrnType = c.prnType;
        settings.PrinterFormat = c.printerFormat;
        settings.CompanyName = QStringLiteral("ABCDEFGHIJKLMNOP");
        // The empty line in the middle prints nothing: the expected bytes hold two remark lines,
        // not three.
        settings.AbbRemark = QStringLiteral("Thank you\n\nCome again");
        CMemoryOutput output;
        CSlipPrinter printer(db, settings);
        // The output comes before the template, since NLQ, CONDENSED and the like write to it
        // while the file is read.
        printer.SetOutput(&output);
        ASSERT_TRUE(printer.LoadTemplate(fixture.WriteTemplate(c.templateText)));
        // NONE matches no inserted row, which is how a case runs without a bill.
        printer.OpenBill(c.billNo);
        for (const QString& step : c.script) {
            if (step == "DETAIL")
                printer.PrintDetailLines();
            else if (step == "PAY")
                printer.PrintPaymentSections();
            else if (step == "REMARK")
                printer.PrintRemarkLines();
            else
                printer.PrintSection(step);
        }
        printer.FinishReceipt();
        EXPECT_EQ(output.Bytes().toHex(' '), c.expected.toHex(' '));
        // A plain output receives bytes directly, so even FinishReceipt must not turn them into a
        // job.
        EXPECT_TRUE(output.Jobs().isEmpty());
        EXPECT_TRUE(fixture.Messages().isEmpty()) << fixture.Messages().join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SlipPrinterTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

// The engine without a bill: a data source that is never opened.
class SlipOutputTest : public ::testing::Test {
protected:
    QByteArray Print(CMemoryOutput& output, const QByteArray& templateText)
    {
        // Loading comes before InitPrinter, so a template's own options precede the initialise
        // bytes in the output. When the load is refused nothing is printed, and the caller sees
        // that only through the messages or the missing bytes.
        printer.SetOutput(&output);
        if (printer.LoadTemplate(fixture.WriteTemplate(templateText))) {
            printer.InitPrinter();
            printer.PrintSection(QStringLiteral("H"));
        }
        return output.Bytes();
    }

    SlipFixture fixture;
    CZDataSource db;
    CSlipSettings settings;
    // Members are built in the order they are declared, so the printer has to stay below the data
    // source and settings it is given.
    CSlipPrinter printer{db, settings};
};

TEST_F(SlipOutputTest, AQueueSpoolsUntilTheCutAndKeepsZeroBytes)
{
    CMemoryOutput queue(true);
    Print(queue, "NLQ=OFF\nH,0,A\nH,NEWLINE\nH,CUT_PAPER\nH,0,B\nH,NEWLINE\n");
    // The length is passed because the sequence ends in a zero byte; built from the bare literal,
    // the array would stop before it.
    const QByteArray qualityOff("\x1B\x78\x00", 3);
    const QByteArray initialise("\x1B\x40\x1B\x50\x12", 5);
    ASSERT_EQ(queue.Jobs().size(), 1);
    EXPECT_EQ(queue.Jobs()[0].title, QStringLiteral("ZUVID"));
    // The quality bytes appear twice: once for NLQ=OFF while the template is read, and once from
    // InitPrinter, which sends them without being asked. The cut belongs to the job it closes.
    EXPECT_EQ(queue.Jobs()[0].bytes.toHex(' '),
              (qualityOff + qualityOff + initialise + printed("A") + kCut).toHex(' '));
    EXPECT_TRUE(queue.Bytes().isEmpty());

    // What follows the cut is the end of this receipt: it goes as a job of its own.
    printer.FinishReceipt();
    ASSERT_EQ(queue.Jobs().size(), 2);
    EXPECT_EQ(queue.Jobs()[1].bytes, printed("B"));
    // With nothing spooled since the last job, finishing again must not send an empty one.
    printer.FinishReceipt();
    EXPECT_EQ(queue.Jobs().size(), 2);
}

TEST_F(SlipOutputTest, AQueueGetsAReceiptWithoutACutWhenItEnds)
{
    CMemoryOutput queue(true);
    Print(queue, "H,0,A\nH,NEWLINE\n");
    // Without a cut the bytes stay in the spool, so a caller that leaves out FinishReceipt would
    // lose the receipt.
    EXPECT_TRUE(queue.Jobs().isEmpty());
    printer.FinishReceipt();
    ASSERT_EQ(queue.Jobs().size(), 1);
    EXPECT_EQ(queue.Jobs()[0].title, QStringLiteral("ZUVID"));
    EXPECT_EQ(queue.Jobs()[0].bytes, QByteArray("\x1B\x78\x00\x1B\x40\x1B\x50\x12", 8) + printed("A"));
}

TEST_F(SlipOutputTest, ATemplateWiderThanTheLineBuffersIsRefusedAndPrintsNothing)
{
    struct WidthCase {
        const char* widths;
        bool accepted;
    };
    // The limit is on the journal column plus the page width, at 301: 200 + 102 = 302 is refused,
    // 201 + 100 = 301 is accepted. Without a journal column the page width alone counts.
    const WidthCase cases[] = {
        {"PAGE_WIDTH=302\n", false},
        {"JOURNAL_COL=200\nPAGE_WIDTH=102\n", false},
        {"PAGE_WIDTH=301\n", true},
        {"JOURNAL_COL=201\nPAGE_WIDTH=100\n", true},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.widths);
        SlipFixture local;
        CSlipPrinter fresh(db, settings);
        CMemoryOutput output;
        fresh.SetOutput(&output);
        const QString path = local.WriteTemplate(QByteArray(c.widths) + "NLQ=ON\nH,0,A\nH,NEWLINE\n");
        EXPECT_EQ(fresh.LoadTemplate(path), c.accepted);
        fresh.PrintSection(QStringLiteral("H"));
        if (c.accepted) {
            EXPECT_TRUE(local.Messages().isEmpty());
            // Only the start is compared, the option followed by the first line, because the
            // journal case prints its line a second time further right.
            EXPECT_TRUE(output.Bytes().contains(QByteArray("\x1B\x78\x01") + kNormalSpacing));
        } else {
            ASSERT_EQ(local.Messages().size(), 1);
            EXPECT_TRUE(local.Messages()[0].endsWith(" '" + path + "'"));
            // The template also holds NLQ=ON, so an empty output shows that a refused template
            // sends no options either.
            EXPECT_TRUE(output.Bytes().isEmpty());
        }
    }
}

TEST_F(SlipOutputTest, ATemplateLoadedAgainPrintsWhatItsFileHoldsNow)
{
    const QByteArray nlqOn("\x1B\x78\x01", 3);
    struct Load {
        const char* fileText;
        bool accepted;
        QByteArray expected;
    };
    // The A and B templates with NLQ=ON have the same length and are written one right after the
    // other, so a reload that judged the file by its size or a coarse time stamp would print the
    // old letter. After the refused load B prints without the quality bytes: the old template
    // stays in force but its options are not sent again. The load after it has no NLQ line and
    // sends none.
    const Load loads[] = {
        {"NLQ=ON\nH,0,A\nH,NEWLINE\n", true, nlqOn + printed("A")},
        // The same file again still sends its options.
        {"NLQ=ON\nH,0,A\nH,NEWLINE\n", true, nlqOn + printed("A")},
        {"NLQ=ON\nH,0,B\nH,NEWLINE\n", true, nlqOn + printed("B")},
        // A refused template leaves the last accepted one in force.
        {"PAGE_WIDTH=302\nH,0,C\nH,NEWLINE\n", false, printed("B")},
        {"H,0,A\nH,NEWLINE\n", true, printed("A")},
        {"NLQ=ON\nH,0,B\nH,NEWLINE\n", true, nlqOn + printed("B")},
    };
    const QString path = fixture.WriteTemplate("");
    for (const Load& load : loads) {
        SCOPED_TRACE(load.fileText);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(load.fileText);
        // Closing flushes the bytes to the file; LoadTemplate opens the path itself and could
        // otherwise read it empty or cut short.
        file.close();
        CMemoryOutput output;
        printer.SetOutput(&output);
        EXPECT_EQ(printer.LoadTemplate(path), load.accepted);
        printer.PrintSection(QStringLiteral("H"));
        EXPECT_EQ(output.Bytes(), load.expected);
    }
}

TEST_F(SlipOutputTest, AMissingOrEmptyTemplateIsRefused)
{
    CMemoryOutput output;
    // The added ending gives a path inside the temporary directory that no call has written.
    const QString missing = fixture.WriteTemplate("H,0,A\n") + QStringLiteral(".none");
    EXPECT_FALSE(printer.LoadTemplate(missing));
    EXPECT_EQ(fixture.Messages(), QStringList{QStringLiteral("Cannot open the file '%1'").arg(missing)});
    // No complete line: refused without a message.
    EXPECT_FALSE(printer.LoadTemplate(fixture.WriteTemplate("H,0,A")));
    // Still the one message from the missing file, so the second refusal was silent.
    EXPECT_EQ(fixture.Messages().size(), 1);
}

TEST_F(SlipOutputTest, FailuresOfTheDeviceAreShown)
{
    CMemoryOutput port;
    port.SetFails(true);
    Print(port, "H,0,A\nH,NEWLINE\n");
    // Every failed write is told, and printing goes on with the next one.
    EXPECT_EQ(fixture.Messages().count(QStringLiteral("#WRITE ERR")), 2 + 6);

    // From here messages go to this fixture, so the port's failures above do not mix with those of
    // the queue.
    SlipFixture queueMessages;
    CSlipPrinter other(db, settings);
    CMemoryOutput queue(true);
    queue.SetFails(true);
    other.SetOutput(&queue);
    other.InitPrinter();
    // A queue only gathers bytes until the job is sent, so InitPrinter reports nothing and the
    // failure shows once, here.
    other.FinishReceipt();
    EXPECT_EQ(queueMessages.Messages(), QStringList{QStringLiteral("The receipt could not be sent to the printer.")});
}

}  // namespace
