/*
 * Edits the values that new documents and the till start from, which live in two places: most come
 * from the database through CDefaultsData, while the department and warehouse come from the
 * registry. The constructor creates the fields, SetUpFields gives each its kind of input, and
 * LoadSettings fills them. SaveSettings checks the input and splits it between the same two
 * places, leaving the writing to its caller. LoadSettings and SaveSettings must therefore agree on
 * where each field belongs.
 */
#include "masters/config/screens/dlg_defaults_config.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/text_lines_height.h"

namespace {

constexpr int kDefaultsPageTemplate = 32084;
constexpr int kRemarkLines = 4;
const QString kCodeColumns = QStringLiteral("CODE_ID$Code,Code,80^LIST_NAME$Name,Name,200");

}  // namespace

CDlgDefaultsConfig::CDlgDefaultsConfig(QWidget* parent) : CConfigPage(kDefaultsPageTemplate, parent)
{
    // Made in the order the fields stand, which is the order Tab goes through them.
    m_Customer = AddField(0, 0, "DEF_CUST$DefaultCustCode", "10242");
    m_Department = AddField(1, 0, "DEF_DEPART$DefaultDepart", "10243");
    m_Warehouse = AddField(2, 0, "DEF_WH$", "10241");
    m_ReturnWarehouse = AddField(3, 0, "DEF_RETWH$", "10244");
    m_ReturnShelf = AddField(4, 0, "DEF_RETSH$", "10245");
    m_YearType = AddField(5, 0, "YEAR_TYPE$YearType", "10443");
    m_TaxRate = AddField(5, 1, "TAX_RATE$DefaultTaxRate", "10295");
    m_AmountPoint = AddField(6, 0, "AMOUNT_POINT$AmountPoint", "10259");
    m_QtyPoint = AddField(6, 1, "QTY_POINT$QtyPoint", "10339");
    m_PricePoint = AddField(7, 0, "PRICE_POINT$PricePoint", "10334");
    m_BeginQty = AddField(7, 1, "BEGIN_QTY$BeginQty", "10149");
    m_ZeroTax = AddField(8, 0, "ZERO_TAX$ZeroTaxRate", "10746");
    m_ExceptTax = AddField(8, 1, "EXCEPTTAX$ExceptTax", "10446");
    Grid()->addWidget(new QLabel(QStringLiteral("SLIP_REMARK$หมายเหตุท้ายใบกำกับ"), this), 9, 0, Qt::AlignTop);
    m_Remark = new QPlainTextEdit(this);
    m_Remark->setObjectName(QStringLiteral("10137"));
    m_Remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ShowTextLines(*m_Remark, kRemarkLines);
    // The box spans grid columns 1 to 3, using the full width beside its label.
    Grid()->addWidget(m_Remark, 9, 1, 1, 3);
    SetUpFields();

    // Connected after SetUpFields, so nothing done during the setup reaches these slots.
    connect(m_Customer, &CKMergeEdit::searchRequested, this, &CDlgDefaultsConfig::OnFindCustomer);
    connect(m_Warehouse, &CKMergeEdit::choiceChanged, this, &CDlgDefaultsConfig::OnWarehouseChanged);
    connect(m_ReturnShelf, &CKMergeEdit::listAboutToOpen, this, &CDlgDefaultsConfig::OnReturnShelfListOpen);
}

