#pragma once
// The printer of the print tests: every job, printed or previewed, becomes a PDF file in
// a folder of the test, read back with poppler's pdfinfo and pdftotext.

#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include "framework/forms/print_runner.h"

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
    QStringList files;  // the PDF of each printed or previewed job

    static int PageCount(const QString& pdf)
    {
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return pages.hasMatch() ? pages.captured(1).toInt() : -1;
    }
    static QString Text(const QString& pdf) { return run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}); }

private:
    PrintOutcome write(const CPrintJob& job, const char* how)
    {
        jobs << QString::fromLatin1(how);
        const QString path = QDir(m_folder).filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        bool printed = false;
        {
            QPdfWriter writer(path);
            printed = job.printPages(writer, 0, 0);
        }
        files << path;
        return printed ? PrintOutcome::Printed : PrintOutcome::Failed;
    }

    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString m_folder;
};
