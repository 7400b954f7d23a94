/*
 * Sets up a small working program for form tests: a local database in a temporary folder, filled
 * with texts, a rights table and a help table, and callbacks that replace the keyboard, beep,
 * clock, browse list and message boxes. The texts must be in the database before they are loaded
 * into the context. The callbacks read and write this object's members, so a test scripts answers
 * beforehand and inspects the records afterwards. The destructor takes the callbacks out again,
 * because they must not outlive the object.
 */
#include "form_test_app.h"

#include "framework/forms/my_base_db_form_view.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/ui/browse_list.h"

namespace {

// Each key listed here gets its bracketed name as text in both languages. kMsgConfirmQuickUpdate
// is left out because the constructor gives it a text with a place for the count.
const char* const kKeys[] = {
    "CODE",
    "NAME",
    "COMPANY_DATA_MISSING",
    kMsgNoInsertRight,
    kMsgNoEditRight,
    kMsgNoDeleteRight,
    kMsgConfirmDelete,
    kMsgSaveFailed,
    kMsgDeleteFailed,
    kMsgQuickUpdateRefused,
    kMsgQuickOneStatement,
    kMsgQuickUpdateFailed,
    kMsgQuickQueryFailed,
    kMsgNoFormRight,
    kMsgNoPrintForm,
    "HELP_SAVE_FAILED",
    "HELP_BAD_CONTROL_ID",
    "HELP_NOT_WRITTEN",
};

}  // namespace

QString TestText(const char* key) { return QStringLiteral("[%1]").arg(QString::fromLatin1(key)); }

FormTestApp::FormTestApp()
{
    ConnectionSpec spec;
    spec.fileOrHost = m_dir.filePath(QStringLiteral("local.db"));
    app.LocalDatabase.Connect(spec);
    app.LocalDatabase.Execute(
        QStringLiteral("CREATE TABLE myresource (keycode TEXT COLLATE NOCASE, thaires TEXT,"
                       " engres TEXT, menuid REAL)"));
    for (const char* key : kKeys)
        app.LocalDatabase.Execute(QStringLiteral("INSERT INTO myresource (keycode, thaires, engres, menuid)"
                                                 " VALUES (?, ?, ?, 0)"),
                                  {QString::fromLatin1(key), TestText(key), TestText(key)});
    app.LocalDatabase.Execute(
        QStringLiteral("INSERT INTO myresource (keycode, thaires, engres, menuid)"
                       " VALUES (?, ?, ?, 0)"),
        {QString::fromLatin1(kMsgConfirmQuickUpdate), kQuickUpdateTestText, kQuickUpdateTestText});
    app.texts.Load(app.LocalDatabase, 0);
    app.LocalDatabase.Execute(
        QStringLiteral("CREATE TABLE UserAuthorization (CODE TEXT, UGroup TEXT, MenuID INTEGER,"
                       " IsMake INTEGER, IsInsert INTEGER, IsEdit INTEGER, IsDelete INTEGER)"));
    // The help texts as the local configuration database keeps them.
    app.LocalDatabase.Execute(
        QStringLiteral("CREATE TABLE TipsHelp (HelpKey TEXT NOT NULL COLLATE NOCASE, ControlID INTEGER NOT NULL,"
                       " FieldName TEXT, Description TEXT, FieldName_eng TEXT DEFAULT '', Description_eng TEXT)"));
    app.LocalDatabase.Execute(QStringLiteral("CREATE UNIQUE INDEX ux_tipshelp ON TipsHelp (HelpKey, ControlID)"));
    app.ResetUserOptions();

    UiServices().heldKeys = [this] { return m_held; };
    UiServices().beep = [this] { ++beeps; };
    UiServices().now = [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 15, 0)); };
    CExZList::SetChooser([this](const CExZList& list) {
        browsedRows = list.RowCount();
        return browseChoice;
    });
    // Each text that arrives here, a plain message included, uses up one scripted answer. With
    // none left the result is false, which means No.
    SetMessageRecorder([this](const QString& text) {
        shown << text;
        if (m_answers.empty())
            return false;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

FormTestApp::~FormTestApp()
{
    SetMessageRecorder({});
    CExZList::SetChooser({});
    ResetUiServices();
}

// Each row must hold five values, which follow the user code to fill the six placeholders, such as
// {12, 1, 1, 0, 0}. If an insert fails, the current user stays unchanged, but rows inserted before
// it remain.
bool FormTestApp::LogOn(const QString& userCode, const QList<QVariantList>& rightsRows)
{
    for (const QVariantList& row : rightsRows)
        if (app.LocalDatabase.Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake,"
                                                     " IsInsert, IsEdit, IsDelete) VALUES (?, '', ?, ?, ?, ?, ?)"),
                                      QVariantList{userCode} + row) != 1)
            return false;
    app.UserCode = userCode;
    return app.rights.Load(app.LocalDatabase, userCode);
}
