#pragma once
// This workstation's till settings, kept in the settings store across a change of company:
// the machine (MachineNo, MachineCode) and the shift open on it (CashierCode, WorkNo,
// WorkStatus). They are a company's while its POS machines hold the stored machine number;
// a stored machine that is not the logged-on company's stays as it is, with its shift,
// whatever the company's own forms save or replace.

#include <QString>

class CZDataSource;

// Whether the stored machine is the company's: a row of its POS machines holds the number
// (letter case aside, as the table's key). No stored machine is nobody else's either: true.
// The one rule of it: the Sample Data transfer, the till's check before a sale and the
// POS machine page of System Configuration all ask here.
bool TillMachineIsCompanys(CZDataSource& company, const QString& machineNo);

// The stored machine number of this workstation.
QString StoredTillMachine();
