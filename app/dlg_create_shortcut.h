#pragma once
// One desktop icon's settings: its name, whether it runs a program command or opens a
// file or command line, the command, the description and the icon file. The caller fills
// the members before the modal run (for an edit) and reads them after OK. OK needs a
// command or a shell command.

#include <QString>
#include <functional>

#include "framework/forms/my_base_dialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

constexpr int kCreateShortcutTemplate = 10788;

enum CreateShortcutControl {
    kShortcutCancel = 2,
    kShortcutOk = 10056,
    kShortcutClearIcon = 10157,
    kShortcutSelectCommand = 10173,
    kShortcutIconFile = 10176,
    kShortcutIsShell = 10183,
    kShortcutDescription = 10478,
    kShortcutName = 10479,
    kShortcutIsProgram = 10596,
    kShortcutShellCommand = 10639,
    kShortcutBrowseShell = 10640,
};

// Runs a modal dialog and answers its result; tests answer for the user.
using ShortcutDialogRunner = std::function<int(QDialog& dialog)>;

class CDlgCreateShortcut : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgCreateShortcut(QWidget* parent = nullptr);

    // The command dialog runs through it; by default modally.
    void SetDialogRunner(ShortcutDialogRunner runner) { m_runner = std::move(runner); }
    QWidget* Control(int id) const;

    bool OnInitDialog() override;
    void OnProgramCommand();
    void OnShellCommand();
    void OnBrowseShellCommand();
    void OnIconFile();
    void OnClearIcon();
    void OnSelectCommand();
    void OnOK();

    QString m_IconFile;
    int m_CommandId = -1;  // -1: no program command
    QString m_Name;
    int m_IsShellCommand = 0;
    int m_IsProgramCommand = 1;
    QString m_ShellCommand;
    QString m_Description;

private:
    void readControls();
    void showMembers();
    void enableControls();

    ShortcutDialogRunner m_runner;
    QLineEdit* m_nameEdit;
    QCheckBox* m_programBox;
    QCheckBox* m_shellBox;
    QLineEdit* m_shellEdit;
    QPushButton* m_browseShell;
    QPushButton* m_selectCommand;
    QPlainTextEdit* m_descriptionEdit;
};
