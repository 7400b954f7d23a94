#pragma once
// A change of 1,000 baht or more is confirmed before the money leaves the drawer: a figure
// typed once too often shows up there first.

// The change from which the cashier is asked.
inline constexpr double kLargeChangeLimit = 1000.0;

// True when the amount is below the limit, or when the cashier answers Yes to the
// question "MESS_ERROR_CONFIRM_CASH".
bool ConfirmLargeChange(double amount);
