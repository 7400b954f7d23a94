/*
 * Adds to the plain database form a record toolbar, help, rights, user logging, printing,
 * drill-down and typed quick commands. Toolbar commands arrive in onCommand, which runs them and
 * then refreshes the buttons through IsCommandEnabled. Printing goes out through the print host to
 * the shared rules, which come back to this form for its rowset, counts and print job; PrintMode
 * decides which table is read. Drill-down and quick commands both take their text from the
 * application context and end in OpenFormRecords followed by LoadCurrentRecord.
 */
#include "my_base_db_form_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/company_title.h"
#include "framework/core/form_help.h"
#include "framework/core/gl_slip_print.h"
#include "framework/core/user_log.h"
#include "framework/forms/caption_translation.h"
#include "framework/forms/color_label.h"
#include "framework/forms/form_print_host.h"
#include "framework/forms/help_tips.h"
#include "framework/forms/print_runner.h"
#include "framework/forms/record_buttons.h"
#include "framework/forms/text_keys_gesture.h"
#include "framework/forms/typed_field.h"
#include "platform/core/menu_mnemonics.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/ui/record_toolbar.h"

namespace {

constexpr QSize kLabelSize(40, 22);
constexpr int kLabelMargin = 2;

// Compares the exact class, so a control derived from QLineEdit does not count, although
// qobject_cast would accept it. Null answers false.
bool isPlainEdit(QWidget* widget) { return widget && widget->metaObject() == &QLineEdit::staticMetaObject; }

}  // namespace

// The print host only stores the reference here, so it calls nothing on the half-built form. The
// toolbar is laid out above the body, and the body takes all the height left over.
CMyBaseDBFormView::CMyBaseDBFormView(int templateId, QWidget* parent)
    : CBaseDBFormView(templateId, &App().MainDataSource, parent), m_printHost(std::make_unique<CFormPrintHost>(*this))
{
    SetTipsSet(&App().LocalDatabase);
    PrintSlipEnabled = App().companyConfig.PrintSlip == 1;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(m_toolBar);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("formBody"));
    layout->addWidget(m_body, 1);
}

// Defined here, where CFormPrintHost is a complete type, as the unique_ptr needs in order to
// delete it.
CMyBaseDBFormView::~CMyBaseDBFormView() = default;

void CMyBaseDBFormView::buildToolBar()
{
    m_toolBar = CreateRecordToolBar(this);
    connect(m_toolBar, &CMFCXToolBar::commandTriggered, this, [this](int id) { onCommand(id); });
}

void CMyBaseDBFormView::updateToolBar()
{
    EnableRecordButtons(*m_toolBar, [this](int id) { return IsCommandEnabled(id); });
}

// Besides fixing the insert, edit and delete rights, the command id is kept: the user log records
// it, and quickUpdate checks the edit right against it.
void CMyBaseDBFormView::SetFormCommand(int commandId)
{
    m_command = commandId;
    const CAppContext& app = App();
    SetUserAuthorization(app.UserCode, app.rights.Allows(app.UserCode, commandId, RightColumn::IsInsert),
                         app.rights.Allows(app.UserCode, commandId, RightColumn::IsEdit),
                         app.rights.Allows(app.UserCode, commandId, RightColumn::IsDelete));
}

void CMyBaseDBFormView::OnInitialUpdate()
{
    CBaseDBFormView::OnInitialUpdate();
    setWindowTitle(FormWindowTitle(App(), FormTitle));

    // The badges sit at the right end of the record toolbar's row, over no field.
    m_statusLabel = new CColorLabel(this);
    m_statusLabel->Create(QString(), QRect(QPoint(), kLabelSize), this, 2, false);
    m_statusLabel->SetColors(Qt::black, Qt::white);
    m_noteLabel = new CColorLabel(this);
    m_noteLabel->Create(NoteText, QRect(QPoint(), kLabelSize), this, 1, !NoteText.isEmpty());
    m_noteLabel->SetColors(Qt::white, QColor(255, 0, 0));
    placeLabels();

    CaptionRule rule;
    rule.showKeys = HeldForTextKeys(Qt::ShiftModifier | Qt::ControlModifier);
    rule.fallbackToDefault = true;
    TranslateChildCaptions(this, rule, FormFont());
    ApplyHelpTips(this, HelpKey, tipsSet());

    // Comes after the form is built and translated, and before the buttons are refreshed, because
    // their state depends on the record loaded here.
    RequeryByDrillDown();
    updateToolBar();
}

