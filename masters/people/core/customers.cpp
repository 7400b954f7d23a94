/*
 * Carries a customer from a KXAr row into a CCustomer and back, and guards both the save and the
 * delete. SaveCustomer runs CustomerRefusalKey and then UnreadableCustomerCode itself, so a
 * refused customer is not written even when the caller skipped them; it answers only false, and
 * the reason has to be asked of those two. An empty storedCode means a new customer throughout,
 * any other names the row being edited. DeleteCustomer likewise asks CustomerUse before it touches
 * the row.
 */
#include "masters/people/core/customers.h"

#include "masters/core/code_usage.h"
#include "platform/db/dates.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

const QLatin1String kCustomerTable("KXAr");

// The counters are read whole; the fields cut them to the company's decimals.
constexpr int kCustomerCounterDecimals = 6;

// Both marks must be present, in any place and with the letter case as written here; a text with
// only one of them is taken as typed by hand.
bool isCardTrack(const QString& text)
{
    return text.contains(QLatin1String("c110020")) && text.contains(QLatin1Char('?'));
}

}  // namespace

// Columns are fetched by name, so their order in the query does not matter.
CCustomer ReadCustomer(const CZRowset& row)
{
    CCustomer customer;
    customer.Code = row.GetFieldValue(QStringLiteral("Code"));
    customer.MemberID = row.GetFieldValue(QStringLiteral("MemberID"));
    customer.Name1 = row.GetFieldValue(QStringLiteral("Name1"));
    customer.Name2 = row.GetFieldValue(QStringLiteral("Name2"));
    customer.BillAddress = row.GetFieldValue(QStringLiteral("BillAddress"));
    customer.WorkAddress = row.GetFieldValue(QStringLiteral("WorkAddress"));
    customer.Telephone = row.GetFieldValue(QStringLiteral("Telephone"));
    customer.Fax = row.GetFieldValue(QStringLiteral("Fax"));
    customer.BeginDate = row.dateValue(QStringLiteral("BeginDate"));
    customer.ExpireDate = row.dateValue(QStringLiteral("ExpireDate"));
    // Text that is not a number converts to 0, so only a stored 1 reads as true.
    customer.ReMember = row.GetFieldValue(QStringLiteral("ReMember")).trimmed().toInt() == 1;
    customer.TypeCode = row.GetFieldValue(QStringLiteral("TypeCode"));
    customer.GroupCode = row.GetFieldValue(QStringLiteral("GroupCode"));
    customer.PicFileName = row.GetFieldValue(QStringLiteral("PicFileName"));
    customer.SumOfMark1 = row.GetFieldValueDouble(QStringLiteral("SumOfMark1"), kCustomerCounterDecimals);
    customer.SumOfMark2 = row.GetFieldValueDouble(QStringLiteral("SumOfMark2"), kCustomerCounterDecimals);
    customer.SumOfAmount1 = row.GetFieldValueDouble(QStringLiteral("SumOfAmount1"), kCustomerCounterDecimals);
    customer.SumOfAmount2 = row.GetFieldValueDouble(QStringLiteral("SumOfAmount2"), kCustomerCounterDecimals);
    return customer;
}

QString MemberIdFromCardTrack(const QString& text)
{
    // The 14 below is the seven characters before the number plus the seven after it: a track of
    // 20 characters gives the 6 that start at index 7, one of exactly 14 gives an empty text.
    if (!isCardTrack(text))
        return text;
    // A track shorter than its two frames carries no number.
    return text.size() > 14 ? text.mid(7, text.size() - 14) : QString();
}

QString CustomerRefusalKey(const CCustomer& customer)
{
    // The checks run in a fixed order and the first failure wins. Blanks alone count as no code,
    // in line with SaveCustomer, which stores the code trimmed.
    if (customer.Code.trimmed().isEmpty())
        return QStringLiteral("MESS_MASTERFRMAR_01");
    if (customer.Name1.trimmed().isEmpty() && customer.Name2.trimmed().isEmpty())
        return QStringLiteral("MESS_MASTERFRMAR_02");
    // An empty date is no date; one the program cannot keep would be stored as empty.
    if (!customer.BeginDate.isNull() && !dates::isStorable(customer.BeginDate))
        return QStringLiteral("MSG_CUSTOMER_BEGIN_DATE_NOT_KEPT");
    if (!customer.ExpireDate.isNull() && !dates::isStorable(customer.ExpireDate))
        return QStringLiteral("MSG_CUSTOMER_EXPIRE_DATE_NOT_KEPT");
    return {};
}

