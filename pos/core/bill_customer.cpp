/*
 * Reads a look-up request out of the name typed for a bill, fetches the customer through
 * FindTillCustomer and lays out name and address as list lines. A null code means no look-up was
 * asked for, while the empty code of a name ending in "**" is still searched.
 */
#include "pos/core/bill_customer.h"

#include "pos/core/till_people.h"

namespace {

// A member card's text is framed by seven characters at each end.
constexpr int kCardFrame = 7;

}  // namespace

QString BillCustomerLookupCode(const QString& typedName)
{
    QString text = typedName.toLower();
    if (text.contains(QLatin1String("c110020")) && text.contains(QLatin1Char('?'))) {
        text = text.mid(kCardFrame);
        text.chop(kCardFrame);
        // With the marker in front, a card's text takes the same path below as a typed "**" code.
        text.prepend(QStringLiteral("**"));
    }
    const qsizetype marker = text.indexOf(QLatin1String("**"));
    if (marker < 0)
        return {};
    return text.mid(marker + 2);
}

bool FindBillCustomer(const QString& code, CBillCustomer* customer)
{
    // The caller's customer is written only after a find, so a failed look-up leaves it as it was.
    CTillCustomer found;
    if (!FindTillCustomer(code, &found))
        return false;
    customer->Code = found.Code;
    customer->Name = found.Name;
    customer->Address = found.BillAddress;
    return true;
}

bool LookUpBillCustomer(const QString& typedName, CBillCustomer* customer)
{
    const QString code = BillCustomerLookupCode(typedName);
    return !code.isNull() && FindBillCustomer(code, customer);
}

QStringList BillCustomerInfoLines(const QString& name, const QString& address)
{
    QStringList lines;
    if (!name.isEmpty())
        lines << name;
    QStringList parts = address.split(QStringLiteral("\r\n"));
    // Splitting gives at least one part even for an empty address, so last() has something to
    // read.
    if (parts.last().isEmpty())
        parts.removeLast();
    return lines + parts;
}
