/*
 * Shows a whole table in one grid and saves it back as a whole. OnInitialUpdate makes the columns,
 * lets the derived form adjust them, then loads. Loading turns each line into a row through
 * ShowLine and saving turns each row back through GridLine, so an override of one must match the
 * other. The layout maps shown and shadow columns to places in the line. Only a successful save
 * loads the grid again.
 */
#include "masters/people/screens/grid_master_form.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/form_help.h"
#include "framework/forms/record_buttons.h"
#include "framework/forms/typed_field.h"
#include "platform/core/message_service.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/record_toolbar.h"

// The table is held by reference and must outlive the form; the layout is copied.
CGridMasterForm::CGridMasterForm(const CGridMasterTable& table, const CGridMasterLayout& layout, QWidget* parent)
    : CMyBaseFormView(layout.TemplateId, parent),
      m_Table(table),
      m_Layout(layout),
      m_Grid(new CKInputListWnd(this)),
      m_ToolBar(CreateRecordToolBar(this))
{
    FormTitle = AppText(layout.TitleKey);
    HelpKey = QLatin1String(layout.HelpKey);
    m_Grid->setObjectName(QString::number(layout.GridId));
    m_Grid->SetLineColor(kMasterGridLineColor);
    m_Grid->SetRowCommand(layout.RowCommand);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_Grid, 1);
    box->addWidget(m_ToolBar);
    connect(m_ToolBar, &CMFCXToolBar::commandTriggered, this, [this](int id) { onCommand(id); });
}

void CGridMasterForm::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    MakeColumns();
    SetUpColumns();
    EnableRecordButtons(*m_ToolBar, [this](int id) { return IsCommandEnabled(id); });
    LoadGrid();
    SpreadGridColumns(*m_Grid, m_Grid->width());
}

void CGridMasterForm::MakeColumns()
{
    // The pixels shared out by the columns' fractions, with 60 held back and at least 100 left: a
    // grid 660 wide gives 600, so a Width of 0.25 makes a column of 150.
    const int room = qMax(100, m_Grid->width() - 60);
    int index = 0;
    for (const CGridMasterShown& column : m_Layout.Shown)
        m_Grid->AddColumn(index++, AppText(column.Caption), int(room * column.Width), column.Kind, QString(),
                          column.Limit);
    index = 0;
    for (const CGridMasterHidden& column : m_Layout.Hidden)
        m_Grid->InsertShadowColumn(index++, QLatin1String(column.Name));
}

int CGridMasterForm::ShownColumnOf(int lineColumn) const
{
    for (int i = 0; i < m_Layout.Shown.size(); ++i)
        if (m_Layout.Shown[i].LineColumn == lineColumn)
            return i;
    return -1;
}

void CGridMasterForm::ShowLine(int row, const QStringList& line)
{
    // A LineColumn of -1 puts an empty text in the cell, since value() gives an empty string
    // outside the list; the derived form fills it afterwards.
    for (int i = 0; i < m_Layout.Shown.size(); ++i)
        m_Grid->SetData(line.value(m_Layout.Shown[i].LineColumn), i, row);
    for (int i = 0; i < m_Layout.Hidden.size(); ++i)
        m_Grid->SetShadowData(line.value(m_Layout.Hidden[i].LineColumn), i, row);
}

QStringList CGridMasterForm::GridLine(int row) const
{
    // Starting with one empty text for each table column gives a column that is neither shown nor
    // hidden its place in the line too.
    QStringList line;
    for (int i = 0; i < m_Table.Columns.size(); ++i)
        line << QString();
    for (int i = 0; i < m_Layout.Shown.size(); ++i)
        if (m_Layout.Shown[i].LineColumn >= 0)
            line[m_Layout.Shown[i].LineColumn] = m_Grid->GetData(i, row);
    // Hidden columns are not tested for -1 as the shown ones are, so each must name a real line
    // column.
    for (int i = 0; i < m_Layout.Hidden.size(); ++i)
        line[m_Layout.Hidden[i].LineColumn] = m_Grid->GetShadowData(i, row);
    return line;
}

void CGridMasterForm::LoadGrid()
{
    m_Grid->DeleteAllRows();
    QList<QStringList> lines;
    LoadGridMaster(App().MainDataSource, m_Table, lines);  // a failing load leaves the grid empty
    for (int row = 0; row < lines.size(); ++row)
        ShowLine(row, lines[row]);
    m_Grid->Select(0, 0);
    OnLoaded(lines);
}

int CGridMasterForm::CheckGrid() { return 1; }

void CGridMasterForm::SaveGrid()
{
    // Either check can stop the save before a row is read; CheckGrid is the derived form's hook
    // and passes by default.
    if (!CheckTypedNumbers(this) || !CheckGrid())
        return;
    QList<QStringList> lines;
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row)
        lines << GridLine(row);
    // The cursor is restored before the messages below, so no box opens under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CGridMasterResult result = SaveGridMaster(App().MainDataSource, m_Table, lines, FormTitle);
    QApplication::restoreOverrideCursor();
    switch (result.outcome) {
    case CGridMasterResult::Saved:
        ShowSavedStatus();
        // The grid then shows the rows as the table holds them, with the selection back on the
        // first cell.
        LoadGrid();
        return;
    case CGridMasterResult::RepeatedCode:
        m_Grid->Select(0, result.Line);
        ShowMessage(AppText("MSG_GRID_CODE_TWICE").arg(result.Line + 1).arg(result.Code));
        return;
    case CGridMasterResult::UnreadableCode:
        m_Grid->Select(0, result.Line);
        ShowMessage(App().GetText(result.TextKey).arg(result.Detail));
        return;
    case CGridMasterResult::CodeInUse:
        ShowMessage(AppText("MSG_CODE_IN_USE").arg(result.Code, result.Where.Table + '.' + result.Where.Column));
        return;
    case CGridMasterResult::Failed:
        ShowMessage(AppText("MSG_SAVE_FAILED") + QLatin1Char('\n') + result.Error);
        return;
    }
}

void CGridMasterForm::OnHelp() { OpenHelp(HelpKey); }

int CGridMasterForm::RunDialog(QDialog& dialog) { return m_Runner ? m_Runner(dialog) : dialog.exec(); }

bool CGridMasterForm::onCommand(int id)
{
    switch (id) {
    case kCmdRecSave:
        SaveGrid();
        return true;
    case kCmdRecClose:
        CloseFormFrame();
        return true;
    case kCmdRecHelp:
        OnHelp();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

bool CGridMasterForm::IsCommandEnabled(int id) const
{
    // Every other button of the toolbar has no work on a grid of the whole table.
    return id == kCmdRecSave || id == kCmdRecClose || id == kCmdRecHelp;
}

void CGridMasterForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        event->accept();
        return;
    }
    CMyBaseFormView::keyPressEvent(event);
}

void CGridMasterForm::resizeEvent(QResizeEvent* event)
{
    CMyBaseFormView::resizeEvent(event);
    // The column widths were worked out for the old size, so they are spread again at each resize.
    SpreadGridColumns(*m_Grid, m_Grid->width());
}
