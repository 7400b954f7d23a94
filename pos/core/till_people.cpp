/*
 * Looks up the customer and salesperson of the open bill and keeps the bill's codes and the view
 * in step. A typed text is first cut at its marker, while a code chosen from a list goes straight
 * to the same lookup; only a row that is found changes the bill, and the view is then told the
 * code as stored in that row. The work date is asked for at each check, so birthday and membership
 * follow its current value. The bill and view are held by reference and must outlive the class.
 */
#include "pos/core/till_people.h"

#include "framework/core/app_context.h"
#include "framework/core/shown_name.h"
#include "platform/core/ui_services.h"
#include "platform/db/dates.h"
#include "platform/db/zoledb.h"
#include "pos/core/pos_bill.h"
#include "pos/core/till_view.h"

namespace {

// What follows the first marker, or a null text when the text has no marker.
QString afterMarker(const QString& text, QLatin1StringView marker)
{
    // The first marker counts and whatever stands before it is dropped: "2++S01" gives "S01", and
    // "**A**B" gives "A**B". The callers treat a missing marker and an empty rest alike, as no
    // code.
    const qsizetype at = text.indexOf(marker);
    return at < 0 ? QString() : text.mid(at + marker.size()).trimmed();
}

// "Code / Name"; the code alone when the salesperson has no name.
QString salespersonText(const QString& code, const QString& name)
{
    return name.trimmed().isEmpty() ? code : code + QStringLiteral(" / ") + name;
}

}  // namespace

bool FindTillCustomer(const QString& codeOrMember, CTillCustomer* customer)
{
    // An empty text would match every customer whose member number is empty.
    if (codeOrMember.trimmed().isEmpty())
        return false;
    // If 100 is one customer's code and another's member number, the CASE puts the first one on
    // top, and only the top row is read. The order by Code settles which of several customers
    // sharing a member number is taken.
    CZRowset row(&App().MainDataSource);
    // A customer whose own code it is comes before one whose member number it is.
    if (!row.Open(QStringLiteral("SELECT * FROM KXAr WHERE Code = ? OR MemberID = ? "
                                 "ORDER BY CASE WHEN Code = ? THEN 0 ELSE 1 END, Code"),
                  {codeOrMember, codeOrMember, codeOrMember}) ||
        row.IsEOF())
        return false;
    customer->Code = row.GetFieldValue(QStringLiteral("Code"));
    customer->Name =
        row.GetFieldValue(App().companyConfig.DefaultArName != 0 ? QStringLiteral("Name2") : QStringLiteral("Name1"));
    customer->SecondName = row.GetFieldValue(QStringLiteral("Name2"));
    customer->BillAddress = row.GetFieldValue(QStringLiteral("BillAddress"));
    customer->Telephone = row.GetFieldValue(QStringLiteral("Telephone"));
    customer->Fax = row.GetFieldValue(QStringLiteral("Fax"));
    customer->BirthDay = row.dateValue(QStringLiteral("BirthDay"));
    return true;
}

QStringList CustomerInfoLines(const CTillCustomer& customer)
{
    QStringList lines{ShownName(customer.Name, customer.SecondName)};
    // An address ending in a line break splits into an extra empty last part, and an empty address
    // into a single empty one.
    QStringList address = customer.BillAddress.split(QStringLiteral("\r\n"));
    if (!address.isEmpty() && address.last().isEmpty())
        address.removeLast();
    lines << address << customer.Telephone << customer.Fax;
    // A null QString equals an empty one, so this also drops blank lines inside the address; a
    // line of spaces stays.
    lines.removeAll(QString());
    return lines;
}

bool IsBirthdayMonth(const QDate& birthDay, const QDate& workDate)
{
    // Only the month is compared, so a birthday on 3 May counts on every work date in May of any
    // year.
    return birthDay.isValid() && workDate.isValid() && birthDay.month() == workDate.month();
}

bool IsValidMember(const QString& customerCode, const QDate& workDate)
{
    if (customerCode.isEmpty())
        return false;
    CZRowset row(&App().MainDataSource);
    // A customer whose begin or expiry date is NULL matches no row and so is not a valid member.
    return row.Open(QStringLiteral("SELECT MemberID FROM KXAr WHERE Code = ? AND BeginDate <= ? AND ExpireDate >= ?"),
                    {customerCode, workDate, workDate}) &&
           !row.IsEOF() && !row.GetFieldValue(QStringLiteral("MemberID")).trimmed().isEmpty();
}

