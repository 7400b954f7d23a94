#pragma once
// The program's base of the simple forms, the ones that keep no record of their own
// (grid masters, configuration, wizards): the frame caption, the screen font, translated
// captions (bare keys while Ctrl is held), help on F1 and 518 for HelpKey (the editor while
// Ctrl is held), tool tips from the stored help, F7 swallowed, 10001 closes.

#include "platform/ui/base_form_view.h"

class CMyBaseFormView : public CBaseFormView {
    Q_OBJECT
public:
    explicit CMyBaseFormView(int templateId = 0, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QString FormText(const QString& key) const override;
};
