#pragma once
// The base of every database form: the record machinery behind the record toolbar. The
// form shows one record of its rowset at a time; New, Save, Delete, Find, Prev and Next
// run through here with the user's insert, edit and delete rights, and every save or
// delete runs in one transaction together with what the program records about it.
//
// A form fills FormQuery (and FormCondition, FormOrder, MainTable) itself or from its
// transaction configuration, and overrides OnLoadData, OnClearData, OnSaveData and
// OnDeleteData.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "platform/db/zoledb.h"
#include "platform/ui/base_form_view.h"

// What a write did, as the user log counts it.
enum RecordWork { kWorkInsert = 0, kWorkUpdate = 1, kWorkDelete = 2, kWorkCancel = 3 };

// Text keys of the machinery's messages.
inline constexpr char kMsgNoInsertRight[] = "MSG_NO_INSERT_RIGHT";
inline constexpr char kMsgNoEditRight[] = "MSG_NO_EDIT_RIGHT";
inline constexpr char kMsgNoDeleteRight[] = "MSG_NO_DELETE_RIGHT";
inline constexpr char kMsgConfirmDelete[] = "MSG_CONFIRM_DELETE";
inline constexpr char kMsgSaveFailed[] = "MSG_SAVE_FAILED";
inline constexpr char kMsgDeleteFailed[] = "MSG_DELETE_FAILED";
inline constexpr char kMsgSaveChanges[] = "MSG_SAVE_CHANGES";  // %1: the form's title
inline constexpr char kMsgUnitConflict[] = "MSG_UNIT_CONFLICT";  // %1: the document

class CBaseDBFormView : public CBaseFormView {
    Q_OBJECT
public:
    explicit CBaseDBFormView(int templateId = 0, CZDataSource* source = nullptr, QWidget* parent = nullptr);
    ~CBaseDBFormView() override;

    // The user and what the user may do on this form.
    void SetUserAuthorization(const QString& userCode, bool canInsert, bool canEdit, bool canDelete);
    const QString& userCode() const { return m_userCode; }
    bool canInsert() const { return m_canInsert; }
    bool canEdit() const { return m_canEdit; }
    bool canDelete() const { return m_canDelete; }

    // Reads the transaction configuration of the key: the main table, the FROM clause,
    // the standing condition, the order, the printed forms and the document format.
    // 0 when the key has no configuration or names a table the schema does not know.
    virtual int LoadTransactionConfig(const QString& transKey);

    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // What the record commands run; each answers whether it did its work. A command the
    // user has no right for is refused with a message. A save first reads the typed
    // fields (CheckTypedData) and says in the status bar what it saved.
    bool RecNew();
    bool RecSave();
    bool RecDelete();

    // Whether the shown record may be left (the form closes, or another record, a new
    // one or a found one takes its place): true when nothing was changed or the form
    // cannot save now (Save disabled: a tool form, a record shown read-only); otherwise
    // the user saves the changes (true when they were saved), drops them, or stays.
    bool MayLeaveRecord();
    // Closing asks about changes the user made first.
    bool MayClose() override;

    // Runs write and then OnRecordWritten in one transaction on the data source: both are
    // stored or neither. Forms use it for their own writes (a cancel, for example). A
    // transaction the server aborted for another's sake (a deadlock) runs again whole, each
    // try from the form as it was before the first (KeepRecordState), and work that was not
    // stored leaves the form so too; one that still conflicts after its tries is said with
    // the document's number (kMsgUnitConflict).
    bool RunRecordWork(RecordWork work, const std::function<bool()>& write);
    // Whether the last RunRecordWork gave up after its conflicts, and what to say then.
    bool WorkConflicted() const { return m_workConflicted; }
    QString ConflictText(const QString& docNo) const;

    // The SELECT of the form's records: FormQuery, " WHERE " with FormCondition and the
    // extra condition joined by " AND " (each when not empty), then " ORDER BY " FormOrder.
    QString BuildFormQuery(const QString& extraCondition = {}) const;
    // Opens FormRowset on the form's records (the extra condition with its bound values);
    // the number of rows, -1 when the query failed. A keyed form (RecordKey) opens the
    // first window of them only.
    int OpenFormRecords(const QString& extraCondition = {}, const QVariantList& values = {});
    // Shows the row FormRowset stands on: clears the form, loads the row, not new any more.
    bool LoadCurrentRecord();

