#pragma once
// The parameter dialog shared by the two sales-by-hour reports: cashier drop-downs, dates
// (by day, starting on the working date) or the twelve months (by month, none chosen at
// first), and the start and end times, both required and starting on the whole day; a
// line under them names the forms dates and times are typed in. Start checks the entries (a message and the focus on the field at
// fault) and builds the report's one aggregate and its condition lines.

#include "framework/forms/my_base_report_dialog.h"
#include "reports/sales/core/hour_slot_query.h"

class CKMergeEdit;
class QFrame;

class CHourSlotDialog : public CMyBaseReportDialog {
    Q_OBJECT
public:
    CHourSlotDialog(HourSlotGrouping grouping, const QString& titleKey, const QString& pictureFile,
                    QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool CheckReportCondition() override;
    CReportStatement BuildSQLScript() override;

    // The hours of the slots the last BuildSQLScript took from the times.
    int StartHour() const { return m_built.startHour; }
    int EndHour() const { return m_built.endHour; }

    CKMergeEdit* CashierFromEdit() const { return m_cashierFrom; }
    CKMergeEdit* CashierToEdit() const { return m_cashierTo; }
    CKMergeEdit* PeriodFromEdit() const { return m_periodFrom; }  // date or month
    CKMergeEdit* PeriodToEdit() const { return m_periodTo; }
    CKMergeEdit* StartTimeEdit() const { return m_startTime; }
    CKMergeEdit* EndTimeEdit() const { return m_endTime; }

private:
    HourSlotEntries Entries() const;

    HourSlotGrouping m_grouping;
    QString m_pictureFile;
    CKMergeEdit* m_cashierFrom = nullptr;
    CKMergeEdit* m_cashierTo = nullptr;
    CKMergeEdit* m_periodFrom = nullptr;
    CKMergeEdit* m_periodTo = nullptr;
    CKMergeEdit* m_startTime = nullptr;
    CKMergeEdit* m_endTime = nullptr;
    QFrame* m_optionsFrame = nullptr;
    QFrame* m_pictureFrame = nullptr;
    BuiltHourSlotQuery m_built;
};
