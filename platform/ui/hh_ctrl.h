#pragma once
// The HTML viewer the forms embed: shows one local HTML file at a time, keeps the files
// shown before and after it to go back and forward, and prints the page shown. Printing
// goes through a runner that the program leaves on the machine's print dialog and tests
// replace, so a form prints offscreen.

#include <QString>
#include <QTextBrowser>
#include <functional>

class QTextDocument;

class CHHCtrl : public QTextBrowser {
    Q_OBJECT
public:
    explicit CHHCtrl(QWidget* parent = nullptr);

    // Shows the file; the one shown before is kept for GoBack. False when the file cannot
    // be read, the viewer then showing nothing.
    bool Navigate(const QString& path);
    // The local file shown; empty before the first Navigate.
    QString CurrentFile() const;
    void GoBack();
    void GoForward();
    // Prints the page shown through the runner; false when it was cancelled or failed.
    bool PrintPage();

    // Prints a document for the viewer beside it (parent); true when it was printed.
    using PrintRunner = std::function<bool(QWidget* parent, const QTextDocument& document)>;
    // Installs the runner every viewer prints through (an empty one: the machine's print
    // dialog again).
    static void SetPrintRunner(PrintRunner runner);
};
