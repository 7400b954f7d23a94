/*
 * Runs a typed query through CSqlQueryRun and shows its rows in a grid. OnRunQuery starts the run
 * and the progress timer; from then on the run's signals drive showRows and onQueryEnded. The rows
 * stay in the run's result, and m_shownRows tells how many of them the grid has taken. fillGrid
 * moves them over in steps and comes back through the event loop while some remain. Copying and
 * exporting read the result rather than the grid.
 */
#include "app/db_info_view.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/command_table.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/company_title.h"
#include "framework/forms/menu_translation.h"
#include "platform/core/csv_text.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/ui/fit_columns.h"

namespace {

constexpr int kResultColumnWidth = 100;
constexpr int kProgressEveryMs = 250;
// What a cell of the grid shows at most; the whole value is copied and exported. The
// grid measures its cells' texts to fit its columns, which for longer ones would keep
// the window from answering.
constexpr qsizetype kShownCellChars = 1000;
// Cells the grid takes between two looks at the window's events: a result as large as the
// view holds fills in steps the window answers between.
constexpr qsizetype kFillCellsPerStep = 20'000;

// Works on a copy, so the result keeps its full texts. A cell of 1,200 characters shows its first
// 1,000 and an ellipsis; one of exactly 1,000 stays as it is.
QStringList shownCells(const QStringList& row)
{
    QStringList shown = row;
    for (QString& cell : shown)
        if (cell.size() > kShownCellChars)
            cell = cell.left(kShownCellChars) + QChar(0x2026);
    return shown;
}

QPushButton* queryViewButton(const char* key, int id, QWidget* parent)
{
    auto* b = new QPushButton(AppText(key), parent);
    // The object name is what Control() searches for, so it must be the plain decimal id.
    b->setObjectName(QString::number(id));
    return b;
}

}  // namespace

CDBInfoView::CDBInfoView(QWidget* parent, int queryTimeLimitMs)
    : QWidget(parent),
      m_ResultList(new QTreeWidget(this)),
      m_QueryText(new QPlainTextEdit(this)),
      m_run(App(), queryTimeLimitMs),
      m_runButton(queryViewButton("SQLQUERY_RUN", kDbInfoRun, this)),
      m_cancel(queryViewButton("SQLQUERY_CANCEL", kDbInfoCancel, this)),
      m_copy(queryViewButton("SQLQUERY_COPY", kDbInfoCopy, this)),
      m_export(queryViewButton("SQLQUERY_EXPORT", kDbInfoExport, this)),
      m_progress(new QLabel(this)),
      m_progressTimer(new QTimer(this))
{
    m_ResultList->setObjectName(QString::number(kDbInfoResult));
    m_ResultList->setRootIsDecorated(false);
    m_ResultList->setAllColumnsShowFocus(true);
    m_ResultList->setSortingEnabled(false);
    m_ResultList->setColumnCount(0);
    // Columns are fitted to the rows in sight: measuring a thousand rows of every column
    // of a wide result, each time rows come, would keep the window from answering.
    m_ResultList->header()->setResizeContentsPrecision(0);
    m_QueryText->setObjectName(QString::number(kDbInfoQuery));
    m_progress->setObjectName(QString::number(kDbInfoProgress));
    // Cancel waits for OnRunQuery to start something, Copy and Export for fillGrid to meet a
    // result with columns.
    m_cancel->setEnabled(false);
    m_copy->setEnabled(false);
    m_export->setEnabled(false);

    QPushButton* close = queryViewButton("SQLQUERY_CLOSE", kDbInfoClose, this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_runButton, m_cancel, m_copy, m_export, close})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(AppText("SQLQUERY_QUERY"), this), 0, 0, Qt::AlignTop);
    layout->addWidget(m_QueryText, 0, 1);
    layout->addLayout(buttons, 0, 2);
    layout->addWidget(m_ResultList, 1, 0, 1, 3);
    layout->addWidget(m_progress, 2, 0, 1, 3);
    layout->setRowStretch(1, 1);

    const CAppContext& app = App();
    // Relies on kCmdSqlQuery having a row in the command table, since the window title is made
    // from that row's caption.
    setWindowTitle(
        FormWindowTitle(app, MenuCaptionTitle(app.texts, QString::fromUtf8(FindCommand(kCmdSqlQuery)->caption))));

    connect(m_runButton, &QPushButton::clicked, this, &CDBInfoView::OnRunQuery);
    connect(m_cancel, &QPushButton::clicked, this, &CDBInfoView::OnCancelQuery);
    connect(&m_run, &CSqlQueryRun::rowsArrived, this, &CDBInfoView::showRows);
    connect(&m_run, &CSqlQueryRun::finished, this, &CDBInfoView::onQueryEnded);
    m_progressTimer->setInterval(kProgressEveryMs);
    connect(m_progressTimer, &QTimer::timeout, this, &CDBInfoView::showProgress);
    connect(m_copy, &QPushButton::clicked, this, &CDBInfoView::OnCopyToClipboard);
    connect(m_export, &QPushButton::clicked, this, &CDBInfoView::OnExportCsv);
    connect(close, &QPushButton::clicked, this, &CDBInfoView::OnClose);
}

