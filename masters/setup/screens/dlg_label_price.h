#pragma once
// The price a label sheet prints: the POS price list or the accounting one, and one of
// the eight sale price levels. It starts from the POS list and level 1 each time.

#include "framework/forms/my_base_dialog.h"
#include "masters/setup/core/label_lookup.h"

class CKMergeEdit;
class QRadioButton;

class CDlgLabelPrice : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgLabelPrice(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Takes the list and level chosen and closes with OK.
    void OnOK();

    CLabelPriceChoice Choice;  // what OK took

    QRadioButton* PosButton() const { return m_Pos; }
    QRadioButton* AccountButton() const { return m_Account; }
    CKMergeEdit* LevelField() const { return m_Level; }

private:
    QRadioButton* m_Pos = nullptr;
    QRadioButton* m_Account = nullptr;
    CKMergeEdit* m_Level = nullptr;
};
