#pragma once
// The one shape of every document-type routine of the stock job: which lines its mode
// takes back, deletes and posts, in the document's line table, with the routine's link
// switch on while it runs.

#include <QString>
#include <functional>

class CStockJob;
class CZRowset;

struct StockDocumentLines {
    QString table;
    int CStockJob::*link = nullptr;  // the switch turned on while the routine runs
    // Joined to every select and delete of the document's lines (" AND HoldingStatus = 0").
    QString scope;
    // What a cancel takes back.
    QString cancelled = QStringLiteral("IsCancel = 1");
    // How the selected lines are posted; PostLine when empty.
    std::function<void(CZRowset& lines, int sign)> post;
};

// Runs the job's Mode on the job's DocNo; answers 1.
int PostDocumentLines(CStockJob& job, const StockDocumentLines& lines);
