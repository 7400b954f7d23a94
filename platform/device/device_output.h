#pragma once
// An open device the till writes raw bytes to: a port (a serial line or a device file)
// or a printer queue that takes whole raw jobs. The receipt engine, the cash drawer and
// the customer display write only through this, so tests give them memory.

#include <QByteArray>
#include <QList>
#include <QString>

class CDeviceOutput {
public:
    virtual ~CDeviceOutput() = default;

    // Writes every byte now; false when the device did not take them all in time.
    virtual bool Write(const QByteArray& bytes) = 0;
    // True for a printer queue: its bytes travel only as whole jobs (SendJob).
    virtual bool TakesJobs() const { return false; }
    // Sends bytes as one raw job called title; false when the job could not be started
    // or not every byte reached it. A port writes the bytes as they are.
    virtual bool SendJob(const QString& title, const QByteArray& bytes)
    {
        Q_UNUSED(title);
        return Write(bytes);
    }
};

// Keeps what it is given, for tests: writes in Bytes(), jobs in Jobs(). It can act as a
// printer queue and can be told to refuse.
class CMemoryOutput : public CDeviceOutput {
public:
    struct Job {
        QString title;
        QByteArray bytes;
    };

    explicit CMemoryOutput(bool takesJobs = false) : m_TakesJobs(takesJobs) {}

    bool Write(const QByteArray& bytes) override
    {
        if (m_Fails)
            return false;
        m_Bytes += bytes;
        return true;
    }
    bool TakesJobs() const override { return m_TakesJobs; }
    bool SendJob(const QString& title, const QByteArray& bytes) override
    {
        if (!m_TakesJobs)
            return Write(bytes);
        if (m_Fails)
            return false;
        m_Jobs.append({title, bytes});
        return true;
    }

    void SetFails(bool fails) { m_Fails = fails; }
    const QByteArray& Bytes() const { return m_Bytes; }
    const QList<Job>& Jobs() const { return m_Jobs; }

private:
    bool m_TakesJobs = false;
    bool m_Fails = false;
    QByteArray m_Bytes;
    QList<Job> m_Jobs;
};
