/*
 * Lays out the price display above the HTML viewer and passes the price and the details file on to
 * those two controls, which hold what is shown.
 */
#include "masters/prices/screens/dlg_item_info_page.h"

#include <QGridLayout>
#include <QLabel>

#include "framework/core/app_context.h"
#include "framework/forms/number_static.h"
#include "masters/prices/core/item_information.h"
#include "platform/ui/hh_ctrl.h"

namespace {

constexpr int kItemInfoPageTemplate = 10878;

}  // namespace

CDlgItemInfoPage::CDlgItemInfoPage(QWidget* parent)
    : CMyBaseDialog(kItemInfoPageTemplate, parent), m_Viewer(new CHHCtrl(this)), m_Price(new CNumberStatic(this))
{
    QFont font(QStringLiteral("Tahoma"));
    // The size is in pixels, so it does not follow the screen's font scaling; the minimum height
    // below leaves room for the digits.
    font.setPixelSize(50);
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    m_Price->setFont(font);
    m_Price->setMinimumHeight(70);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(AppText("ITEM_INFO_PRICE"), this), 0, 0);
    layout->addWidget(m_Price, 0, 1);
    layout->addWidget(new QLabel(AppText("ITEM_INFO_INFORMATION"), this), 1, 0, 1, 2);
    layout->addWidget(m_Viewer, 2, 0, 1, 2);
    // Extra height goes to the viewer's row alone.
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);

    // SpecFileName is still empty here, so ShowSpecPage must be called again once the caller has
    // set it.
    ShowSpecPage();
    SetPrice(0);
}

void CDlgItemInfoPage::ShowSpecPage() { m_Viewer->Navigate(SpecPagePath(SpecFileName)); }

void CDlgItemInfoPage::SetPrice(double price) { m_Price->SetValue(price); }

double CDlgItemInfoPage::Price() const { return m_Price->Value(); }
