#pragma once
// The parameter dialog of the cashiers' daily collection: a from and a to field per range
// (dates, cashier, department, salesperson, shift, machine), the report options and the
// example picture. Start builds the statement (cashier_daily_collection.h) and its
// condition lines from what the fields hold.

#include <QHash>
#include <QStringList>

#include "platform/preview/base_report_dialog.h"
#include "reports/cashier/core/cashier_daily_collection.h"

class CKMergeEdit;
class QGridLayout;

// Control ids of the dialog's fields, from and to per range.
enum CashierByDateControl {
    kCashierByDateTemplate = 10813,
    kDateFrom = 10360,
    kDateTo = 10395,
    kCashierFrom = 10357,
    kCashierTo = 10392,
    kDepartFrom = 10362,
    kDepartTo = 10397,
    kSaleFrom = 10378,
    kSaleTo = 10413,
    kShiftFrom = 10382,
    kShiftTo = 10417,
    kMachineFrom = 10373,
    kMachineTo = 10408,
    kCashierByDateOptions = 10452,
    kCashierByDatePicture = 10631,
};

// The example picture, in the report folder.
inline constexpr char kCashierByDatePictureFile[] = "POSRepCashier_ByDate.jpg";

class CRepCashierByDateDlg : public CBaseReportDialog {
    Q_OBJECT
public:
    explicit CRepCashierByDateDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    CReportStatement BuildSQLScript() override;
    // The condition lines of the last statement built.
    const QStringList& ConditionLines() const { return m_conditionLines; }
    // The ranges as the fields hold them.
    CCashierByDateRanges Ranges() const;

    CKMergeEdit* Field(int id) const { return m_fields.value(id); }

private:
    void addRow(int row, const char* fromKey, int fromId, const char* toKey, int toId);

    QGridLayout* m_grid = nullptr;

    QHash<int, CKMergeEdit*> m_fields;
    QStringList m_conditionLines;
};
