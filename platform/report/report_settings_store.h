#pragma once
// A user's print settings of one report (and whether it prints quickly as text), kept in
// the workstation's local database (table ReportPrintSetting) by user and report key, so
// the properties a user chose are there again after a restart.

#include <QString>

#include "platform/report/report_print_settings.h"

class CZDataSource;

// Fills settings and quickPrint from the saved row; false, leaving both as they were,
// when none is saved or it cannot be read.
bool LoadReportPrintSettings(CZDataSource& local, const QString& user, const QString& reportKey,
                             ReportPrintSettings& settings, int& quickPrint);
// Replaces the saved row, whole or not at all.
bool SaveReportPrintSettings(CZDataSource& local, const QString& user, const QString& reportKey,
                             const ReportPrintSettings& settings, int quickPrint);
