#include "masters/config/screens/dlg_company_config.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/text_lines_height.h"

namespace {

constexpr int kCompanyPageTemplate = 32082;
constexpr int kAddressLines = 3;

}  // namespace

CDlgCompanyConfig::CDlgCompanyConfig(QWidget* parent)
    : CConfigPage(kCompanyPageTemplate, parent), m_Address(new QPlainTextEdit(this))
{
    m_CompanyName = AddField(0, 0, "COMPANY_NAME$CompanyName", "10224");
    Grid()->addWidget(new QLabel(QStringLiteral("COMPANY_ADDRESS$Address"), this), 1, 0, Qt::AlignTop);
    m_Address->setObjectName(QStringLiteral("10140"));
    m_Address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ShowTextLines(*m_Address, kAddressLines);
    Grid()->addWidget(m_Address, 1, 1);
    m_Telephone = AddField(2, 0, "COMPANY_TELE$Telephone", "10719");
    m_Fax = AddField(3, 0, "COMPANY_FAX$Fax", "10454");
    m_TaxNumber = AddField(4, 0, "COMPANY_TAXNO$TaxNumber", "10717");
    m_ManagerName = AddField(5, 0, "COMPANY_MANG$ManagerName", "10549");
}

void CDlgCompanyConfig::LoadSettings()
{
    CCompanyData data;
    if (!LoadCompanyData(App().MainDataSource, data))
        return;
    m_Address->setPlainText(data.Address);
    m_CompanyName->SetData(data.CompanyName);
    m_Fax->SetData(data.Fax);
    m_ManagerName->SetData(data.ManagerName);
    m_TaxNumber->SetData(data.TaxNumber);
    m_Telephone->SetData(data.Telephone);
}

CCompanyData CDlgCompanyConfig::Fields() const
{
    return {m_CompanyName->GetData(), m_Address->toPlainText(), m_Telephone->GetData(),
            m_Fax->GetData(),         m_TaxNumber->GetData(),   m_ManagerName->GetData()};
}

bool CDlgCompanyConfig::CheckRequired()
{
    StartCheck();
    const std::optional<CompanyField> missing = FirstMissingCompanyField(Fields());
    if (!missing)
        return true;
    QWidget* field = nullptr;
    switch (*missing) {
    case CompanyField::CompanyName:
        field = m_CompanyName;
        break;
    case CompanyField::Address:
        field = m_Address;
        break;
    case CompanyField::Telephone:
        field = m_Telephone;
        break;
    case CompanyField::TaxNumber:
        field = m_TaxNumber;
        break;
    }
    return Refuse(field, AppText(MissingCompanyFieldMessage(*missing)));
}

bool CDlgCompanyConfig::SaveSettings(CCompanyData& data)
{
    if (!CheckRequired())
        return false;
    data = Fields();
    return true;
}
