/*
 * Prepares a form that keeps no record: the constructor hands over the application's databases,
 * the initial update sets caption, texts and tips, and commands or keys not taken here go on to
 * the platform's form.
 */
#include "my_base_form_view.h"

#include <QKeyEvent>

#include "framework/core/app_context.h"
#include "framework/core/company_title.h"
#include "framework/core/form_help.h"
#include "framework/forms/caption_translation.h"
#include "framework/forms/help_tips.h"
#include "framework/forms/text_keys_gesture.h"
#include "platform/core/ui_services.h"

CMyBaseFormView::CMyBaseFormView(int templateId, QWidget* parent) : CBaseFormView(templateId, parent)
{
    SetTipsSet(&App().LocalDatabase);
    SetDataSource(&App().MainDataSource);
}

void CMyBaseFormView::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    // FormTitle and HelpKey are read in this method, so a concrete form sets them before it runs.
    setWindowTitle(FormWindowTitle(App(), FormTitle));
    CaptionRule rule;
    rule.showKeys = HeldForTextKeys(Qt::ControlModifier);
    rule.skipEdits = true;
    TranslateChildCaptions(this, rule, FormFont());
    ApplyHelpTips(this, HelpKey, tipsSet());
}

bool CMyBaseFormView::onCommand(int id)
{
    if (id == kCmdFormClose) {
        CloseFormFrame();
        return true;
    }
    if (id == kCmdRecHelp) {
        OpenHelp(HelpKey);
        return true;
    }
    return CBaseFormView::onCommand(id);
}

void CMyBaseFormView::keyPressEvent(QKeyEvent* event)
{
    // F7 goes nowhere.
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_F7) {
        if (event->key() == Qt::Key_F1)
            OpenHelp(HelpKey);
        // Accepted for both keys, so Qt does not pass them on to the parent widget.
        event->accept();
        return;
    }
    CBaseFormView::keyPressEvent(event);
}

QString CMyBaseFormView::FormText(const QString& key) const { return App().GetText(key); }
