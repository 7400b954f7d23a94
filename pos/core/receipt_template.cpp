/*
 * Installs the receipt template from the program's built-in Qt resources.
 */
#include "pos/core/receipt_template.h"

#include "platform/core/shipped_file.h"

bool InstallReceiptTemplate(const QString& folder)
{
    return InstallShippedFile(QStringLiteral(":/") + QString::fromLatin1(kReceiptTemplateFile), folder);
}
