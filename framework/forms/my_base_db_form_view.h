#pragma once
// The program's base of every database form, on the platform's record machinery. It adds
// what all forms share: the frame caption (title : company : user), the screen font,
// translated captions (bare keys while Shift and Ctrl are held), the record toolbar, the
// note and status labels, help on F1 and 518, F7 swallowed, the requery on a report's
// drill-down, the quick command, remembered texts, the user-log row of every save, delete
// and cancel, the rights of the form's command, every typed date and time read before a
// save (a date that does not exist is refused) and every code field's code looked up as
// its look-up would pick it (a code no row holds is refused), and the printing of its documents through
// printed-form layouts (document_print.h): the form names its documents, counts their
// lines, fills the layout's tables and answers its own variables.

#include <QString>

#include <memory>

#include "framework/core/command_ids.h"
#include "framework/core/document_print.h"
#include "platform/printform/kx_ob_form.h"
#include "platform/ui/base_db_form_view.h"

struct CDrillDownRecord;
class CColorLabel;
class CFormPrintHost;
class CMFCXToolBar;
class QResizeEvent;

// Text keys of the form's messages.
inline constexpr char kMsgNoFormRight[] = "MSG_NO_FORM_RIGHT";
inline constexpr char kMsgNoPrintForm[] = "MSG_NO_PRINT_FORM";
inline constexpr char kMsgConfirmQuickUpdate[] = "MSG_CONFIRM_QUICK_UPDATE";  // %1: the rows changed
inline constexpr char kMsgQuickUpdateRefused[] = "MSG_QUICK_UPDATE_REFUSED";
inline constexpr char kMsgQuickOneStatement[] = "MSG_QUICK_ONE_STATEMENT";
inline constexpr char kMsgQuickUpdateFailed[] = "MSG_QUICK_UPDATE_FAILED";
inline constexpr char kMsgQuickQueryFailed[] = "MSG_QUICK_QUERY_FAILED";

class CMyBaseDBFormView : public CBaseDBFormView, public CDocumentPrintMembers {
    Q_OBJECT
public:
    explicit CMyBaseDBFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CMyBaseDBFormView() override;

    // The command that opens the form: its rights are the user's rights on the form, and
    // the user log records the form's work under it.
    void SetFormCommand(int commandId);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // A report's drill-down: takes the application's drill-down record (a column and a
    // bound value) or else its drill-down filter (a WHERE expression) and shows the first
    // record it finds. False when there was no filter or no record.
    Q_INVOKABLE bool RequeryByDrillDown();
    // Shows the first record whose column holds the value (bound); false for a column
    // that is not a plain name or when no record has the value.
    bool ShowDrillDownRecord(const CDrillDownRecord& record);
    // The quick command typed in the main window (taken from the drill-down filter):
    // "!UPDATE ..." runs one update (administrator only, asked before it is kept),
    // "%..." searches the document lines (FindSubItems), "@ALL" finds every record, "@expression" shows the first record it selects, "@text"
    // and "#text" browse the records by the text. False when it did nothing.
    Q_INVOKABLE bool RunQuickCommand();
    // The quick command "%": a search in a form's table of document lines. No form of the
    // program names such a table, so it changes nothing and answers false.
    bool FindSubItems();
    // Remembers the focused edit box's text, and puts the remembered texts back in turn.
    void StoreRecallText();
    void RecallText();
    // Help for HelpKey: the viewer, or the editor while Ctrl is held.
    void OnHelp();

    CMFCXToolBar* recordToolBar() const { return m_toolBar; }
    // Where the form puts its own controls: everything below the record toolbar.
    QWidget* formBody() const { return m_body; }
    CColorLabel* statusLabel() const { return m_statusLabel; }

    QString NoteText;     // shown in the note label when not empty
    int RecallIndex = 0;  // the next remembered text RecallText puts in
    bool RecurEnabled = false;

    // Printing. The engine draws this form's documents.
    CKXObForm FormEngine;
    // The print command's work: the Select Form dialog, then each chosen kind of form.
    void PrintDocument() override;
    // The document form of one document printed straight to the program's printer with
    // the transaction's first layout, no dialog (the till's bill just stored). False when
    // it was not printed: no right, no layout, or the printer failed (all with a message).
    bool PrintDocumentDirect(const QString& docNo);
    // Opens PrintRowset on the documents keyField from..to for PrintMode; nonzero when it
    // opened (the GL slip: when it found a voucher row).
    virtual int OpenFormRowset(const QString& keyField, const QString& from, const QString& to);
    // The number of detail lines of the rowset's current document; 0 skips it.
    virtual int GetPrintDetailCount(int printMode, CZRowset* rowset);
    // Fills one table of the layout for the current document.
    virtual int FillPrintTable(CKXTableItem* table, const QString& tableName);
    // The form's own layout variables: true when it knows name, having replaced it by the value.
    virtual bool GetCustomFormVariable(QString& name, bool lastPageOfDocument);
    // Moves PrintRowset to the document of that RowOrder; 1 when it found it. A form whose
    // table has no RowOrder numbers its documents in OpenFormRowset and finds them here.
    virtual int MoveToRowOrder(int rowOrder);

    // What the user log records about the current record (the document date, number and
    // detail count); by default the number from GetPrepareFormData.
    virtual void GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount);

protected:
    // Every number (CheckTypedNumbers), date and time typed in the form's fields and every
    // code that must be one of its table's (CheckTypedCodes).
    bool CheckTypedData() override;
    bool OnRecordWritten(RecordWork work) override;
    QString FormText(const QString& key) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar();
    void updateToolBar();
    void placeLabels();
    void printCommand();
    bool runPrintJob(int printChoice, bool askPrinter);
    // What a print job is named (the preview's title, the file the print dialog proposes):
    // the form and the document's number, a GL slip as such.
    QString printJobTitle();
    friend class CFormPrintHost;
    bool quickUpdate(const QString& statement);
    bool quickSelect(const QString& expression);

    int m_command = 0;
    CMFCXToolBar* m_toolBar = nullptr;
    QWidget* m_body = nullptr;
    CColorLabel* m_statusLabel = nullptr;
    CColorLabel* m_noteLabel = nullptr;
    std::unique_ptr<CFormPrintHost> m_printHost;
};
