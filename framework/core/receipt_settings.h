#pragma once
// What the receipt engine reads of the company and the till, taken from the settings the
// till has loaded at the moment of printing.

#include "platform/device/slip_printer.h"

CSlipSettings TillReceiptSettings();
