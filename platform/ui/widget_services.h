#pragma once
// The machine's own services for the forms: the beep, the keyboard, the screen, the file
// dialogs and the message boxes. The program installs them at start; tests keep their
// scripted ones (the offscreen platform has no one to answer a box).

#include "platform/core/ui_services.h"

UiServiceSet WidgetUiServices();
// Installs WidgetUiServices() as the default services and message boxes as the presenter,
// and widens every dialog to its title (dialog_title_width.h).
void InstallWidgetServices();
