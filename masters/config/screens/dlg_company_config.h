#pragma once
// The company data page: the company's name, address, telephone, fax, tax number and
// manager, six columns of the company row. The name, address, telephone and tax number
// are demanded.

#include "masters/config/core/system_config.h"
#include "masters/config/screens/config_page.h"

class CKMergeEdit;
class QPlainTextEdit;

class CDlgCompanyConfig : public CConfigPage {
    Q_OBJECT
public:
    explicit CDlgCompanyConfig(QWidget* parent = nullptr);

    void LoadSettings();
    // False, after one message naming every empty demanded field, when one is empty; the
    // cursor goes to the first of them.
    bool CheckRequired();
    // Checks, then hands the six fields to the save; false when the check refused them.
    bool SaveSettings(CCompanyData& data);

    CKMergeEdit* CompanyName() const { return m_CompanyName; }
    QPlainTextEdit* Address() const { return m_Address; }
    CKMergeEdit* Telephone() const { return m_Telephone; }
    CKMergeEdit* Fax() const { return m_Fax; }
    CKMergeEdit* TaxNumber() const { return m_TaxNumber; }
    CKMergeEdit* ManagerName() const { return m_ManagerName; }

private:
    CCompanyData Fields() const;
    QWidget* FieldOf(CompanyField field) const;

    CKMergeEdit* m_CompanyName;
    QPlainTextEdit* m_Address;
    CKMergeEdit* m_Telephone;
    CKMergeEdit* m_Fax;
    CKMergeEdit* m_TaxNumber;
    CKMergeEdit* m_ManagerName;
};
