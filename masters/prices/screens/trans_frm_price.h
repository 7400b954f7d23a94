#pragma once
// The item sale prices form: for one item at a time, its price list by quantity range
// with eight price levels and its dated promotion prices, its promotion kind and whether
// member discount applies. An item is picked from the item list or typed with Enter
// (either loads its lines); Save rewrites the item's lines whole. CItemPrices checks and saves.

#include <QString>

#include "framework/forms/my_base_db_form_view.h"
#include "masters/prices/core/item_prices.h"

class CKInputListWnd;
class CKMergeEdit;
class QCheckBox;
class QLabel;

class CTransFrmPrice : public CMyBaseDBFormView {
    Q_OBJECT
public:
    explicit CTransFrmPrice(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    bool OnSaveData() override;
    bool OnDeleteData() override { return false; }
    int ConfirmSaveData() override;

    // The item list's look-up on the item code, and loading the picked item's lines.
    void OnFindItem();
    // Enter in the item code: the typed item's lines are loaded as a pick loads them and
    // the price list takes the keys; an unknown code is said and the field keeps them.
    void OnItemCodeEntered();
    // The name of the typed code (leaving the field); nothing else is loaded.
    void OnCodeKillFocus();

    CKMergeEdit* ItemCodeField() const { return m_itemCode; }
    QLabel* ItemNameLabel() const { return m_itemName; }
    CKMergeEdit* PromotionChoice() const { return m_choice; }
    QCheckBox* MemberCheck() const { return m_member; }
    CKInputListWnd* PriceGrid() const { return m_priceGrid; }
    CKInputListWnd* PromotionGrid() const { return m_promoGrid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    // The item's stored lines, promotion kind and member flag into the form.
    void loadItem(const QString& code);
    void setUpGrids();
    void showLines(const CItemPriceLines& lines);
    CItemPriceLines shownLines() const;
    void saveCommand();

    CItemPrices m_prices;
    CKMergeEdit* m_itemCode = nullptr;
    QLabel* m_itemName = nullptr;
    CKMergeEdit* m_choice = nullptr;
    QCheckBox* m_member = nullptr;
    CKInputListWnd* m_priceGrid = nullptr;
    CKInputListWnd* m_promoGrid = nullptr;
    QString m_loadedCode;  // the item whose stored lines the grids were loaded with
};
