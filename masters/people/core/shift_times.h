#pragma once
// The start and stop times of work shifts, stored as hours, a colon and minutes.

#include <QString>

// The time written "HH:MM" when the text is exactly two digits of an hour 0-23, a colon
// and two digits of a minute 0-59; "Error" for any other text ("7:30", "07.30", "24:00").
QString NormalizeTime(const QString& text);

// A shift line may be stored when it gives both times or neither, and each given time
// normalises.
bool IsShiftTimesValid(const QString& start, const QString& stop);
