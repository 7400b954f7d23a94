#pragma once
// The sample company: a small Thai mini-mart that a new installation can log on to at
// once. It is created as a SQLite company in the data folder and registered as the
// stored connection "SAMPLE", and offered as the default log-on. A workstation whose
// till settings are empty becomes the sample's machine T1, scanning barcodes.

#include <QString>

class CZDataSource;

inline constexpr char kSampleCompanyName[] = "SAMPLE";
inline constexpr char kSampleCompanyFile[] = "sample-company.db";

struct SampleTillValue {
    const char* name;
    const char* value;
};
// The till settings the sample writes, by name. The small screen, the cash drawer and the
// customer display are written off, as a till without them behaves.
inline constexpr SampleTillValue kSampleTillValues[] = {
    {"MachineNo", "T1"},   {"MachineCode", "POS-01"}, {"Department", "D01"},    {"Warehouse", "WH1"},
    {"FindItemMode", "1"}, {"ScreenMode", "FALSE"},   {"MachineMode", "FALSE"}, {"DisplayMode", "FALSE"},
};

// Creates and registers the sample company unless a connection of that name exists.
// True when it is there afterwards.
bool InstallSampleCompany(CZDataSource& localDatabase, const QString& dataFolder, QString* error);
