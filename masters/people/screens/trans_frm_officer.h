#pragma once
// Staff (KXSale): code, name and picture in the grid; address, telephone and the sale
// and price-change passwords (salted hashes) in the detail dialog (the line's button).
// The picture is one of the picture folder's files, picked from a list. Columns of the
// table that other programs fill are kept as stored.

#include "masters/people/screens/grid_master_form.h"

class CTransFrmOfficer : public CGridMasterForm {
    Q_OBJECT
public:
    explicit CTransFrmOfficer(QWidget* parent = nullptr);

    // The detail dialog of a line with a code.
    void OnDetail(int row);
    // Lists the picture folder's files; the chosen name goes into the cell.
    void OnPickPicture(int column, int row);
};
