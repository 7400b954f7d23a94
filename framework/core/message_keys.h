#pragma once
// Messages and questions by text key: the text in the user's language, shown through the
// message service (so tests record them).

#include <QString>
#include <QStringList>

// Shows the text of the key (with its arguments put in for %1, %2, ...).
void ShowMessageByKey(const QString& key, const QStringList& arguments = {});
// Asks the question of the key; true for Yes.
bool AskByKey(const QString& key, const QStringList& arguments = {});
