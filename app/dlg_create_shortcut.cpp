/*
 * Lets the user set up one shortcut by moving values between public members and controls. The
 * handlers that redraw the controls first call readControls(), then change a member, then call
 * showMembers(); skipping the first step would lose what was typed since. The command number and
 * the icon file have no control showing them and live in their members alone. The two check boxes
 * exclude each other, and OnOK() accepts only with a command or a shell command.
 */
#include "app/dlg_create_shortcut.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/dlg_select_command.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"

namespace {

// Names the control by its number in decimal, which is what Control() searches for.
template <typename Widget>
Widget* shortcutControl(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// Auto-default is off on every button, which leaves OK, made the default in the constructor, as
// the one that Enter presses.
QPushButton* shortcutButton(const char* caption, int id, QWidget* parent)
{
    auto* b = shortcutControl(new QPushButton(QString::fromUtf8(caption), parent), id);
    b->setAutoDefault(false);
    return b;
}

// The folder a file dialog starts in: that of the path shown, if any.
QString folderOf(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).absolutePath(); }

}  // namespace

CDlgCreateShortcut::CDlgCreateShortcut(QWidget* parent)
    : CMyBaseDialog(kCreateShortcutTemplate, parent),
      m_runner([](QDialog& dialog) { return dialog.exec(); }),
      m_nameEdit(shortcutControl(new QLineEdit(this), kShortcutName)),
      m_programBox(
          shortcutControl(new QCheckBox(QStringLiteral("SHORTCUT_PROGRAM_COMMAND$"), this), kShortcutIsProgram)),
      m_shellBox(shortcutControl(new QCheckBox(QStringLiteral("SHORTCUT_SHELL_COMMAND$"), this), kShortcutIsShell)),
      m_shellEdit(shortcutControl(new QLineEdit(this), kShortcutShellCommand)),
      m_browseShell(shortcutButton("SHORTCUT_BROWSE$", kShortcutBrowseShell, this)),
      m_selectCommand(shortcutButton("SHORTCUT_COMMAND_BUTTON$", kShortcutSelectCommand, this)),
      m_descriptionEdit(shortcutControl(new QPlainTextEdit(this), kShortcutDescription))
{
    QPushButton* iconFile = shortcutButton("SHORTCUT_ICON_FILE$", kShortcutIconFile, this);
    QPushButton* clearIcon = shortcutButton("SHORTCUT_CLEAR_ICON$", kShortcutClearIcon, this);
    QPushButton* ok = shortcutButton("SHORTCUT_OK$", kShortcutOk, this);
    QPushButton* cancel = shortcutButton("CANCEL$", kShortcutCancel, this);
    ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("SHORTCUT_NAME_LABEL$"), this), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("SHORTCUT_COMMAND_LABEL$"), this), 1, 0);
    grid->addWidget(m_programBox, 1, 1);
    grid->addWidget(m_selectCommand, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("SHORTCUT_COMMAND_LABEL$"), this), 2, 0);
    grid->addWidget(m_shellBox, 2, 1);
    auto* shell = new QHBoxLayout;
    shell->addWidget(m_shellEdit, 1);
    shell->addWidget(m_browseShell);
    grid->addLayout(shell, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("SHORTCUT_DESCRIPTION_LABEL$"), this), 4, 0, Qt::AlignTop);
    grid->addWidget(m_descriptionEdit, 4, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {iconFile, clearIcon})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel})
        buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0, 1, 3);

    // clicked is emitted for the user's clicks but not for setChecked, so showMembers() can set
    // both boxes from inside these handlers without calling them again.
    connect(m_programBox, &QCheckBox::clicked, this, &CDlgCreateShortcut::OnProgramCommand);
    connect(m_shellBox, &QCheckBox::clicked, this, &CDlgCreateShortcut::OnShellCommand);
    connect(m_browseShell, &QPushButton::clicked, this, &CDlgCreateShortcut::OnBrowseShellCommand);
    connect(m_selectCommand, &QPushButton::clicked, this, &CDlgCreateShortcut::OnSelectCommand);
    connect(iconFile, &QPushButton::clicked, this, &CDlgCreateShortcut::OnIconFile);
    connect(clearIcon, &QPushButton::clicked, this, &CDlgCreateShortcut::OnClearIcon);
    connect(ok, &QPushButton::clicked, this, &CDlgCreateShortcut::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* CDlgCreateShortcut::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

// The caller's values have to be in the members by now, as both calls below take their state from
// them.
bool CDlgCreateShortcut::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("CREATE_SHORTCUT"));
    enableControls();
    showMembers();
    return true;
}

