#include "promo_groups.h"

#include <QStringList>

#include "framework/core/command_ids.h"
#include "masters/core/line_codes.h"
#include "masters/prices/core/replace_grid_rows.h"
#include "platform/db/zoledb.h"

const std::array<CPromoGroupColumn, 20> kPromoGroupColumns = {{
    {"Code", kFieldText, &CPromoGroupLine::Code},
    {"Name", kFieldText, &CPromoGroupLine::Name},
    {"StartItemGroup", kFieldText, &CPromoGroupLine::StartItemGroup},
    {"StopItemGroup", kFieldText, &CPromoGroupLine::StopItemGroup},
    {"FromDate", kFieldDate, &CPromoGroupLine::FromDate},
    {"ToDate", kFieldDate, &CPromoGroupLine::ToDate},
    {"FromARGroup", kFieldText, &CPromoGroupLine::FromARGroup},
    {"ToARGroup", kFieldText, &CPromoGroupLine::ToARGroup},
    {"FromQty", kFieldNumber, &CPromoGroupLine::FromQty},
    {"ToQty", kFieldNumber, &CPromoGroupLine::ToQty},
    {"SalePrice", kFieldNumber, &CPromoGroupLine::SalePrice},
    {"DiscountWord", kFieldText, &CPromoGroupLine::DiscountWord},
    {"FromItemType", kFieldText, &CPromoGroupLine::FromItemType},
    {"ToItemType", kFieldText, &CPromoGroupLine::ToItemType},
    {"FromColor", kFieldText, &CPromoGroupLine::FromColor},
    {"ToColor", kFieldText, &CPromoGroupLine::ToColor},
    {"FromCategory", kFieldText, &CPromoGroupLine::FromCategory},
    {"ToCategory", kFieldText, &CPromoGroupLine::ToCategory},
    {"FromBrand", kFieldText, &CPromoGroupLine::FromBrand},
    {"ToBrand", kFieldText, &CPromoGroupLine::ToBrand},
}};

bool LoadPromoGroups(CZDataSource& source, QList<CPromoGroupLine>& lines)
{
    lines.clear();
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT * FROM TRMPromoGroup ORDER BY RowOrder")))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        CPromoGroupLine line;
        for (const CPromoGroupColumn& column : kPromoGroupColumns)
            line.*column.value = rows.GetFieldValue(QLatin1String(column.name));
        lines.append(line);
    }
    return true;
}

bool IsCompletePromoGroup(const CPromoGroupLine& line)
{
    return !line.Code.isEmpty() && !line.StartItemGroup.isEmpty() && !line.StopItemGroup.isEmpty();
}

int FindRepeatedPromoGroup(const QList<CPromoGroupLine>& lines)
{
    QStringList codes;
    for (const CPromoGroupLine& line : lines)
        codes << line.Code;
    return FindRepeatedCode(codes);
}

bool SavePromoGroups(CZDataSource& source, const QList<CPromoGroupLine>& lines, const QString& logWord, QString* error)
{
    CGridRowsSave save;
    save.table = QStringLiteral("TRMPromoGroup");
    for (const CPromoGroupLine& line : lines) {
        if (!IsCompletePromoGroup(line))
            continue;
        CMakeSQLScript script;
        for (const CPromoGroupColumn& column : kPromoGroupColumns)
            script.AddFieldForSave(QLatin1String(column.name), line.*column.value, column.kind);
        save.lines.append(script);
    }
    save.logWord = logWord;
    save.menuId = kCmdPromotionGroups;
    save.detailCount = int(lines.size());
    return ReplaceGridRows(source, save, error);
}
