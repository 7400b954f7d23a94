#pragma once
// The information page of the item information view: the item's sale price in large
// digits and its details page in the HTML viewer.

#include <QString>

#include "framework/forms/my_base_dialog.h"

class CHHCtrl;
class CNumberStatic;

class CDlgItemInfoPage : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgItemInfoPage(QWidget* parent = nullptr);

    // Shows the details file of SpecFileName, or "error.html" beside the program.
    void ShowSpecPage();
    void SetPrice(double price);
    double Price() const;

    QString SpecFileName;  // the item's details file, as the item master holds it

    CHHCtrl* Viewer() const { return m_Viewer; }
    CNumberStatic* PriceDisplay() const { return m_Price; }

private:
    CHHCtrl* m_Viewer;
    CNumberStatic* m_Price;
};
