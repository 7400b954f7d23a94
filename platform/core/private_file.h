#pragma once
// Files the program writes that hold company data (exports, PDFs, receipts written to a
// file) are readable and writable by their owner only, whatever the umask: company
// figures are not for the other accounts of the machine.

#include <QSaveFile>
#include <QString>

// Opens the file to be written whole and put in place by commit(), owner-only from the
// first byte. False when it cannot be opened (file.errorString() says why).
bool OpenPrivateFile(QSaveFile& file);

// Makes a file that something else wrote (a printer's output file, a plain file standing
// for a receipt printer) owner-only; a device or a missing file is left alone.
void KeepFilePrivate(const QString& path);
void KeepFilePrivate(int fd);
