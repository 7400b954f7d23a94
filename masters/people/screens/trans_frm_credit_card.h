#pragma once
// Card types (TRMCreditType): code, name and the charge the till's card payment reads.

#include "masters/people/screens/grid_master_form.h"

class CTransFrmCreditCard : public CGridMasterForm {
    Q_OBJECT
public:
    explicit CTransFrmCreditCard(QWidget* parent = nullptr);

protected:
    // The charge is a charge word, read at the save as the till's card payment reads it.
    void SetUpColumns() override;
};
