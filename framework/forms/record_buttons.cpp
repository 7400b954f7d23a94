/*
 * Builds the record toolbar from one constant table and switches its buttons on and off. The table
 * fixes the order, captions and separators, and both toolbar functions walk it, so a new row gives
 * a button whose state is asked for as well. Captions are translated once, while the bar is built.
 */
#include "record_buttons.h"

#include "framework/core/command_ids.h"
#include "framework/forms/caption_translation.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/record_toolbar.h"

namespace {

struct ToolButton {
    int id;
    const char* text;
    // True puts a separator behind the button, as after Del, Next and Close.
    bool separatorAfter;
};
// Captions as a text key and the default text: the buttons speak the user's language.
constexpr ToolButton kToolButtons[] = {
    {kCmdRecNew, "!TB_NEW$New", false},       {kCmdRecSave, "!TB_SAVE$Save", false},
    {kCmdRecDelete, "!TB_DEL$Del", true},     {kCmdRecFind, "!TB_FIND$Find", false},
    {kCmdRecPrev, "!TB_PREV$Prev", false},    {kCmdRecNext, "!TB_NEXT$Next", true},
    {kCmdRecClose, "!TB_CLOSE$Close", true},  {kCmdRecInfo, "!TB_INFO$Info", false},
    {kCmdRecHelp, "!TB_HELP$Help", false},    {kCmdRecKey, "!TB_KEY$Key", false},
    {kCmdRecRecur, "!TB_RECUR$Recur", false},
};

}  // namespace

CMFCXToolBar* CreateRecordToolBar(QWidget* parent)
{
    auto* toolBar = new CMFCXToolBar(parent);
    toolBar->setObjectName(QStringLiteral("recordToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setFocusPolicy(Qt::NoFocus);
    for (const ToolButton& button : kToolButtons) {
        toolBar->AddButton(button.id, TranslateCaption(QString::fromLatin1(button.text), {.fallbackToDefault = true}));
        if (button.separatorAfter)
            toolBar->addSeparator();
    }
    return toolBar;
}

void EnableRecordButtons(CMFCXToolBar& toolBar, const std::function<bool(int commandId)>& isEnabled)
{
    // isEnabled is called once for each row and must hold a function: an empty std::function
    // throws when called.
    for (const ToolButton& button : kToolButtons)
        toolBar.EnableButton(button.id, isEnabled(button.id));
}

bool IsRecordWalkCommand(int commandId)
{
    return commandId == kCmdRecDelete || commandId == kCmdRecFind || commandId == kCmdRecPrev ||
           commandId == kCmdRecNext;
}
