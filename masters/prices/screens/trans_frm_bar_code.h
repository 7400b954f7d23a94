#pragma once
// The barcodes of one item: the user picks the item from the item list (or types its
// code and presses Enter), edits its
// barcodes in the grid (unit, shelf, in use, remark) and saves them in place of the
// stored ones. A barcode belongs to one item only: the grid refuses one that another
// line or another item has, as it is typed and again at the save.

#include <QList>
#include <QString>

#include "framework/forms/my_base_db_form_view.h"
#include "masters/prices/core/item_barcodes.h"

class CKInputListWnd;
class CKMergeEdit;
class QLabel;

// Columns of the barcode grid.
enum BarcodeGridColumn {
    kBarcodeColumn = 0,
    kBarcodeUnitColumn = 1,
    kBarcodeShelfColumn = 2,
    kBarcodeStatusColumn = 3,
    kBarcodeRemarkColumn = 4,
};

class CTransFrmBarCode : public CMyBaseDBFormView {
    Q_OBJECT
public:
    explicit CTransFrmBarCode(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    // Refuses a save without an item or with a barcode that clashes; warns of a line
    // without a shelf; asks before stored barcodes that the grid does not show are replaced.
    int ConfirmSaveData() override;
    // Stores the grid's complete lines in place of the item's stored barcodes, in one
    // transaction with the user-log row; false, the database's error kept, when it failed.
    bool OnSaveData() override;

    // The item list; the picked item's barcodes are loaded.
    void OnFindItem();
    // Enter in the item code: the typed item's barcodes are loaded as if it were picked,
    // and the grid takes the keys; an unknown code is said and the field keeps them.
    void OnItemCodeEntered();
    void LoadBarcodes();
    // True when another line of the grid, or another item, has the barcode.
    bool IsDuplicateBarcode(const QString& barcode, int row);
    // Before a cell's list opens: the units and shelves of the item in the field.
    void OnGridLookupOpen(int column, int row);
    void OnGridCellNotify(int column, int row);

    CKMergeEdit* ItemCodeField() const { return m_ItemCode; }
    QLabel* ItemNameLabel() const { return m_ItemName; }
    CKInputListWnd* Grid() const { return m_Grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void showItem(const QString& code);
    void SetUpColumns();
    void SaveBarcodes();
    QString ItemCode() const;
    QList<CBarcodeLine> GridLines() const;

    CKMergeEdit* m_ItemCode = nullptr;
    QLabel* m_ItemName = nullptr;
    CKInputListWnd* m_Grid = nullptr;
    QString m_LoadedItem;  // the item whose stored barcodes the grid was loaded with
    QString m_SaveError;
};
