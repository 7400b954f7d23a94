// Every saved sale of the sample company is what the till would have made of it: each
// line priced by the till's price rules for the bill's customer on the bill's day, with
// the till's line amount, and each bill's totals by tax kind and its VAT as the till works
// them out from those lines. A sample that priced or totalled on its own would differ.

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <cmath>
#include <map>

#include "framework/core/app_context.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/payment_state.h"
#include "pos/core/sale_amounts.h"
#include "pos/core/sale_item.h"
#include "pos/core/sale_line.h"
#include "pos/core/till_context.h"
#include "support/sample_company_fixture.h"
#include "support/temp_workstation.h"

namespace {

struct Member {
    QDate from, to;
};

class SampleBillPricesTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
        CZRowset rows(&app.MainDataSource);
        ASSERT_TRUE(rows.Open("SELECT Code, BeginDate, ExpireDate FROM KXAr WHERE MemberID <> ''"));
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            members.insert(rows.GetFieldValue("Code"), {rows.dateValue("BeginDate"), rows.dateValue("ExpireDate")});
    }

    // The till's line for a stored line: the item read as the till reads it (by the
    // barcode it was scanned with, else by code and unit) and priced for the bill.
    CPosBillLine tillLine(const CZRowset& stored, const QString& customer, const QDate& day, CSalePrice& price)
    {
        const CTillContext till = AppTillContext();
        CSaleItem item;
        QString typed = stored.GetFieldValue("BarCode");
        if (typed.isEmpty()) {
            typed = item.ItemCode = stored.GetFieldValue("ItemCode");
            item.UnitCode = stored.GetFieldValue("UnitCode");
        } else {
            EXPECT_EQ(ReadSaleBarcode(till, typed, &item), BarcodeLookup::Found) << typed.toStdString();
        }
        EXPECT_TRUE(ReadSaleItem(till, &item)) << item.ItemCode.toStdString();
        const auto member = members.constFind(customer);
        const MemberCheck isMember = [&] {
            return member != members.cend() && member->from <= day && day <= member->to;
        };
        const CBillNumber quantity(stored.value("Qty").toDouble(), app.companyConfig.QtyPoint);
        price = LookupItemPrice(till, item, quantity.Value(), day, customer, isMember);
        CPosBillLine line = NewSaleLine(till, item, typed, quantity, price);
        ComputeLineAmount(&line);
        return line;
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QHash<QString, Member> members;
};

TEST_P(SampleBillPricesTest, EveryBillIsPricedAndTotalledByTheTill)
{
    const int decimals = app.companyConfig.AmountPoint;
    QStringList differences;
    const auto differ = [&differences](const QString& where, const QString& what, double stored, double till) {
        if (std::abs(stored - till) > 0.001)
            differences << QStringLiteral("%1 %2: stored %3, the till %4").arg(where, what).arg(stored).arg(till);
    };

    CZRowset lines(&app.MainDataSource);
    ASSERT_TRUE(
        lines.Open("SELECT h.DocNo, h.DocDate, h.ArCode, h.SumOfItemAmount, h.ExceptTaxAmount, "
                   "h.ZeroTaxAmount, h.NetDebtAmount, h.TaxAmount, h.BeforeTaxAmount, l.LineNumber, "
                   "l.ItemCode, l.UnitCode, l.BarCode, l.Qty, l.Price, l.DiscountWord, l.DiscountAmount, "
                   "l.Amount FROM KXArInvoice h JOIN KXARInvoiceSub l ON l.DocNo = h.DocNo "
                   "WHERE h.DocDate >= ? AND COALESCE(h.TaxNo, '') = '' AND NOT EXISTS (SELECT 1 FROM "
                   "KXARInvoiceSub m WHERE m.DocNo = h.DocNo AND m.UserModify = 1) ORDER BY h.DocNo, l.LineNumber",
                   // The four weeks' abbreviated bills: the day before them has bill discounts,
                   // full tax invoices are priced by the form that issued them, and a bill with
                   // a price changed by hand is not the till's pricing.
                   {QDate(2026, 11, 16)}));
    int bills = 0, discounted = 0, promoted = 0;
    QList<CPosBillLine> billLines;
    for (bool more = !lines.IsEOF(); more;) {
        const QString docNo = lines.GetFieldValue("DocNo");
        const QDate day = lines.dateValue("DocDate");
        const QString customer = lines.GetFieldValue("ArCode");
        std::map<QString, double> header;
        for (const char* column :
             {"SumOfItemAmount", "ExceptTaxAmount", "ZeroTaxAmount", "NetDebtAmount", "TaxAmount", "BeforeTaxAmount"})
            header[column] = lines.value(column).toDouble();
        billLines.clear();
        for (; more && lines.GetFieldValue("DocNo") == docNo; more = lines.FetchRow()) {
            const QString where = docNo + " line " + lines.GetFieldValue("LineNumber");
            CSalePrice price;
            const CPosBillLine line = tillLine(lines, customer, day, price);
            differ(where, "price", lines.value("Price").toDouble(), price.Price);
            if (lines.GetFieldValue("DiscountWord") != price.DiscountWord)
                differences << where + " discount word: stored " + lines.GetFieldValue("DiscountWord") + ", the till " +
                                   price.DiscountWord;
            differ(where, "discount", lines.value("DiscountAmount").toDouble(), line.DiscountAmount.Value());
            differ(where, "amount", lines.value("Amount").toDouble(), line.Total.Value());
            discounted += !price.DiscountWord.isEmpty();
            promoted += price.Promotion;
            billLines << line;
        }
        const CPosBillTotals totals = ComputeBillTotals(billLines);
        const CSaleAmounts amounts =
            ComputeSaleAmounts(totals, CPosPaymentState(), 0, app.companyConfig.DefaultTaxRate, decimals);
        for (const auto& [column, till] : std::map<QString, double>{{"SumOfItemAmount", totals.Taxable},
                                                                    {"ExceptTaxAmount", totals.Exempt},
                                                                    {"ZeroTaxAmount", totals.ZeroRated},
                                                                    {"NetDebtAmount", amounts.Net},
                                                                    {"TaxAmount", amounts.Vat},
                                                                    {"BeforeTaxAmount", amounts.BeforeTax}})
            differ(docNo, column, header.at(column), till);
        ++bills;
    }
    EXPECT_GT(bills, 1000);
    // The sales reach the rules worth checking: member discounts and promotions.
    EXPECT_GT(discounted, 0);
    EXPECT_GT(promoted, 0);
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " differences, the first: "
                                       << differences.mid(0, 10).join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleBillPricesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