bool OpenSalespersonRows(CZRowset& rows)
{
    return rows.Open(QStringLiteral("SELECT KXSale.* FROM KXSale ORDER BY Code"));
}

CTillPeople::CTillPeople(CPosBill& bill, CTillView& view, std::function<QDate()> workDate)
    : m_Bill(bill), m_View(view), m_WorkDate(std::move(workDate))
{
}

void CTillPeople::SetSalesperson(const QString& text)
{
    // The lookup result is kept until finishSalesperson has put up its usual status text;
    // reporting the failure earlier would let that text replace it.
    const bool taken = takeSalesperson(afterMarker(text, QLatin1StringView("++")));
    finishSalesperson();
    if (!taken) {
        m_View.ShowStatus(AppText("MESS_SALESPERSON_NOT_FOUND"));
        Beep();
    }
}

void CTillPeople::ChooseSalesperson(const QString& code)
{
    const bool taken = takeSalesperson(code);
    finishSalesperson();
    if (!taken)
        Beep();
}

bool CTillPeople::takeSalesperson(const QString& code)
{
    if (code.isEmpty())
        return false;
    // A failed query and an unknown code end the same way, before the bill or the display is
    // touched.
    CZRowset row(&App().MainDataSource);
    if (!row.Open(QStringLiteral("SELECT Code, Name FROM KXSale WHERE Code = ?"), {code}) || row.IsEOF())
        return false;
    m_Bill.BillSales = row.GetFieldValue(QStringLiteral("Code"));
    m_View.ShowSalesperson(salespersonText(m_Bill.BillSales, row.GetFieldValue(QStringLiteral("Name"))));
    return true;
}

void CTillPeople::finishSalesperson()
{
    m_View.ResetCommandLine();
    m_View.ShowStatus(AppText("MESS_POS_03") + QLatin1Char(' ') + AppText("MESS_POS_04"));
}

void CTillPeople::SetMember(const QString& text)
{
    if (!ShowCustomer(afterMarker(text, QLatin1StringView("**")))) {
        m_View.ShowStatus(AppText("MESS_MEMBER_NOT_FOUND"));
        Beep();
    }
    m_View.ResetCommandLine();
}

bool CTillPeople::ShowCustomer(const QString& codeOrMember)
{
    CTillCustomer customer;
    if (!FindTillCustomer(codeOrMember, &customer))
        return false;
    m_Bill.BillMember = customer.Code;
    m_View.ShowCustomer(customer.Code);
    m_View.ShowCustomerInfo(CustomerInfoLines(customer));
    // Set again for each customer found, so ChooseMember can tell whether the status line now
    // holds the birthday notice.
    m_BirthdayShown = IsBirthdayMonth(customer.BirthDay, m_WorkDate());
    if (m_BirthdayShown)
        m_View.ShowStatus(AppText("MESS_POS_05") + QLatin1Char(' ') +
                          dates::toDisplay(customer.BirthDay, App().companyConfig.YearType));
    return true;
}

void CTillPeople::ChooseMember(const QString& code)
{
    // The key-in prompt would overwrite a birthday notice just shown, so it appears only without
    // one.
    if (ShowCustomer(code) && !m_BirthdayShown)
        m_View.ShowStatus(AppText("MESS_KEY_IN"));
    m_View.ResetCommandLine();
}

bool CTillPeople::CheckMember() const { return IsValidMember(m_Bill.BillMember, m_WorkDate()); }

void CTillPeople::SetBillCustomer(const CBillCustomer& customer)
{
    m_Bill.BillCustomerName = customer.Name;
    m_Bill.BillCustomerAddress = customer.Address;
    // Without a code the bill keeps its customer code, though the name, address and details shown
    // are still replaced.
    if (!customer.Code.isEmpty()) {
        m_Bill.BillMember = customer.Code;
        m_View.ShowCustomer(customer.Code);
    }
    m_View.ShowCustomerInfo(BillCustomerInfoLines(customer.Name, customer.Address));
}
