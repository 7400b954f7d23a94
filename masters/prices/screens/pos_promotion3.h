#pragma once
// The promotion sets form: one set a record, its head (code, name, main item in a unit,
// quantity, dates), the further items bought with it and its rewards (free goods,
// exchange purchases, promotion prices), each reward's values in CDlgPromotionReward.
// Items come from the item list, or with Shift held from the item search, several at a
// time. CPromotionSets checks and writes; the save and the delete each run whole with
// their user-log row.

#include <QString>
#include <functional>

#include "framework/forms/my_base_db_form_view.h"
#include "masters/prices/core/promotion_sets.h"

class CKInputListWnd;
class CKMergeEdit;
class CKRunningEdit;
class QDialog;

// Columns of the two grids; the reward grid's hidden columns by name.
enum PromotionSetColumn { kSetItemCode, kSetItemName, kSetUnit, kSetQty, kSetRewardKind = kSetQty };

class CPOSPromotion3 : public CMyBaseDBFormView {
    Q_OBJECT
public:
    // Runs a modal dialog (the item search, the reward dialog) and answers its result:
    // exec() unless a test answers.
    using DialogRunner = std::function<int(QDialog& dialog)>;

    explicit CPOSPromotion3(QWidget* parent = nullptr, DialogRunner runner = {});

    void OnInitialUpdate() override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;

    void SetupGrids();
    // The main item typed: an unknown code is cleared, an item with promotion prices is
    // refused, any other becomes the main item with its name and sale unit.
    void OnItemCodeKillFocus();
    // The main item picked from the item list.
    void OnFindItem();
    // A cell's pick button in the bought-item and in the reward grid.
    void OnBoughtItemButton(int column, int row);
    void OnRewardItemButton(int column, int row);
    // A reward line's values in the reward dialog.
    void OnRewardDetail(int row);

    CKRunningEdit* CodeField() const { return m_code; }
    CKMergeEdit* NameField() const { return m_name; }
    CKMergeEdit* ItemCodeField() const { return m_itemCode; }
    CKMergeEdit* ItemNameField() const { return m_itemName; }
    CKMergeEdit* UnitField() const { return m_unit; }
    CKMergeEdit* QtyField() const { return m_qty; }
    CKMergeEdit* StartDateField() const { return m_startDate; }
    CKMergeEdit* StopDateField() const { return m_stopDate; }
    CKInputListWnd* BoughtGrid() const { return m_bought; }
    CKInputListWnd* RewardGrid() const { return m_rewards; }
    const QString& StoredCode() const { return m_storedCode; }

protected:
    QString FormText(const QString& key) const override;
    void OnSaveCommitted() override;

private:
    void buildControls();
    void showMainItem(const CSetItemFacts& item);
    // Puts the picked items into the grid from the row on; the bought grid stops at the
    // first item that is not plain (PromoType other than 0).
    void takeItems(CKInputListWnd* grid, int row, const QStringList& codes, bool plainOnly);
    QStringList pickItems();
    void showSet(const CPromotionSet& set);
    CPromotionSet shownSet() const;
    CPromotionReward rewardOfLine(int row) const;
    void showReward(int row, const CPromotionReward& reward);

    CPromotionSets m_sets;
    DialogRunner m_runner;
    CKRunningEdit* m_code = nullptr;
    CKMergeEdit* m_name = nullptr;
    CKMergeEdit* m_itemCode = nullptr;
    CKMergeEdit* m_itemName = nullptr;
    CKMergeEdit* m_unit = nullptr;
    CKMergeEdit* m_qty = nullptr;
    CKMergeEdit* m_startDate = nullptr;
    CKMergeEdit* m_stopDate = nullptr;
    CKInputListWnd* m_bought = nullptr;
    CKInputListWnd* m_rewards = nullptr;
    QString m_storedCode;   // the code of the set shown as stored; empty for a new one
    QString m_checkedItem;  // the main item as last checked, to tell a changed text
    QString m_loggedCode;   // the code the user log records for the running work
};
