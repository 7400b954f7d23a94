#pragma once
// Writing to a port opened without blocking. A device that stopped taking bytes (a printer
// out of paper, a display unplugged, a line held by XOFF) must not freeze the till: a write
// that is not done within 10 ms per byte plus 50 ms, the write time-out of the till's serial
// lines, has failed.

#include <QByteArray>

// Writes every byte to the non-blocking descriptor fd, waiting with poll() whenever the
// device is full. False on an error, a hang-up, or when the time above is spent.
bool WriteToDevice(int fd, const QByteArray& bytes);
