#pragma once
// Cancelling a saved document: after yes and OK the header row gets CancelCode,
// CancelDateTime and IsCancel 1, and the dialog ends with kCancelDocDone.
//
// By itself the dialog writes the mark in a transaction of its own. A document form that
// cancels its rows with the header sets RunMark: it runs the mark and its own work in one
// transaction, so both are kept or neither.

#include <functional>

#include "posting/screens/dlg_document_mark.h"

// The result of a dialog that marked the document cancelled.
constexpr int kCancelDocDone = 11;

class CDlgCancelDoc : public CDlgDocumentMark {
    Q_OBJECT
public:
    explicit CDlgCancelDoc(QWidget* parent = nullptr);

    // markHeader writes the mark (false when it failed or matched no row, error set for
    // a failure). The runner answers whether everything it ran was kept, with error set
    // when something failed.
    using MarkRunner = std::function<bool(const std::function<bool()>& markHeader, QString& error)>;
    MarkRunner RunMark;

protected:
    bool Mark(QString& error) override;
    int MarkedResult() const override { return kCancelDocDone; }
};
