#pragma once
// The help texts of a window, kept in table TipsHelp of the local configuration database
// under the window's help key: one general row (ControlID -1, FieldName "SUBJECT") with the
// window's purpose, and one row per field control with its title and description, each in
// Thai and English. The help viewer shows them as one page and the windows' controls take
// them as tool tips.

#include <QHash>
#include <QList>
#include <QString>

class CZDataSource;

// The general row's control id and title.
inline constexpr int kHelpGeneralControlId = -1;
inline constexpr char kHelpSubject[] = "SUBJECT";

struct HelpField {
    int controlId = 0;
    QString fieldName;  // Thai
    QString description;
    QString fieldNameEng;
    QString descriptionEng;
};

// What the help editor writes at once: the window's purpose and one field.
struct HelpEntry {
    QString purpose;  // Thai
    QString purposeEng;
    HelpField field;
};

struct HelpPage {
    QString purpose;  // Thai
    QString purposeEng;
    QList<HelpField> fields;  // by control id
    bool isEmpty() const { return purpose.isEmpty() && purposeEng.isEmpty() && fields.isEmpty(); }
};

// Replaces the general row and the row of the entry's field for the key, in one
// transaction: either both are written or the stored rows stay as they were. False, with
// the database's message in *error, when it failed.
bool SaveHelpEntry(CZDataSource& local, const QString& helpKey, const HelpEntry& entry, QString* error);

// The stored help of the key; an empty page when there is none or the table cannot be read.
HelpPage LoadHelpPage(CZDataSource& local, const QString& helpKey);

// The help page as HTML in one language (English when english is set), a text missing in
// it taken from the other language. Every stored text is escaped: it shows as typed.
QString HelpPageHtml(const HelpPage& page, bool english);

// The tool tip of each described field control: its title, then its description.
QHash<int, QString> HelpTips(const HelpPage& page, bool english);

// The control id typed in the editor's box: empty is 0; false for text that is no whole number.
bool ParseHelpControlId(const QString& text, int* controlId);
