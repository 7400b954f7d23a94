/*
 * Copies the .kfm layouts found under :/forms into the given folder, in name order.
 */
#include "platform/printform/shipped_layouts.h"

#include <QDir>

#include "platform/core/shipped_file.h"

bool InstallShippedLayouts(const QString& folder)
{
    const QDir shipped(QStringLiteral(":/forms"));
    bool all = true;
    // The call stands left of && so that one failure does not skip the files after it.
    for (const QString& name : shipped.entryList({QStringLiteral("*.kfm")}, QDir::Files, QDir::Name))
        all = InstallShippedFile(shipped.filePath(name), folder) && all;
    return all;
}