void CMyBaseDBFormView::placeLabels()
{
    // A resize can arrive before OnInitialUpdate has made the labels.
    if (!m_noteLabel || !m_statusLabel)
        return;
    // Centres the labels in the bar: a bar 30 high at top 0 gives (30 - 22) / 2 = 4. qMax keeps
    // them from rising above a bar lower than 22.
    const int top = m_toolBar->geometry().top() + qMax(0, (m_toolBar->height() - kLabelSize.height()) / 2);
    // In a form 800 wide the note label starts at 800 - 40 - 2 = 758 and the status label at 758 -
    // 40 - 2 = 716.
    const int noteLeft = width() - kLabelSize.width() - kLabelMargin;
    m_noteLabel->move(noteLeft, top);
    m_statusLabel->move(noteLeft - kLabelSize.width() - kLabelMargin, top);
    m_noteLabel->raise();
    m_statusLabel->raise();
}

void CMyBaseDBFormView::resizeEvent(QResizeEvent* event)
{
    CBaseDBFormView::resizeEvent(event);
    placeLabels();
}

// The quick command runs only when the current record may be left, since it can load another one.
// The id still counts as handled when it is refused.
bool CMyBaseDBFormView::onCommand(int id)
{
    bool handled = true;
    switch (id) {
    case kCmdRecHelp:
        OnHelp();
        break;
    case kCmdPrint:
    case kCmdFilePrintPreview:
        printCommand();
        break;
    case kCmdQuickCommand:
        if (MayLeaveRecord())
            RunQuickCommand();
        break;
    case kCmdStoreRecallText:
        StoreRecallText();
        break;
    case kCmdRecallText:
        RecallText();
        break;
    default:
        handled = CBaseDBFormView::onCommand(id);
        break;
    }
    // A command can end with the form closing; its buttons are then left alone.
    if (!Closing)
        updateToolBar();
    return handled;
}

bool CMyBaseDBFormView::IsCommandEnabled(int id) const
{
    switch (id) {
    case kCmdRecHelp:
    case kCmdQuickCommand:
    case kCmdStoreRecallText:
    case kCmdRecallText:
        return true;
    case kCmdRecRecur:
        return RecurEnabled;
    case kCmdPrint:
    case kCmdFilePrintPreview:
        // A new record cannot be printed yet, whatever the user's rights.
        return !NewRecord && m_printHost->mayPrintDocuments();
    default:
        return CBaseDBFormView::IsCommandEnabled(id);
    }
}

