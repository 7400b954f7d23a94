/*
 * Lays out pairs of from and to fields for a promotion wizard page and copies what they hold into
 * the wizard's shared conditions. The constructor adds the rows first, which registers the
 * controls by id in m_fields, then gives each pair its kind: item link, code list, date or number.
 * A search on an item field runs OnFindItem, which fills that same field. TakeConditions is const
 * and reads the controls on demand, so the page keeps no second copy of the values.
 */
#include "masters/prices/screens/dlg_promo_wizard_condition.h"

#include <QGridLayout>
#include <QLineEdit>

#include "framework/core/app_context.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kConditionTemplate = 215;

// A list of codes and names of the query.
void conditionCodeList(CKMergeEdit* field, const QString& sql)
{
    field->InitialComboTable(&App().MainDataSource, sql, QString());
}

}  // namespace

CDlgPromoWizardCondition::CDlgPromoWizardCondition(QWidget* parent) : CMyBaseDialog(kConditionTemplate, parent)
{
    auto* grid = new QGridLayout(this);
    // The rows have to come before the setup below, which looks the controls up in m_fields by the
    // ids given here.
    AddWizardRow(grid, this, "FROM_ITEMCODE$????", kWizardFromItem, kWizardToItem, m_fields);
    AddWizardRow(grid, this, "UINTCODE$????", kWizardFromUnit, kWizardToUnit, m_fields);
    AddWizardRow(grid, this, "FROMDATE$????", kWizardFromDate, kWizardToDate, m_fields, "TO_DATE");
    AddWizardRow(grid, this, "START_ARGROUP$????", kWizardFromArGroup, kWizardToArGroup, m_fields);
    AddWizardRow(grid, this, "START_QTY$????", kWizardFromQty, kWizardToQty, m_fields, "STOP_QTY");
    AddWizardRow(grid, this, "GROUPCODE$????", kWizardFromGroup, kWizardToGroup, m_fields);
    AddWizardRow(grid, this, "ITMETYPE$????", kWizardFromType, kWizardToType, m_fields);
    AddWizardRow(grid, this, "ITEMCATEGORY$????", kWizardFromCategory, kWizardToCategory, m_fields);
    // rowCount() is one past the last row in use, so the stretch falls on an empty row that takes
    // the spare height and keeps the fields together at the top.
    grid->setRowStretch(grid->rowCount(), 1);

    const CCompanyConfig& company = App().companyConfig;
    for (int id : {kWizardFromItem, kWizardToItem}) {
        m_fields[id]->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
        // The id is captured by value: the loop variable is gone when the signal fires, and the
        // handler needs it to know which end of the range asked.
        connect(m_fields[id], &CKMergeEdit::searchRequested, this, [this, id] { OnFindItem(id); });
    }
    for (int id : {kWizardFromUnit, kWizardToUnit})
        conditionCodeList(m_fields[id], QStringLiteral("SELECT Code, Name FROM KXItemUnit"));
    // A YearType of 0 gives the Buddhist style and any other value the common one; both ends of
    // the range get the same style.
    for (int id : {kWizardFromDate, kWizardToDate})
        m_fields[id]->InitialDate(company.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist);
    for (int id : {kWizardFromArGroup, kWizardToArGroup})
        conditionCodeList(m_fields[id], QStringLiteral("SELECT Code, Name FROM KXArGroup"));
    for (int id : {kWizardFromQty, kWizardToQty}) {
        m_fields[id]->InitialNumber(company.QtyPoint);
        // Both ends start from the same company value, so with a BeginQty of 1 the untouched page
        // gives the range 1 to 1.
        m_fields[id]->SetData(company.BeginQty);
    }
    for (int id : {kWizardFromGroup, kWizardToGroup})
        conditionCodeList(m_fields[id], QStringLiteral("SELECT * FROM KXItemGroup"));
    for (int id : {kWizardFromType, kWizardToType})
        conditionCodeList(m_fields[id], QStringLiteral("SELECT * FROM KXItemType"));
    for (int id : {kWizardFromCategory, kWizardToCategory})
        conditionCodeList(m_fields[id], QStringLiteral("SELECT * FROM KXItemCategory"));
}

void CDlgPromoWizardCondition::OnFindItem(int id)
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(this);
    // Without a pick the field keeps its text and the focus is not moved.
    if (!list.Browse2(&rows, QStringLiteral("ItemTransConfig"), QString()))
        return;
    CKMergeEdit* field = m_fields.value(id);
    field->SetData(rows.GetFieldValue(QStringLiteral("Code")).trimmed());
    field->setFocus();
    // The line edit is looked up as a child of the merge edit. With the code selected, the next
    // typing replaces it; if no such child is found, only the selection is left out.
    if (auto* edit = field->findChild<QLineEdit*>())
        edit->selectAll();
}

void CDlgPromoWizardCondition::TakeConditions(CPromoWizardConditions& conditions) const
{
    // Pairs the values of two fields as they stand; the order of the two ends is not compared
    // here.
    const auto range = [this](int from, int to) {
        return CWizardRange{WizardValue(m_fields, from), WizardValue(m_fields, to)};
    };
    // Items is indexed by kind, and this page writes four of its entries: item code, group, type
    // and category. The rest stay as they were, so that another page can fill its own entries in
    // the same object.
    conditions.Items[kWizardItemCode] = range(kWizardFromItem, kWizardToItem);
    conditions.Units = range(kWizardFromUnit, kWizardToUnit);
    conditions.FromDate = WizardValue(m_fields, kWizardFromDate);
    conditions.ToDate = WizardValue(m_fields, kWizardToDate);
    conditions.ArGroups = range(kWizardFromArGroup, kWizardToArGroup);
    conditions.FromQty = WizardValue(m_fields, kWizardFromQty);
    conditions.ToQty = WizardValue(m_fields, kWizardToQty);
    conditions.Items[kWizardGroup] = range(kWizardFromGroup, kWizardToGroup);
    conditions.Items[kWizardType] = range(kWizardFromType, kWizardToType);
    conditions.Items[kWizardCategory] = range(kWizardFromCategory, kWizardToCategory);
}
