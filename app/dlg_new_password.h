#pragma once
// A small dialog in which the administrator chooses a first password, typed twice.

#include <optional>

#include "app/login.h"

class CAppContext;
class QWidget;

// Runs the dialog modally; nothing when it is cancelled.
std::optional<NewPassword> AskNewPassword(const CAppContext& app, QWidget* parent);
