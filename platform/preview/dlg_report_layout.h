#pragma once
// The layout dialog of a report band: the user shows or hides its columns, orders them,
// captions and sizes them, adds columns of the report's table or takes them out, or goes
// back to the program's layout. It edits through CReportLayoutEditor; the caller saves
// the result (or forgets the saved layout when the user went back to the program's).

#include "platform/report/report_layout_editor.h"
#include "platform/ui/base_dialog.h"

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

class CDlgReportLayout : public CBaseDialog {
    Q_OBJECT
public:
    // Table columns: shown, caption, width, and where the column comes from.
    enum TableColumn { ColShown, ColCaption, ColWidth, ColSource };

    explicit CDlgReportLayout(CReportLayoutEditor editor, QWidget* parent = nullptr);

    const CReportLayoutEditor& editor() const { return m_editor; }

    // The buttons' work, for keys and tests.
    void moveCurrent(int step);
    void addChosenColumn();
    void removeCurrent();
    void resetToProgram();

private:
    void fill();
    void itemChanged(QTableWidgetItem* item);

    CReportLayoutEditor m_editor;
    QTableWidget* m_table = nullptr;
    QComboBox* m_addable = nullptr;
    bool m_filling = false;
};
