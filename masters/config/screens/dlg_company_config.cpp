/*
 * Puts the company's details into six fields and hands the edited values back to whoever saves
 * them; it writes nothing to the database itself. LoadSettings fills the fields, and both the
 * required check and SaveSettings read them through Fields(), so what was checked is what is
 * saved.
 */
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

CDlgCompanyConfig::CDlgCompanyConfig(QWidget* parent) : CConfigPage(kCompanyPageTemplate, parent)
{
    // Made in the order the fields stand, which is the order Tab goes through them.
    m_CompanyName = AddField(0, 0, "COMPANY_NAME$CompanyName", "10224");
    m_Address = new QPlainTextEdit(this);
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
    // When the data cannot be loaded, the fields keep what they already show.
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
    // The braces fill CCompanyData by position, and swapping two of these strings would still
    // compile, so keep the order in step with the struct.
    return {m_CompanyName->GetData(), m_Address->toPlainText(), m_Telephone->GetData(),
            m_Fax->GetData(),         m_TaxNumber->GetData(),   m_ManagerName->GetData()};
}

QWidget* CDlgCompanyConfig::FieldOf(CompanyField field) const
{
    // Fax and manager have no case because they are not demanded. A newly demanded field needs
    // one, or its refusal would carry nullptr.
    switch (field) {
    case CompanyField::CompanyName:
        return m_CompanyName;
    case CompanyField::Address:
        return m_Address;
    case CompanyField::Telephone:
        return m_Telephone;
    case CompanyField::TaxNumber:
        return m_TaxNumber;
    }
    return nullptr;
}

bool CDlgCompanyConfig::CheckRequired()
{
    // Forgets the field refused last time, so a check that passes leaves none behind.
    StartCheck();
    const QList<CompanyField> missing = MissingCompanyFields(Fields());
    if (missing.isEmpty())
        return true;
    QStringList labels;
    for (CompanyField field : missing)
        labels << AppText(CompanyFieldLabel(field));
    // The message names all missing labels, but only the first missing field is remembered.
    return Refuse(FieldOf(missing.first()),
                  AppText("MSG_COMPANY_FIELDS_REQUIRED").arg(labels.join(QStringLiteral(", "))));
}

bool CDlgCompanyConfig::SaveSettings(CCompanyData& data)
{
    if (!CheckRequired())
        return false;
    // Reached only after the check passed; a refusal leaves the caller's data untouched.
    data = Fields();
    return true;
}
