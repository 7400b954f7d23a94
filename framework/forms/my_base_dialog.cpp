/*
 * Hands the application's databases and data folder to the platform dialog, fills in captions and
 * help tips when the dialog opens, and checks the typed numbers before OK.
 */
#include "my_base_dialog.h"

#include <QKeyEvent>

#include "framework/core/app_context.h"
#include "framework/core/form_help.h"
#include "framework/forms/caption_translation.h"
#include "framework/forms/help_tips.h"
#include "framework/forms/text_keys_gesture.h"
#include "framework/forms/typed_field.h"
#include "platform/core/ui_services.h"

CMyBaseDialog::CMyBaseDialog(int templateId, QWidget* parent) : CBaseDialog(templateId, parent)
{
    SetTipsSet(&App().LocalDatabase);
    SetDataSource(&App().MainDataSource);
    SetFolder(App().GetDataFolder());
}

bool CMyBaseDialog::OnInitDialog()
{
    // HelpKey must be set before this runs, since the tips are looked up with it below.
    CBaseDialog::OnInitDialog();
    CaptionRule rule;
    rule.showKeys = HeldForTextKeys(Qt::ControlModifier);
    TranslateChildCaptions(this, rule, FormFont());
    ApplyHelpTips(this, HelpKey, tipsSet());
    return true;
}

void CMyBaseDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_F7) {
        if (event->key() == Qt::Key_F1)
            OpenHelp(HelpKey);
        event->accept();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

void CMyBaseDialog::accept()
{
    // A refused number returns without the base's accept, so the dialog stays open with its input.
    if (CheckTypedNumbers(this))
        CBaseDialog::accept();
}
