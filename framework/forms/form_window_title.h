#pragma once
// Titles of windows. A title taken from a menu text or a caption shows without the menu's
// mnemonic marks and without a trailing colon.

#include <QString>

QString PlainTitle(const QString& text);
// The title of a form's window: the form's title, the company and the user.
QString FormWindowTitle(const QString& formTitle);