// Asks for the print right again because onCommand does not consult IsCommandEnabled. The missing
// right is reported before the missing form file, so the user sees one message at most.
void CMyBaseDBFormView::printCommand()
{
    if (!m_printHost->mayPrintDocuments())
        ShowMessage(FormText(QString::fromLatin1(kMsgNoFormRight)));
    else if (FormFiles.isEmpty())
        ShowMessage(FormText(QString::fromLatin1(kMsgNoPrintForm)));
    else
        PrintDocument();
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no argument.
void CMyBaseDBFormView::PrintDocument() { ::PrintDocument(*m_printHost); }

// Prints one document without the Select Form dialog or the printer question. docNo serves as both
// ends of the range, and GetPrepareFormData is needed for the key column: the number it reports
// for the current record is not used. CurrentFormFile stays set to the first form file afterwards.
bool CMyBaseDBFormView::PrintDocumentDirect(const QString& docNo)
{
    QString keyField;
    QString shown;
    if (!m_printHost->mayPrintDocuments() || FormFiles.isEmpty() || !GetPrepareFormData(keyField, shown))
        return false;
    CurrentFormFile = FormFiles.first();
    return PrintDocumentKind(*m_printHost, kPrintDocumentForm, keyField, docNo, docNo, kPrintChoicePrint, false);
}

int CMyBaseDBFormView::OpenFormRowset(const QString& keyField, const QString& from, const QString& to)
{
    PrintRowset->Close();
    switch (PrintMode) {
    case kPrintDocumentForm:
    case kPrintTaxForm:
        // The column name becomes part of the statement while both numbers are bound. BETWEEN
        // includes its ends, so equal numbers select a single document.
        PrintRowset->Open(BuildFormQuery(keyField + QStringLiteral(" BETWEEN ? AND ?")), {from, to});
        return 1;
    case kPrintSlipForm:
        // KXTrans is shared by several sources, so the number range alone would not do. The result
        // is 1 only when the query opens and finds a row.
        return PrintRowset->Open(QStringLiteral("SELECT * FROM KXTrans WHERE DocNo BETWEEN ? AND ? AND Source = ?"),
                                 {from, to, PrintSource}) &&
               !PrintRowset->IsEOF();
    default:
        return 1;
    }
}

int CMyBaseDBFormView::GetPrintDetailCount(int printMode, CZRowset* rowset)
{
    // Only the slip has lines to count here; the other modes, or a null rowset, answer 0.
    return printMode == kPrintSlipForm && rowset
               ? GlSlipLineCount(rowset->GetFieldValue(QStringLiteral("DocNo")), PrintSource)
               : 0;
}

// Fills from the document PrintRowset stands on, so the rowset must be open on the right row
// first, as MoveToRowOrder leaves it.
int CMyBaseDBFormView::FillPrintTable(CKXTableItem* table, const QString& tableName)
{
    return PrintMode == kPrintSlipForm && table
               ? FillGlSlipTable(PrintRowset->GetFieldValue(QStringLiteral("DocNo")), PrintSource, *table, tableName)
               : 0;
}

bool CMyBaseDBFormView::GetCustomFormVariable(QString&, bool) { return false; }

// Puts PrintRowset on a single row while pages are being printed, answering 1 when the row is
// found and 0 otherwise. A mode that matches neither branch leaves the rowset closed and answers
// 0.
int CMyBaseDBFormView::MoveToRowOrder(int rowOrder)
{
    PrintRowset->Close();
    if (PrintMode == kPrintDocumentForm && !MainTable.isEmpty())
        return PrintRowset->Open(QStringLiteral("SELECT * FROM %1 WHERE  RowOrder = ?").arg(MainTable),
                                 QVariantList{rowOrder}) &&
               !PrintRowset->IsEOF();
    if (PrintMode == kPrintSlipForm)
        return PrintRowset->Open(QStringLiteral("SELECT * FROM KXTrans WHERE  RowOrder = ?"), QVariantList{rowOrder}) &&
               !PrintRowset->IsEOF();
    return 0;
}

QString CMyBaseDBFormView::printJobTitle()
{
    QString keyField;
    QString docNo;
    GetPrepareFormData(keyField, docNo);
    // A title "Invoice:" and the number " 15 " give "Invoice 15"; with no number the outer trim
    // removes the joining space.
    const QString document = (PlainTitle(FormTitle) + u' ' + docNo.trimmed()).trimmed();
    return PrintMode == kPrintSlipForm ? AppText("PRINT_GL_SLIP_TITLE").arg(document) : document;
}

bool CMyBaseDBFormView::runPrintJob(int printChoice, bool askPrinter)
{
    CPrintJob job;
    job.pageCount = PrintPageTotal;
    job.title = printJobTitle();
    // Captures this, so the form has to live until the runner is done with the job.
    job.printPages = [this](QPagedPaintDevice& device, int fromPage, int toPage) {
        // The three callbacks capture nothing and get the form back through owner. The static_cast
        // is valid only because PrintJob is given this as a CMyBaseDBFormView pointer; passing a
        // pointer of another type would break it.
        const auto variable = [](void* owner, const QString& name, unsigned page) {
            return GetFormVariable(*static_cast<CMyBaseDBFormView*>(owner)->m_printHost, name, page);
        };
        const auto table = [](void* owner, CKXTableItem* item, const QString& name) {
            return static_cast<CMyBaseDBFormView*>(owner)->FillPrintTable(item, name);
        };
        const auto nextDoc = [](void* owner, int rowOrder) {
            return static_cast<CMyBaseDBFormView*>(owner)->MoveToRowOrder(rowOrder);
        };
        // Prepared inside printPages, so each time the runner asks for pages the engine starts
        // afresh.
        FormEngine.OnPrepareFormPrinting();
        return FormEngine.PrintJob(device, this, variable, table, nextDoc, fromPage, toPage);
    };
    CPrintRunner& runner = PrintRunner();
    const PrintOutcome outcome =
        printChoice == kPrintChoicePrint ? runner.print(this, job, askPrinter) : runner.preview(this, job);
    // Only Failed answers false; any other outcome counts as done.
    return outcome != PrintOutcome::Failed;
}

void CMyBaseDBFormView::OnHelp() { OpenHelp(HelpKey); }

void CMyBaseDBFormView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        event->accept();
        return;
    }
    // F7 is accepted without doing anything, so neither the base form nor a parent widget gets to
    // act on it.
    if (event->key() == Qt::Key_F7) {
        event->accept();
        return;
    }
    CBaseDBFormView::keyPressEvent(event);
}

