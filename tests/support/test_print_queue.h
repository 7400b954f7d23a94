#pragma once
// The private print server's queue (scripts/cups_private.sh) as the tests see it: its
// name, and the jobs it printed with their titles and bytes.

#include <QByteArray>
#include <QList>
#include <QString>

namespace testprint {

struct PrintedJob {
    int id = 0;
    QString title;
    bool ended = false;      // printed, cancelled or aborted
    bool completed = false;  // printed
    QByteArray bytes;        // what reached the printer
};

// The queue's name; empty when the test command started no print server.
QString queueName();
// POS_TEST_PG_REQUIRED=1 asks for every server the tests use, the print server included.
bool serverRequired();

// Every job on the queue titled title, once each has ended (printed, cancelled or aborted).
// Waits a few seconds at most for jobs still under way; they are returned as they are.
QList<PrintedJob> jobsTitled(const QString& title);

}  // namespace testprint

// Skips the test when no print server runs, or fails it when the run asks for one.
#define PRINT_QUEUE_OR_SKIP()                                                                           \
    do {                                                                                                \
        if (testprint::queueName().isEmpty()) {                                                         \
            if (!testprint::serverRequired())                                                           \
                GTEST_SKIP() << "no print server: run under scripts/test.sh (scripts/cups_private.sh)"; \
            FAIL() << "no print server although the run requires one (POS_TEST_CUPS_QUEUE unset)";      \
        }                                                                                               \
    } while (0)