    // Platform members the forms set or read.
    QString TransKey;
    QString ListConfigKey;  // the browse list of the form's records
    QString MainTable;
    QString FormQuery;      // SELECT ... FROM ... of the form's records
    QString FormCondition;  // the standing condition, may be empty
    QString FormOrder;      // the order of the records, may be empty
    // A keyed form reads its records a window at a time: RecordKey names a column of the
    // records that no two of them share, and Find, Prev, Next and the quick command read
    // at most RecordWindow records in its order around the one shown, never all of them.
    // A form over a table that grows without end (the bills) then costs the same on its
    // millionth record as on its first. FormOrder is not used then: the key is the order.
    QString RecordKey;
    int RecordWindow = 100;
    QString DocFormat;      // the document number format of the transaction
    QStringList FormFiles;  // printed forms of the transaction
    QString SlipFormFile;
    QString TaxFormFile;
    QString CurrentFormFile;
    CZRowset* FormRowset;
    CZRowset* PrintRowset;
    bool NewRecord = true;
    // Whether the user changed the record shown since it was loaded, cleared or saved:
    // every edit, list, box and grid of the form sets it (WatchUserEdits).
    bool Modified = false;
    bool Closing = false;
    bool Printable = false;

    // The form's own operations, called by the machinery.
    virtual void OnClearPrimary() {}
    virtual void UpdateDocStatus() {}
    // Why the last save or delete was refused inside its write, as the form's core said;
    // empty when it said nothing. Shown under the failure message.
    virtual QString FailureReason() const { return {}; }
    virtual void PrintDocument() {}
    virtual void CallProcess() {}
    virtual int Posting_GL() { return 0; }
    // The key column and the document number of the current record; 0 when the form has none.
    virtual int GetPrepareFormData(QString& keyField, QString& docNo);
    // What the status line names after a save: the document number of GetPrepareFormData
    // unless the form's own document has a number of its own.
    virtual QString SavedDocumentName();
    virtual bool OnLoadData(CZRowset* rowset);
    virtual void OnClearData() {}
    // Write the record (insert while NewRecord, else update); true when it was stored.
    virtual bool OnSaveData();
    virtual bool OnDeleteData();
    virtual int ConfirmSaveData() { return 1; }
    virtual int ConfirmDeleteData();
    virtual void OnRecFind();
    virtual void OnRecNew();
    virtual void OnRecNext();
    virtual void OnRecPrev();
    virtual void OnCloseForm() {}

protected:
    void showEvent(QShowEvent* event) override;
    // Before a save: whether every typed field reads as what it holds, having said why
    // and put the cursor in the first that does not; here every field does.
    virtual bool CheckTypedData() { return true; }
    // Inside the transaction of a save, delete or cancel, after the form's own writes:
    // what the program records about the work. False undoes the work.
    virtual bool OnRecordWritten(RecordWork work);
    // After a save committed: the place for devices, sounds and settings.
    virtual void OnSaveCommitted() {}
    // What the form holds in memory that its save, delete or cancel may change as it writes
    // (rows it read back as stored, numbers it took), as it stands now; the function answered
    // puts it back. A form that keeps such things adds them to what its base keeps.
    virtual std::function<void()> KeepRecordState();
    // Lets the user choose one of FormRowset's records in the browse list, or, with a
    // filter, takes the first record with a column that begins with it (fullText: holds
    // it); true when FormRowset stands on the choice.
    virtual bool BrowseFormRecords(const QString& filter, bool fullText);
    // Closing the form: Closing, OnCloseForm, then the frame goes.
    void CloseForm();

private:
    // Where a window of a keyed form starts: at the first or the last of the records, or
    // next to a key (the records after it, or those before it).
    enum class WindowAt { First, Last, After, Before, From, UpTo };
    bool refuseWithout(bool right, const char* messageKey);
    // The failure message of the key, with the form's reason under it.
    void showFailure(const char* messageKey);
    bool moveAndLoad(int row);
    QString conditionedQuery(const QStringList& extraConditions) const;
    // Opens FormRowset on one window of a keyed form's records (narrowed by the extra
    // condition with its values), in the key's order; the number of rows, -1 when the
    // query failed. Stepping from window to window takes no extra condition: a condition
    // the user typed runs only where the quick command guards it.
    int openWindow(WindowAt at, const QVariant& key = {}, const QString& extraCondition = {},
                   const QVariantList& extraValues = {});
    // The keyed form's Next and Prev: the next record, from the next window when the
    // shown one is the last of its window.
    void stepKeyed(bool forward);

    bool m_watchingEdits = false;
    bool m_workConflicted = false;  // the last record work gave up after its conflicts
    CZRowset m_formRowset;
    CZRowset m_printRowset;
    QString m_userCode;
    bool m_canInsert = false;
    bool m_canEdit = false;
    bool m_canDelete = false;
    QString m_lastCondition;  // of the last OpenFormRecords, for the requery after a delete
    QVariantList m_lastValues;
};