void CDlgDefaultsConfig::SetUpFields()
{
    // Amounts as the company's settings stood when the form opened.
    const int amountDecimals = App().companyConfig.AmountPoint;
    // The number of decimals is fixed here, once. Changing the amount decimals on this page does
    // not reformat the quantity or the tax rate while the page is open.
    m_BeginQty->InitialNumber(amountDecimals);
    m_BeginQty->SetData(1.0);
    m_TaxRate->InitialNumber(amountDecimals);
    // These three fields hold counts of decimals, so they take no decimals themselves.
    for (CKMergeEdit* decimals : {m_AmountPoint, m_PricePoint, m_QtyPoint})
        decimals->InitialNumber(0, false);
    // The position in each fixed list is the stored value: year type 0 is YEAR_BUDDHIST and 1 is
    // YEAR_COMMON. Reordering the entries would change the meaning of settings already saved.
    InitialFixedList(*m_YearType, KeyTexts({"YEAR_BUDDHIST", "YEAR_COMMON"}));
    InitialFixedList(*m_ExceptTax, KeyTexts({"CFG_NONE", "CFG_SOME"}));
    InitialFixedList(*m_ZeroTax, KeyTexts({"CFG_NONE", "CFG_SOME"}));
    CZDataSource* source = &App().MainDataSource;
    m_Department->InitialComboTable(source, QStringLiteral("SELECT Code, Name FROM KXDepartment ORDER BY Code"),
                                    kCodeColumns);
    // The customer has no drop-down rows: the code is typed or picked through OnFindCustomer.
    // RequireStoredCode names KXAr as the table the code belongs to, and SaveSettings refuses this
    // field when CheckTypedCodes fails.
    m_Customer->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
    RequireStoredCode(m_Customer, QStringLiteral("KXAr"));
    m_Warehouse->InitialComboTable(source, QStringLiteral("SELECT Code, Name FROM KXWarehouse ORDER BY Code"),
                                   kCodeColumns);
    m_ReturnWarehouse->InitialComboTable(source, QStringLiteral("SELECT Code, Name FROM KXWarehouse ORDER BY Code"),
                                         kCodeColumns);
    // WHCode is selected although no column shows it, because the filter set in
    // OnReturnShelfListOpen refers to it.
    m_ReturnShelf->InitialComboTable(source, QStringLiteral("SELECT Code, Name, WHCode FROM KXShelf ORDER BY Code"),
                                     kCodeColumns);
}

void CDlgDefaultsConfig::LoadSettings()
{
    // A company without its settings rows yet starts on what nearly every Thai shop uses
    // (the defaults of CDefaultsData: 7 % tax, 2 decimals), so its first save goes through.
    CDefaultsData data;
    // Assigning a fresh CDefaultsData also drops anything a failed load may have left in data.
    if (!LoadDefaultsData(App().MainDataSource, data))
        data = CDefaultsData{};
    m_BeginQty->SetData(data.BeginQty);
    ChoosePosition(*m_YearType, data.YearType);
    m_TaxRate->SetData(data.DefaultTaxRate);
    m_AmountPoint->SetData(QString::number(data.AmountPoint));
    m_PricePoint->SetData(QString::number(data.PricePoint));
    m_QtyPoint->SetData(QString::number(data.QtyPoint));
    ChoosePosition(*m_ZeroTax, data.ZeroTaxRate);
    ChoosePosition(*m_ExceptTax, data.ExceptTax);
    const QString settingsKey = QString::fromLatin1(kRegSettingsKey);
    // These two belong to the till rather than to the company row, so they are read from the
    // registry. ShowStoredChoice keeps a code that the list does not hold instead of losing it at
    // the next save.
    ShowStoredChoice(*m_Department, XGetRegistryKey(QStringLiteral("Department"), settingsKey));
    ShowStoredChoice(*m_Warehouse, XGetRegistryKey(QStringLiteral("Warehouse"), settingsKey));
    m_Customer->SetData(data.DefaultCustCode);
    m_Remark->setPlainText(data.AbbRemark);
    ShowStoredChoice(*m_ReturnWarehouse, data.DefaultRetWH);
    ShowStoredChoice(*m_ReturnShelf, data.DefaultRetSH);
}

void CDlgDefaultsConfig::RefillLists()
{
    // The customer is left out because it has no list to read again.
    for (CKMergeEdit* list : {m_Department, m_Warehouse, m_ReturnWarehouse, m_ReturnShelf})
        RefillList(*list);
}

