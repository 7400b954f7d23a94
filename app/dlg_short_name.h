#pragma once
// Asks for the name of a shortcut; the caller may set m_Name first and reads it after OK.

#include "framework/forms/my_base_dialog.h"

class QLineEdit;

class CDlgShortName : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgShortName(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    QString m_Name;

private:
    void OnOK();

    QLineEdit* m_edit;
};
