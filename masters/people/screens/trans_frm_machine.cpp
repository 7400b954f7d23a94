/*
 * Edits the POS machines as grid lines and marks those a till is holding. The stored flag travels
 * with the row as a hidden value, while the visible status column carries just a text made from it
 * in ShowLine. After a load, OnLoaded warns if a machine is busy.
 */
#include "masters/people/screens/trans_frm_machine.h"

#include "framework/core/app_context.h"
#include "masters/people/core/grid_master_tables.h"
#include "platform/core/message_service.h"
#include "platform/ui/input_list_wnd.h"

namespace {

constexpr int kStatusColumn = 3;

const CGridMasterLayout kMachineLayout{10873,
                                       27001,
                                       "27000",
                                       "TransFrmMachineHlp",
                                       {{"POS_NO", 0.05, kGridText, 2, 0},
                                        {"MACHINE_CODE", 0.12, kGridText, 999, 1},
                                        {"REMARK", 0.4, kGridText, 999, 2},
                                        {"MACHINE_STATUS", 0.05, kGridReadOnly, 999, -1}},
                                       {{"Status", kMachineIsUse}}};

// Empty or non-numeric text converts to 0 and so counts as free.
bool isBusy(const QStringList& line) { return line.value(kMachineIsUse).trimmed().toInt() == 1; }

}  // namespace

CTransFrmMachine::CTransFrmMachine(QWidget* parent) : CGridMasterForm(MachineTable(), kMachineLayout, parent) {}

void CTransFrmMachine::ShowLine(int row, const QStringList& line)
{
    QStringList shown = line;
    // Reduces the flag to 1 or 0 before the base class stores it with the row.
    shown[kMachineIsUse] = isBusy(line) ? QStringLiteral("1") : QStringLiteral("0");
    CGridMasterForm::ShowLine(row, shown);
    Grid()->SetData(isBusy(line) ? AppText("MACHINE_STATUS_BUSY") : QString(), kStatusColumn, row);
}

void CTransFrmMachine::OnLoaded(const QList<QStringList>& lines)
{
    for (const QStringList& line : lines)
        if (isBusy(line)) {
            // One message is enough, however many machines are busy.
            ShowMessage(AppText("MSG_MACHINE_IS_USE"));
            return;
        }
}
