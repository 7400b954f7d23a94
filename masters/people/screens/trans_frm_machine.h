#pragma once
// POS machines (TRmMachine): number, code and remark. A machine a till holds shows as
// busy; the save keeps its stored row and skips its line, even when a till claimed it
// after the form loaded.

#include "masters/people/screens/grid_master_form.h"

class CTransFrmMachine : public CGridMasterForm {
    Q_OBJECT
public:
    explicit CTransFrmMachine(QWidget* parent = nullptr);

protected:
    void ShowLine(int row, const QStringList& line) override;
    void OnLoaded(const QList<QStringList>& lines) override;
};
