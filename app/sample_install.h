#pragma once
// The sample company: a small Thai mini-mart that a new installation can log on to at
// once. It is created as a SQLite company in the data folder and registered as the
// stored connection "SAMPLE", and offered as the default log-on.

#include <QString>

class CZDataSource;

inline constexpr char kSampleCompanyName[] = "SAMPLE";
inline constexpr char kSampleCompanyFile[] = "sample-company.db";

// Creates and registers the sample company unless a connection of that name exists.
// True when it is there afterwards.
bool InstallSampleCompany(CZDataSource& localDatabase, const QString& dataFolder, QString* error);
