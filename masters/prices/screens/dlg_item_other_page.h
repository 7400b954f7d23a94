#pragma once
// The other page of the item information view: the item's price list, its stock by
// warehouse and shelf, and its substitutes, each in a read-only grid.

#include <QString>

#include "framework/forms/my_base_dialog.h"

class CKInputListWnd;

// Grid ids of the page.
enum ItemOtherPageGrid {
    kItemOtherPrices = 72001,
    kItemOtherStock = 72002,
    kItemOtherSubstitutes = 72003,
};

class CDlgItemOtherPage : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgItemOtherPage(QWidget* parent = nullptr);

    // Each empties its grid and fills it for ItemCode (nothing for an empty code).
    void LoadPrices();
    void LoadStock();
    void LoadSubstitutes();

    QString ItemCode;  // the item shown

    CKInputListWnd* Grid(int id) const;

private:
    CKInputListWnd* m_Prices;
    CKInputListWnd* m_Stock;
    CKInputListWnd* m_Substitutes;
};
