#pragma once
// The frame of the grid master forms: a table's rows in one grid over a record toolbar at
// the bottom. Save (511) checks and stores the grid in place of the table, says so in the
// main window's status bar, then loads the table again; a refused or failed save says why
// in a box and leaves the grid as the user left it. Close (516) drops unsaved edits; Help
// (518, F1) opens the form's help. New, Del, Find, Prev and Next stay disabled: the grid
// itself adds and empties lines.

#include <QList>
#include <QStringList>
#include <functional>

#include "framework/forms/my_base_form_view.h"
#include "masters/people/core/grid_master.h"

class CKInputListWnd;
class CMFCXToolBar;
class QDialog;

// A shown column: caption key, share of the grid's width, kind, limit, and the line
// column it shows (-1: the form fills it).
struct CGridMasterShown {
    const char* Caption;
    double Width;
    int Kind;
    int Limit;
    int LineColumn;
};

// A hidden column: its name and the line column it holds.
struct CGridMasterHidden {
    const char* Name;
    int LineColumn;
};

struct CGridMasterLayout {
    int TemplateId;
    int GridId;
    const char* TitleKey;
    const char* HelpKey;
    QList<CGridMasterShown> Shown;
    QList<CGridMasterHidden> Hidden;
    bool RowCommand = false;  // a detail button at the head of each line
};

class CGridMasterForm : public CMyBaseFormView {
    Q_OBJECT
public:
    // Runs a dialog modally and answers its result (exec() unless a test answers).
    using DialogRunner = std::function<int(QDialog& dialog)>;

    CGridMasterForm(const CGridMasterTable& table, const CGridMasterLayout& layout, QWidget* parent);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // Non-zero when the grid may be saved.
    virtual int CheckGrid();
    void SaveGrid();
    void LoadGrid();
    void OnHelp();

    void SetDialogRunner(DialogRunner runner) { m_Runner = std::move(runner); }
    CKInputListWnd* Grid() const { return m_Grid; }
    CMFCXToolBar* ToolBar() const { return m_ToolBar; }

protected:
    // Puts a line's texts into the grid's row; the forms add what they show besides.
    virtual void ShowLine(int row, const QStringList& line);
    // The texts of a grid row in the table's column order.
    virtual QStringList GridLine(int row) const;
    // Called after the columns are made and before the first load.
    virtual void SetUpColumns() {}
    // Called after the grid is filled.
    virtual void OnLoaded(const QList<QStringList>& lines) { Q_UNUSED(lines); }
    int RunDialog(QDialog& dialog);
    // The grid column that shows a line column; -1 when none does.
    int ShownColumnOf(int lineColumn) const;

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeColumns();

    const CGridMasterTable& m_Table;
    CGridMasterLayout m_Layout;
    CKInputListWnd* m_Grid;
    CMFCXToolBar* m_ToolBar;
    DialogRunner m_Runner;
};
