#pragma once
// Work shifts (TRmShift): code, name, start and stop time. A line gives both times or
// neither, each as hours and minutes ("07:30").

#include "masters/people/screens/grid_master_form.h"

class CTransFrmShift : public CGridMasterForm {
    Q_OBJECT
public:
    explicit CTransFrmShift(QWidget* parent = nullptr);

    // Refuses a grid with a line whose times are wrong or half given, selecting it.
    int CheckGrid() override;
};
