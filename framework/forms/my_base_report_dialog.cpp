/*
 * Builds the command column of a report's parameter dialog and routes its buttons, Enter, Escape
 * and F1. The constructor creates the buttons, OnInitDialog widens the window once the concrete
 * dialog's controls exist, and each resize puts the buttons back at the right edge. Print settings
 * changed through the properties dialog stay in this dialog until its caller takes them.
 */
#include "framework/forms/my_base_report_dialog.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "framework/core/form_help.h"
#include "framework/forms/caption_translation.h"
#include "framework/forms/dlg_report_properties.h"
#include "framework/forms/text_keys_gesture.h"
#include "platform/core/menu_mnemonics.h"
#include "platform/core/ui_services.h"

namespace {

constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 28;
constexpr int kButtonTop = 10;
constexpr int kButtonGap = 5;

}  // namespace

CMyBaseReportDialog::CMyBaseReportDialog(int templateId, QWidget* parent) : CBaseReportDialog(templateId, parent)
{
    DialogTitle = AppText("REPORTDLG_TITLE");
    SetTipsSet(&App().LocalDatabase);
    SetDataSource(&App().MainDataSource);
    SetFolder(App().GetDataFolder());

    // The order follows the CommandButton ids, because Button(id) reads m_buttons[id - 1]:
    // kButtonUsage is 3 and finds the third row.
    const struct {
        const char* key;
        void (CMyBaseReportDialog::*handler)();
    } buttons[] = {
        {"REPORTDLG_START", &CBaseReportDialog::OnRepStart},
        {"REPORTDLG_CLOSE", &CMyBaseReportDialog::OnCancel},
        {"REPORTDLG_USAGE", &CMyBaseReportDialog::ShowUsage},
        {"REPORTDLG_PROPERTIES", &CMyBaseReportDialog::OnProperties},
        {"REPORTDLG_TEST_SQL", &CBaseReportDialog::OnTestSQL},
    };
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(AppText(buttons[i].key), this);
        button->setObjectName(QStringLiteral("ReportCommand%1").arg(i + 1));
        // Inside a dialog Qt makes push buttons auto-default, so Enter would press the focused one
        // instead of start.
        button->setAutoDefault(false);
        // Copied for the lambda, which outlives the local table.
        const auto handler = buttons[i].handler;
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        m_buttons[i] = button;
    }
    // Enter starts the report.
    m_buttons[0]->setDefault(true);
}

CMyBaseReportDialog::~CMyBaseReportDialog() = default;

bool CMyBaseReportDialog::OnInitDialog()
{
    CBaseReportDialog::OnInitDialog();
    setWindowTitle(PlainTitle(DialogTitle));
    // The concrete dialog's controls keep their place; the buttons take the new strip.
    if (QLayout* controls = layout()) {
        // The right margin grows by as much as the window, so the layout keeps its controls out of
        // the button strip.
        QMargins margins = controls->contentsMargins();
        margins.setRight(margins.right() + kWidening);
        controls->setContentsMargins(margins);
    }
    resize(width() + kWidening, height());
    // On a dialog not yet visible Qt delays the resize event, so the buttons are placed here
    // directly.
    placeButtons();
    CaptionRule rule;
    rule.showKeys = HeldForTextKeys(Qt::ControlModifier);
    TranslateChildCaptions(this, rule, FormFont());
    return true;
}

void CMyBaseReportDialog::placeButtons()
{
    // The strip is 100 wide and a button 90, which leaves 10 pixels at the right; the tops run 10,
    // 43, 76, 109, 142.
    const int left = width() - kWidening;
    for (int i = 0; i < 5; ++i)
        m_buttons[i]->setGeometry(left, kButtonTop + i * (kButtonHeight + kButtonGap), kButtonWidth, kButtonHeight);
}

void CMyBaseReportDialog::resizeEvent(QResizeEvent* event)
{
    CBaseReportDialog::resizeEvent(event);
    placeButtons();
}

bool CMyBaseReportDialog::CheckReportCondition() { return true; }

CReportStatement CMyBaseReportDialog::BuildSQLScript() { return {}; }

void CMyBaseReportDialog::ShowUsage() {}

void CMyBaseReportDialog::OnProperties()
{
    CDlgReportProperties properties;
    properties.m_PrintSettings = printSettings();
    properties.m_QuickPrint = quickPrint();
    if (properties.exec() != CDlgReportProperties::kConfirmed)
        return;
    SetPrintSettings(properties.m_PrintSettings);
    SetQuickPrint(properties.m_QuickPrint);
}

// Ends through done, not reject, because reject itself comes here and the two would call each
// other endlessly.
void CMyBaseReportDialog::OnCancel() { done(0); }

void CMyBaseReportDialog::reject() { OnCancel(); }

QPushButton* CMyBaseReportDialog::Button(int id) const
{
    // An id outside 1 to 5 gives null.
    return id >= kButtonStart && id <= kButtonTestSQL ? m_buttons[id - 1] : nullptr;
}

void CMyBaseReportDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp(HelpKey);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F7) {
        event->accept();
        return;
    }
    CBaseReportDialog::keyPressEvent(event);
}
