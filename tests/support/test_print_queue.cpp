/*
 * Polls the CUPS queue named by the environment until the jobs of one title have ended, then adds
 * the bytes found in each job's output file. A title with no job yet is waited for like an
 * unfinished one.
 */
#include "support/test_print_queue.h"

#include <cups/cups.h>
#include <QFile>
#include <QThread>
#include <algorithm>

namespace testprint {

namespace {

// A raw job on the private server ends in well under a second.
constexpr int kJobWaits = 500;
// 500 waits of 20 ms make 10 seconds of sleep at most.
constexpr int kJobWaitStepMs = 20;

QList<PrintedJob> jobsNow(const QString& title)
{
    QList<PrintedJob> found;
    cups_job_t* jobs = nullptr;
    const QByteArray queue = queueName().toUtf8();
    // The 0 asks for the jobs of all users; a failed query returns -1, so the loop adds nothing.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        if (QString::fromUtf8(jobs[i].title) != title)
            continue;
        PrintedJob job;
        job.id = jobs[i].id;
        job.title = QString::fromUtf8(jobs[i].title);
        job.ended = jobs[i].state >= IPP_JSTATE_CANCELED;
        job.completed = jobs[i].state == IPP_JSTATE_COMPLETED;
        found.append(job);
    }
    cupsFreeJobs(count, jobs);
    return found;
}

}  // namespace

QString queueName() { return qEnvironmentVariable("POS_TEST_CUPS_QUEUE"); }

bool serverRequired() { return qEnvironmentVariable("POS_TEST_PG_REQUIRED") == "1"; }

QList<PrintedJob> jobsTitled(const QString& title)
{
    QList<PrintedJob> jobs = jobsNow(title);
    for (int wait = 0; wait < kJobWaits; ++wait) {
        if (!jobs.isEmpty() && std::all_of(jobs.begin(), jobs.end(), [](const PrintedJob& job) { return job.ended; }))
            break;
        QThread::msleep(kJobWaitStepMs);
        jobs = jobsNow(title);
    }
    const QString roll = qEnvironmentVariable("POS_TEST_CUPS_FILE");
    for (PrintedJob& job : jobs) {
        // With a roll of "out", job 12 is read from "out.12"; bytes stay empty if it cannot be
        // opened.
        QFile printed(QStringLiteral("%1.%2").arg(roll).arg(job.id));
        if (printed.open(QIODevice::ReadOnly))
            job.bytes = printed.readAll();
    }
    return jobs;
}

}  // namespace testprint
