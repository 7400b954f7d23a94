/*
 * Prints, previews and sets up pages through a replaceable set of three functions. Callers reach
 * the set through PrintRunner; the default functions put up Qt's dialogs on the one
 * ProgramPrinter, so its paper, margins and last output file carry over to the next job. The pages
 * are drawn by the job's own printPages callback, which gets 0, 0 when no page range was chosen.
 */
#include "framework/forms/print_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/core/menu_mnemonics.h"
#include "platform/core/private_file.h"
#include "platform/ui/preview_size.h"

namespace {

PrintOutcome printOnMachine(QWidget* parent, const CPrintJob& job, bool askPrinter)
{
    QPrinter& printer = ProgramPrinter();
    // Form titles are menu texts: the document (and the file the print dialog proposes)
    // is named without the menu's marks.
    printer.setDocName(PlainTitle(job.title));
    int fromPage = 0;
    int toPage = 0;
    if (askPrinter) {
        // Must come before the dialog, which starts from the printer's settings.
        printer.setOutputFileName(ProposedPdfFile(printer.outputFileName(), job.title));
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, job.pageCount);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted)
            return PrintOutcome::Cancelled;
        if (printer.printRange() == QPrinter::PageRange) {
            fromPage = printer.fromPage();
            toPage = printer.toPage();
        }
    }
    const bool printed = job.printPages(printer, fromPage, toPage);
    KeepFilePrivate(printer.outputFileName());  // printed to a PDF file
    return printed ? PrintOutcome::Printed : PrintOutcome::Failed;
}

PrintOutcome previewOnMachine(QWidget* parent, const CPrintJob& job)
{
    QPrintPreviewDialog dialog(&ProgramPrinter(), parent);
    dialog.setWindowTitle(PlainTitle(job.title));
    SizePreviewToScreen(dialog);
    bool failed = false;
    // The preview asks for its pages again when its settings change, so one showing may draw them
    // several times, and one failed drawing marks the whole preview as failed. printPages stands
    // left of the || so that it still runs after a failure.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job, &failed](QPrinter* printer) { failed = !job.printPages(*printer, 0, 0) || failed; });
    dialog.exec();
    return failed ? PrintOutcome::Failed : PrintOutcome::Printed;
}

void setupOnMachine(QWidget* parent)
{
    QPageSetupDialog dialog(&ProgramPrinter(), parent);
    dialog.exec();
}

CPrintRunner machineRunner() { return {printOnMachine, previewOnMachine, setupOnMachine}; }

CPrintRunner& current()
{
    // Install and reset assign to this same object, so a reference got from PrintRunner sees the
    // new functions.
    static CPrintRunner runner = machineRunner();
    return runner;
}

}  // namespace

CPrintRunner& PrintRunner() { return current(); }

void InstallPrintRunner(CPrintRunner runner) { current() = std::move(runner); }

void ResetPrintRunner() { current() = machineRunner(); }

QString ProposedPdfFile(const QString& lastFile, const QString& title)
{
    if (lastFile.isEmpty())
        return {};
    QString name = PlainTitle(title);
    // Characters no file name may hold on the machines the program runs on.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    // A plain title "Stock 1/2" after a last file /tmp/a.pdf gives /tmp/Stock 1-2.pdf.
    name.replace(unsafe, QStringLiteral("-"));
    return QFileInfo(lastFile).dir().filePath(name + QStringLiteral(".pdf"));
}

QPrinter& ProgramPrinter()
{
    // Built at the first call, which must come after the application object exists: Qt needs it
    // for a QPrinter.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}
