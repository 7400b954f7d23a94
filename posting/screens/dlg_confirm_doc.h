#pragma once
// Confirming a saved document (no longer editable): after yes and OK the header row
// whose key column holds the number gets ConfirmCode, ConfirmDateTime and IsConfirm 1 in
// one update, and the dialog ends accepted.

#include "posting/screens/dlg_document_mark.h"

class CDlgConfirmDoc : public CDlgDocumentMark {
    Q_OBJECT
public:
    explicit CDlgConfirmDoc(QWidget* parent = nullptr);

    QString KeyColumn;  // the column that holds DocNo

protected:
    bool Mark(QString& error) override;
    int MarkedResult() const override { return QDialog::Accepted; }
};
