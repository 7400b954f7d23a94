#pragma once
// The program as the form tests see it: an application context whose local database
// holds a few texts and the rights rows of a user, scripted keys, clock and beep, and
// a recorder of messages that answers questions from a list.

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <deque>

#include "framework/core/app_context.h"

class FormTestApp {
public:
    FormTestApp();
    ~FormTestApp();

    // Logs the user on with these rights rows (each: menu id, make, insert, edit, delete).
    bool LogOn(const QString& userCode, const QList<QVariantList>& rightsRows = {});
    void HoldKeys(Qt::KeyboardModifiers keys) { m_held = keys; }
    // The answers the next questions get, in order; a question beyond them is answered No.
    void Answer(std::initializer_list<bool> answers) { m_answers.insert(m_answers.end(), answers); }

    CAppContext app;
    QStringList shown;  // every message and question, in order
    int beeps = 0;
    int browseChoice = 0;  // the row the browse list takes, -1 for none
    int browsedRows = -1;  // how many rows the last browse list showed

private:
    QTemporaryDir m_dir;
    Qt::KeyboardModifiers m_held = Qt::NoModifier;
    std::deque<bool> m_answers;
};

// The text every test text key has: the key in brackets, so a test sees which one showed.
QString TestText(const char* key);
// The text of the quick update's question, with the count it is given.
inline const QString kQuickUpdateTestText = QStringLiteral("[MSG_CONFIRM_QUICK_UPDATE] %1");
