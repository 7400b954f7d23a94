/*
 * Connects a report view to the user's settings, its parameter dialog and its commands. The first
 * show sets the caption and, for a report that wants it, queues the question for its ranges.
 * RunParameterDialog lends the view's print settings to the dialog and takes settings, statement
 * and condition lines back only on OK; those lines later fill the condition block of an empty
 * result. Toolbar, menu and right-click commands meet in onCommand, which consults
 * IsCommandEnabled, while F5 and F11 call their handlers directly.
 */
#include "framework/forms/my_base_report_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/company_title.h"
#include "framework/core/user_options.h"
#include "framework/forms/my_base_report_dialog.h"
#include "framework/forms/report_commands.h"
#include "platform/preview/report_screen.h"
#include "platform/report/report_settings_store.h"
#include "platform/ui/base_form_view.h"

namespace {

// Free rows of the condition block: the heading sits at 10, the lines at 100.
constexpr int kConditionHeadingPosition = 10;
constexpr int kConditionLinePosition = 100;
constexpr int kBold = 700;
constexpr int kNormal = 400;

}  // namespace

CMyBaseReportView::CMyBaseReportView(QWidget* parent) : CBaseReportView(parent)
{
    SetDataSource(&App().MainDataSource);
    // A font the user's font file sized replaces the engine's; an unsized one (no file)
    // leaves the engine's.
    const FontSet& fonts = App().posConfig.Fonts;
    // QFont::pixelSize() is -1 for a font sized in points, so such a font leaves the engine's in
    // place too.
    const auto handOver = [&fonts](FontSlot slot, void (CBaseReportView::*set)(const QFont&), CBaseReportView* view) {
        if (fonts[slot].pixelSize() > 0)
            (view->*set)(fonts[slot]);
    };
    handOver(ReportTextFont, &CBaseReportView::SetNormalFont, this);
    handOver(ReportHeadingFont, &CBaseReportView::SetColumnFont, this);
    handOver(ReportCompanyFont, &CBaseReportView::SetCompanyFont, this);
    handOver(ReportTitleFont, &CBaseReportView::SetReportNameFont, this);
    handOver(ReportDetailFont, &CBaseReportView::SetDetailFont, this);
    SetReportFolder(App().GetReportFolder());
    SetCompanyName(App().companyConfig.CompanyName);
    SetUserLayoutStore(&App().LocalDatabase, App().UserCode);
}

CMyBaseReportView::~CMyBaseReportView() = default;

// Qt sends a show event each time the view appears again, so the flag keeps the caption and the
// question for ranges to the first one. The question waits on a zero timer: it runs from the event
// loop after this event has finished, and is dropped if the view is destroyed before that.
void CMyBaseReportView::showEvent(QShowEvent* event)
{
    CBaseReportView::showEvent(event);
    if (m_initialUpdateDone)
        return;
    m_initialUpdateDone = true;
    OnInitialUpdate();
    if (m_asksForRangesOnFirstShow)
        QTimer::singleShot(0, this, [this] { OnReFilter(); });
}

// Before the first show this does nothing, since that show asks by itself and the user would
// otherwise be asked twice.
void CMyBaseReportView::OnChosenAgain()
{
    if (m_asksForRangesOnFirstShow && m_initialUpdateDone)
        QTimer::singleShot(0, this, [this] { OnReFilter(); });
}

// Runs within the first show, so m_ReportTitle must be set before the view is shown.
void CMyBaseReportView::OnInitialUpdate()
{
    // As every form does: the report, the company and the user.
    setWindowTitle(FormWindowTitle(App(), m_ReportTitle));
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setWindowTitle(windowTitle());
}

void CMyBaseReportView::loadSavedSettings()
{
    if (m_savedSettingsRead)
        return;
    // Marked as read even when the key is empty, so m_ReportKey must be set before the first
    // parameter dialog. Later dialogs start from the settings in memory, not from the store.
    m_savedSettingsRead = true;
    if (!m_ReportKey.isEmpty())
        LoadReportPrintSettings(App().LocalDatabase, App().UserCode, m_ReportKey, m_PrintSettings, m_QuickPrint);
}

// The saved settings are read before the dialog gets its copy. Any result but Accepted leaves the
// view as it was, so properties confirmed inside a dialog that is then closed are lost with it,
// and the earlier statement and condition lines stay valid together.
int CMyBaseReportView::RunParameterDialog(CMyBaseReportDialog& dialog)
{
    loadSavedSettings();
    dialog.SetPrintSettings(m_PrintSettings);
    dialog.SetQuickPrint(m_QuickPrint);
    if ((m_runDialog ? m_runDialog(dialog) : dialog.exec()) != QDialog::Accepted)
        return 0;
    m_PrintSettings = dialog.printSettings();
    m_QuickPrint = dialog.quickPrint();
    m_statement = dialog.GetSQLScript();
    m_conditionLines = dialog.ConditionLines();
    if (!m_ReportKey.isEmpty())
        SaveReportPrintSettings(App().LocalDatabase, App().UserCode, m_ReportKey, m_PrintSettings, m_QuickPrint);
    return 1;
}

