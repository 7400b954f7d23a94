/*
 * Turns a BillTimeKey into the frame that drives the grouped view.
 */
#include "reports/sales/screens/rep_time_view.h"

CRepTimeView::CRepTimeView(BillTimeKey key, DialogMaker makeDialog, QWidget* parent)
    : CRepGroupedView(BillTimeViewFrame(key), std::move(makeDialog), parent)
{
}