// Finds a child by the decimal id given as its object name; nullptr when no child has it.
QWidget* CDBInfoView::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CDBInfoView::OnRunQuery()
{
    // A second start would clear the grid while rows of the first query are still coming.
    if (m_run.isRunning())
        return;
    clearResult();
    const QString typed = m_QueryText->toPlainText();
    if (XIsStringEmpty(typed) || !m_run.Start(typed))
        return;
    // The query has started: the two buttons change over here, and onQueryEnded changes them back
    // and stops the timer.
    m_runButton->setEnabled(false);
    m_cancel->setEnabled(true);
    showProgress();
    m_progressTimer->start();
}

// The buttons are left alone here; they change in onQueryEnded, once the run reports its end.
void CDBInfoView::OnCancelQuery() { m_run.Cancel(); }

void CDBInfoView::clearResult()
{
    m_ResultList->clear();
    // Both counts go back to zero along with the grid, so that showRows sets up the headers again
    // and fillGrid begins at the first row.
    m_shownRows = 0;
    m_ColumnCount = 0;
    m_ResultList->setColumnCount(0);
    m_copy->setEnabled(false);
    m_export->setEnabled(false);
    m_progress->clear();
}

void CDBInfoView::showRows()
{
    const SqlQueryResult& result = m_run.result();
    // True for the first rows of a result, as clearResult left the count at 0. Later calls find
    // the same count and go straight to fillGrid, so the headers and widths are set up once.
    if (m_ColumnCount != int(result.columns.size())) {
        m_ColumnCount = int(result.columns.size());
        m_ResultList->setColumnCount(m_ColumnCount);
        m_ResultList->setHeaderLabels(result.columns);
        for (int column = 0; column < m_ColumnCount; ++column)
            m_ResultList->setColumnWidth(column, kResultColumnWidth);
        KeepColumnsFitted(*m_ResultList, *m_ResultList->header());
    }
    fillGrid();
}

void CDBInfoView::fillGrid()
{
    const SqlQueryResult& result = m_run.result();
    QList<QTreeWidgetItem*> items;
    // Counts cells rather than rows, so a step costs about the same for narrow and wide results:
    // 50 columns give 400 rows a step, 3 columns give 6,667. qMax makes a row without columns
    // count as one cell, so the limit still ends the loop.
    for (qsizetype cells = 0; m_shownRows < result.rows.size() && cells < kFillCellsPerStep;
         cells += qMax(1, m_ColumnCount))
        items << new QTreeWidgetItem(shownCells(result.rows[m_shownRows++]));
    // The whole step is added in one call, which spares the tree an update for each row; the tree
    // owns the items from here on.
    m_ResultList->addTopLevelItems(items);
    m_copy->setEnabled(m_ColumnCount > 0);
    m_export->setEnabled(m_ColumnCount > 0);
    // showRows can call in again while a step is queued, and m_fillPending keeps that from queuing
    // a second one. The zero timer lets waiting window events run first, and with this view as its
    // context it is dropped if the view is destroyed.
    if (m_shownRows < result.rows.size() && !m_fillPending) {
        m_fillPending = true;
        QTimer::singleShot(0, this, [this] {
            m_fillPending = false;
            fillGrid();
        });
    }
}

// Marks the end of the query, not of the filling: fillGrid may still have steps queued, and
// isRunning() stays true until the grid has taken all rows.
void CDBInfoView::onQueryEnded(const QString& message)
{
    m_progressTimer->stop();
    m_runButton->setEnabled(true);
    m_cancel->setEnabled(false);
    // A refusal leaves no result; a query stopped part way keeps the rows that came.
    if (!message.isEmpty() && m_run.result().columns.isEmpty())
        clearResult();
    // The timer has stopped, so this call writes the final progress text. It has to follow
    // clearResult, which empties the label.
    showProgress();
    if (!message.isEmpty())
        ShowMessage(message);
    // Emitted last, so listeners find the buttons and the progress line in their final state.
    emit queryEnded();
}

void CDBInfoView::showProgress() { m_progress->setText(m_run.progressText()); }

void CDBInfoView::OnCopyToClipboard()
{
    // Allowed while a query runs; it then copies the result as it stands at that moment.
    if (m_ColumnCount > 0)
        QGuiApplication::clipboard()->setText(SqlQueryClipboardText(m_run.result()));
}

void CDBInfoView::OnExportCsv()
{
    // fillGrid enables the export button as soon as rows show, so this test is what holds the
    // export back until the query has ended.
    if (m_ColumnCount == 0 || m_run.isRunning())
        return;
    QString path = UiServices().saveFileName(this, AppText("SQLQUERY_EXPORT_TITLE"), App().GetDataFolder(),
                                             AppText("SQLQUERY_CSV_FILES"));
    if (path.isEmpty())
        return;
    // A name without a suffix gets one, so "result" becomes "result.csv", while "result.txt" stays
    // as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    QString error;
    if (!WriteCsvFile(path, m_run.result().columns, m_run.result().rows, &error))
        ShowMessage(AppText("SQLQUERY_EXPORT_FAILED").arg(error));
}

void CDBInfoView::OnClose()
{
    // Inside an MDI area the frame is closed and takes the view with it; without a frame the view
    // closes itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}
