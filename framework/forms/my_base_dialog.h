#pragma once
// The program's base of the modal dialogs: the screen font, translated captions (bare
// keys while Ctrl is held; a key without text leaves the caption empty), help on F1 for
// HelpKey (the editor while Ctrl is held), tool tips from the stored help, F7 swallowed,
// and no OK over a typed number the strict reader refuses.

#include "platform/ui/base_dialog.h"

class CMyBaseDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CMyBaseDialog(int templateId = 0, QWidget* parent = nullptr);

    bool OnInitDialog() override;

public slots:
    // OK is taken only while every number the user typed is one the dialog's fields keep
    // (CheckTypedNumbers): the first that is not is said, naming the field.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