QString CMyBaseDBFormView::FormText(const QString& key) const { return App().GetText(key); }

// Gives the log the current document's number, no date and a detail count of 0.
void CMyBaseDBFormView::GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount)
{
    QString keyField;
    GetPrepareFormData(keyField, docNo);
    docDate.clear();
    detailCount = 0;
}

bool CMyBaseDBFormView::CheckTypedData()
{
    // Stops at the first check that fails: dates are looked at only when the numbers pass, and
    // codes only after both.
    return CheckTypedNumbers(this) && CheckTypedDates(this) && CheckTypedCodes(this);
}

bool CMyBaseDBFormView::OnRecordWritten(RecordWork work)
{
    QString docDate;
    QString docNo;
    int detailCount = 0;
    GetUserLogDetail(docDate, docNo, detailCount);
    // A log row that fails inside the transaction fails the commit, so the work and its
    // record are kept together or not at all.
    WriteUserLog(FormTitle, 0, work, m_command, docDate, docNo, detailCount);
    return true;
}

bool CMyBaseDBFormView::RequeryByDrillDown()
{
    // A drill-down record wins over a filter: when there is one, the filter is not even taken.
    if (const std::optional<CDrillDownRecord> record = App().TakeDrillDownRecord())
        return ShowDrillDownRecord(*record);
    const QString filter = App().TakeDrillDownFilter().trimmed();
    return !filter.isEmpty() && quickSelect(filter);
}

bool CMyBaseDBFormView::ShowDrillDownRecord(const CDrillDownRecord& record)
{
    // The column goes into the statement: only a plain column name is taken.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // "DocNo" passes; "T.DocNo" and "DocNo = 1 OR 1" are refused. The value needs no such test
    // because it is bound.
    if (!plainName.match(record.column).hasMatch())
        return false;
    return OpenFormRecords(record.column + QStringLiteral(" = ?"), {record.value}) > 0 && LoadCurrentRecord();
}

// The first character chooses the action: "!UPDATE" runs an update, "@" finds or selects, "#"
// browses and "%" asks FindSubItems. Any other text, or none, answers false with no message.
bool CMyBaseDBFormView::RunQuickCommand()
{
    const QString text = App().TakeDrillDownFilter().trimmed();
    if (text.isEmpty())
        return false;
    // The upper-cased text only decides what to do: the statement keeps the user's letters.
    const QString upper = text.toUpper();
    if (upper.startsWith(QLatin1String("!UPDATE")))
        return quickUpdate(text.mid(1));
    const QString rest = text.mid(1).trimmed();
    if (upper.startsWith(QLatin1Char('@'))) {
        if (rest.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
            OnRecFind();
            return true;
        }
        // "@DocNo = 5" is run as a condition, while "@AB" has no equals sign and is handed to
        // BrowseFormRecords.
        if (rest.contains(QLatin1Char('=')))
            return quickSelect(rest);
        return OpenFormRecords() > 0 && BrowseFormRecords(rest, false) && LoadCurrentRecord();
    }
    if (upper.startsWith(QLatin1Char('#')))
        return OpenFormRecords() > 0 && BrowseFormRecords(rest, true) && LoadCurrentRecord();
    if (upper.startsWith(QLatin1Char('%')))
        return FindSubItems();
    return false;
}

