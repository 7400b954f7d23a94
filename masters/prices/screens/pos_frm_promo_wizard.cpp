/*
 * Gathers conditions from two tab pages, has CPromoWizard turn them into candidate rows, shows
 * these through one model and has them written on save. OnProcess and SavePromoPrices each build
 * their own CPromoWizard, so what passes from one to the other is the run and the candidates kept
 * in the model. A run is one blocking call that reports back through stepProgress, which lets
 * pending events in; a button click can therefore reach onCommand while OnProcess is still at
 * work. m_processing and m_stopRequested keep such clicks in order.
 */
#include "masters/prices/screens/pos_frm_promo_wizard.h"
#include "masters/prices/screens/command_button_row.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/typed_field.h"
#include "masters/prices/screens/dlg_promo_wizard_condition.h"
#include "masters/prices/screens/dlg_promo_wizard_ex_condition.h"
#include "masters/prices/screens/promo_candidate_model.h"
#include "platform/core/message_service.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/statusbar_progress.h"

namespace {

constexpr int kWizardTemplate = 214;
constexpr int kProgressWidth = 30;
// In column order. A column added to kCandidateColumns without a width here still compiles and
// gets width 0.
const int kColumnWidths[kCandidateColumns] = {30, 90, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 20};

// The wait cursor while it lives.
struct WaitCursor {
    // Qt stacks override cursors, so each set needs its own restore; the destructor gives it on
    // every way out of the block.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

CPosFrmPromoWizard::CPosFrmPromoWizard(QWidget* parent) : CMyBaseFormView(kWizardTemplate, parent)
{
    FormTitle = AppText("74000");
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("10629"));
    m_condition = new CDlgPromoWizardCondition(m_tabs);
    m_exCondition = new CDlgPromoWizardExCondition(m_tabs);
    m_tabs->addTab(m_condition, AppText("PROMO_WIZARD_TAB_CONDITION"));
    m_tabs->addTab(m_exCondition, AppText("PROMO_WIZARD_TAB_EXCONDITION"));

    m_model = new CPromoCandidateModel(this);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("1241"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The model comes before the widths: the header has no sections to resize until it knows the
    // model's columns.
    m_list->setModel(m_model);
    for (int column = 0; column < kCandidateColumns; ++column)
        m_list->header()->resizeSection(column, kColumnWidths[column]);
    KeepColumnsFitted(*m_list, *m_list->header());

    auto* buttons = CommandButtonRow(
        this, {{kWizardProcess, "PROCESS$Process"}, {kWizardSave, "SAVE$Save"}, {kWizardCancel, "CANCEL$Cancel"}},
        [this](int id) { onCommand(id); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

bool CPosFrmPromoWizard::onCommand(int id)
{
    switch (id) {
    case kWizardProcess:
        // A second click can arrive while the first run is going; it is dropped, yet still
        // answered as handled.
        if (!m_processing)
            OnProcess();
        return true;
    case kWizardSave:
    case kCmdRecSave:
        // OnProcess empties the model before it starts a run, so a save in mid-run would find no
        // candidates.
        if (!m_processing)
            OnSave();
        return true;
    case kWizardCancel:
        // During a run Cancel stops it; otherwise it closes the form.
        if (m_processing)
            m_stopRequested = true;
        else
            CloseFormFrame();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

bool CPosFrmPromoWizard::stepProgress(int rowsRead)
{
    if (m_showProgress)
        m_showProgress(rowsRead);
    // A click on Cancel gets in during this call, so the stop flag must be read after it.
    QCoreApplication::processEvents();
    return !m_stopRequested;
}

void CPosFrmPromoWizard::OnProcess()
{
    // The conditions' quantities are read strictly, each refusal naming its field.
    if (!CheckTypedNumbers(this))
        return;
    CPromoWizardConditions conditions;
    m_condition->TakeConditions(conditions);
    m_exCondition->TakeConditions(conditions);
    // The old rows go before the check, so a refused or failed run leaves an empty list, not rows
    // that belong to other conditions.
    m_model->SetCandidates({}, {});
    CPromoWizard wizard(App().MainDataSource, AppPromoWizardSettings());
    if (const QString refused = wizard.Check(conditions); !refused.isEmpty()) {
        ShowMessage(App().GetText(refused));
        return;
    }
    CPromoProcessResult result;
    {
        WaitCursor wait;
        CKStatusbarProgress progress(AppText("PROMO_WIZARD_PROCESSING"), kProgressWidth, 0);
        // The function refers to the local progress object, so it is emptied again before this
        // block ends.
        m_showProgress = [&progress](int rows) { progress.SetText(QString::number(rows)); };
        m_processing = true;
        // Without this reset, a Cancel from an earlier run would end this one at its first step.
        m_stopRequested = false;
        result = wizard.Process(conditions, [this](int rows) { return stepProgress(rows); });
        m_processing = false;
        m_showProgress = {};
    }
    if (!result.Error.isEmpty()) {
        ShowMessage(AppText("MSG_PROMO_WIZARD_QUERY_FAILED") + QLatin1Char('\n') + result.Error);
        return;
    }
    // The run is kept beside its rows because SavePromoPrices must hand both back. Only Candidates
    // is moved out, so Refused can still be read below.
    m_model->SetCandidates(result.Run, std::move(result.Candidates));
    if (!result.Refused.isEmpty())
        ShowMessage(AppText("MSG_PROMO_WIZARD_REFUSED").arg(RefusedCandidatesText(result.Refused)));
}

void CPosFrmPromoWizard::OnSave()
{
    // As every form's save: no typed number the strict reading refuses stays in a field.
    if (CheckTypedNumbers(this))
        SavePromoPrices();
}

bool CPosFrmPromoWizard::SavePromoPrices()
{
    // Ticked rows that one key would hold twice: the user learns which are left out
    // before anything is written.
    if (const QList<int> notKept = CandidatesNotKept(m_model->Candidates()); !notKept.isEmpty()) {
        // One text line per left-out row. The numbers are model columns, so moving a column there
        // changes what the message names. The save goes on once the message is closed.
        QStringList rows;
        for (const int row : notKept)
            rows << QStringList{m_model->Text(row, 1), m_model->Text(row, 2), m_model->Text(row, 11),
                                m_model->Text(row, 3) + QStringLiteral(" - ") + m_model->Text(row, 4),
                                m_model->Text(row, 9)}
                        .join(QStringLiteral("  "));
        ShowMessage(AppText("MSG_PROMO_WIZARD_NOT_KEPT").arg(rows.join(QLatin1Char('\n'))));
    }
    CPromoWizard wizard(App().MainDataSource, AppPromoWizardSettings());
    QString error;
    bool saved = false;
    {
        WaitCursor wait;
        // The whole list is handed over, ticked or not. The block ends before a failure is shown,
        // so the message appears without the wait cursor.
        saved = wizard.SavePromoPrices(m_model->Run(), m_model->Candidates(), FormTitle, &error);
    }
    if (!saved) {
        ShowMessage(AppText("MSG_SAVE_FAILED") + QLatin1Char('\n') + error);
        return false;
    }
    m_model->Refresh();
    return true;
}
