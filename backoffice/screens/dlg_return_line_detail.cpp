/*
 * Moves the details of one returned line from Values into seven fields and back. The constructor
 * creates the fields, OnInitDialog fills them from Values and OnOK writes them back, so the caller
 * sets Values before the dialog is initialised and reads it after a close with OK. The shelf list
 * is narrowed only when it is about to open, by the warehouse shown at that moment.
 */
#include "backoffice/screens/dlg_return_line_detail.h"

#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kLineDetailTemplate = 10861;

}  // namespace

CDlgReturnLineDetail::CDlgReturnLineDetail(QWidget* parent) : CDlgReturnBase(kLineDetailTemplate, parent)
{
    m_returnable = addField(10271, QStringLiteral("OLD_QTY$"), false);
    m_description = addField(10296, QStringLiteral("COMMENT$"));
    m_oppositeUnit = addField(10437, QStringLiteral("UINTCODE$"));
    m_oppositeQty = addField(10338, QStringLiteral("ITEMQTY$"));
    m_warehouse = addField(10441, QStringLiteral("WAREHOUSE$"));
    m_shelf = addField(10348, QStringLiteral("SHELF$"));
    m_reason = addField(10632, QStringLiteral("RETURN_DESC$"));
    finishLayout();
    connect(m_shelf, &CKMergeEdit::listAboutToOpen, this, &CDlgReturnLineDetail::narrowShelves);
}

bool CDlgReturnLineDetail::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("RETURN_LINE_DETAIL_TITLE"));
    const int qtyDecimals = App().companyConfig.QtyPoint;
    m_returnable->InitialNumber(qtyDecimals);
    m_oppositeQty->InitialNumber(qtyDecimals);
    CZDataSource* db = &App().MainDataSource;
    m_oppositeUnit->InitialComboTable(db, QStringLiteral("SELECT * FROM KXItemUnit"), QString());
    m_shelf->InitialComboTable(db, QStringLiteral("SELECT * FROM KXShelf"), QString());
    m_warehouse->InitialComboTable(db, QStringLiteral("SELECT * FROM KXWarehouse"), QString());
    m_reason->InitialComboTable(db, QStringLiteral("SELECT * FROM TRMReturnDesc"), QString());
    m_returnable->SetData(Values.ReturnableQty);
    m_oppositeQty->SetData(Values.OppositeQty);
    m_description->SetData(Values.Description);
    m_shelf->SetComboData(Values.ShelfCode);
    m_oppositeUnit->SetComboData(Values.OppositeUnit);
    m_warehouse->SetComboData(Values.WHCode);
    m_reason->SetComboData(Values.ReturnCode);
    return true;
}

// Runs just before the shelf list opens, so a warehouse changed a moment ago already counts. The
// code is passed as the value for the ? and not joined into the condition text. With no warehouse
// chosen, no filter is set here.
void CDlgReturnLineDetail::narrowShelves()
{
    const QString warehouse = m_warehouse->GetComboData();
    if (!warehouse.isEmpty())
        m_shelf->SetComboFilter(QStringLiteral("WHCode = ?"), {warehouse});
}

void CDlgReturnLineDetail::OnOK()
{
    const std::optional<double> returnable = ReadTypedField(m_returnable);
    // The second field is read only when the first gave a number. A failure in either leaves
    // opposite empty, so the single test below covers both and Values stays untouched.
    const std::optional<double> opposite = returnable ? ReadTypedField(m_oppositeQty) : std::nullopt;
    if (!opposite)
        return;
    Values.ReturnableQty = *returnable;
    Values.OppositeQty = *opposite;
    Values.ShelfCode = m_shelf->GetComboData();
    Values.OppositeUnit = m_oppositeUnit->GetComboData();
    Values.WHCode = m_warehouse->GetComboData();
    Values.ReturnCode = m_reason->GetComboData();
    Values.Description = m_description->GetData();
    // Values already holds the new entries when this check refuses. The dialog stays open, and the
    // next OK overwrites them.
    if (Values.WHCode.isEmpty() || Values.ShelfCode.isEmpty()) {
        ShowMessage(AppText("MSG_RETURN_NO_SHELF_WH"));
        return;
    }
    accept();
}
