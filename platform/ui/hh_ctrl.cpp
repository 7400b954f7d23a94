/*
 * Shows local HTML pages on top of QTextBrowser, whose source and history serve the navigation.
 * Printing passes through one runner shared by the viewers; while it is empty, the machine's print
 * dialog is used.
 */
#include "platform/ui/hh_ctrl.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>
#include <utility>

namespace {

bool printOnMachine(QWidget* parent, const QTextDocument& document)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

CHHCtrl::PrintRunner& installedRunner()
{
    // Static inside the function, so it exists from the first call on, whether SetPrintRunner or
    // PrintPage comes first. The reference lets SetPrintRunner replace it in place.
    static CHHCtrl::PrintRunner runner;
    return runner;
}

}  // namespace

CHHCtrl::CHHCtrl(QWidget* parent) : QTextBrowser(parent)
{
    // Links inside a page open in the viewer, never in another program.
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

bool CHHCtrl::Navigate(const QString& path)
{
    const QFileInfo file(path);
    const bool readable = !path.isEmpty() && file.isFile() && file.isReadable();
    if (!readable) {
        clear();
        return false;
    }
    // HtmlResource has the file read as HTML whatever its extension says.
    setSource(QUrl::fromLocalFile(file.absoluteFilePath()), QTextDocument::HtmlResource);
    return true;
}

QString CHHCtrl::CurrentFile() const { return source().isLocalFile() ? source().toLocalFile() : QString(); }

void CHHCtrl::GoBack() { backward(); }

void CHHCtrl::GoForward() { forward(); }

bool CHHCtrl::PrintPage()
{
    const PrintRunner& runner = installedRunner();
    return runner ? runner(this, *document()) : printOnMachine(this, *document());
}

void CHHCtrl::SetPrintRunner(PrintRunner runner) { installedRunner() = std::move(runner); }
