#pragma once
// Where printed documents go: the print dialog and the printer, the preview window, and
// the page setup. The program uses the machine's dialogs on one program-wide printer,
// so the page set up in Print Setup is the one later jobs start from; tests install a
// runner that writes each job to a PDF file instead, and every form prints offscreen.

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// One job: its pages drawn onto a paged device (false when the device failed).
struct CPrintJob {
    int pageCount = 0;
    QString title;
    std::function<bool(QPagedPaintDevice& device, int fromPage, int toPage)> printPages;
};

enum class PrintOutcome { Printed, Cancelled, Failed };

struct CPrintRunner {
    // Prints the job: through the print dialog when askPrinter, else straight to the
    // program's printer.
    std::function<PrintOutcome(QWidget* parent, const CPrintJob& job, bool askPrinter)> print;
    // Shows the job in the preview window.
    std::function<PrintOutcome(QWidget* parent, const CPrintJob& job)> preview;
    // The page setup of the program's printer (paper, orientation, margins).
    std::function<void(QWidget* parent)> printSetup;
};

// The runner in use; until one is installed, the machine's dialogs.
CPrintRunner& PrintRunner();
void InstallPrintRunner(CPrintRunner runner);
// Back to the machine's dialogs.
void ResetPrintRunner();

// The printer every job starts from.
QPrinter& ProgramPrinter();

// The PDF file the print dialog proposes for a job once an earlier job was printed to
// lastFile: the job's title as the name, in lastFile's folder, so that no document
// proposes the file of the one before; "" while nothing was printed to a file. A job
// printed without the dialog goes where the printer is set.
QString ProposedPdfFile(const QString& lastFile, const QString& title);
