#pragma once
// A day of sales whose bill times sit on the edges of the hourly slots: half a minute
// after midnight, on the hour, half a minute past it and a second before midnight. They
// are sold by one cashier at the first till, paid in exact cash, on the Sunday before the
// sample's four weeks, so the figures of those weeks stay as they are.

#include <QDate>
#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// The day of these sales.
QDate SampleBillTimesDay();

// Writes the sales on the data source's open transaction, after the sample's other rows;
// false, with the reason, when a row is refused.
bool WriteSampleBillTimes(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
