#pragma once
// The further values of one coupon line: book and number ranges and the dates it is valid.
// OK (or F11) takes what the fields show; the dialog judges no value.

#include <QStringList>

#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;

class CDlgCouponDetail : public CMyBaseDialog {
    Q_OBJECT
public:
    // values: StartBook, StopBook, StartNo, StopNo, BeginDate, ExpireDate.
    explicit CDlgCouponDetail(const QStringList& values, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK();

    QStringList Values() const;
    CKMergeEdit* Field(int index) const { return m_Fields.value(index); }

    QString StartBook, StopBook, StartNo, StopNo, BeginDate, ExpireDate;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<CKMergeEdit*> m_Fields;
};
