#pragma once
// The front-store sale command: the only command that looks at the till's own settings
// before it opens anything. A till without a machine code, a department or a warehouse
// refuses to open. Then the user logs on and must hold the command's right; a till whose
// machine, department or warehouse is not the company's, or whose company has no default
// customer, refuses (FindTillValueNotOfCompany),
// and only then does the till's shift decide the cashier's dialog: the machine log-in of the
// open shift's cashier when the shift the till records is an open shift of this company on
// this machine (TillOpenShift), else, when the cashier chooses to sell on in the machine's
// latest open shift, that shift is recorded and its cashier logs in, else the open-shift
// dialog.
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
