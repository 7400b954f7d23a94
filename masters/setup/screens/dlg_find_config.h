#pragma once
// The search page of the transaction configuration: the find list of a transaction key,
// its tables, standing filter, order, title, place and find settings, and its columns in
// a grid. Test shows the list as the page's settings describe it, before they are saved.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "masters/setup/core/trans_config.h"

class CKInputListWnd;
class QComboBox;
class QLineEdit;
class QPushButton;

// The page's fields, by the ids they answer to.
enum FindConfigField {
    kFindMainTable = 10548,
    kFindJoinTable = 10458,
    kFindSortBy = 10457,
    kFindFilterBy = 10456,
    kFindTitle = 10460,
    kFindLeft = 10535,
    kFindTop = 10730,
    kFindRight = 10633,
    kFindBottom = 10180,
    kFindSearchStyle = 1008,
    kFindDisplayStyle = 1010,
    kFindTestButton = 10459,
};

// The columns of the grid.
enum FindConfigColumn { kFindColField = 0, kFindColText, kFindColSort, kFindColWidth, kFindColAlign };

class CDlgFindConfig : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgFindConfig(QWidget* parent = nullptr);

    // The page operations of the form.
    void LoadConfig(const QString& key);
    bool SaveConfig(const QString& key);
    void ClearConfig();

    // Shows the list the page describes (nothing while table, title or order is blank).
    void ShowTestList();
    // A line added below another gives the other's blank cells their defaults.
    void FillRowDefaults(int row);

    // What the page holds now.
    CFindConfig Config() const;
    QLineEdit* Field(FindConfigField id) const;
    QComboBox* StyleList(FindConfigField id) const;
    CKInputListWnd* Grid() const { return m_Grid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show(const CFindConfig& config);
    void SetGridWidths();

    CKInputListWnd* m_Grid;
    QComboBox* m_SearchStyle;
    QComboBox* m_DisplayStyle;
};
