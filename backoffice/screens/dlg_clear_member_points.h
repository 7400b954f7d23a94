#pragma once
// Sets the ticked accumulation counters of the customers in the ranges back to 0, in one
// statement, after the user confirms. F11 confirms, Esc closes.

#include <QMap>

#include "backoffice/core/member_points.h"
#include "backoffice/screens/captioned_fields.h"
#include "framework/forms/my_base_dialog.h"

class QCheckBox;

class CDlgClearMemberPoints : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgClearMemberPoints(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Asks, clears and closes; with no box ticked, or without a yes, nothing happens.
    void OnOK();
    CClearPointsChoice TakeChoice() const;

    QCheckBox* ClearBox(int id) const { return m_boxes.value(id); }
    RangeFields Range(int fromId) const { return m_ranges.value(fromId); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMap<int, QCheckBox*> m_boxes;
    QMap<int, RangeFields> m_ranges;
};
