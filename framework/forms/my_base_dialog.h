#pragma once
// The program's base of the modal dialogs: the screen font, translated captions (bare
// keys while Ctrl is held; a key without text leaves the caption empty), help on F1 for
// HelpKey (the editor while Ctrl is held), tool tips from the stored help, F7 swallowed.

#include "platform/ui/base_dialog.h"

class CMyBaseDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CMyBaseDialog(int templateId = 0, QWidget* parent = nullptr);

    bool OnInitDialog() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
