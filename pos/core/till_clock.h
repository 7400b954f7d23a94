#pragma once
// The till's clock as the sale screen shows it and the bill rows store it: "HH:MM:SS "
// with its trailing blank.

#include <QString>
#include <QTime>

QString TillClockText(const QTime& time);
