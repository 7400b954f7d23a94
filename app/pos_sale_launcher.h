#pragma once
// The front-store sale command: the only command that looks at the till's own settings
// before it opens anything. A till without a machine code, a department or a warehouse
// refuses to open. Then the user logs on and must hold the command's right; a till whose
// machine, department or warehouse is not the company's refuses (FindTillValueNotOfCompany),
// and only then does the till's shift decide the cashier's dialog: the open-shift dialog when no
// shift is open on this machine, else the machine log-in of the open shift's cashier.
// The sale screen opens last (the small one when ScreenMode is "TRUE" or the screen is
// smaller than the full one needs), or comes to the
// front when it is open already. The steps come in as hooks, so a test can drive them.

#include <functional>

struct ViewClassInfo;

struct PosSaleHooks {
    std::function<bool()> logOn;         // connected afterwards
    std::function<bool(int id)> right;   // the make right; shows its own refusal
    std::function<bool()> openShift;     // the open-shift dialog ended with OK
    std::function<bool()> machineLogin;  // the machine log-in dialog ended with OK
    std::function<void(const ViewClassInfo&)> openView;
};

// The real dialogs, each run modally without a parent.
bool RunOpenShiftDialog();
bool RunMachineLoginDialog();

// Runs the command; false when it stopped before the sale screen.
bool OpenPosSale(const PosSaleHooks& hooks);
