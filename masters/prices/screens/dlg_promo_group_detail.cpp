/*
 * Edits a private copy of one promotion group line through a grid of paired controls, all driven
 * by a single table. Each table row ties a control id to a member of the line, and the same rows
 * are walked to build the controls, to fill them and to read them back. The constructor builds,
 * OnInitDialog fills, and OnOK writes the copy that the caller then fetches with Line(). Cancel
 * goes straight to reject, which leaves the copy as it was passed in.
 */
#include "masters/prices/screens/dlg_promo_group_detail.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kDetailTemplate = 10868;
// Decimals the quantity controls are set up with; the text kept in the line follows the company's
// AmountPoint instead.
constexpr int kQtyDecimals = 2;

// Decides how a control is set up, filled and read back, so a new kind needs a case in the
// switches of both OnInitDialog and OnOK.
enum class FieldKind { List, Number, Text };

struct DetailField {
    int id;
    const char* caption;  // key and default text
    FieldKind kind;
    // Read for FieldKind::List alone; the other kinds leave it null.
    const char* list;  // the query of a list
    // The pointer to member lets the loops reach m_Line.*field.value for the row at hand, with no
    // branch per field.
    QString CPromoGroupLine::*value;
};

// In pairs, from and to, as the dialog shows them side by side.
const DetailField kDetailFields[] = {
    {kDetailFromARGroup, "FROM_MEM_GROUP$", FieldKind::List, "SELECT * FROM KXARGroup", &CPromoGroupLine::FromARGroup},
    {kDetailToARGroup, "TO_MEM_GROUP$", FieldKind::List, "SELECT * FROM KXARGroup", &CPromoGroupLine::ToARGroup},
    {kDetailFromQty, "START_QTY$", FieldKind::Number, nullptr, &CPromoGroupLine::FromQty},
    {kDetailToQty, "STOP_QTY$", FieldKind::Number, nullptr, &CPromoGroupLine::ToQty},
    {kDetailFromItemType, "FROM_ITEMTYPE$", FieldKind::List, "SELECT * FROM KXItemType",
     &CPromoGroupLine::FromItemType},
    {kDetailToItemType, "TO_ITEMTYPE$", FieldKind::List, "SELECT * FROM KXItemType", &CPromoGroupLine::ToItemType},
    {kDetailFromColor, "FROM_COLOR$", FieldKind::Text, nullptr, &CPromoGroupLine::FromColor},
    {kDetailToColor, "TO_COLOR$", FieldKind::Text, nullptr, &CPromoGroupLine::ToColor},
    {kDetailFromCategory, "FROMCATEGORY$", FieldKind::List, "SELECT * FROM KXItemCategory",
     &CPromoGroupLine::FromCategory},
    {kDetailToCategory, "TOCATEGORY$", FieldKind::List, "SELECT * FROM KXItemCategory", &CPromoGroupLine::ToCategory},
    {kDetailFromBrand, "FROM_ITEMBRAND$", FieldKind::List, "SELECT * FROM KXItemBrand", &CPromoGroupLine::FromBrand},
    {kDetailToBrand, "TO_ITEMBRAND$", FieldKind::List, "SELECT * FROM KXItemBrand", &CPromoGroupLine::ToBrand},
};

}  // namespace

CDlgPromoGroupDetail::CDlgPromoGroupDetail(const CPromoGroupLine& line, QWidget* parent)
    : CMyBaseDialog(kDetailTemplate, parent), m_Line(line)
{
    BuildControls();
}

void CDlgPromoGroupDetail::BuildControls()
{
    auto* fields = new QGridLayout;
    int index = 0;
    for (const DetailField& field : kDetailFields) {
        auto* edit = new CKMergeEdit(this);
        m_Fields.insert(field.id, edit);
        auto* label = new QLabel(QString::fromLatin1(field.caption), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Two fields share a grid row, each with a label column and an edit column. The sixth
        // entry, index 5, gets row 5 / 2 = 2 and place (5 % 2) * 2 = 2: its label stands in column
        // 2 and its edit in column 3. An entry added without its partner would shift the pairs
        // after it.
        const int line = index / 2;
        const int place = (index % 2) * 2;
        fields->addWidget(label, line, place);
        fields->addWidget(edit, line, place + 1);
        ++index;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("!BTN_OK$OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("!IDCANCEL$Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPromoGroupDetail::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

bool CDlgPromoGroupDetail::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("DETAIL"));
    const int decimals = App().companyConfig.AmountPoint;
    for (const DetailField& field : kDetailFields) {
        CKMergeEdit* edit = m_Fields.value(field.id);
        switch (field.kind) {
        case FieldKind::List:
            edit->InitialComboTable(&App().MainDataSource, QString::fromLatin1(field.list), QString());
            edit->SetComboData(m_Line.*field.value);
            break;
        case FieldKind::Number:
            edit->InitialNumber(kQtyDecimals);
            // The line holds quantities as text, so they are parsed for the number control here
            // and formatted back in OnOK with the same AmountPoint.
            edit->SetData(AmountFromText(m_Line.*field.value, decimals, false));
            break;
        case FieldKind::Text:
            edit->SetData(m_Line.*field.value);
            break;
        }
    }
    m_Fields.value(kDetailFromARGroup)->setFocus();
    return true;
}

void CDlgPromoGroupDetail::OnOK()
{
    const int decimals = App().companyConfig.AmountPoint;
    // The numbers are checked in a pass of their own before anything is written: a refusal at the
    // second quantity still leaves m_Line wholly unchanged and the dialog open.
    for (const DetailField& field : kDetailFields)
        if (field.kind == FieldKind::Number && !ReadTypedField(m_Fields.value(field.id)))
            return;
    for (const DetailField& field : kDetailFields) {
        const CKMergeEdit* edit = m_Fields.value(field.id);
        switch (field.kind) {
        case FieldKind::List:
            m_Line.*field.value = edit->GetComboData();
            break;
        case FieldKind::Number:
            m_Line.*field.value = FormatAmount(TypedFieldValue(edit), decimals);
            break;
        case FieldKind::Text:
            m_Line.*field.value = edit->GetData();
            break;
        }
    }
    accept();
}

void CDlgPromoGroupDetail::keyPressEvent(QKeyEvent* event)
{
    // F11 takes the same path as the OK button. The event counts as handled even when OnOK refused
    // a number, so the base dialog does not act on the key as well.
    if (event->key() == Qt::Key_F11) {
        OnOK();
        event->accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
