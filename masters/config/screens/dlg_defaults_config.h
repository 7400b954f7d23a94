#pragma once
// The defaults page: what documents and the till start from. Eight columns of the
// company row (year type, tax rate, decimals, default quantity, tax-exempt and zero-rated
// sales), four of the POS configuration row (default customer, remark of the abbreviated
// tax invoice, return warehouse and shelf) and this till's department and warehouse in
// the settings store.

#include "masters/config/core/system_config.h"
#include "masters/config/core/till_settings.h"
#include "masters/config/screens/config_page.h"

class CKMergeEdit;
class QPlainTextEdit;

class CDlgDefaultsConfig : public CConfigPage {
    Q_OBJECT
public:
    explicit CDlgDefaultsConfig(QWidget* parent = nullptr);

    void LoadSettings();
    // The department, warehouse and shelf lists read the company's rows again.
    void RefillLists();
    // Checks the numbers, then hands the values to the save: the database's into data,
    // the department and warehouse into the settings values. False after the message
    // naming a refused field.
    bool SaveSettings(CDefaultsData& data, SettingsValues& values);

    // The customer list ("MasterFrmArCodeConfig"); a pick becomes the customer code.
    void OnFindCustomer();
    // A warehouse the user chose changes which shelves the barcodes are found on.
    void OnWarehouseChanged();
    // The return shelves offered are the return warehouse's.
    void OnReturnShelfListOpen();

    CKMergeEdit* Customer() const { return m_Customer; }
    CKMergeEdit* Department() const { return m_Department; }
    CKMergeEdit* Warehouse() const { return m_Warehouse; }
    CKMergeEdit* ReturnWarehouse() const { return m_ReturnWarehouse; }
    CKMergeEdit* ReturnShelf() const { return m_ReturnShelf; }
    CKMergeEdit* YearType() const { return m_YearType; }
    CKMergeEdit* TaxRate() const { return m_TaxRate; }
    CKMergeEdit* AmountPoint() const { return m_AmountPoint; }
    CKMergeEdit* QtyPoint() const { return m_QtyPoint; }
    CKMergeEdit* PricePoint() const { return m_PricePoint; }
    CKMergeEdit* BeginQty() const { return m_BeginQty; }
    CKMergeEdit* ZeroTax() const { return m_ZeroTax; }
    CKMergeEdit* ExceptTax() const { return m_ExceptTax; }
    QPlainTextEdit* Remark() const { return m_Remark; }

private:
    void SetUpFields();

    CKMergeEdit* m_Customer;
    CKMergeEdit* m_Department;
    CKMergeEdit* m_Warehouse;
    CKMergeEdit* m_ReturnWarehouse;
    CKMergeEdit* m_ReturnShelf;
    CKMergeEdit* m_YearType;
    CKMergeEdit* m_TaxRate;
    CKMergeEdit* m_AmountPoint;
    CKMergeEdit* m_QtyPoint;
    CKMergeEdit* m_PricePoint;
    CKMergeEdit* m_BeginQty;
    CKMergeEdit* m_ZeroTax;
    CKMergeEdit* m_ExceptTax;
    QPlainTextEdit* m_Remark;
};
