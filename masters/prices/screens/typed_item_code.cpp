/*
 * Trims the typed text and looks it up in the Code column of KXItem. An empty field returns early
 * with no look-up and no message, so callers see the same empty result as for an unknown code.
 */
#include "masters/prices/screens/typed_item_code.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/db/field_lookup.h"
#include "platform/ui/merge_edit.h"

QString TypedItemCode(CKMergeEdit& field)
{
    const QString typed = field.GetData().trimmed();
    if (typed.isEmpty())
        return {};
    const std::optional<QString> code =
        StoredCode(App().MainDataSource, QStringLiteral("KXItem"), QStringLiteral("Code"), typed);
    if (!code) {
        ShowMessage(AppText("MESS_ERROR_NOT_FIND_ITEMCODE"));
        field.setFocus();
    }
    return code.value_or(QString());
}