// Leaves m_IconFile and m_CommandId alone, because no control holds them.
void CDlgCreateShortcut::readControls()
{
    m_Name = m_nameEdit->text();
    m_IsProgramCommand = m_programBox->isChecked() ? 1 : 0;
    m_IsShellCommand = m_shellBox->isChecked() ? 1 : 0;
    m_ShellCommand = m_shellEdit->text();
    m_Description = m_descriptionEdit->toPlainText();
}

void CDlgCreateShortcut::showMembers()
{
    m_nameEdit->setText(m_Name);
    m_programBox->setChecked(m_IsProgramCommand != 0);
    m_shellBox->setChecked(m_IsShellCommand != 0);
    m_shellEdit->setText(m_ShellCommand);
    m_descriptionEdit->setPlainText(m_Description);
}

// Decided by m_IsShellCommand alone: the shell field with its browse button and the command button
// are never enabled together. It reads the member and not the box, so the member has to be current
// first.
void CDlgCreateShortcut::enableControls()
{
    m_shellEdit->setEnabled(m_IsShellCommand != 0);
    m_browseShell->setEnabled(m_IsShellCommand != 0);
    m_selectCommand->setEnabled(m_IsShellCommand == 0);
}

void CDlgCreateShortcut::OnProgramCommand()
{
    readControls();
    // One of the two is always set. If the user unticks the program box, readControls() gives 0
    // and 0, and this line makes the shell flag 1, so the shell field opens.
    m_IsShellCommand = m_IsProgramCommand ? 0 : 1;
    enableControls();
    // Cleared in both directions, and only after readControls(), which would otherwise bring the
    // old text back from the field.
    m_ShellCommand.clear();
    showMembers();
}

// The mirror of OnProgramCommand(): unticking the shell box ticks the program box. The shell
// command text is kept here, though its field is disabled.
void CDlgCreateShortcut::OnShellCommand()
{
    readControls();
    enableControls();
    m_IsProgramCommand = m_IsShellCommand ? 0 : 1;
    showMembers();
}

void CDlgCreateShortcut::OnBrowseShellCommand()
{
    // showMembers() below rewrites every control, so a name or description typed meanwhile has to
    // be taken into the members first.
    readControls();
    const QString path = UiServices().openFileName(this, AppText("CREATE_SHORTCUT"), folderOf(m_ShellCommand),
                                                   AppText("SHORTCUT_ALL_FILES"));
    if (path.isEmpty())
        return;
    m_ShellCommand = path;
    showMembers();
}

void CDlgCreateShortcut::OnIconFile()
{
    readControls();
    const QString path = UiServices().openFileName(this, AppText("CREATE_SHORTCUT"), folderOf(m_IconFile),
                                                   AppText("SHORTCUT_ICON_FILES"));
    // A cancelled file dialog gives an empty path, and the earlier icon stays. Removing it is left
    // to OnClearIcon().
    if (!path.isEmpty())
        m_IconFile = path;
}

void CDlgCreateShortcut::OnClearIcon()
{
    // For an icon a.ico the question has " [a.ico] " between its two texts.
    const QString question =
        AppText("YOU_WANT_CANCEL_FILE") + QStringLiteral(" [") + m_IconFile + QStringLiteral("] ") + AppText("YES_NO");
    if (AskYesNo(question))
        m_IconFile.clear();
}

void CDlgCreateShortcut::OnSelectCommand()
{
    // The dialog lives on the stack, so its choice is copied before it goes out of scope. Any
    // result other than Accepted keeps the command chosen earlier.
    CDlgSelectCommand dialog(this);
    if (m_runner(dialog) == QDialog::Accepted)
        m_CommandId = dialog.m_CommandId;
}

void CDlgCreateShortcut::OnOK()
{
    readControls();
    // Strips whitespace at the end only: "  calc  " becomes "  calc", and a text of nothing but
    // spaces becomes empty and counts as no command below.
    m_ShellCommand.remove(QRegularExpression(QStringLiteral("\\s+$")));
    // Either one is enough: a chosen command passes with an empty shell command, and a shell
    // command passes while the number is still -1.
    if (m_CommandId == -1 && m_ShellCommand.trimmed().isEmpty()) {
        ShowMessage(AppText("SELECT_COMMAND"));
        return;
    }
    accept();
}