bool CDlgDefaultsConfig::SaveSettings(CDefaultsData& data, SettingsValues& values)
{
    // All checks run before anything is written to data or values, so a refusal leaves both as
    // they were. The first failing check ends the save, so the user hears of one field at a time,
    // in the order of the checks.
    StartCheck();
    if (!CheckTypedCodes(this))
        return Refuse(m_Customer, QString());
    const std::optional<double> beginQty = CheckedNumber(*m_BeginQty, "BEGIN_QTY", ConfigNumberRule::BeginQty);
    if (!beginQty)
        return false;
    const std::optional<double> taxRate = CheckedNumber(*m_TaxRate, "TAX_RATE", ConfigNumberRule::TaxRate);
    if (!taxRate)
        return false;
    const std::optional<double> pricePoint = CheckedNumber(*m_PricePoint, "PRICE_POINT", ConfigNumberRule::Decimals);
    if (!pricePoint)
        return false;
    const std::optional<double> amountPoint = CheckedNumber(*m_AmountPoint, "AMOUNT_POINT", ConfigNumberRule::Decimals);
    if (!amountPoint)
        return false;
    const std::optional<double> qtyPoint = CheckedNumber(*m_QtyPoint, "QTY_POINT", ConfigNumberRule::Decimals);
    if (!qtyPoint)
        return false;
    data.BeginQty = *beginQty;
    data.DefaultTaxRate = *taxRate;
    // The checked numbers arrive as double, and int() drops any fraction, so 2.0 is stored as 2.
    data.PricePoint = int(*pricePoint);
    data.AmountPoint = int(*amountPoint);
    data.QtyPoint = int(*qtyPoint);
    data.YearType = ChosenPosition(*m_YearType);
    data.ExceptTax = ChosenPosition(*m_ExceptTax);
    data.ZeroTaxRate = ChosenPosition(*m_ZeroTax);
    // Spaces around a typed code are cut off, so they do not become part of the stored code.
    data.DefaultCustCode = m_Customer->GetData().trimmed();
    data.AbbRemark = m_Remark->toPlainText();
    data.DefaultRetWH = ChoiceToStore(*m_ReturnWarehouse);
    data.DefaultRetSH = ChoiceToStore(*m_ReturnShelf);
    // The two names must match those LoadSettings reads. The pairs are appended, so entries other
    // pages put into values stay there.
    values.append({QStringLiteral("Department"), ChoiceToStore(*m_Department)});
    values.append({QStringLiteral("Warehouse"), ChoiceToStore(*m_Warehouse)});
    return true;
}

void CDlgDefaultsConfig::OnFindCustomer()
{
    CZRowset rowset(&App().MainDataSource);
    CExZList list(this);
    // A false answer means either a failure or a list closed without a pick; only a failure leaves
    // an error text to show. In both cases the customer field keeps its code.
    if (!list.Browse2(&rowset, QStringLiteral("MasterFrmArCodeConfig"), QString())) {
        if (!list.LastError().isEmpty())
            ShowMessage(list.LastError());
        return;
    }
    m_Customer->SetData(rowset.GetFieldValue(QStringLiteral("Code")));
}

// Only warns the user; the new warehouse is stored by the next save.
void CDlgDefaultsConfig::OnWarehouseChanged() { ShowMessage(AppText("MESS_WRING_CHANGE_WH_EFF_BARCODE")); }

void CDlgDefaultsConfig::OnReturnShelfListOpen()
{
    // The filter is set each time the list is about to open, so it follows the return warehouse
    // chosen at that moment. The code is passed as a parameter for the "?", not pasted into the
    // condition.
    const QString warehouse = m_ReturnWarehouse->GetComboData();
    if (!warehouse.isEmpty())
        m_ReturnShelf->SetComboFilter(QStringLiteral(" WHCode = ? "), {warehouse});
}
