/*
 * Keeps at most one background stock worker and turns its signals into status bar messages.
 * Starting first ends any earlier worker, then creates, connects and starts a new one; stopping,
 * also done by the destructor, ends the worker before deleting it.
 */
#include "app/stock_worker_host.h"

#include <QStatusBar>

#include "framework/core/app_context.h"
#include "posting/stockjob/stock_worker.h"

namespace {

constexpr int kStatusShownMs = 5000;

}  // namespace

CStockWorkerHost::CStockWorkerHost() = default;

CStockWorkerHost::~CStockWorkerHost() { Stop(); }

void CStockWorkerHost::StartFor(const CZDataSource& company, QStatusBar* statusBar)
{
    // Comes before the checks, so a call for an unconnected company still ends the previous
    // worker.
    Stop();
    if (!company.IsConnect() || !StockJobWorkerEnabled())
        return;
    m_worker = std::make_unique<CStockWorker>(company.spec());
    if (statusBar) {
        QPointer<QStatusBar> bar(statusBar);
        // The status bar is the context object: the slot runs in its thread, and the connection
        // ends when it is destroyed.
        QObject::connect(m_worker.get(), &CStockWorker::Progress, statusBar, [bar](const QString& line) {
            if (bar)
                bar->showMessage(line, kStatusShownMs);
        });
        QObject::connect(m_worker.get(), &CStockWorker::PassDone, statusBar,
                         [bar](int units, int failed, const QString& firstError) {
                             if (!bar)
                                 return;
                             QString text = AppText("STOCK_WORKER_PASS_DONE").arg(units);
                             if (failed > 0)
                                 text +=
                                     QLatin1Char(' ') + AppText("STOCK_WORKER_PASS_FAILED").arg(failed).arg(firstError);
                             bar->showMessage(text, kStatusShownMs);
                         });
        // Without a time limit this message stays until another replaces it or it is cleared.
        QObject::connect(m_worker.get(), &CStockWorker::ConnectionFailed, statusBar, [bar](const QString& error) {
            if (bar)
                bar->showMessage(AppText("STOCK_WORKER_NO_CONNECTION").arg(error));
        });
    }
    // Started after the connections are made, so no early signal is missed.
    m_worker->Start();
}

void CStockWorkerHost::Stop()
{
    if (!m_worker)
        return;
    m_worker->Stop();
    m_worker.reset();
}
