#include "reports/sales/screens/rep_time_view.h"

#include "reports/sales/screens/rep_time_first_show.h"

CRepTimeView::CRepTimeView(BillTimeKey key, DialogMaker makeDialog, QWidget* parent)
    : CRepGroupedView(BillTimeViewFrame(key), std::move(makeDialog), parent)
{
    AskRangesOnFirstShow(*this);
}
