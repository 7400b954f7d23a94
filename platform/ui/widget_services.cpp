/*
 * Builds the service set from Qt's widgets and the machine's own state, and installs it together
 * with the message boxes. The year type function given to InstallWidgetServices travels through
 * the set into both file choosers, which pass it on for each dialog they open. The boxes look up
 * the active window when they are shown, not when they are installed.
 */
#include "platform/ui/widget_services.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/core/database_clock.h"
#include "platform/core/message_service.h"
#include "platform/core/save_file_path.h"
#include "platform/ui/dialog_title_width.h"
#include "platform/ui/file_dialog_dates.h"
#include "platform/ui/lock_key_states.h"
#include "platform/ui/shell_open.h"

namespace {

// The dialog's own question would ask about the name as typed, before the chosen type's
// extension is added: the question is asked of the file that will be written, and a No
// goes back to the dialog.
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                       const std::function<int()>& yearType)
{
    QFileDialog dialog(parent, caption, folder, filter);
    ShowProgramDates(dialog, yearType);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A refused overwrite runs the same dialog object again instead of a new one starting from the
    // first folder. The loop ends with a path that may be written, or when the user cancels.
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = PathOfChosenType(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
        if (MayWriteOver(path))
            return path;
    }
    // Also reached when the dialog is accepted with nothing selected, which counts as no choice.
    return QString();
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                       const std::function<int()>& yearType)
{
    QFileDialog dialog(parent, caption, folder, filter);
    ShowProgramDates(dialog, yearType);
    // The default mode would accept a typed name that does not exist. This one also limits the
    // choice to a single file, so the first entry below is the whole selection.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// The function is taken by value and copied into both file lambdas, because they are called long
// after this returns.
UiServiceSet WidgetUiServices(std::function<int()> yearType)
{
    UiServiceSet s;
    s.beep = [] { QApplication::beep(); };
    s.now = [] { return QDateTime::currentDateTime(); };
    s.databaseNow = DatabaseClockNow;
    // Waits in a local event loop rather than sleeping, so painting and timers go on meanwhile.
    // Keys and clicks are held back, not dropped: Qt delivers them once events are processed
    // without the exclusion.
    s.pause = [](int milliseconds) {
        QEventLoop wait;
        // A negative time counts as 0. The timer can fire only once the loop below runs, so the
        // quit cannot come too early and leave the loop waiting.
        QTimer::singleShot(qMax(0, milliseconds), &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    };
    s.heldKeys = [] { return QGuiApplication::queryKeyboardModifiers(); };
    s.lockKeys = MachineLockKeys;
    s.screenGeometry = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    };
    s.openFileName = [yearType](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
        return chooseOpenFile(parent, caption, folder, filter, yearType);
    };
    s.saveFileName = [yearType](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
        return chooseSaveFile(parent, caption, folder, filter, yearType);
    };
    s.openShell = OpenThroughShell;
    return s;
}

void InstallWidgetServices(std::function<int()> yearType)
{
    // The function is moved on here, so yearType must not be used further down.
    InstallDefaultUiServices(WidgetUiServices(std::move(yearType)));
    KeepDialogsAsWideAsTheirTitles();
    // The order of the three functions tells them apart: a plain message, a yes/no question, and
    // the question about unsaved changes.
    InstallMessagePresenter(
        {[](const QString& text) {
             QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
         },
         [](const QString& text) {
             // No is the one button with a rejecting role, so Qt takes Escape and the close button
             // as No, and the answer is false.
             return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(), text,
                                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
         },
         [](const QString& text) {
             // Escape and the window's close button stay: nothing is lost by either.
             switch (QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(), text,
                                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                           QMessageBox::Save)) {
             // Save is also the default button, so Enter alone ends here.
             case QMessageBox::Save:
                 return ChangesAnswer::Save;
             case QMessageBox::Discard:
                 return ChangesAnswer::Discard;
             // Qt reports Escape and the close button as Cancel when a box has that button, so
             // they arrive here with it.
             default:
                 return ChangesAnswer::Stay;
             }
         }});
}
