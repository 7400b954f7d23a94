/*
 * Edits the six further texts of a coupon line through one table that ties each control id and
 * caption to a member. The constructor copies the caller's list into the members, OnInitDialog
 * moves the members into the edits, and OK moves the edits back before it accepts, so Values gives
 * the new texts after OK and the old ones after Cancel. These loops walk the table in the same
 * order, which is also the order of the caller's list.
 */
#include "masters/people/screens/dlg_coupon_detail.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kCouponDetailTemplate = 10860;
constexpr int kFirstDate = 4;

struct CouponDetailField {
    int id;
    const char* caption;
    QString CDlgCouponDetail::*value;
};
// The order binds the position in the caller's list, the index in m_Fields and the place in the
// grid. Entries from kFirstDate on become date edits, so a new text field put before them moves
// that constant.
const CouponDetailField kCouponFields[] = {
    {10669, "START_BOOK$", &CDlgCouponDetail::StartBook}, {10690, "STOP_BOOK$", &CDlgCouponDetail::StopBook},
    {10673, "START_NO$", &CDlgCouponDetail::StartNo},     {10695, "STOP_NO$", &CDlgCouponDetail::StopNo},
    {10670, "FROMDATE$", &CDlgCouponDetail::BeginDate},   {10691, "TODATE$", &CDlgCouponDetail::ExpireDate},
};

}  // namespace

CDlgCouponDetail::CDlgCouponDetail(const QStringList& values, QWidget* parent)
    : CMyBaseDialog(kCouponDetailTemplate, parent)
{
    auto* grid = new QGridLayout;
    int index = 0;
    for (const CouponDetailField& field : kCouponFields) {
        // A list shorter than the table leaves the remaining members empty, as value() gives an
        // empty string past the end.
        this->*field.value = values.value(index);
        auto* edit = new CKMergeEdit(this);
        edit->setObjectName(QString::number(field.id));
        if (index >= kFirstDate)
            edit->InitialDate(kDateStyleCompany);
        m_Fields << edit;
        // Two fields share a row, each as caption and edit: index 3 gives row 1, caption column 2
        // and edit column 3.
        grid->addWidget(new QLabel(QString::fromLatin1(field.caption), this), index / 2, (index % 2) * 2);
        grid->addWidget(edit, index / 2, (index % 2) * 2 + 1);
        ++index;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("!BTN_OK$OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("!IDCANCEL$Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCouponDetail::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

bool CDlgCouponDetail::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("COUPON_DETAIL_TITLE"));
    int index = 0;
    for (const CouponDetailField& field : kCouponFields) {
        const QString value = this->*field.value;
        if (!value.isEmpty())
            m_Fields[index]->SetData(value);
        ++index;
    }
    m_Fields.first()->setFocus();
    return true;
}

void CDlgCouponDetail::OnOK()
{
    int index = 0;
    for (const CouponDetailField& field : kCouponFields)
        this->*field.value = m_Fields[index++]->GetData();
    accept();
}

QStringList CDlgCouponDetail::Values() const
{
    QStringList values;
    for (const CouponDetailField& field : kCouponFields)
        values << this->*field.value;
    return values;
}

void CDlgCouponDetail::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        OnOK();
        event->accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
