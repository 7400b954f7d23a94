/*
 * Puts the application's working date in a field, clearing its old content first.
 */
#include "framework/forms/working_date_field.h"

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"

void ShowWorkingDate(CKMergeEdit& field)
{
    field.ClearData();
    field.SetDate(App().WorkingDate);
}
