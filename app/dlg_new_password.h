#pragma once
// A small dialog in which a new password is typed twice: the administrator's first
// password at log-on, or a user's password on the users' form.

#include <QString>
#include <optional>

#include "app/login.h"

class CAppContext;
class QWidget;

// Runs the dialog modally under the title (the administrator's first password when
// empty); nothing when it is cancelled.
std::optional<NewPassword> AskNewPassword(const CAppContext& app, QWidget* parent, const QString& title = {});
