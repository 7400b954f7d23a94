#pragma once
// The till's documents to post: item accounting groups AG01 and AG02, a customer with
// its own account, a goods return R1 (format POSCN) and a sale bill B1 (format POS).

#include "gl_fixture.h"
#include "posting/gl/gl_start_waiter.h"

namespace gltest {

class GLPosFixture : public GLFixture {
public:
    void SetUp() override
    {
        GLFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insert("KXITEMACCGROUP",
               {{{"CODE", "AG01"}, {"ItemAccount", "1510"}, {"RevenueAccount", "4110"}, {"CostAccount", "5110"}},
                {{"CODE", "AG02"}, {"ItemAccount", "1520"}, {"RevenueAccount", "4120"}, {"CostAccount", "5120"}}});
        // I4 has no accounting group: its lines are in no group row.
        insert("KXItem", {{{"Code", "I1"}, {"ACCGROUPCODE", "AG01"}},
                          {{"Code", "I2"}, {"ACCGROUPCODE", "AG02"}},
                          {{"Code", "I3"}, {"ACCGROUPCODE", "AG01"}},
                          {{"Code", "I4"}}});
        insert("KXAr", {{{"Code", "C1"}, {"AccountCode", "1130"}}});
        insert("KXBankBook", {{{"BookNo", "BK1"}, {"AccountCode", "1020"}}});
        company.InventoryMethod = 1;
    }

    // A return of 107 with tax included (TaxType 1, 7%): discount 10.70, items in two
    // groups plus one item without a group; marked as taken up by the stock job.
    void addReturn(const char* docNo, QDate date = QDate(2026, 1, 10))
    {
        insert("KXCreditNote", {{{"DocNo", docNo},
                                 {"DocDate", date},
                                 {"GLFormat", "POSCN"},
                                 {"IsPos", 1},
                                 {"GLStartPosting", 1},
                                 {"ArCode", "C1"},
                                 {"TaxType", 1},
                                 {"TaxRate", 7},
                                 {"TaxNo", "T1"},
                                 {"DiscountAmount", 10.70},
                                 {"SumofBeforeTax", 100},
                                 {"SumOfTaxAmount", 7},
                                 {"SumOfTotalTax", 117.70},
                                 {"NetDebtAmount", 107},
                                 {"SumOfExceptTax", 5},
                                 {"SumOfZeroTax", 3}}});
        const auto line = [docNo](const char* item, double old, double cost) {
            return QVariantMap{{"DocNo", docNo},    {"ItemCode", item},  {"OLDAMOUNT", old},
                               {"HomeAmount", old}, {"SumOfCost", cost}, {"NetAmount", old + 1000}};
        };
        insert("KXCreditNoteSub", {line("I1", 50, 30), line("I2", 37, 25), line("I3", 20, 12), line("I4", 5, 2)});
    }

    // A bill of 117.70 with tax included, paid 60 in cash and 47 by bank transfer to book
    // BK1 (account 1020).
    void addBill(const char* docNo, bool moneyRow = true)
    {
        insert("KXArInvoice", {{{"DocNo", docNo},
                                {"DocDate", QDate(2026, 1, 12)},
                                {"GLFormat", "POS"},
                                {"PosStatus", 1},
                                {"ArCode", "C1"},
                                {"TaxType", 1},
                                {"TaxRate", 7},
                                {"BeforeTaxAmount", 100},
                                {"TaxAmount", 7},
                                {"SumOfItemAmount", 117.70},
                                {"DiscountAmount", 10.70},
                                {"SumCashAmount", 60},
                                {"SumBankAmount", 47},
                                {"NetDebtAmount", 107}}});
        const auto line = [docNo](const char* item, double net, double home, double cost) {
            return QVariantMap{{"DocNo", docNo},     {"DocDate", QDate(2026, 1, 12)},
                               {"ItemCode", item},   {"NetAmount", net},
                               {"HomeAmount", home}, {"SumOfCost", cost}};
        };
        insert("KXARInvoiceSub", {line("I1", 50, 50, 30), line("I2", 57, 57, 25), line("I4", 5, 5, 2)});
        if (moneyRow)
            insert("KXRecMoney",
                   {{{"DocNo", docNo}, {"SaveFrom", 1}, {"PAYMENTTYPE", 3}, {"RefNo", "BK1"}, {"HOMEAMOUNT", 47}}});
    }
};

}  // namespace gltest
