#include "masters/config/screens/trans_frm_config.h"

#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "framework/core/app_context.h"
#include "framework/core/company_title.h"
#include "framework/forms/record_buttons.h"
#include "masters/config/core/system_config.h"
#include "masters/config/core/till_settings.h"
#include "masters/config/screens/dlg_company_config.h"
#include "masters/config/screens/dlg_defaults_config.h"
#include "masters/config/screens/dlg_pos_machine_config.h"
#include "masters/config/screens/dlg_work_options_config.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/record_toolbar.h"

namespace {

constexpr int kConfigFormTemplate = 32081;

}  // namespace

CTransFrmConfig::CTransFrmConfig(QWidget* parent)
    : CMyBaseFormView(kConfigFormTemplate, parent), m_ToolBar(CreateRecordToolBar(this)), m_Tabs(new QTabWidget(this))
{
    FormTitle = AppText("51100");
    HelpKey = QStringLiteral("TransFrmConfigHlp");
    m_Tabs->setObjectName(QStringLiteral("10707"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Tabs, 1);
    layout->addWidget(m_ToolBar);
    CreatePages();
    connect(m_ToolBar, &CMFCXToolBar::commandTriggered, this, [this](int id) { onCommand(id); });
}

void CTransFrmConfig::CreatePages()
{
    m_CompanyPage = new CDlgCompanyConfig;
    m_PosMachinePage = new CDlgPosMachineConfig;
    m_DefaultsPage = new CDlgDefaultsConfig;
    m_WorkOptionsPage = new CDlgWorkOptionsConfig;
    const QStyle* look = style();
    m_Tabs->addTab(m_CompanyPage, look->standardIcon(QStyle::SP_DirHomeIcon), AppText("CFG_TAB_COMPANY"));
    m_Tabs->addTab(m_PosMachinePage, look->standardIcon(QStyle::SP_ComputerIcon), AppText("CFG_TAB_POS"));
    m_Tabs->addTab(m_DefaultsPage, look->standardIcon(QStyle::SP_FileDialogDetailedView), AppText("CFG_TAB_DEFAULTS"));
    m_Tabs->addTab(m_WorkOptionsPage, look->standardIcon(QStyle::SP_FileDialogListView),
                   AppText("CFG_TAB_WORK_OPTIONS"));
    m_Tabs->setCurrentIndex(0);
    // The pages behind the first are laid out for their translated captions too, not for
    // their text keys, before the form takes its width from them.
    for (CConfigPage* page : std::initializer_list<CConfigPage*>{m_CompanyPage, m_PosMachinePage, m_DefaultsPage,
                                                                 m_WorkOptionsPage})
        page->InitDialogOnce();
}

void CTransFrmConfig::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    EnableRecordButtons(*m_ToolBar, [this](int id) { return IsCommandEnabled(id); });
    m_CompanyPage->LoadSettings();
    m_PosMachinePage->LoadSettings();
    m_DefaultsPage->LoadSettings();
    m_WorkOptionsPage->LoadSettings();
}

void CTransFrmConfig::OnChosenAgain()
{
    m_PosMachinePage->RefillLists();
    m_DefaultsPage->RefillLists();
}

bool CTransFrmConfig::onCommand(int id)
{
    switch (id) {
    case kCmdRecSave:
        OnSaveConfig();
        return true;
    case kCmdRecClose:
        CloseFormFrame();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

bool CTransFrmConfig::IsCommandEnabled(int id) const
{
    // The form keeps one set of settings: nothing to add, find, walk or delete.
    return id == kCmdRecSave || id == kCmdRecClose || id == kCmdRecHelp;
}

void CTransFrmConfig::ShowRefusal(CConfigPage& page)
{
    m_Tabs->setCurrentWidget(&page);
    if (QWidget* field = page.RefusedField())
        field->setFocus();
}

void CTransFrmConfig::OnSaveConfig()
{
    CSystemConfigSave save;
    SettingsValues defaultsValues;
    if (!m_CompanyPage->SaveSettings(save.Company))
        return ShowRefusal(*m_CompanyPage);
    if (!m_DefaultsPage->SaveSettings(save.Defaults, defaultsValues))
        return ShowRefusal(*m_DefaultsPage);
    if (!m_WorkOptionsPage->SaveSettings(save.WorkOptions))
        return ShowRefusal(*m_WorkOptionsPage);
    CTillSettings till = m_PosMachinePage->SaveSettings();
    save.HeldMachine = m_PosMachinePage->HeldMachine();
    save.ChosenMachine = till.MachineNo;

    const CConfigSaveResult result = SaveSystemConfig(App().MainDataSource, save);
    if (result.Outcome == ConfigSaveOutcome::MachineInUse) {
        ShowMessage(AppText("MSG_MACHINE_IS_USE2"));
        m_PosMachinePage->Machine()->ClearData();
        m_Tabs->setCurrentWidget(m_PosMachinePage);
        m_PosMachinePage->Machine()->setFocus();
        return;
    }
    if (result.Outcome != ConfigSaveOutcome::Saved) {
        ShowMessage(AppText("MSG_SAVE_FAILED") + QLatin1Char('\n') + result.Error);
        return;
    }
    m_PosMachinePage->OnMachineClaimed();
    // The settings store follows the committed database, never the other way round; a
    // machine of another company keeps the code it was stored with.
    if (!m_PosMachinePage->KeepsStoredMachine())
        till.MachineCode = result.MachineCode;
    QString failedName;
    if (!WriteSettingsValues(TillSettingsValues(till) + defaultsValues, &failedName)) {
        ShowMessage(AppText("MSG_CONFIG_SETTINGS_NOT_WRITTEN") + QLatin1Char(' ') + failedName);
        return;
    }
    // The company shows as saved at once: its settings are read anew, as a log-on reads
    // them (the desktop, this form's title, the date fields and the decimals the company
    // connection writes numbers with), not only at the next log-on.
    CAppContext& app = App();
    app.companyConfig.Load(app.MainDataSource, app.DecimalCount);
    app.posConfig.Load(app.MainDataSource);
    CKMergeEdit::SetCompanyYearType(app.companyConfig.YearType);
    setWindowTitle(FormWindowTitle(app, FormTitle));
    if (QWidget* mainWindow = window())
        mainWindow->update();
    ShowSavedStatus();
}