bool CMyBaseDBFormView::FindSubItems() { return false; }

// Runs the user's own UPDATE at once but keeps it uncommitted until the user has seen the row
// count and agreed. It takes both a session administrator and the edit right for this form's
// command.
bool CMyBaseDBFormView::quickUpdate(const QString& statement)
{
    const CAppContext& app = App();
    if (!app.rights.IsSessionAdministrator(app.UserCode) ||
        !app.rights.Allows(app.UserCode, m_command, RightColumn::IsEdit)) {
        ShowMessage(FormText(QString::fromLatin1(kMsgQuickUpdateRefused)));
        return false;
    }
    if (!IsSingleStatement(statement)) {
        ShowMessage(FormText(QString::fromLatin1(kMsgQuickOneStatement)));
        return false;
    }
    CZTransaction transaction(*dataSource());
    // A transaction that does not start gives -1 too, so both failures share the abort and message
    // below.
    const int rows = transaction.StartTransaction() ? transaction.Execute(statement) : -1;
    if (rows < 0) {
        transaction.Abort();
        ShowMessage(FormText(QString::fromLatin1(kMsgQuickUpdateFailed)));
        return false;
    }
    if (!AskYesNo(FormText(QString::fromLatin1(kMsgConfirmQuickUpdate)).arg(rows))) {
        transaction.Abort();
        return false;
    }
    // Logged before the commit, with the number of changed rows as the detail count.
    WriteUserLog(FormTitle, 0, kWorkUpdate, m_command, QString(), QString(), rows);
    if (!transaction.Commit()) {
        ShowMessage(FormText(QString::fromLatin1(kMsgQuickUpdateFailed)));
        return false;
    }
    return true;
}

bool CMyBaseDBFormView::quickSelect(const QString& expression)
{
    if (!IsSingleStatement(expression)) {
        ShowMessage(FormText(QString::fromLatin1(kMsgQuickOneStatement)));
        return false;
    }
    // The expression is the user's own text: it runs in a transaction that is never kept
    // (read-only where the engine can say so), so it can select but change nothing.
    CZTransaction transaction(*dataSource());
    if (!transaction.StartTransaction()) {
        ShowMessage(FormText(QString::fromLatin1(kMsgQuickQueryFailed)));
        return false;
    }
    if (dataSource()->engine() == DbEngine::PostgreSQL)
        transaction.Execute(QStringLiteral("SET TRANSACTION READ ONLY"));
    const int rows = OpenFormRecords(expression);
    // Ended before the message box, so no transaction stays open while the user reads it. The
    // record is loaded after this point.
    transaction.Abort();
    if (rows < 0)
        ShowMessage(FormText(QString::fromLatin1(kMsgQuickQueryFailed)));
    return rows > 0 && LoadCurrentRecord();
}

// Storing also restarts recall at the oldest text. The list belongs to the application, so other
// forms can recall what is stored here; duplicates are kept.
void CMyBaseDBFormView::StoreRecallText()
{
    RecallIndex = 0;
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    if (isPlainEdit(edit) && !edit->text().isEmpty())
        App().RecallTexts << edit->text();
}

void CMyBaseDBFormView::RecallText()
{
    const QStringList& texts = App().RecallTexts;
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    // Also covers an empty list, where index 0 is not below size 0, so the modulo further down
    // never divides by zero.
    if (RecallIndex >= texts.size() || !isPlainEdit(edit))
        return;
    // The text put in last stays selected, so the next press replaces it with the next one.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    QString text = edit->text();
    if (edit->hasSelectedText())
        text.remove(edit->selectionStart(), edit->selectedText().size());
    text += texts[RecallIndex];
    edit->setText(text);
    // With three texts the index runs 0, 1, 2 and back to 0.
    RecallIndex = (RecallIndex + 1) % int(texts.size());
    edit->setSelection(start, int(text.size()) - start);
}
