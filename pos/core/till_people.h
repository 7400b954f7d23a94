#pragma once
// The two people on the open bill: the salesperson (a KXSale row) and the customer (a
// KXAr row, a member while it carries a member number and the work date lies within its
// validity dates). The session hands this class the typed "++code" and "**code" texts
// and the rows chosen from the lists; it sets the bill's codes and tells the view what
// to show. The salesperson display always names the salesperson the bill will store.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "pos/core/bill_customer.h"

class CPosBill;
class CTillView;
class CZRowset;

struct CTillCustomer {
    QString Code;
    QString Name;        // Name2 or Name1, as the company's DefaultArName says
    QString SecondName;  // Name2, the name in the second language
    QString BillAddress;
    QString Telephone;
    QString Fax;
    QDate BirthDay;  // invalid when none is stored
};

// The customer whose Code or MemberID is codeOrMember; false for an empty text, which
// names nobody.
bool FindTillCustomer(const QString& codeOrMember, CTillCustomer* customer);
// The lines of the customer-details list: name (the second name for a user of another
// language than Thai, when the customer has one), each line of the address, telephone
// and fax, empty ones left out.
QStringList CustomerInfoLines(const CTillCustomer& customer);
// The customer's birthday falls in the month of the work date.
bool IsBirthdayMonth(const QDate& birthDay, const QDate& workDate);
// The customer carries a member number and workDate lies within its begin and expiry
// dates, both days included.
bool IsValidMember(const QString& customerCode, const QDate& workDate);
// The salespeople, ordered by code, for the salesperson list.
bool OpenSalespersonRows(CZRowset& rows);

class CTillPeople {
public:
    CTillPeople(CPosBill& bill, CTillView& view, std::function<QDate()> workDate);

    // A text holding "++" and a salesperson code. An unknown code keeps the bill's
    // salesperson and its display, says so and beeps.
    void SetSalesperson(const QString& text);
    // The row chosen from the salesperson list; an empty code (the list was cancelled)
    // keeps the salesperson and beeps.
    void ChooseSalesperson(const QString& code);
    // A text holding "**" and a customer code or member number. Nothing after "**", or a
    // code without a customer, keeps the bill's customer, says so and beeps.
    void SetMember(const QString& text);
    // The customer of the code (or member number): the bill's customer, its code, its
    // details and the birthday notice are shown. False when there is none.
    bool ShowCustomer(const QString& codeOrMember);
    // The code of the row chosen from the member list; an empty code changes nothing.
    void ChooseMember(const QString& code);
    // The bill's customer is a member valid on the work date.
    bool CheckMember() const;
    // The bill customer as the bill-customer dialog returned it: its name and address go
    // on the bill and fill the customer list; a customer chosen there becomes the bill's
    // customer, and nothing else follows from that (no member check, no birthday notice).
    void SetBillCustomer(const CBillCustomer& customer);

private:
    bool takeSalesperson(const QString& code);
    void finishSalesperson();

    CPosBill& m_Bill;
    CTillView& m_View;
    std::function<QDate()> m_WorkDate;
    bool m_BirthdayShown = false;  // the last customer shown put the birthday notice up
};
