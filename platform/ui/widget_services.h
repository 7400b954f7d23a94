#pragma once
// The machine's own services for the forms: the beep, the keyboard, the screen, the file
// dialogs and the message boxes. The program installs them at start; tests keep their
// scripted ones (the offscreen platform has no one to answer a box).

#include <functional>

#include "platform/core/ui_services.h"
#include "platform/db/dates.h"

// The file dialogs write their files' dates in the year type yearType() answers when they
// show (the company's, once one is open).
UiServiceSet WidgetUiServices(std::function<int()> yearType = [] { return dates::kYearBuddhist; });
// Installs WidgetUiServices() as the default services and message boxes as the presenter,
// and widens every dialog to its title (dialog_title_width.h).
void InstallWidgetServices(std::function<int()> yearType = [] { return dates::kYearBuddhist; });
