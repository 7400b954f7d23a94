#pragma once
// The two ways the sale screen leads to closing the shift: its close command, and its
// window being closed. The close-shift dialog itself is the screen's to run; these ask
// what comes before it and record what comes after.

#include <functional>

// The close command ("191", "EXIT", the close-shift button): false, after the text of
// "SENDMONEY", while the till's money is not handed in.
bool MayCloseShift();

// The screen's window is closing and no close command closed the shift: asks the text of
// "MESS_CLOSE_WORK". Yes runs the close-shift dialog (runCloseDialog answers whether it
// closed the shift) unless the money is not handed in ("SENDMONEY_2", and nothing else).
// After Yes or No the till records MachineLock "1". False when the screen is to stay
// open: the cashier wanted to close the shift but left the dialog without closing it.
bool CloseWorkOnScreenClose(const std::function<bool()>& runCloseDialog);
