#pragma once
// The details of one returned line that the grid does not show: the warehouse and shelf
// it goes back to, the quantity in the parallel unit, its description and the reason for
// the return. OK needs a warehouse and a shelf. F11 confirms, Esc closes.

#include "backoffice/core/return_dialog_values.h"
#include "backoffice/screens/dlg_return_base.h"

class CDlgReturnLineDetail : public CDlgReturnBase {
    Q_OBJECT
public:
    explicit CDlgReturnLineDetail(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Reads the fields back; closes with OK when a warehouse and a shelf are chosen.
    void OnOK() override;

    CReturnLineDetail Values;

    CKMergeEdit* ReturnableField() const { return m_returnable; }
    CKMergeEdit* DescriptionField() const { return m_description; }
    CKMergeEdit* OppositeQtyField() const { return m_oppositeQty; }
    CKMergeEdit* OppositeUnitField() const { return m_oppositeUnit; }
    CKMergeEdit* ShelfField() const { return m_shelf; }
    CKMergeEdit* WarehouseField() const { return m_warehouse; }
    CKMergeEdit* ReasonField() const { return m_reason; }

private:
    // Only the shelves of the chosen warehouse are offered.
    void narrowShelves();

    CKMergeEdit* m_returnable = nullptr;
    CKMergeEdit* m_description = nullptr;
    CKMergeEdit* m_oppositeQty = nullptr;
    CKMergeEdit* m_oppositeUnit = nullptr;
    CKMergeEdit* m_shelf = nullptr;
    CKMergeEdit* m_warehouse = nullptr;
    CKMergeEdit* m_reason = nullptr;
};
