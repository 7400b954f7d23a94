/*
 * Filters the events of the whole application and widens a dialog whose title needs more room than
 * it has. TitleWidth estimates the need, and the filter applies it on showing and on a title
 * change while visible. Dialogs are never narrowed, and the events pass on unchanged.
 */
#include "platform/ui/dialog_title_width.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>

namespace {

// The icon on the left and the minimise, maximise and close buttons on the right.
constexpr int kTitleBarChrome = 120;

class DialogTitleWidener : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A title may grow after the dialog is shown (a clock in it).
        const bool shown = event->type() == QEvent::Show;
        if (shown || event->type() == QEvent::WindowTitleChange) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && (shown || dialog->isVisible()))
                widen(*dialog);
        }
        return false;
    }

private:
    static void widen(QDialog& dialog)
    {
        const QScreen* screen = dialog.screen();
        // Without a screen the room equals the present width, so nothing is resized. On a screen
        // 800 wide, a title needing 900 gets 800.
        const int room = screen ? screen->availableGeometry().width() : dialog.width();
        const int wanted = qMin(TitleWidth(dialog), room);
        if (dialog.width() < wanted)
            dialog.resize(wanted, dialog.height());
    }
};

}  // namespace

int TitleWidth(const QWidget& window)
{
    QString title = window.windowTitle();
    // The program's name is not added when the title already consists of it.
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && title != program)
        title += QStringLiteral(" \u2014 ") + program;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarChrome;
}

void KeepDialogsAsWideAsTheirTitles()
{
    static DialogTitleWidener* widener = nullptr;
    // A repeated call must not install a second filter. The application object has to exist before
    // the first call.
    if (widener)
        return;
    widener = new DialogTitleWidener(qApp);
    qApp->installEventFilter(widener);
}
