/*
 * Lets the user pick a price list and a sale price level and hands both back in Choice. The
 * constructor only makes the controls; OnInitDialog fills the level list and sets the starting
 * selection, so it has to run before OnOK reads them. Choice is written by OnOK alone, so it tells
 * nothing new after a cancel.
 */
#include "masters/setup/screens/dlg_label_price.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kLabelPriceTemplate = 32079;

}  // namespace

CDlgLabelPrice::CDlgLabelPrice(QWidget* parent)
    : CMyBaseDialog(kLabelPriceTemplate, parent),
      m_Pos(new QRadioButton(QStringLiteral("LABEL_PRICE_POS$"), this)),
      m_Account(new QRadioButton(QStringLiteral("LABEL_PRICE_ACCOUNT$"), this)),
      m_Level(new CKMergeEdit(this))
{
    setWindowTitle(AppText("LABEL_PRICE_TITLE"));
    m_Pos->setObjectName(QStringLiteral("1020"));
    m_Account->setObjectName(QStringLiteral("1021"));
    m_Level->setObjectName(QStringLiteral("1007"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("10056"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("LABEL_PRICE_OK$"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("LABEL_PRICE_CANCEL$"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgLabelPrice::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Pos);
    layout->addWidget(m_Account);
    layout->addWidget(m_Level);
    layout->addWidget(buttons);
}

bool CDlgLabelPrice::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    QStringList levels;
    for (int level = 1; level <= kLabelPriceLevels; ++level)
        levels << AppText("LABEL_PRICE_LEVEL").arg(level);
    // One column headed by the description, as the fixed choices of the program show them.
    m_Level->InitialCombo(levels, QStringLiteral("%1,X,100").arg(AppText("DESCRIPTION")));
    // Needs the list filled above; position 0 is its first entry, level 1.
    m_Level->SetComboData(0, kComboByPosition);
    m_Pos->setChecked(true);
    return true;
}

void CDlgLabelPrice::OnOK()
{
    Choice.Source = m_Account->isChecked() ? kLabelAccountPrices : kLabelPosPrices;
    // Positions count from 0 and levels from 1, so the fourth entry, position 3, gives level 4.
    // Text that is no number converts to 0 and so gives level 1.
    Choice.Level = m_Level->GetComboData(kComboByPosition).toInt() + 1;
    accept();
}
