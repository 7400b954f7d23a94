#pragma once
// The base of every form: a view in a child window of the main window. It carries the
// form's title and help key, the data source it works on, the local database of its tool
// tips, and a field collection that turns the values of one row into one bound INSERT or
// UPDATE. Commands of the main window's menu and toolbars reach the active form through
// onCommand.

#include <QString>
#include <QWidget>

#include "platform/ui/record_fields.h"

// Commands of the record toolbar and the form's close command.
enum RecordCommand {
    kCmdRecNew = 510,
    kCmdRecSave = 511,
    kCmdRecDelete = 512,
    kCmdRecFind = 513,
    kCmdRecPrev = 514,
    kCmdRecNext = 515,
    kCmdRecClose = 516,
    kCmdRecInfo = 517,
    kCmdRecHelp = 518,
    kCmdRecKey = 519,
    kCmdRecRecur = 520,
    kCmdFormClose = 10001,
};

// Text key of the status bar's word after a save: %1 the form's title, %2 what was saved
// (a record's number or code; may be empty).
inline constexpr char kMsgSavedStatus[] = "MSG_SAVED_STATUS";

class CZDataSource;
class QCloseEvent;
class QKeyEvent;
class QShowEvent;

class CBaseFormView : public QWidget, public CRecordFields {
    Q_OBJECT
public:
    explicit CBaseFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CBaseFormView() override;

    // A command of the menu, the toolbars or the keys; true when the form handled it.
    Q_INVOKABLE virtual bool onCommand(int id);
    // Whether the command can run now (the toolbar greys out the others).
    Q_INVOKABLE virtual bool IsCommandEnabled(int id) const;

    // Runs once, the first time the form is shown, after the form built its controls.
    // Forms that override it call the base first.
    virtual void OnInitialUpdate();

    // Whether the form may close now: asked whenever it is about to close (its own Close,
    // its window's close button, the program closing). A form holding work the user could
    // lose asks the user here, and may carry out what closing needs first; false keeps the
    // form, and the program, open. Every form may close unless it says otherwise.
    virtual bool MayClose() { return true; }

    QString FormTitle;  // the frame's caption starts with it
    QString HelpKey;    // the help text of the form; empty: no help

protected:
    void showEvent(QShowEvent* event) override;
    // Closes only when MayClose agrees.
    void closeEvent(QCloseEvent* event) override;
    // The text of a message key in the user's language. The platform keeps no texts of its
    // own: the program's forms answer from its text tables; here the key itself.
    virtual QString FormText(const QString& key) const;
    // Closes the child window the form sits in (or the form itself when it has none).
    void CloseFormFrame();
    // The one word of every save that worked: the main window's status bar says what was
    // saved (no box to close). A form outside a main window says nothing.
    void ShowSavedStatus(const QString& what = {});

private:
    bool m_initialUpdateDone = false;
};
