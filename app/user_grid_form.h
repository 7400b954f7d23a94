#pragma once
// The frame the users' and the groups' forms share: a record toolbar over an editable
// grid that holds every row of a table, written back as a whole by Save. Save (511),
// Close (516) and Help (518, F1) are the toolbar's working buttons; Del, Find, Prev and
// Next stay disabled, since the grid itself adds and removes rows. The columns share
// the width the frame gives them.

#include "framework/forms/my_base_form_view.h"

#include <QString>

class CKInputListWnd;
class CMFCXToolBar;
class QResizeEvent;

// The hidden column in which a row keeps the code it was loaded with.
inline const QString kOldCodeColumn = QStringLiteral("OldCode");

class CUserGridFormView : public CMyBaseFormView {
    Q_OBJECT
public:
    CUserGridFormView(int templateId, QWidget* parent);

    CKInputListWnd* grid() const { return m_grid; }
    CMFCXToolBar* toolBar() const { return m_toolBar; }

    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;
    void OnInitialUpdate() override;

    virtual void OnSave() = 0;
    // The help of the form: the editor while Ctrl is held, else the viewer.
    void OnHelp();

protected:
    // Adds the grid's columns; the rows come from load.
    virtual void setUpColumns() = 0;
    virtual void load() = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void spreadColumns();

    CKInputListWnd* m_grid;
    CMFCXToolBar* m_toolBar;
};
