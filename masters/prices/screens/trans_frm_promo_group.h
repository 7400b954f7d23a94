#pragma once
// The promotion groups: the whole table in one grid, each line's detail conditions in the
// detail dialog (the line's button, or F3 on the selected line). Refresh and F5 load the
// table again, Save and F11 store the grid in its place; the main window's menu bar is
// hidden while the form is open.

#include <QList>
#include <functional>

#include "framework/forms/my_base_form_view.h"
#include "framework/forms/view_registry.h"
#include "masters/prices/core/promo_groups.h"

class CKInputListWnd;
class QDialog;

// Buttons of the form.
enum PromoGroupCommand { kPromoGroupCancel = 1223, kPromoGroupSave = 1224, kPromoGroupRefresh = 1225 };

class CTransFrmPromoGroup : public CMyBaseFormView {
    Q_OBJECT
public:
    // Runs a dialog modally and answers its result (exec() unless a test answers).
    using DialogRunner = std::function<int(QDialog& dialog)>;

    explicit CTransFrmPromoGroup(const ViewHost& host = {}, QWidget* parent = nullptr);
    ~CTransFrmPromoGroup() override;

    void OnInitialUpdate() override;
    bool onCommand(int id) override;

    // Non-zero when the grid may be saved: it has lines and no code twice.
    virtual int CheckGrid();
    // Stores the grid's complete lines in place of the table, in one transaction with the
    // user-log row; the grid is reloaded after, or kept as it is when the save failed.
    virtual void SaveGrid();
    void LoadGrid();
    // The detail dialog for a line with a code (the line's button).
    void OnDetail(int line);
    // The detail dialog for the selected line, whatever its code (F3).
    void OnDetailKey();

    void SetDialogRunner(DialogRunner runner) { m_Runner = std::move(runner); }
    CKInputListWnd* Grid() const { return m_Grid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpColumns();
    void ShowDetail(int line);
    QList<CPromoGroupLine> GridLines() const;
    void ShowLine(int line, const CPromoGroupLine& values);

    ViewHost m_Host;
    DialogRunner m_Runner;
    CKInputListWnd* m_Grid = nullptr;
};
