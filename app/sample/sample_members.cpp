/*
 * Plays one more day at the first till and then the redemptions that follow from it. SampleMembers
 * adds a customer, opens a shift, rings up the planned sales one after another, closes the shift
 * and saves the reward documents. The shift row made at the start is used for opening, for tying
 * the sales to the shift and for closing, so it has to stay the same throughout. Sales come before
 * redemptions because the redemptions lower counters that members' sales build up.
 */
#include "app/sample/sample_members.h"

#include <cmath>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_tills.h"
#include "masters/people/core/member_reward.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/open_shift.h"

namespace {

const QDate kMembersDay(2026, 12, 14);
const QString kMembersCashier = QStringLiteral("K02");
constexpr double kMembersStartingChange = 1000;
constexpr int kBothPointsAndValue = 2;
// A customer kept from an older program, whose member id was stored as the empty text.
const QString kEmptyIdCustomer = QStringLiteral("C0050");

// One sale of the day: the customer, the items (by their place in the catalogue), how
// many of each and whether they sell at the special price.
struct MemberSale {
    const char* customer;
    // Places count from 0. The highest one used below is 7, which is why write() asks for at least
    // 8 items; a higher place needs a higher limit there.
    QList<int> items;
    double quantity = 2;
    bool special = false;
};

// Rows that stop after the items sell 2 of each at the normal price, by the defaults above.
const MemberSale kMemberSales[] = {
    {"C0001", {0, 2, 4}},
    {"C0001", {1, 3}, 6, true},
    {"C0002", {5, 6, 7}, 4, true},
    {"C0050", {0, 1}},
};

// The premiums redeemed after the sales: reward type 1 takes points, 0 value; promotion
// type 1 the special-price counter, 0 the normal one.
struct SampleRedemption {
    const char* docNo;
    const char* member;
    const char* description;
    QList<CRewardLine> lines;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// In each line the last two numbers are the reward type and the promotion type: 1, 1 takes points
// from the special-price counter, and 0, 1 takes value from it.
const QList<SampleRedemption>& redemptions()
{
    static const QList<SampleRedemption> list = {
        {"MR6912-0001",
         "C0001",
         "แลกแก้วน้ำ",
         {{QStringLiteral("แก้วน้ำ"), 1, 1, 0},
          {QStringLiteral("แก้วน้ำ"), 1, 1, 0},
          {QStringLiteral("ส่วนลดเงินสด"), 20, 0, 0}}},
        {"MR6912-0002", "C0001", "แลกร่ม", {{QStringLiteral("ร่ม"), 1, 1, 1}}},
        {"MR6912-0003", "C0002", "แลกคูปอง", {{QStringLiteral("คูปองเงินสด"), 10, 0, 1}}},
    };
    return list;
}

class SampleMembers {
public:
    SampleMembers(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
        : m_source(source), m_c(catalogue), m_tills(source), m_error(error)
    {
    }

    bool write()
    {
        // The customer is added before any sale, because one of the planned sales is made out to
        // that code.
        if (!m_tills.load(m_c, m_error) || !addEmptyIdCustomer())
            return false;
        if (m_c.items.size() < 8 || m_c.shifts.empty())
            return SampleFailed(m_error, QStringLiteral("the sample lacks items or shifts"));
        const CTillContext front = m_tills.context(0, kMembersCashier);
        // Works on a copy of the till's settings and changes only MarkType, so the day's sales
        // count points and value whatever the till itself is set to. The rest of the context is
        // carried over as it was.
        CPosConfig counting = front.Pos;
        counting.MarkType = kBothPointsAndValue;
        const CTillContext till{front.Source, front.Company,  counting,         front.Cashier,
                                front.User,   front.TillText, front.SaleLogText};
        const SampleShift& hours = m_c.shifts.front();
        const CClosingShift row =
            SampleShiftRow(till, NextShiftDocNo(m_source, kMembersDay, m_tills.company().YearType), kMembersDay,
                           hours.code, kMembersStartingChange);
        if (!OpenSampleShift(till, row, m_error))
            return false;
        // The shift's document number goes into each sale, so the sales belong to the shift opened
        // above.
        const CSaleShift shift{hours.code, hours.code, row.DocNo};
        int minute = 0;
        for (const MemberSale& planned : kMemberSales) {
            const SampleCustomer* customer = customerOf(QLatin1String(planned.customer));
            if (customer == nullptr)
                return SampleFailed(m_error, QStringLiteral("the sample lacks the customer ") + planned.customer);
            SampleSale sale;
            // The minutes add up from sale to sale: 23, 46, 69 and 92 after the shift's start. A
            // shift starting at 08:00 has its sales at 08:23, 08:46, 09:09 and 09:32.
            sale.time = QDateTime(kMembersDay, hours.start.addSecs(60 * (minute += 23)));
            sale.customer = customer;
            sale.bill.BillMember = customer->code;
            sale.bill.BillSales = till.Cashier;
            CSaleRecord record;
            if (!enter(till, sale, planned) || !SaveSampleSale(till, shift, sale, record, m_error))
                return false;
        }
        return CloseSampleShift(till, row, m_error) && redeem();
    }

private:
    // The catalogue's customer, or the one this day adds.
    const SampleCustomer* customerOf(const QString& code) const
    {
        // Answered from the member kept in this object, without searching the catalogue. The
        // pointer goes into the sale, so it is good only while this object lives.
        if (code == kEmptyIdCustomer)
            return &m_emptyId;
        for (const SampleCustomer& customer : m_c.customers)
            if (customer.code == code)
                return &customer;
        return nullptr;
    }

    bool addEmptyIdCustomer()
    {
        // The code, group and type are kept in memory as well as in the new row, because the sale
        // works from a SampleCustomer and does not read KXAr here.
        m_emptyId.code = kEmptyIdCustomer;
        m_emptyId.groupCode = QStringLiteral("G01");
        m_emptyId.typeCode = QStringLiteral("T01");
        // Written as the older program left it: '' rather than NULL.
        return m_source.Execute(QStringLiteral("INSERT INTO KXAr (Code, Name1, MemberID, GroupCode, TypeCode,"
                                               " PriceLevel, AccountCode) VALUES (?, ?, '', ?, ?, 1, '1105')"),
                                {kEmptyIdCustomer, QStringLiteral("นางสาวสมใจ ไร้บัตร"), m_emptyId.groupCode,
                                 m_emptyId.typeCode}) == 1 ||
               SampleFailed(m_error,
                            "cannot add the sample customer " + kEmptyIdCustomer + ": " + m_source.lastError());
    }

    bool enter(const CTillContext& till, SampleSale& sale, const MemberSale& planned)
    {
        for (int index : planned.items) {
            const SampleItem& item = m_c.items[size_t(index)];
            // Only an unknown item stops the day; an item the till turns down for another reason
            // is simply missing from the bill.
            if (EnterSampleItem(till, sale, item, item.units.front(), planned.quantity) == SampleEntry::UnknownItem)
                return SampleFailed(m_error, "the till cannot read the sample item " + item.code);
        }
        if (planned.special) {
            // Sold at the special price: the lines earn the second kind of points.
            for (int i = 0; i < sale.bill.count(); ++i) {
                // This is a copy of the bill's line, so the change counts only once SetLine puts
                // it back.
                CPosBillLine line = sale.bill.line(i);
                line.P = QStringLiteral("1");
                sale.bill.SetLine(i, line);
            }
            // Changing the lines does not go through item entry, so the totals are worked out
            // again here. This must come before the payment, which is based on the grand total.
            sale.bill.SetTotals(ComputeBillTotals(sale.bill.lines(), till.Company));
        }
        CPosPaymentState& p = sale.payment;
        // No discount is given on the bill as a whole, so all three amounts equal the grand total.
        p.m_ItemsAmount = p.m_AfterDiscount = p.m_AmountDue = sale.bill.totals().Grand;
        // Paid in cash, rounded up to a whole baht: 123.25 due is paid with 124, while 120 stays
        // 120.
        p.m_CashAmount = std::ceil(p.m_AmountDue);
        p.m_ReceivedAmount = p.m_CashAmount;
        return true;
    }

    bool redeem()
    {
        for (const SampleRedemption& planned : redemptions()) {
            CMemberReward reward;
            reward.DocNo = QLatin1String(planned.docNo);
            reward.DocDate = kMembersDay;
            reward.ArCode = QLatin1String(planned.member);
            // The description is Thai text in UTF-8, which a Latin-1 conversion would garble; the
            // number and the member code are plain ASCII.
            reward.Description = QString::fromUtf8(planned.description);
            reward.Lines = planned.lines;
            CRewardRefusal refusal;
            if (!SaveMemberReward(m_source, reward, QString(), m_tills.company().AmountPoint, &refusal))
                return SampleFailed(m_error, "cannot save the sample redemption " + reward.DocNo + " " + refusal.Key +
                                                 ": " + m_source.lastError());
        }
        return true;
    }

    CZDataSource& m_source;
    const SampleCatalogue& m_c;
    SampleTills m_tills;
    QString* m_error;
    SampleCustomer m_emptyId;
};

}  // namespace

bool WriteSampleMembers(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    return SampleMembers(source, catalogue, error).write();
}
