#pragma once
// The system configuration form: the company's data, this till's settings, the defaults
// and the work options of the sale on four pages, saved together. A save checks every
// page first, writes the database in one transaction, then this till's settings store,
// and the running till takes the new settings at once. The company's settings record
// follows at the next log-on.

#include "framework/forms/my_base_form_view.h"

class CConfigPage;
class CDlgCompanyConfig;
class CDlgDefaultsConfig;
class CDlgPosMachineConfig;
class CDlgWorkOptionsConfig;
class CMFCXToolBar;
class QTabWidget;

class CTransFrmConfig : public CMyBaseFormView {
    Q_OBJECT
public:
    explicit CTransFrmConfig(QWidget* parent = nullptr);

    // The base's set-up, then the pages' loads in tab order.
    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    // Chosen again from the menu while open: the lists read the company's rows again (a
    // machine, department or warehouse made since shows), keeping what the pages show.
    Q_INVOKABLE void OnChosenAgain();
    bool IsCommandEnabled(int id) const override;

    // Saves every page, or nothing when a page refuses its values or a write fails.
    void OnSaveConfig();

    QTabWidget* Tabs() const { return m_Tabs; }
    CMFCXToolBar* ToolBar() const { return m_ToolBar; }
    CDlgCompanyConfig& CompanyPage() const { return *m_CompanyPage; }
    CDlgPosMachineConfig& PosMachinePage() const { return *m_PosMachinePage; }
    CDlgDefaultsConfig& DefaultsPage() const { return *m_DefaultsPage; }
    CDlgWorkOptionsConfig& WorkOptionsPage() const { return *m_WorkOptionsPage; }

private:
    void CreatePages();
    // Brings the page and its refused field forward.
    void ShowRefusal(CConfigPage& page);

    CMFCXToolBar* m_ToolBar;
    QTabWidget* m_Tabs;
    CDlgCompanyConfig* m_CompanyPage = nullptr;
    CDlgPosMachineConfig* m_PosMachinePage = nullptr;
    CDlgDefaultsConfig* m_DefaultsPage = nullptr;
    CDlgWorkOptionsConfig* m_WorkOptionsPage = nullptr;
};
