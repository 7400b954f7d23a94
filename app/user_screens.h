#pragma once
// The forms of the program's users and user groups, registered with the views.

class CViewRegistry;

void RegisterUserScreens(CViewRegistry& views);
