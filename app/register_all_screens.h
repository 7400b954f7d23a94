#pragma once
// The one place where every feature's screens join the view registry; the application
// calls it once at start, before the main window opens anything.

class CViewRegistry;

void RegisterAllScreens(CViewRegistry& views);
