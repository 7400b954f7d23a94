// A printer queue of the print server (CUPS) that takes whole raw jobs: the bytes reach the
// printer exactly as the till made them, with no filter in between.

#include "platform/device/device_ports.h"

#include <cups/cups.h>

namespace {

bool succeeded(ipp_status_t status) { return status >= IPP_STATUS_OK && status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// One job on the queue: created, its one raw document written, then finished. A job that
// could not be started is cancelled, so it does not stay held on the queue.
bool sendRawJob(const QByteArray& queue, const QString& title, const QByteArray& bytes)
{
    const QByteArray jobTitle = title.toUtf8();
    const char* titleOrNone = title.isEmpty() ? nullptr : jobTitle.constData();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), titleOrNone, 0, nullptr);
    if (job == 0) {
        qWarning("print queue %s: no job: %s", queue.constData(), cupsLastErrorString());
        return false;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, titleOrNone, CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        qWarning("print queue %s: job %d not started: %s", queue.constData(), job, cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return false;
    }
    const bool written = bytes.isEmpty() || cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(),
                                                                 size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    // Finished even when a write failed: the server closes the document and reports.
    const bool finished = succeeded(cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()));
    if (!written || !finished) {
        qWarning("print queue %s: job %d failed: %s", queue.constData(), job, cupsLastErrorString());
        return false;
    }
    return true;
}

class CRawPrintQueue : public CDeviceOutput {
public:
    explicit CRawPrintQueue(QByteArray queue) : m_queue(std::move(queue)) {}

    // Bytes written outside a job go out as an untitled job of their own.
    bool Write(const QByteArray& bytes) override { return sendRawJob(m_queue, QString(), bytes); }
    bool TakesJobs() const override { return true; }
    bool SendJob(const QString& title, const QByteArray& bytes) override { return sendRawJob(m_queue, title, bytes); }

private:
    QByteArray m_queue;
};

}  // namespace

std::unique_ptr<CDeviceOutput> OpenRawPrinter(const QString& name)
{
    const QByteArray wanted = name.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : wanted.constData(), nullptr);
    if (!dest)
        return nullptr;
    QByteArray queue(dest->name);
    cupsFreeDests(1, dest);
    return std::make_unique<CRawPrintQueue>(std::move(queue));
}
