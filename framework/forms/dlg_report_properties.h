#pragma once
// The report's print properties: what the printed page shows, the remark, the five report
// fonts, the page setup and the quick text printing on a printer port. It edits its own
// copy of the settings; the caller copies them back only when the dialog was confirmed.

#include <QDialog>

#include "platform/report/report_print_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgReportProperties : public QDialog {
    Q_OBJECT
public:
    static constexpr int kConfirmed = 11;  // the result of a confirmed dialog

    explicit CDlgReportProperties(QWidget* parent = nullptr);

    // Before exec(): the settings to edit. After kConfirmed: the settings chosen.
    ReportPrintSettings m_PrintSettings;
    int m_QuickPrint = 0;

    bool OnInitDialog();
    // The five settings of the quick printing are enabled only while it is checked.
    void OnQuickPrint();
    // Font buttons, by the font they edit.
    void OnFont(QFont ReportFonts::*font);
    void OnPageSetup();
    // Stores the controls into the settings; when quick printing is checked the port is
    // tried first, and a port that cannot be opened keeps the dialog open.
    void OnOK();

    // The controls by the ids of the dialog's template, for the screens and the tests.
    QWidget* Control(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readBack();

    QLineEdit* m_remark = nullptr;
    QCheckBox* m_quickPrint = nullptr;
    struct Check {
        QCheckBox* box;
        int CRepParameter::*field;
    };
    QList<Check> m_checks;
    struct Choice {
        QComboBox* combo;
        int ReportPrintSettings::*field;
    };
    QList<Choice> m_choices;
    bool m_initDone = false;
};
