#pragma once
// The parameter dialog of the goods received: dates, document numbers (each with a
// look-up of the transfer documents, cancelled ones included) and a drop-down of the
// departments, the report options and the example picture.

#include "reports/screens/rep_range_dialog.h"

// The example picture, in the report folder.
inline constexpr char kStockInPictureFile[] = "POSRepTRMStockIn.jpg";

class CRepStkInDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepStkInDlg(QWidget* parent = nullptr);

    // The document numbers' look-up: the list of every transfer document; a message when
    // there is none to list. Other ranges are the frame's.
    void OnBrowse(int range, bool to) override;
};
