#include "masters/prices/screens/typed_item_code.h"

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

QString TypedItemCode(CKMergeEdit& field)
{
    const QString typed = field.GetData().trimmed();
    if (typed.isEmpty())
        return {};
    const QString code = GetFieldByKey(QStringLiteral("KXItem"), QStringLiteral("Code"), QStringLiteral("Code"), typed);
    if (code.isEmpty()) {
        ShowMessage(AppText("MESS_ERROR_NOT_FIND_ITEMCODE"));
        field.setFocus();
    }
    return code;
}
