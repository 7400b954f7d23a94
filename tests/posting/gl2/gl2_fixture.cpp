/*
 * Builds a small company in a scratch database, posts documents from it to the ledger and reads
 * the vouchers back. SetUp seeds the parties, the bank book and the item groups; the make helpers
 * add formats and documents and all end in insert. A document finds its format through the
 * GLFormat column, so both have to carry the same code before post or postRange runs. Afterwards
 * lines and header query KXTransSub and KXTrans by document number, and the two maps by account
 * are summed from lines.
 */
#include "gl2_fixture.h"

#include "platform/db/zoledb.h"

namespace gl2test {

std::string EngineName(const ::testing::TestParamInfo<DbEngine>& info) { return testdb::engineName(info.param); }

void Gl2Fixture::SetUp()
{
    // This has to come first, because the inserts below go to the database it is given.
    MAKE_COMPANY_OR_SKIP(scratch, db());
    // These are defaults for a test to override: post and postRange hand app.companyConfig to a
    // new engine, so a change made before the call takes effect.
    app.companyConfig.AmountPoint = 2;
    app.companyConfig.MultiCurrency = 0;
    app.companyConfig.ExceptTax = 0;
    app.companyConfig.InventoryMethod = 0;
    insert("KXAr", {{{"Code", "AR1"}, {"Name1", "Somchai"}, {"AccountCode", "1130"}}});
    // The two suppliers differ in account as well as in PersonType, so an account on a voucher
    // shows which one it came from.
    insert("KXAP", {{{"Code", "AP0"}, {"Name1", "Supplier0"}, {"AccountCode", "2110"}, {"PersonType", 0}},
                    {{"Code", "AP1"}, {"Name1", "Supplier1"}, {"AccountCode", "2111"}, {"PersonType", 1}}});
    insert("KXBankBook", {{{"BookNo", "BB1"}, {"AccountCode", "1120"}}});
    insert("KXITEMACCGROUP",
           {{{"CODE", "AG1"}, {"ItemAccount", "I-AG1"}, {"RevenueAccount", "R-AG1"}, {"CostAccount", "K-AG1"}},
            {{"CODE", "AG2"}, {"ItemAccount", "I-AG2"}, {"RevenueAccount", "R-AG2"}, {"CostAccount", "K-AG2"}}});
    insert("KXItem",
           {{{"Code", "IT1"}, {"AccGroupCode", "AG1"}}, {{"Code", "IT2"}, {"AccGroupCode", "AG2"}}, {{"Code", "IT3"}}});
    // One account keeps departments, so a line on it shows the document's department.
    insert("KXChartofAccount", {{{"Code", "A1"}, {"DepartSeparate", 1}}});
}

// The assertion ends only this function. After a failed insert the calling helper runs on, with
// the test already marked as failed.
void Gl2Fixture::insert(const QString& table, const QList<QVariantMap>& rows)
{
    QString why;
    ASSERT_TRUE(testdb::insertRows(db(), table, rows, &why)) << table.toStdString() << ": " << why.toStdString();
}

void Gl2Fixture::makeFormat(const QString& code, const QList<FormatLine>& formatLines)
{
    // The description names both the customer and the supplier placeholder, so one format serves
    // documents of either side.
    insert("KXGLFormat", {{{"Code", code}, {"GLBookCode", "GL"}, {"GLDescription", "&AR_NAME&&AP_NAME&"}}});
    QList<QVariantMap> rows;
    int number = 0;
    // LineNumber follows the order of the list from 1, so a test can tell a format line by its
    // position.
    for (const FormatLine& line : formatLines)
        rows << QVariantMap{{"Code", code},
                            {"LineNumber", ++number},
                            {"Condition", line.condition},
                            {"IsDebit", line.isDebit},
                            {"AccountCode", line.account},
                            {"DepartCode", line.departCode}};
    insert("KXGLFormatSub", rows);
}

void Gl2Fixture::makeFormatWithContra(const QString& code, const QList<FormatLine>& formatLines)
{
    QList<FormatLine> withContra = formatLines;
    for (const FormatLine& line : formatLines)
        withContra << FormatLine{line.condition, line.isDebit == 0 ? 1 : 0, QStringLiteral("CONTRA")};
    makeFormat(code, withContra);
}

void Gl2Fixture::makeEveryConditionFormat(const QString& code, int last)
{
    QList<FormatLine> formatLines;
    // With last = 9 this gives debit lines on A1 to A9, and the contras bring the format to 18
    // lines.
    for (int condition = 1; condition <= last; ++condition)
        formatLines << FormatLine{condition, 0, QStringLiteral("A%1").arg(condition)};
    makeFormatWithContra(code, formatLines);
}

void Gl2Fixture::makeDocument(const QString& table, const QString& docNo, const QString& format,
                              const QVariantMap& columns)
{
    // The three keys are set after the copy, so they replace any value the caller gave for them.
    QVariantMap row = columns;
    row.insert("DocNo", docNo);
    row.insert("DocDate", kDocDate);
    row.insert("GLFormat", format);
    insert(table, {row});
}

void Gl2Fixture::makeLines(const QString& table, const QString& docNo, const QList<QVariantMap>& itemLines)
{
    QList<QVariantMap> rows;
    // Each line is taken by value because it is changed here; the caller's list stays as it was.
    for (QVariantMap line : itemLines) {
        line.insert("DocNo", docNo);
        line.insert("DocDate", kDocDate);
        rows << line;
    }
    insert(table, rows);
}

CGLPostResult Gl2Fixture::post(int index, const QString& docNo, bool noWrite)
{
    // A new engine for each call keeps settings such as NoWrite or a date range from carrying over
    // between runs.
    CGLPosting engine(db(), app.companyConfig);
    engine.SetStartWaiter(startWaiter);
    engine.GLDocType = index;
    engine.Source = 5;
    engine.DocNo = docNo;
    engine.VoucherDocNo = docNo;
    engine.NoWrite = noWrite ? 1 : 0;
    return engine.PostGL();
}

CGLPostResult Gl2Fixture::postRange(int index)
{
    CGLPosting engine(db(), app.companyConfig);
    engine.SetStartWaiter(startWaiter);
    engine.GLDocType = index;
    engine.Source = 5;
    engine.IsRange = 1;
    // Both ends are the one date that makeDocument gives its documents, so the range takes them in
    // without naming a DocNo.
    engine.DateFrom = kDocDate;
    engine.DateTo = kDocDate;
    return engine.PostGL();
}

std::vector<VoucherLine> Gl2Fixture::lines(const QString& docNo)
{
    CZRowset rs(&db());
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_TRUE(
        rs.Open("SELECT LineNumber, AccountCode, FDebit, FCredit, Debit, Credit, DepartCode FROM KXTransSub "
                "WHERE DocNo = ? ORDER BY LineNumber",
                {docNo}));
    std::vector<VoucherLine> result;
    // The first row is read before any FetchRow, so the count guards against an empty result; a
    // document without a voucher gives an empty vector.
    for (bool more = rs.GetRecordCount() > 0; more; more = rs.FetchRow())
        result.push_back({rs.GetFieldValueInt("LineNumber"), rs.GetFieldValue("AccountCode"),
                          rs.GetFieldValueDouble("FDebit", 2), rs.GetFieldValueDouble("FCredit", 2),
                          rs.GetFieldValueDouble("Debit", 2), rs.GetFieldValueDouble("Credit", 2),
                          rs.GetFieldValue("DepartCode")});
    return result;
}

QMap<QString, double> Gl2Fixture::netByAccount(const QString& docNo)
{
    QMap<QString, double> net;
    // An account debited and credited by the same amount stays in the map with 0, so it still
    // counts when maps are compared.
    for (const VoucherLine& line : lines(docNo))
        net[line.account] += line.debit - line.credit;
    return net;
}

QMap<QString, double> Gl2Fixture::sideByAccount(const QString& docNo, int side)
{
    QMap<QString, double> sums;
    // A row belongs to a side when its amount on the other side is 0. A row of debit 200 and
    // credit 0 adds 200 to side 0 and is skipped for side 1, while a row with 0 on both sides
    // appears in both maps with 0.
    for (const VoucherLine& line : lines(docNo))
        if ((side == 0 ? line.credit : line.debit) == 0)
            sums[line.account] += side == 0 ? line.debit : line.credit;
    return sums;
}

VoucherHeader Gl2Fixture::header(const QString& docNo)
{
    CZRowset rs(&db());
    EXPECT_TRUE(
        rs.Open("SELECT Amount, FAmount, FExchangeRate, TransType, FCurrency, MyDescription FROM KXTrans "
                "WHERE DocNo = ?",
                {docNo}));
    VoucherHeader result;
    // The count is kept apart from the values so that a test can detect a doubled header; the
    // values come from the first row only, and without a row they stay at their defaults.
    result.count = rs.GetRecordCount();
    if (result.count > 0) {
        result.amount = rs.GetFieldValueDouble("Amount", 2);
        result.fAmount = rs.GetFieldValueDouble("FAmount", 2);
        result.rate = rs.GetFieldValueDouble("FExchangeRate", 4);
        result.transType = rs.GetFieldValueInt("TransType");
        result.currency = rs.GetFieldValue("FCurrency");
        result.description = rs.GetFieldValue("MyDescription");
    }
    return result;
}

}  // namespace gl2test
