#pragma once
// A till's in-use status (TRmMachine.IsUse): 1 while a cashier works on it, 0 when not.
// A supervisor resets it when a till was left marked in use.

#include <QString>

constexpr int kMachineNotInUse = 0;
constexpr int kMachineInUse = 1;

struct CMachineStatus {
    QString Description;  // MyDescription
    int IsUse = kMachineNotInUse;
};

// The machine's description and status; an unknown machine reads as not in use.
CMachineStatus ReadMachineStatus(const QString& machineNo);

enum class MachineStatusUpdate {
    NoMachine,  // none chosen: nothing written
    Unchanged,  // no such machine row
    Changed,    // the row holds the status, and the user log says so
    Failed,     // the database refused; shown with its error, nothing written
};

// Writes the status of the machine and, when its row changed, a user-log row of the
// command (short word the text of "75000", menu id 32913), both or neither.
MachineStatusUpdate UpdateMachineStatus(const QString& machineNo, int isUse);
