/*
 * Sets up the shift grid on the shared grid master form and adds one check of its own, that the
 * start and stop time of each line are valid together. The time rule itself lives in
 * IsShiftTimesValid.
 */
#include "masters/people/screens/trans_frm_shift.h"

#include "framework/core/app_context.h"
#include "masters/people/core/grid_master_tables.h"
#include "masters/people/core/shift_times.h"
#include "platform/core/message_service.h"
#include "platform/ui/input_list_wnd.h"

namespace {

const CGridMasterLayout kShiftLayout{10888,
                                     26001,
                                     "26000",
                                     "TransFrmShiftHlp",
                                     {{"ShiftCode", 0.1, kGridText, 999, 0},
                                      {"ShiftName", 0.3, kGridText, 999, 1},
                                      {"StartTime", 0.1, kGridTime, 999, kShiftStart},
                                      {"StopTime", 0.1, kGridTime, 999, kShiftStop}},
                                     {}};

}  // namespace

CTransFrmShift::CTransFrmShift(QWidget* parent) : CGridMasterForm(ShiftTable(), kShiftLayout, parent) {}

// Returns 1 to let the grid pass and 0 at the first bad line, so the user corrects one line at a
// time.
int CTransFrmShift::CheckGrid()
{
    for (int row = 0; row < Grid()->GetRecordCount(); ++row) {
        const QStringList line = GridLine(row);
        if (!IsShiftTimesValid(line[kShiftStart], line[kShiftStop])) {
            // The start cell is selected even when the stop time is the wrong one, because the two
            // are judged as a pair.
            Grid()->Select(kShiftStart, row);
            ShowMessage(AppText("MSG_SHIFT_TIME_FORMAT"));
            return 0;
        }
    }
    return 1;
}
