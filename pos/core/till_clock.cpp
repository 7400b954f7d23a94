/*
 * Pads each part to two digits, so 7:05:09 becomes "07:05:09 ".
 */
#include "pos/core/till_clock.h"

QString TillClockText(const QTime& time)
{
    return QString::asprintf("%02i:%02i:%02i ", time.hour(), time.minute(), time.second());
}
