#pragma once
// Opening what a user names as the desktop's shell would: a file with the program its
// kind belongs to, a program file by running it, a web or mail address in its program,
// or a command line as a program and its arguments. No command interpreter takes part,
// so nothing in the text runs but the program it names.

#include <QString>

// False when nothing could be started.
bool OpenThroughShell(const QString& target);
