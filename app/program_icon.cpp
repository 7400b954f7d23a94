/*
 * Sets the application-wide default icon, which a window's own icon overrides.
 */
#include "app/program_icon.h"

#include <QApplication>

#include "platform/ui/icon_file.h"

void InstallProgramIcon() { QApplication::setWindowIcon(IconFromFile(QString::fromLatin1(kProgramIconFile))); }
