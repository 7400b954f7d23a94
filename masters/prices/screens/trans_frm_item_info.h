#pragma once
// The item information view: one item at a time, chosen from the item list (the search
// field's button), scanned into the search field as "**" and the barcode, or asked for by
// the till (its line's barcode or item code, as a drill-down). It shows the
// price the till would charge for it now and its details page on one tab, its price
// list, stock and substitutes on the other. It writes nothing; Prev, Next and Print
// of the record toolbar drive the details page's viewer, and Close or Esc closes it.

#include <QString>

#include "framework/forms/my_base_form_view.h"

class CDlgItemInfoPage;
class CDlgItemOtherPage;
class CKMergeEdit;
class CMFCXToolBar;
class QLabel;
class QTabWidget;
struct CItemInfoItem;

class CTransFrmItemInfo : public CMyBaseFormView {
    Q_OBJECT
public:
    explicit CTransFrmItemInfo(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // The search field's button: the item list ("ItemTransConfig"); a pick shows the item.
    void OnFindItem();
    // The search field was left: a text "**" and a barcode shows the barcode's item.
    void OnCodeKillFocus();
    // Shows the price the till would charge for the text (a barcode or an item code).
    void ShowSalePrice(const QString& text);
    // The item another form asked for (the till's line: its barcode or item code), as it
    // opens or when it comes to the front again.
    Q_INVOKABLE void RequeryByDrillDown();

    CKMergeEdit* SearchField() const { return m_Search; }
    QLabel* NameLabel() const { return m_Name; }
    QTabWidget* Tabs() const { return m_Tabs; }
    CMFCXToolBar* ToolBar() const { return m_ToolBar; }
    CDlgItemInfoPage& InfoPage() const { return *m_InfoPage; }
    CDlgItemOtherPage& OtherPage() const { return *m_OtherPage; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateTabs();
    // Fills both pages for the item; priceText is what the price is looked up by.
    void ShowItem(const CItemInfoItem& item, const QString& priceText);

    CMFCXToolBar* m_ToolBar;
    CKMergeEdit* m_Search;
    QLabel* m_Name;
    QTabWidget* m_Tabs;
    CDlgItemInfoPage* m_InfoPage = nullptr;
    CDlgItemOtherPage* m_OtherPage = nullptr;
};
