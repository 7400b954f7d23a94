#pragma once
// The lock keys of the machine's keyboard. Qt tells which modifiers are held but not
// which lock keys are on, so this asks the X server's keyboard indicators when the
// program runs on X11, and else the keyboard lights the kernel lists; a machine with
// neither answers every key off.

#include "platform/core/ui_services.h"

LockKeyStates MachineLockKeys();
