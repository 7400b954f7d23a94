#pragma once
// The program's stock worker: started after each log-on (unless the till setting
// "StockJobWorker" is "FALSE"), stopped and joined before log-off and at exit, and its
// progress shown in the main window's status bar.

#include <QPointer>
#include <memory>

class CStockWorker;
class QStatusBar;
class CZDataSource;

class CStockWorkerHost {
public:
    CStockWorkerHost();
    ~CStockWorkerHost();
    CStockWorkerHost(const CStockWorkerHost&) = delete;
    CStockWorkerHost& operator=(const CStockWorkerHost&) = delete;

    // Starts a worker on the company's connection settings; none when the company is not
    // connected or the setting turns the worker off. Progress goes to the status bar.
    void StartFor(const CZDataSource& company, QStatusBar* statusBar);
    // Stops the worker after its current unit and joins it.
    void Stop();
    CStockWorker* worker() const { return m_worker.get(); }

private:
    std::unique_ptr<CStockWorker> m_worker;
};
