#pragma once
// The six font commands: each opens the font dialog on one of the user's fonts and, when
// it ends with OK, the choice is used by windows opened afterwards and written to the
// user's font file, which the next log-on reads.

#include <QDialog>
#include <functional>
#include <optional>

#include "framework/core/font_records.h"

class CAppContext;

// The font a font command opens; nothing for any other command.
std::optional<FontSlot> FontSlotOfCommand(int commandId);

// Runs the dialog modally and answers its result; tests pass a script.
using FontDialogRunner = std::function<int(QDialog& dialog)>;

// The font dialog on the slot's font. True when the dialog ended with OK and the choice
// was kept; a choice that cannot be written is still used in this run, with a message.
bool ChooseUserFont(CAppContext& app, FontSlot slot, const FontDialogRunner& runDialog = {});
