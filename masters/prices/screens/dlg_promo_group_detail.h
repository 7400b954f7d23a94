#pragma once
// The detail conditions of one promotion group: the ranges of customer group, quantity,
// item type, colour, category and brand. OK (or F11) takes what the controls show into
// the line, the quantities at the company's amount decimals (0 as an empty text); the
// dialog judges no value.

#include <QHash>
#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "masters/prices/core/promo_groups.h"

class CKMergeEdit;

// Control ids of the dialog's fields.
enum PromoGroupDetailControl {
    kDetailFromARGroup = 10308,
    kDetailToARGroup = 10430,
    kDetailFromQty = 10421,
    kDetailToQty = 10412,
    kDetailFromItemType = 10309,
    kDetailToItemType = 10431,
    kDetailFromColor = 10310,
    kDetailToColor = 10432,
    kDetailFromCategory = 10311,
    kDetailToCategory = 10433,
    kDetailFromBrand = 10312,
    kDetailToBrand = 10434,
};

class CDlgPromoGroupDetail : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPromoGroupDetail(const CPromoGroupLine& line, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Takes the values of the controls and ends the dialog with OK.
    void OnOK();

    const CPromoGroupLine& Line() const { return m_Line; }
    CKMergeEdit* Field(int id) const { return m_Fields.value(id); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();

    CPromoGroupLine m_Line;
    QHash<int, CKMergeEdit*> m_Fields;
};
