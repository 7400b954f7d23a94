#pragma once
// The list of documents that carry a status: each row's text coloured by the document's
// state (cancelled red, settled grey, confirmed teal), rows alternating their background,
// and a status line with who created, last edited and confirmed the current row's
// document and when. Used like a plain browse list.

#include <QStringList>

#include "framework/core/document_status.h"
#include "platform/ui/browse_list.h"

class QLabel;

class CDlgStatusDocList : public CExZList {
    Q_OBJECT
public:
    explicit CDlgStatusDocList(QWidget* parent = nullptr);

    // The status line's text, as shown.
    QString StatusText() const;

protected:
    void OnRowFilled(int row, const CZRowset& rowset) override;
    void OnCurrentRowChanged(int row) override;

private:
    QList<DocumentStatusRow> m_rows;
    QLabel* m_status = nullptr;
};
