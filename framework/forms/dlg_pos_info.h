#pragma once
// The list dialog: rows its caller prepared as texts under the caller's column titles
// and widths, the caller's note of what they mean above them, the row count beside the buttons, and Export, which writes the list to a
// tab-separated text file. It reads no database of its own.
//
//     CDlgPosInfo dialog;
//     dialog.m_Caption = AppText("POS_EMPTY_COST");
//     dialog.m_ColumnTitles = "Bill\tItem";
//     dialog.m_ColumnWidths = "100\t200";
//     dialog.m_Rows << "B001\tRice";
//     dialog.exec();

#include <QStringList>

#include "framework/forms/my_base_dialog.h"

class QLabel;
class QPushButton;
class QTreeWidget;

constexpr int kPosInfoTemplate = 226;

enum PosInfoControl {
    kPosInfoCancel = 2,
    kPosInfoExport = 3,
    kPosInfoList = 1298,
    kPosInfoCount = 1299,
};

class CDlgPosInfo : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPosInfo(QWidget* parent = nullptr);

    QString m_Caption;
    QString m_Note;          // what the list means and what to do, above it; none when empty
    QString m_ColumnTitles;  // separated by tab characters
    QString m_ColumnWidths;  // pixels, one per title, separated by tab characters
    QStringList m_Rows;      // one text per row, cells separated by tab characters
    int m_FieldCount = 0;    // cells of the last row listed; the export writes as many per row
    QTreeWidget* m_List;

    bool OnInitDialog() override;
    void SetUpColumns();
    void OnExport();
    QWidget* Control(int id) const;

    QLabel* NoteLabel() const { return m_NoteLabel; }

private:
    QLabel* m_NoteLabel;
    QLabel* m_Count;
    QPushButton* m_Export;
    QPushButton* m_Cancel;
};
