#include "masters/core/code_usage.h"

#include "masters/core/code_table_columns.h"
#include "platform/db/custom_plans.h"
#include "platform/db/zoledb.h"

namespace {

QList<CCodeColumn> columnsNamed(const QStringList& tables, const QStringList& columns)
{
    QList<CCodeColumn> found;
    for (const QString& table : tables)
        for (const QString& column : columns)
            found << CCodeColumn{table, column};
    return found;
}

QList<CCodeOwner> makeOwners()
{
    const QStringList bills = {"KXArInvoice", "KXARInvoiceSub"};
    // Staff sell (SaleCode) and take the money (CashierCode) on bills and held bills, open
    // and close shifts, take cash in and issue credit notes.
    QList<CCodeColumn> staff = columnsNamed(bills + QStringList{"TRMHoldingBill"}, {"SaleCode", "CashierCode"});
    staff << CCodeColumn{"TRMHoldingBillSUB", "CashierCode"} << CCodeColumn{"TRMCashierShift", "CashierCode"}
          << CCodeColumn{"TRMCashierInc", "CashierCode"};
    staff << columnsNamed({"KXCreditNote"}, {"SaleCode", "CashierCode"});
    staff << CCodeColumn{"KXCreditNoteSub", "SaleCode"};

    const QList<CCodeColumn> cardTypes = columnsNamed({"KXArInvoice", "KXCreditCard", "KXRECMONEY"}, {"CreditType"});
    const QList<CCodeColumn> coupons = {{"KXCOUPONRECEIVE", "CouponCode"}, {"KXCreditNote", "CouponCode"}};
    const QList<CCodeColumn> shifts =
        columnsNamed(bills + QStringList{"TRMHoldingBill", "TRMCashierShift", "TRMCashierInc"}, {"ShiftCode"});

    // Customers: every document and account table that names one, and the till's default.
    QList<CCodeColumn> customers = columnsNamed(
        bills + QStringList{"TRMHoldingBill", "KXCreditCard", "KXRECMONEY", "KXOutputTax", "KXDeliveryAddr",
                            "KXMemberReward", "KXMMBREWARDSUB", "KXCreditNote", "KXCreditNoteSub", "KXInvCreditNote",
                            "KXARWTaxList", "KXReceipt1", "KXARDeposit", "KXDebitNote1", "KXDebitNoteSub1",
                            "KXARDebtTable", "KXARPeriodState"},
        {"ArCode"});
    customers << CCodeColumn{"TRmConfig", "DefaultCustCode"};

    return {{"KXSale", "Code", staff},
            {"TRMCreditType", "Code", cardTypes},
            {"KXCoupon", "Code", coupons},
            {"TRmShift", "Code", shifts},
            {"KXAr", "Code", customers}};
}

}  // namespace

const QList<CCodeOwner>& CodeOwners()
{
    static const QList<CCodeOwner> owners = makeOwners() + CodeTableOwners();
    return owners;
}

const CCodeOwner* FindCodeOwner(const QString& masterTable)
{
    for (const CCodeOwner& owner : CodeOwners())
        if (owner.Table.compare(masterTable, Qt::CaseInsensitive) == 0)
            return &owner;
    return nullptr;
}

CodeUse FindCodeUse(CZDataSource& source, const QString& masterTable, const QString& code, CCodeColumn* where,
                    QString* error)
{
    const CCodeOwner* owner = FindCodeOwner(masterTable);
    if (!owner) {
        if (error)
            *error = QStringLiteral("codes of %1 are not checked").arg(masterTable);
        return CodeUse::Failed;
    }
    if (code.trimmed().isEmpty())
        return CodeUse::Unused;
    // Most of these columns have no index and hold a few codes on every row. A plan
    // settled for any value counts on meeting one of them at once and reads the million
    // bill lines in one process; planned for the code asked, which no row may hold, the
    // server reads them in parallel.
    const CZCustomPlans plansForTheCode(source);
    for (const CCodeColumn& column : owner->UsedIn) {
        // The names are this file's own; only the code is an outside value.
        CZRowset rows(&source);
        if (!rows.Open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(column.Table, column.Column),
                       {code})) {
            if (error)
                *error = source.lastError();
            return CodeUse::Failed;
        }
        if (!rows.IsEOF()) {
            if (where)
                *where = column;
            return CodeUse::Used;
        }
    }
    return CodeUse::Unused;
}
