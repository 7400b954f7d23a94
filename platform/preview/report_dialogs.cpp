/*
 * Keeps one set of dialog functions for the whole process, which callers reach through
 * ReportDialogs(). The set is built from Qt's modal dialogs on first use; installing another
 * overwrites it in place, so a reference taken earlier sees the new functions too. The functions
 * turn a dialog's outcome into a plain result: a page number, a text, or true for OK, with the
 * choice written into the caller's printer, font or colour.
 */
#include "platform/preview/report_dialogs.h"

#include <QAction>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFontDialog>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/core/ui_texts.h"
#include "platform/preview/dlg_report_layout.h"
#include "platform/ui/preview_size.h"

namespace {

// Qt's preview names its print command with its own translated text, the one looked for.
void HidePreviewPrint(QPrintPreviewDialog& dialog)
{
    // The context and source text must be those Qt uses for the action, or the comparison below
    // finds nothing to hide.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == print)
            action->setVisible(false);
}

ReportDialogSet qtDialogs()
{
    ReportDialogSet set;
    set.askPage = [](QWidget* parent, int current, int count) {
        bool ok = false;
        // The dialog limits the input to 1 through count, which leaves 0 free to mean cancelled.
        const int page = QInputDialog::getInt(
            parent, UiText(QStringLiteral("REPORT_GOTO_PAGE"), QStringLiteral("Go to page")),
            UiText(QStringLiteral("REPORT_PAGE_NUMBER"), QStringLiteral("Page (1 - %1):")).arg(count), current, 1,
            count, 1, &ok);
        return ok ? page : 0;
    };
    set.askFindText = [](QWidget* parent, const QString& last) {
        return QInputDialog::getText(parent, UiText(QStringLiteral("REPORT_FIND"), QStringLiteral("Find")),
                                     UiText(QStringLiteral("UICTL_FIND"), QStringLiteral("Find:")), QLineEdit::Normal,
                                     last);
    };
    set.printDialog = [](QWidget* parent, QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    set.preview = [](QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint, bool mayPrint) {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(UiText(QStringLiteral("REPORT_PREVIEW_TITLE"), QStringLiteral("Print Preview - %1"))
                                  .arg(printer.docName()));
        if (!mayPrint)
            HidePreviewPrint(dialog);
        SizePreviewToScreen(dialog);
        // The preview asks for its pages while exec() runs, and again when the user changes the
        // page settings, so paint has to be connected first and may be called several times.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
        dialog.exec();
    };
    set.layout = [](CDlgReportLayout& dialog) { return dialog.exec() == QDialog::Accepted; };
    set.chooseFont = [](QWidget* parent, QFont& font) {
        bool ok = false;
        // getFont returns a font even on cancel; only ok tells the two cases apart, so the
        // caller's font is left alone without it.
        const QFont chosen = QFontDialog::getFont(&ok, font, parent, QString(), QFontDialog::ScalableFonts);
        if (ok)
            font = chosen;
        return ok;
    };
    set.chooseColour = [](QWidget* parent, QColor& colour) {
        // A colour not yet set opens the dialog on black. An invalid result means cancelled and
        // leaves the caller's colour as it was.
        const QColor chosen = QColorDialog::getColor(colour.isValid() ? colour : QColor(Qt::black), parent);
        if (chosen.isValid())
            colour = chosen;
        return chosen.isValid();
    };
    set.pageSetup = [](QWidget* parent, QPrinter& printer) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return set;
}

ReportDialogSet& current()
{
    // Built on the first call, so the set is ready even for code that runs during static
    // initialisation.
    static ReportDialogSet set = qtDialogs();
    return set;
}

}  // namespace

ReportDialogSet& ReportDialogs() { return current(); }

void InstallReportDialogs(ReportDialogSet dialogs) { current() = std::move(dialogs); }

void ResetReportDialogs() { current() = qtDialogs(); }
