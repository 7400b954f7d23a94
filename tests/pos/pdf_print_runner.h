#pragma once
// The printer of the print tests: every job, printed or previewed, becomes a PDF file in
// a folder of the test, read back with poppler's pdfinfo and pdftotext (pdf_text.h).

#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include "framework/forms/print_runner.h"
#include "support/pdf_text.h"

class PdfPrintRunner {
public:
    explicit PdfPrintRunner(const QString& folder) : m_folder(folder)
    {
        InstallPrintRunner({[this](QWidget*, const CPrintJob& job, bool askPrinter) {
                                return write(job, askPrinter ? "print asking" : "print direct");
                            },
                            [this](QWidget*, const CPrintJob& job) { return write(job, "preview"); },
                            [this](QWidget*) { jobs << "setup"; }});
    }
    ~PdfPrintRunner() { ResetPrintRunner(); }
    PdfPrintRunner(const PdfPrintRunner&) = delete;
    PdfPrintRunner& operator=(const PdfPrintRunner&) = delete;

    QStringList jobs;   // how each job came: "print asking", "print direct", "preview", "setup"
    QStringList files;   // the PDF of each printed or previewed job
    QStringList titles;  // the title of each printed or previewed job

    static int PageCount(const QString& pdf)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(60000);
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                                  .match(QString::fromUtf8(info.readAllStandardOutput()));
        return pages.hasMatch() ? pages.captured(1).toInt() : -1;
    }
    // The whole text, comparable with PdfComparable of what should be there.
    static QString Text(const QString& pdf) { return PdfComparable(PdfPageTexts(pdf).join(QString())); }

private:
    PrintOutcome write(const CPrintJob& job, const char* how)
    {
        jobs << QString::fromLatin1(how);
        titles << job.title;
        const QString path = QDir(m_folder).filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        bool printed = false;
        {
            QPdfWriter writer(path);
            printed = job.printPages(writer, 0, 0);
        }
        files << path;
        return printed ? PrintOutcome::Printed : PrintOutcome::Failed;
    }

    QString m_folder;
};
