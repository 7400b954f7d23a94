#pragma once
// The item-group promotions: one promotion per record, found through the browse list of
// its transaction key. Save inserts a new promotion or updates the shown one by the code
// it was loaded with; Delete removes the shown one by that stored code, whatever the code
// field shows now. ReadItemGroupPromotion and SaveItemGroupPromotion read and write it.

#include <QHash>
#include <QString>

#include "framework/forms/my_base_db_form_view.h"
#include "masters/prices/core/item_group_promotions.h"

class CKMergeEdit;
class CKRunningEdit;
class QButtonGroup;

// The four item fields a look-up fills.
enum PomotionItemField { kGiftItem, kGiftItem2, kExchangeItem, kExchangeItem2, kPomotionItemFields };

class CPosFrmPomotion : public CMyBaseDBFormView {
    Q_OBJECT
public:
    explicit CPosFrmPomotion(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    bool OnSaveData() override;
    bool OnDeleteData() override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;

    // The item list on one of the four item fields: the picked item's code fills it.
    void OnFindItem(int field);

    CKRunningEdit* CodeField() const { return m_code; }
    CKMergeEdit* Field(const QString& column) const;
    CKMergeEdit* ItemField(int field) const { return m_items[field]; }
    QButtonGroup* PromotionFor() const { return m_for; }
    QButtonGroup* PromotionType() const { return m_type; }

protected:
    void OnSaveCommitted() override;

private:
    void buildFields();
    CItemGroupPromotion shownPromotion() const;

    CKRunningEdit* m_code = nullptr;
    QHash<QString, CKMergeEdit*> m_fields;  // by column
    CKMergeEdit* m_items[kPomotionItemFields] = {};
    QButtonGroup* m_for = nullptr;
    QButtonGroup* m_type = nullptr;
    QString m_storedCode;  // of the promotion loaded or last saved; empty for a new one
};
