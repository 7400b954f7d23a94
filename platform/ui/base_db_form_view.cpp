/*
 * Drives a form that shows, edits and steps through database records. Commands arrive in
 * onCommand, which asks about unsaved changes where needed and calls the record operations; these
 * call virtual hooks that a concrete form overrides to load, save and delete. Writes go through
 * RunRecordWork, which wraps them in a transaction and repeats them after a conflict. Reading goes
 * through FormRowset, opened either whole or, when RecordKey is set, one window at a time.
 * NewRecord and Modified carry the state between the steps, and LoadTransactionConfig must set
 * FormQuery unless the form does so itself.
 */
#include "base_db_form_view.h"

#include <QRegularExpression>
#include <utility>

#include "platform/core/menu_mnemonics.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/schema_names.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/user_edits.h"

namespace {

// A FROM clause of the configuration: tables of the schema joined on their columns, and
// nothing else (no literal, no sub-query, no second statement).
bool isSchemaFromClause(const QString& clause)
{
    // The character set leaves out quotes, commas, semicolons and minus signs, so literals, comma
    // lists, statement ends and line comments fail here before any name is looked at.
    static const QRegularExpression allowedText(QStringLiteral("^[A-Za-z0-9_.=()\\s]+$"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_.]*"));
    static const QStringList keywords = {"INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "JOIN", "ON", "AND"};
    if (!allowedText.match(clause).hasMatch())
        return false;
    // Names are sorted first and the columns checked afterwards, because a column in an ON
    // condition may belong to any table of the clause. In "A INNER JOIN B ON A.Id = B.Id", A and B
    // are tables, and A.Id and B.Id are then checked against both. A word that is neither keyword
    // nor table has to pass as a column, or the clause is refused.
    QStringList tables;
    QStringList others;
    for (auto it = word.globalMatch(clause); it.hasNext();) {
        const QString name = it.next().captured();
        if (IsSchemaTable(name))
            tables << name;
        else if (!keywords.contains(name, Qt::CaseInsensitive))
            others << name;
    }
    if (tables.isEmpty())
        return false;
    for (const QString& name : others)
        if (!IsSchemaColumnRef(name, tables))
            return false;
    return true;
}

// The key's column as the records name it ("DocNo" of "KXArInvoice.DocNo").
QString keyColumn(const QString& key) { return key.mid(key.lastIndexOf(QLatin1Char('.')) + 1); }

}  // namespace

CBaseDBFormView::CBaseDBFormView(int templateId, CZDataSource* source, QWidget* parent)
    : CBaseFormView(templateId, parent), FormRowset(&m_formRowset), PrintRowset(&m_printRowset)
{
    // FormRowset and PrintRowset point at members of this object, so they live exactly as long as
    // the form; both read from the same source as the form.
    SetDataSource(source);
    m_formRowset.SetDataSource(source);
    m_printRowset.SetDataSource(source);
}

CBaseDBFormView::~CBaseDBFormView() = default;

void CBaseDBFormView::SetUserAuthorization(const QString& userCode, bool canInsert, bool canEdit, bool canDelete)
{
    // The rights are tested when RecNew, RecSave and RecDelete run. IsCommandEnabled does not look
    // at them, so a command stays enabled and the user gets a message instead.
    m_userCode = userCode;
    m_canInsert = canInsert;
    m_canEdit = canEdit;
    m_canDelete = canDelete;
}

int CBaseDBFormView::LoadTransactionConfig(const QString& transKey)
{
    // Returns 1 when the configuration is taken over and 0 otherwise. The form's members change
    // only after all checks have passed, so a refused configuration leaves the previous one in
    // force.
    const QString key = transKey.trimmed();
    if (key.isEmpty() || !dataSource())
        return 0;
    CZRowset format(dataSource());
    if (!format.Open(QStringLiteral("SELECT * FROM KXSysTRFormat WHERE TransKey = ?"), {key}) ||
        format.GetRecordCount() == 0)
        return 0;
    const QString mainTable = format.GetFieldValue(QStringLiteral("MainTable")).trimmed();
    const QString joinTable = format.GetFieldValue(QStringLiteral("JoinTable")).trimmed();
    const QString filter = format.GetFieldValue(QStringLiteral("FilterBy")).trimmed();
    const QString order = format.GetFieldValue(QStringLiteral("SortBy")).trimmed();
    // The configuration is text a user typed: the tables and columns must be the schema's
    // and every piece spliced into the form's query must stay one statement.
    if (!IsSchemaTable(mainTable) || (!joinTable.isEmpty() && !isSchemaFromClause(joinTable)) ||
        !IsSingleStatement(filter) || !IsSingleStatement(order))
        return 0;

    // The records of an earlier configuration are not this one's.
    FormRowset->Close();
    TransKey = key;
    MainTable = mainTable;
    // Only the main table's columns are selected; joined tables serve the filter and the order and
    // add no fields to the record.
    FormQuery = QStringLiteral("SELECT %1.* FROM %2").arg(mainTable, joinTable.isEmpty() ? mainTable : joinTable);
    FormCondition = filter;
    FormOrder = order;
    SlipFormFile = format.GetFieldValue(QStringLiteral("SlipFomName")).trimmed();
    TaxFormFile = format.GetFieldValue(QStringLiteral("WTaxFomName")).trimmed();
    DocFormat = format.GetFieldValue(QStringLiteral("DocFormat")).trimmed();

    FormFiles.clear();
    CZRowset forms(dataSource());
    // The list of form files is optional: if this query fails, the list stays empty and the call
    // still returns 1.
    if (forms.Open(QStringLiteral("SELECT FormFileName FROM KXSysTRFom WHERE TransKey = ? ORDER BY RowOrder"), {key}))
        for (; !forms.IsEOF(); forms.FetchRow())
            if (const QString file = forms.GetFieldValue(1).trimmed(); !file.isEmpty())
                FormFiles << file;
    return 1;
}

bool CBaseDBFormView::onCommand(int id)
{
    // Find, Prev and Next are guarded here because their handlers replace the record without
    // asking. New asks inside RecNew, and Close asks inside CloseForm.
    switch (id) {
    case kCmdRecNew:
        RecNew();
        return true;
    case kCmdRecSave:
        RecSave();
        return true;
    case kCmdRecDelete:
        RecDelete();
        return true;
    case kCmdRecFind:
        if (MayLeaveRecord())
            OnRecFind();
        return true;
    case kCmdRecPrev:
        if (MayLeaveRecord())
            OnRecPrev();
        return true;
    case kCmdRecNext:
        if (MayLeaveRecord())
            OnRecNext();
        return true;
    case kCmdRecClose:
    case kCmdFormClose:
        CloseForm();
        return true;
    default:
        return CBaseFormView::onCommand(id);
    }
}

bool CBaseDBFormView::IsCommandEnabled(int id) const
{
    // MayLeaveRecord also consults this: a form that disables Save is left without the question
    // about changes.
    switch (id) {
    case kCmdRecNew:
    case kCmdRecSave:
    case kCmdRecFind:
    case kCmdRecPrev:
    case kCmdRecNext:
    case kCmdRecClose:
    case kCmdFormClose:
        return true;
    case kCmdRecDelete:
        // A record not saved yet has nothing in the database to delete.
        return !NewRecord;
    default:
        return CBaseFormView::IsCommandEnabled(id);
    }
}

bool CBaseDBFormView::refuseWithout(bool right, const char* messageKey)
{
    // True means refused, and the message has then been shown, so callers simply return.
    if (right)
        return false;
    ShowMessage(FormText(QString::fromLatin1(messageKey)));
    return true;
}

void CBaseDBFormView::showFailure(const char* messageKey)
{
    // Relies on the flag from the latest RunRecordWork, so call this directly after it. A conflict
    // gets its own text with the document name; other failures get the general message, followed
    // by the reason on a new line if there is one.
    if (m_workConflicted) {
        QString keyField;
        QString docNo;
        GetPrepareFormData(keyField, docNo);
        ShowMessage(ConflictText(docNo));
        return;
    }
    const QString reason = FailureReason();
    const QString message = FormText(QString::fromLatin1(messageKey));
    ShowMessage(reason.isEmpty() ? message : message + u'\n' + reason);
}

void CBaseDBFormView::showEvent(QShowEvent* event)
{
    CBaseFormView::showEvent(event);
    // The controls are all there once the form's first update has run.
    if (m_watchingEdits)
        return;
    // A form can be shown more than once; the flag keeps it to a single watcher.
    m_watchingEdits = true;
    WatchUserEdits(this, this, [this] { Modified = true; });
}

bool CBaseDBFormView::MayLeaveRecord()
{
    // True means the caller may replace or close the record. A failed or refused save leaves
    // Modified set, which keeps the user on the record.
    if (!Modified || !IsCommandEnabled(kCmdRecSave))
        return true;
    switch (AskSaveChanges(FormText(QString::fromLatin1(kMsgSaveChanges)).arg(PlainTitle(FormTitle)))) {
    case ChangesAnswer::Save:
        // The form's own Save (some forms save their grids their own way); a save that
        // worked leaves nothing changed.
        onCommand(kCmdRecSave);
        return !Modified;
    case ChangesAnswer::Discard:
        Modified = false;
        return true;
    case ChangesAnswer::Stay:
        break;
    }
    return false;
}

bool CBaseDBFormView::MayClose() { return MayLeaveRecord(); }

bool CBaseDBFormView::RecNew()
{
    // The right is tested first, so a user who may not insert is not asked about changes for
    // nothing.
    if (refuseWithout(m_canInsert, kMsgNoInsertRight) || !MayLeaveRecord())
        return false;
    OnRecNew();
    return true;
}

bool CBaseDBFormView::RecSave()
{
    // Read once, so that the right tested, the message shown and the kind of work passed on all
    // agree.
    const bool isNew = NewRecord;
    if (refuseWithout(isNew ? m_canInsert : m_canEdit, isNew ? kMsgNoInsertRight : kMsgNoEditRight))
        return false;
    // Both checks run before the transaction starts, so it is not held open while the user
    // answers.
    if (!CheckTypedData() || !ConfirmSaveData())
        return false;
    if (!RunRecordWork(isNew ? kWorkInsert : kWorkUpdate, [this] { return OnSaveData(); })) {
        showFailure(kMsgSaveFailed);
        return false;
    }
    // Set before OnSaveCommitted, so the hook already sees a stored record. Modified is cleared
    // after it, so changes the hook makes in the controls do not count as edits.
    NewRecord = false;
    OnSaveCommitted();
    Modified = false;
    ShowSavedStatus(SavedDocumentName());
    return true;
}

QString CBaseDBFormView::SavedDocumentName()
{
    // Stays empty unless the form overrides GetPrepareFormData, whose base version fills in
    // nothing.
    QString keyField;
    QString docNo;
    GetPrepareFormData(keyField, docNo);
    return docNo;
}

bool CBaseDBFormView::RecDelete()
{
    if (NewRecord)
        return false;
    if (refuseWithout(m_canDelete, kMsgNoDeleteRight))
        return false;
    if (!ConfirmDeleteData())
        return false;
    // Taken before the delete, because reopening the rowset below loses the position.
    const int row = FormRowset->currentRow();
    if (!RunRecordWork(kWorkDelete, [this] { return OnDeleteData(); })) {
        showFailure(kMsgDeleteFailed);
        return false;
    }
    // The records as they are now, standing where the deleted one stood.
    const int count = OpenFormRecords(m_lastCondition, m_lastValues);
    if (count > 0) {
        // With five rows and the last one, row 4, deleted, the count is 4 and row 3 is loaded.
        // Deleting row 2 loads row 2 again, now the record that followed.
        moveAndLoad(qMin(row, count - 1));
    } else {
        // Also reached when reopening fails with -1; the form then stands on a blank new record.
        FormRowset->Close();
        OnClearData();
        NewRecord = true;
        Modified = false;
    }
    return true;
}

// Runs write and OnRecordWritten in one transaction, so extra writes a form makes in the hook are
// committed or rolled back with the record. Since RunRetryingConflicts may call the unit again,
// write must be repeatable and must not rely on anything an earlier try left in the form.
bool CBaseDBFormView::RunRecordWork(RecordWork work, const std::function<bool()>& write)
{
    if (!dataSource())
        return false;
    CZDataSource& db = *dataSource();
    // What a try changed in the form is undone with its transaction.
    const std::function<void()> putBack = KeepRecordState();
    bool tried = false;
    const UnitRun run = RunRetryingConflicts(db, [&] {
        // False on the first try and true from then on, so the form is restored only before a
        // repetition.
        if (std::exchange(tried, true))
            putBack();
        CZTransaction transaction(db);
        if (!transaction.StartTransaction())
            return false;
        if (!write() || !OnRecordWritten(work)) {
            transaction.Abort();
            return false;
        }
        return transaction.Commit();
    });
    // Set on success too, which clears a conflict left from an earlier run.
    m_workConflicted = run == UnitRun::Conflicted;
    // The last failed try has no repetition after it to restore the form, so that is done here.
    if (run != UnitRun::Done)
        putBack();
    return run == UnitRun::Done;
}

// The base form adds no writes of its own; returning false from an override aborts the
// transaction.
bool CBaseDBFormView::OnRecordWritten(RecordWork) { return true; }

// Keeps nothing by default. A form whose save or delete hook changes its own fields has to
// override this, or those changes survive a rollback.
std::function<void()> CBaseDBFormView::KeepRecordState() { return [] {}; }

QString CBaseDBFormView::ConflictText(const QString& docNo) const
{
    return FormText(QString::fromLatin1(kMsgUnitConflict)).arg(docNo);
}

QString CBaseDBFormView::conditionedQuery(const QStringList& extraConditions) const
{
    // Each condition gets its own parentheses so that an OR inside one cannot reach into the next:
    // "A = 1 OR B = 2" with "C = 3" becomes "(A = 1 OR B = 2) AND (C = 3)". Blank conditions are
    // left out.
    QStringList conditions;
    for (const QString& condition : QStringList{FormCondition} + extraConditions)
        if (!condition.trimmed().isEmpty())
            conditions << QLatin1Char('(') + condition.trimmed() + QLatin1Char(')');
    QString query = FormQuery;
    if (!conditions.isEmpty())
        query += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return query;
}

QString CBaseDBFormView::BuildFormQuery(const QString& extraCondition) const
{
    // The configured order applies to forms without a RecordKey; openWindow sorts by the key
    // instead.
    QString query = conditionedQuery({extraCondition});
    if (!FormOrder.trimmed().isEmpty())
        query += QStringLiteral(" ORDER BY ") + FormOrder.trimmed();
    return query;
}

int CBaseDBFormView::OpenFormRecords(const QString& extraCondition, const QVariantList& values)
{
    // Returns the number of records, or -1 when there is no query or it cannot be opened; callers
    // treat 0 and -1 alike by testing for more than 0.
    if (FormQuery.trimmed().isEmpty())
        return -1;
    m_lastCondition = extraCondition;
    m_lastValues = values;
    // For a keyed form this is the first window only, so the count returned is not the number of
    // all records.
    if (!RecordKey.isEmpty())
        return openWindow(WindowAt::First, {}, extraCondition, values);
    if (!FormRowset->Open(BuildFormQuery(extraCondition), values))
        return -1;
    return FormRowset->GetRecordCount();
}

// Opens at most RecordWindow records placed relative to key, which lets a form walk a large table
// without reading it whole. After and Before leave the key's own record out, From and UpTo include
// it, and First and Last ignore key.
int CBaseDBFormView::openWindow(WindowAt at, const QVariant& key, const QString& extraCondition,
                                const QVariantList& extraValues)
{
    if (FormQuery.trimmed().isEmpty())
        return -1;
    QStringList conditions{extraCondition};
    QVariantList values = extraValues;
    const char* comparison = nullptr;
    switch (at) {
    case WindowAt::After:
        comparison = " > ?";
        break;
    case WindowAt::Before:
        comparison = " < ?";
        break;
    case WindowAt::From:
        comparison = " >= ?";
        break;
    case WindowAt::UpTo:
        comparison = " <= ?";
        break;
    case WindowAt::First:
    case WindowAt::Last:
        break;
    }
    if (comparison) {
        // The key condition is added last and so is its value: the placeholders are filled by
        // position, and those of the extra condition come first.
        conditions << RecordKey + QLatin1String(comparison);
        values << key;
    }
    // Descending order makes the limit keep the rows nearest the key. For keys 1 to 9 and a window
    // of 3, Before 7 picks 6, 5 and 4, and the outer query returns 4, 5, 6. That outer query sorts
    // by the bare column name, since the table's name is not known outside the inner one.
    const bool backwards = at == WindowAt::Last || at == WindowAt::Before || at == WindowAt::UpTo;
    QString query = conditionedQuery(conditions) + QStringLiteral(" ORDER BY ") + RecordKey +
                    (backwards ? QStringLiteral(" DESC") : QString()) + QStringLiteral(" LIMIT ") +
                    QString::number(qMax(1, RecordWindow));
    // A window read backwards from its end is turned round: every window runs in the
    // key's order.
    if (backwards)
        query = QStringLiteral("SELECT * FROM (%1) AS recordwindow ORDER BY %2").arg(query, keyColumn(RecordKey));
    if (!FormRowset->Open(query, values))
        return -1;
    return FormRowset->GetRecordCount();
}

bool CBaseDBFormView::LoadCurrentRecord()
{
    if (!FormRowset->IsOpen() || FormRowset->IsEOF())
        return false;
    // The form is cleared first so that fields the new record leaves alone do not keep old values.
    // Modified is reset last, because filling the controls may itself count as an edit.
    OnClearData();
    NewRecord = false;
    const bool loaded = OnLoadData(FormRowset);
    UpdateDocStatus();
    Modified = false;
    return loaded;
}

// If the move fails nothing is loaded and the form keeps what it shows.
bool CBaseDBFormView::moveAndLoad(int row) { return FormRowset->MoveTo(row) && LoadCurrentRecord(); }

int CBaseDBFormView::GetPrepareFormData(QString&, QString&) { return 0; }

bool CBaseDBFormView::OnLoadData(CZRowset*) { return true; }

// A form that does not override this cannot save: false aborts the transaction and RecSave reports
// the failure. OnDeleteData works the same way.
bool CBaseDBFormView::OnSaveData() { return false; }

bool CBaseDBFormView::OnDeleteData() { return false; }

int CBaseDBFormView::ConfirmDeleteData() { return AskYesNo(FormText(QString::fromLatin1(kMsgConfirmDelete))) ? 1 : 0; }

void CBaseDBFormView::OnRecNew()
{
    // Modified is reset after the clearing, which may touch the watched controls.
    OnClearData();
    NewRecord = true;
    Modified = false;
}

void CBaseDBFormView::OnRecFind()
{
    // A keyed form offers the latest window of its records.
    if ((RecordKey.isEmpty() ? OpenFormRecords() : openWindow(WindowAt::Last)) <= 0) {
        Beep();
        return;
    }
    if (BrowseFormRecords({}, false))
        LoadCurrentRecord();
}

void CBaseDBFormView::OnRecNext()
{
    if (!RecordKey.isEmpty()) {
        stepKeyed(true);
        return;
    }
    // The first press only opens the records and shows the first one; later presses move within
    // the same rowset.
    if (!FormRowset->IsOpen()) {
        if (OpenFormRecords() > 0)
            moveAndLoad(0);
        else
            Beep();
        return;
    }
    if (FormRowset->currentRow() + 1 < FormRowset->GetRecordCount())
        moveAndLoad(FormRowset->currentRow() + 1);
    else
        Beep();
}

void CBaseDBFormView::OnRecPrev()
{
    if (!RecordKey.isEmpty()) {
        stepKeyed(false);
        return;
    }
    // Mirrors OnRecNext from the other end: with nothing open, the last record is shown first.
    if (!FormRowset->IsOpen()) {
        const int count = OpenFormRecords();
        if (count > 0)
            moveAndLoad(count - 1);
        else
            Beep();
        return;
    }
    if (FormRowset->currentRow() > 0)
        moveAndLoad(FormRowset->currentRow() - 1);
    else
        Beep();
}

void CBaseDBFormView::stepKeyed(bool forward)
{
    if (!FormRowset->IsOpen() || FormRowset->IsEOF()) {
        // No record shown yet: Next starts at the first record, Prev at the last.
        const int count = openWindow(forward ? WindowAt::First : WindowAt::Last);
        if (count > 0)
            moveAndLoad(forward ? 0 : count - 1);
        else
            Beep();
        return;
    }
    // Inside the window a step is a plain move. In a window of 50 rows, Next on row 49 gives 50,
    // which is outside, and the code below fetches the window after it.
    const int row = FormRowset->currentRow() + (forward ? 1 : -1);
    if (row >= 0 && row < FormRowset->GetRecordCount()) {
        moveAndLoad(row);
        return;
    }
    // Read before openWindow replaces the rowset and with it the current row.
    const QVariant key = FormRowset->value(keyColumn(RecordKey));
    const int count = openWindow(forward ? WindowAt::After : WindowAt::Before, key);
    if (count > 0) {
        // Going forward, the neighbour is the first row of the new window; going back, it is the
        // last.
        moveAndLoad(forward ? 0 : count - 1);
        return;
    }
    Beep();
    // Nothing further: the window stands on the record shown again.
    const int kept = openWindow(forward ? WindowAt::UpTo : WindowAt::From, key);
    if (kept > 0)
        FormRowset->MoveTo(forward ? kept - 1 : 0);
}

bool CBaseDBFormView::BrowseFormRecords(const QString& filter, bool fullText)
{
    if (FormRowset->GetRecordCount() == 0)
        return false;
    if (filter.isEmpty()) {
        QList<ListColumn> columns;
        // Column numbers start at 1, and the field names serve as headings.
        for (int column = 1; column <= FormRowset->GetColumnCount(); ++column)
            columns << ListColumn{FormRowset->GetFieldName(column), FormRowset->GetFieldName(column)};
        CExZList list(this);
        return list.BrowseRowset(FormRowset, columns, FormTitle) != 0;
    }
    // A typed filter goes straight to the first record whose column texts begin with
    // (or, full text, hold) it.
    for (int row = 0; row < FormRowset->GetRecordCount(); ++row) {
        // The search moves the rowset itself and leaves it on the match, ready for the caller to
        // load. Without a match it goes back to the first record and false is returned.
        FormRowset->MoveTo(row);
        for (int column = 1; column <= FormRowset->GetColumnCount(); ++column) {
            const QString text = FormRowset->GetFieldValue(column);
            if (fullText ? text.contains(filter, Qt::CaseInsensitive) : text.startsWith(filter, Qt::CaseInsensitive))
                return true;
        }
    }
    FormRowset->MoveFirst();
    return false;
}

void CBaseDBFormView::CloseForm()
{
    // A form that stays open with its changes is not closing.
    if (!MayLeaveRecord())
        return;
    // Set before OnCloseForm, so the hook and the closing of the frame can tell that the form is
    // going away.
    Closing = true;
    OnCloseForm();
    CloseFormFrame();
}