void CMyBaseReportView::AddConditionRows(const QStringList& conditions, const QString& headingKey)
{
    if (m_PrintSettings.parameter.printConditions == 0)
        return;
    const QStringList lines =
        conditions.isEmpty() ? QStringList{App().GetText(QStringLiteral("PRINTALL"))} : conditions;
    // The heading goes to the page of its lines, not alone at the foot of the last one.
    KeepRowsTogether(1 + int(lines.size()));
    InsertFreedomRowData(kConditionHeadingPosition, App().GetText(headingKey));
    AddFreedomRow(kBold, 0, 0, 0);
    for (const QString& line : lines) {
        InsertFreedomRowData(kConditionLinePosition, line);
        AddFreedomRow(kNormal, 0, 0, 0);
    }
}

// The lines are those of the last confirmed dialog; a report changes the heading by overriding
// ConditionHeadingKey.
void CMyBaseReportView::AddEmptyResultRows()
{
    CBaseReportView::AddEmptyResultRows();
    AddConditionRows(ConditionLines(), ConditionHeadingKey());
}

bool CMyBaseReportView::IsCommandEnabled(int id) const
{
    // The column commands work on a report that is shown; properties and colour on the
    // column last clicked.
    const bool shown = Model().rowCount() > 0;
    // A negative column means that none is selected.
    const bool columnChosen = Screen()->SelectedColumn() >= 0;
    switch (id) {
    case kCmdPreviousPage:
        return CanPrevPage();
    case kCmdNextPage:
        return CanNextPage();
    case kCmdColumnProperties:
    case kCmdColumnColour:
        return shown && columnChosen;
    case kCmdShowHideColumns:
        return shown;
    case kCmdPrint:
    case kCmdExportData:
        return MayPrint();
    // Ids unknown here count as enabled; onCommand then turns them down with false.
    default:
        return true;
    }
}

bool CMyBaseReportView::onCommand(int id)
{
    // Print and Export without the right are shown disabled, but their keys (Ctrl+P) still
    // come here: they go on to their handlers, which say why they refuse.
    const bool saysWhyItRefuses = id == kCmdPrint || id == kCmdExportData;
    // A disabled page or column command is still reported as handled: next page on the last page
    // does nothing and returns true, so the caller does not look for another handler.
    if (!IsCommandEnabled(id) && !saysWhyItRefuses)
        return id == kCmdPreviousPage || id == kCmdNextPage || id == kCmdColumnProperties ||
               id == kCmdShowHideColumns || id == kCmdColumnColour;
    switch (id) {
    case kCmdPreviousPage:
        OnRepPrevPage();
        return true;
    case kCmdNextPage:
        OnRepNextPage();
        return true;
    case kCmdGoToPage:
        OnRepGotoPage();
        return true;
    case kCmdExportData:
        OnRepExportData();
        return true;
    case kCmdRefresh:
        OnRepRefash();
        return true;
    case kCmdColumnProperties:
        OnRepColproperty();
        return true;
    case kCmdShowHideColumns:
        OnRepShowHideCol();
        return true;
    case kCmdColumnColour:
        OnRepColorCol();
        return true;
    case kCmdFindData:
        OnRepFindData();
        return true;
    case kCmdPrint:
        OnMyPrint();
        return true;
    case kCmdFilePrintPreview:
        OnFilePrintPreview();
        return true;
    case kCmdFormClose:
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            // Closing the frame then also deletes it, and the view with it as its child; a view
            // without a frame only closes itself.
            frame->setAttribute(Qt::WA_DeleteOnClose);
            frame->close();
        } else {
            close();
        }
        return true;
    default:
        return false;
    }
}

bool CMyBaseReportView::MayPrint() const { return UserHasOption(App(), kOptionPrintReports); }

// Column properties and show/hide share one layout dialog; they differ in when they are enabled,
// as properties needs a selected column.
void CMyBaseReportView::OnRepColproperty() { OnRepUserLayout(); }

void CMyBaseReportView::OnRepShowHideCol() { OnRepUserLayout(); }

void CMyBaseReportView::OnRepColorCol() { CBaseReportView::OnRepColorCol(); }

void CMyBaseReportView::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once, so the menu must outlive this method; it lives on the heap and is
    // deleted when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const int id : kReportCommands) {
        // A 0 in the command list stands for a separator.
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        // The choice goes through onCommand, which checks the enabling again at that moment.
        QAction* action = menu->addAction(App().GetTextById(QString::number(id)), this, [this, id] { onCommand(id); });
        action->setEnabled(IsCommandEnabled(id));
    }
    menu->popup(event->globalPos());
    event->accept();
}

void CMyBaseReportView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        OnReFilter();
        break;
    case Qt::Key_F7:
        break;
    case Qt::Key_F11:
        OnFilePrintPreview();
        break;
    default:
        // The base decides whether such a key is accepted, hence the return before the accept
        // below.
        CBaseReportView::keyPressEvent(event);
        return;
    }
    event->accept();
}
