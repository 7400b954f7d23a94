#pragma once
// The goods returns report on the screen (menu command 10063): asks for its ranges when
// it first shows, then lists each till return with its lines, subtotals, page totals and
// the grand total. Clicks open nothing.

#include "framework/forms/view_registry.h"
#include "reports/screens/rep_grouped_view.h"

class CRepCreditNoteView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepCreditNoteView(const ViewHost& host = {}, QWidget* parent = nullptr);
};
