/*
 * Turns a clicked cell into the command and the field with its number that open the linked
 * document.
 */
#include "reports/core/bill_links.h"

#include "framework/core/command_ids.h"

std::optional<ReportDrillDown> BillLinkDrillDown(const BillLinkColumns& links, int column, int level,
                                                 const QString& text)
{
    const QString number = text.trimmed();
    // A cell of blanks trims to nothing and gives no link, even in a link column.
    if (number.isEmpty() || level != links.level)
        return std::nullopt;
    if (column == links.billColumn)
        return ReportDrillDown{kCmdFrontStoreSale, {QStringLiteral("DocNo"), number}};
    if (column == links.taxInvoiceColumn)
        return ReportDrillDown{kCmdFullTaxInvoice, {QStringLiteral("TaxNo"), number}};
    return std::nullopt;
}