std::optional<UnreadableCode> UnreadableCustomerCode(CZDataSource& db, const CCustomer& customer,
                                                     const QString& storedCode)
{
    QStringList others;
    QString storedMemberId;
    CZRowset rows(&db);
    // A failed read is reported as a refusal, with the database's error, so SaveCustomer does not
    // write a code that was never compared.
    if (!rows.Open(QStringLiteral("SELECT Code, MemberID FROM %1").arg(kCustomerTable)))
        return UnreadableCode{0, -1, QStringLiteral("MSG_CUSTOMER_CODES_NOT_READ"), db.lastError()};
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString code = rows.GetFieldValue(1);
        const QString memberId = rows.GetFieldValue(2).trimmed();
        // The customer's own row is kept out of the others, or its unchanged texts would be held
        // against it. The comparison is exact, so storedCode must be the code just as the row
        // holds it.
        if (!storedCode.isEmpty() && code == storedCode)
            storedMemberId = memberId;
        else
            others << code << memberId;
    }
    // Two customers an older company keeps alike are passed over: each one is stored.
    others.removeDuplicates();
    // A member number is tested only when it differs from the stored one: with M1 stored, M1 typed
    // again leaves an empty entry, while M2 is tested. For a new customer the stored one is empty,
    // so whatever was typed is tested.
    const QString typed[] = {storedCode.isEmpty() ? customer.Code.trimmed() : QString(),
                             customer.MemberID.trimmed() != storedMemberId ? customer.MemberID.trimmed() : QString()};
    // Each text is tried separately, so the customer's own code and member number are not compared
    // with each other. The position found is replaced by the field's number, and the code is
    // reported first when both fail.
    for (int field = 0; field < 2; ++field) {
        if (std::optional<UnreadableCode> unreadable = FindUnreadableCode(others + QStringList{typed[field]}, others)) {
            unreadable->position = field;
            return unreadable;
        }
    }
    return std::nullopt;
}

bool SaveCustomer(CZDataSource& db, const CCustomer& customer, const QString& storedCode)
{
    if (!CustomerRefusalKey(customer).isEmpty() || UnreadableCustomerCode(db, customer, storedCode))
        return false;
    CMakeSQLScript script;
    script.ClearFieldDataTemp();
    script.AddFieldForSave(QStringLiteral("Code"), customer.Code.trimmed(), kFieldText);
    script.AddFieldForSave(QStringLiteral("MemberID"), customer.MemberID.trimmed(), kFieldText);
    script.AddFieldForSave(QStringLiteral("Name1"), customer.Name1, kFieldText);
    script.AddFieldForSave(QStringLiteral("Name2"), customer.Name2, kFieldText);
    script.AddFieldForSave(QStringLiteral("BillAddress"), customer.BillAddress, kFieldText);
    script.AddFieldForSave(QStringLiteral("WorkAddress"), customer.WorkAddress, kFieldText);
    script.AddFieldForSave(QStringLiteral("Telephone"), customer.Telephone, kFieldText);
    script.AddFieldForSave(QStringLiteral("Fax"), customer.Fax, kFieldText);
    // A null date turns into an empty text here; dates that cannot be stored were already refused
    // above.
    script.AddFieldForSave(QStringLiteral("BeginDate"), customer.BeginDate.toString(Qt::ISODate), kFieldDate);
    script.AddFieldForSave(QStringLiteral("ExpireDate"), customer.ExpireDate.toString(Qt::ISODate), kFieldDate);
    script.AddFieldForSave(QStringLiteral("ReMember"), customer.ReMember ? 1 : 0);
    script.AddFieldForSave(QStringLiteral("TypeCode"), customer.TypeCode, kFieldText);
    script.AddFieldForSave(QStringLiteral("GroupCode"), customer.GroupCode, kFieldText);
    script.AddFieldForSave(QStringLiteral("PicFileName"), customer.PicFileName, kFieldText);
    if (storedCode.isEmpty())
        return script.InsertDB(db, kCustomerTable);
    // The row is sought by storedCode because Code is itself among the fields written. A count of
    // 0, when the row has gone meanwhile, becomes false.
    return script.UpdateDB(db, kCustomerTable, QStringLiteral("Code = ?"), {storedCode}) == 1;
}

QString CustomerUse(CZDataSource& db, const QString& code)
{
    CCodeColumn where;
    switch (FindCodeUse(db, QStringLiteral("KXAr"), code, &where)) {
    case CodeUse::Unused:
        return {};
    case CodeUse::Used:
        return where.Table;
    case CodeUse::Failed:
        break;
    }
    // A place that cannot be read counts as a use: nothing is deleted on a guess.
    return QStringLiteral("?");
}

bool DeleteCustomer(CZDataSource& db, const QString& code)
{
    // The DELETE runs only after an empty answer, so the "?" of a failed lookup blocks it just as
    // a table name does.
    return CustomerUse(db, code).isEmpty() &&
           db.Execute(QStringLiteral("DELETE FROM KXAr WHERE Code = ?"), {code}) == 1;
}
