#pragma once
// The item search dialog: the user narrows the active items by group, type, format,
// category, brand, colour, class, weight, grade and size, ticks any number of the items
// found, and confirms; the caller's rowset then holds those items' KXItem rows. With
// "Auto" ticked a search runs when a filter was changed; otherwise "Process" runs it.
// The search itself and its configuration are CItemSearch's.

#include <QHash>
#include <QString>
#include <functional>

#include "framework/forms/my_base_dialog.h"
#include "masters/setup/core/item_search.h"

class CBrowseListModel;
class CKMergeEdit;
class CZRowset;
class QCheckBox;
class QPushButton;
class QTableView;

// Control ids of the dialog, as the tests name them.
enum ItemSearchControl {
    kItemSearchGroup = 10316,
    kItemSearchBrand = 10311,
    kItemSearchFormat = 10314,
    kItemSearchType = 10319,
    kItemSearchCategory = 10312,
    kItemSearchColor = 10313,
    kItemSearchClass = 10317,
    kItemSearchWeight = 10320,
    kItemSearchGrade = 10315,
    kItemSearchSize = 10318,
    kItemSearchList = 10455,
    kItemSearchAuto = 10215,
    kItemSearchProcess = 10170,
    kItemSearchSelectAll = 10175,
    kItemSearchDeselectAll = 10160,
    kItemSearchOk = 10168,
    kItemSearchCancel = 2,
};

class CDlgItemSearch : public CMyBaseDialog {
    Q_OBJECT
public:
    // Runs the dialog modally and answers its result (exec() unless a test answers).
    using DialogRunner = std::function<int(QDialog& dialog)>;

    explicit CDlgItemSearch(QWidget* parent = nullptr, DialogRunner runner = {});

    // Reads the list configuration of the key and runs the dialog. 1 when the user
    // confirmed ticked items: rowset is then open on their KXItem rows. 0 otherwise, the
    // rowset closed; an empty key or a key without configuration says so and shows no
    // dialog.
    int RunSearch(CZRowset* rowset, const QString& transKey);

    // "Process": lists the items the filters find, none ticked.
    void SearchItems();
    // "Select All" (true) and "Deselect All" (false).
    void TickAll(bool ticked);
    // "OK": hands the ticked items to the caller's rowset.
    void ConfirmChoice();

    // The list's rows and columns: column 0 the tick, 1..n the configured columns, n+1
    // the row order.
    int RowCount() const;
    QString CellText(int row, int column) const;
    bool IsTicked(int row) const;
    void SetTicked(int row, bool ticked);
    QWidget* Control(int id) const { return m_Controls.value(id); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillChoices();
    void SetUpColumns();
    void AutoChanged();
    void SearchWhenAuto();
    CItemSearchFilters Filters() const;
    CKMergeEdit* Edit(int id) const;

    DialogRunner m_Runner;
    CItemSearch m_Search;
    CZRowset* m_Rowset = nullptr;
    QTableView* m_List = nullptr;
    CBrowseListModel* m_Rows = nullptr;
    QCheckBox* m_AutoCheck = nullptr;
    QPushButton* m_ProcessButton = nullptr;
    QHash<int, QWidget*> m_Controls;
    bool m_Typed = false;           // a character was typed since the last automatic search
    CItemSearchFilters m_Searched;  // the filters of the last search
};
