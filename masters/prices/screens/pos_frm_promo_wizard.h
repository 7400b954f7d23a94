#pragma once
// The promotion price wizard: two pages of conditions on tabs, the candidate list below,
// and Process, Save and Cancel. Process lists the candidates (the rows read so far in the
// status bar; Cancel stops a run), Save writes the ticked ones, Cancel closes the form
// when no run is going. CPromoWizard does the work.

#include <functional>

#include "framework/forms/my_base_form_view.h"
#include "masters/prices/core/promo_wizard.h"

class CDlgPromoWizardCondition;
class CDlgPromoWizardExCondition;
class CPromoCandidateModel;
class QTabWidget;
class QTreeView;

// Buttons of the form.
enum PromoWizardCommand { kWizardProcess = 10057, kWizardSave = 10056, kWizardCancel = 1243 };

class CPosFrmPromoWizard : public CMyBaseFormView {
    Q_OBJECT
public:
    explicit CPosFrmPromoWizard(QWidget* parent = nullptr);

    bool onCommand(int id) override;

    void OnProcess();
    void OnSave();
    // Writes the ticked candidates; a failure is shown and nothing is written.
    bool SavePromoPrices();

    CDlgPromoWizardCondition* ConditionPage() const { return m_condition; }
    CDlgPromoWizardExCondition* ExConditionPage() const { return m_exCondition; }
    QTabWidget* Tabs() const { return m_tabs; }
    QTreeView* CandidateList() const { return m_list; }
    CPromoCandidateModel* Candidates() const { return m_model; }
    bool IsProcessing() const { return m_processing; }

private:
    // The progress of a run: the rows so far shown, the user's clicks let through.
    bool stepProgress(int rowsRead);

    QTabWidget* m_tabs = nullptr;
    CDlgPromoWizardCondition* m_condition = nullptr;
    CDlgPromoWizardExCondition* m_exCondition = nullptr;
    QTreeView* m_list = nullptr;
    CPromoCandidateModel* m_model = nullptr;
    bool m_processing = false;
    bool m_stopRequested = false;
    std::function<void(int)> m_showProgress;
};
