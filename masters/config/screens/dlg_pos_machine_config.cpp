/*
 * Edits the settings of one till and translates between their stored forms and the positions of
 * the lists. BuildControls creates the fields and connects them, then SetUpLists gives them their
 * entries; LoadSettings chooses the stored entries and enables the fields that depend on them, and
 * SaveSettings reads everything back without writing it. While the user edits, the change slots
 * keep dependent fields enabled or disabled. The machine held by this till is remembered at load
 * and after each claim, so a newly chosen machine can be compared with it.
 */
#include "masters/config/screens/dlg_pos_machine_config.h"

#include <QGridLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "masters/config/core/machine_claim.h"
#include "masters/core/workstation_till.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kPosMachinePageTemplate = 32083;
// These are positions in the slip type list built in SetUpLists, so they must follow the order of
// its entries.
constexpr int kSlipNone = 0;
constexpr int kSlipRoll = 1;
constexpr int kPriceLevels = 8;

// Position 0 means not used and 1 means used; FlagPosition and IsOn rely on this order.
QStringList FlagItems() { return KeyTexts({"CFG_NOT_USED", "CFG_USED"}); }

// A flag shows "ใช้" unless it was stored as "FALSE".
int FlagPosition(bool on) { return on ? 1 : 0; }
// A flag with no entry chosen (-1) counts as off.
bool IsOn(const CKMergeEdit& field) { return ChosenPosition(field) == 1; }

}  // namespace

CDlgPosMachineConfig::CDlgPosMachineConfig(QWidget* parent)
    : CConfigPage(kPosMachinePageTemplate, parent), m_Runner([](QDialog& dialog) { return dialog.exec(); })
{
    BuildControls();
    SetUpLists();
}

void CDlgPosMachineConfig::BuildControls()
{
    m_Machine = AddField(0, 0, "POS_MACHINE$เครื่อง POS", "10546");
    m_TaxInvType = AddField(1, 0, "TAXINV_TYPE$", "10645");
    m_SlipType = AddField(2, 0, "SLIP_TYPE$SlipType", "10644");
    m_PrnType = AddField(3, 0, "PRN_TYPE$PrinterType", "10608");
    m_PrnPort = AddField(4, 0, "PRN_PORT$PrinterPort", "10606");
    // The paper type shares the row of the printer port and has no label, so it is made by hand
    // instead of through AddField.
    m_PaperType = new CKMergeEdit(this);
    m_PaperType->setObjectName(QStringLiteral("1296"));
    Grid()->addWidget(m_PaperType, 4, 3);
    m_PrinterName = AddField(5, 0, "PRN_NAME$ชื่อเครื่องพิมพ์", "10205");
    m_BrowsePrinter = new QPushButton(QStringLiteral("..."), this);
    m_BrowsePrinter->setObjectName(QStringLiteral("1302"));
    Grid()->addWidget(m_BrowsePrinter, 5, 2, Qt::AlignLeft);
    m_PrinterFormat = AddField(6, 0, "PRN_FORMAT$รูปแบบ :", "10607");
    m_CashDrawer = AddField(7, 0, "CASH_DRAWER$CashDrawer", "10200");
    m_DrawerPort = AddField(8, 0, "CASH_DRAWER_PORT$CashDrawerPort", "10201");
    m_Display = AddField(9, 0, "DISPLAY$", "10202");
    m_DisplayPort = AddField(10, 0, "DISPLAY_PORT$", "10203");
    m_FormFeed = AddField(10, 1, "SEND_FORMFEED$", "10204");
    m_ScreenMode = AddField(11, 0, "640_480$", "10136");
    m_RunningFormat = AddField(11, 1, "DOC_RUNNING_MODE$Doc Running", "1297");
    m_PriceLevel = AddField(12, 0, "CFG_PRICE_LEVEL$กำหนดใช้ราคาขาย", "10138");
    m_RunningValue = AddField(12, 1, "DOCNO_BOOK$", "1298");
    m_DefaultArMode = AddField(13, 0, "CFG_DEFAULT_AR$ลูกค้าเริ่มต้น", "10137");
    m_FindItemMode = AddField(13, 1, "SEARCH_TOPIC$Search", "10139");

    connect(m_Machine, &CKMergeEdit::choiceChanged, this, &CDlgPosMachineConfig::OnMachineChanged);
    connect(m_CashDrawer, &CKMergeEdit::choiceChanged, this, &CDlgPosMachineConfig::OnCashDrawerChanged);
    connect(m_SlipType, &CKMergeEdit::choiceChanged, this, &CDlgPosMachineConfig::OnSlipTypeChanged);
    connect(m_Display, &CKMergeEdit::choiceChanged, this, &CDlgPosMachineConfig::OnDisplayChanged);
    connect(m_PrnPort, &CKMergeEdit::choiceChanged, this, &CDlgPosMachineConfig::OnPrinterPortChanged);
    connect(m_BrowsePrinter, &QPushButton::clicked, this, &CDlgPosMachineConfig::OnBrowsePrinter);
}

void CDlgPosMachineConfig::SetUpLists()
{
    m_Machine->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM TRmMachine ORDER BY MachineNo"),
                                 QStringLiteral("MACHINE_NO$Machine no.,MachineNo,100^MACHINE_CODE$Machine code,MachineCode,200"));
    // The data source is looked up when the rule runs, not when the page is built.
    JudgeStoredBy(*m_Machine, [](const QString& machineNo) {
        return TillMachineIsCompanys(App().MainDataSource, machineNo);
    });
    InitialFixedList(*m_ScreenMode, FlagItems());
    InitialFixedList(*m_Display, FlagItems());
    InitialFixedList(*m_CashDrawer, FlagItems());
    // The order gives the stored values: 0 is no slip, 1 the roll, 2 the fixed form. kSlipNone and
    // kSlipRoll depend on it.
    InitialFixedList(*m_SlipType, KeyTexts({"SLIP_NONE", "SLIP_ROLL", "SLIP_FIXED_FORM"}));
    InitialFixedList(*m_PrnType, KeyTexts({"PRN_CODE_KU42", "PRN_CODE_TIS17", "PRN_CODE_TIS16"}));
    InitialFixedList(*m_DrawerPort, DrawerPortItems());
    InitialFixedList(*m_FormFeed, KeyTexts({"FORMFEED_NO", "FORMFEED_YES"}));
    // Both ports offer the same entries but are stored differently: the printer port goes through
    // SetData and GetData, the display port by its position.
    InitialFixedList(*m_PrnPort, PrinterPortItems());
    InitialFixedList(*m_DisplayPort, PrinterPortItems());
    InitialFixedList(*m_PrinterFormat, KeyTexts({"PRN_FORMAT_DOTMATRIX", "PRN_FORMAT_THERMAL"}));
    InitialFixedList(*m_TaxInvType, KeyTexts({"TAXINV_ABB", "TAXINV_FULL"}));
    InitialFixedList(*m_PaperType, KeyTexts({"PAPER_NORMAL", "PAPER_55"}));
    InitialFixedList(*m_FindItemMode, KeyTexts({"ITEMCODE", "BARCODE"}));
    // The hidden flag has no say on this page; it is only carried through.
    InitialFixedList(*m_DefaultArMode, FlagItems());
    m_DefaultArMode->hide();
    // The label is found by its grid cell, so row 13, column 0 must stay the place BuildControls
    // gives this field.
    if (QWidget* label = Grid()->itemAtPosition(13, 0)->widget())
        label->hide();
    // Position 0 keeps the price level as set and position n means only level n, so a stored 3
    // shows the entry for level 3. With eight levels the list has nine entries.
    QStringList levels{AppText("PRICE_LEVEL_AS_SET")};
    for (int level = 1; level <= kPriceLevels; ++level)
        levels << AppText("PRICE_LEVEL_ONLY").arg(level);
    InitialFixedList(*m_PriceLevel, levels, 200);
    InitialFixedList(*m_RunningFormat, KeyTexts({"RUNNING_PROGRAM1", "RUNNING_BOOK", "RUNNING_PROGRAM2"}), 200);
}

void CDlgPosMachineConfig::LoadSettings()
{
    const CTillSettings stored = LoadTillSettings();
    ChoosePosition(*m_TaxInvType, stored.TaxInvType);
    ChoosePosition(*m_DefaultArMode, FlagPosition(stored.DefaultArMode));
    ChoosePosition(*m_ScreenMode, FlagPosition(stored.ScreenMode));
    ShowStoredChoice(*m_Machine, stored.MachineNo);
    // Remembered exactly as stored, even when the list does not hold it, for the comparison in
    // OnMachineChanged.
    m_HeldMachine = stored.MachineNo;
    // Needed only when the stored machine is kept: SaveSettings then returns its number and code
    // together.
    m_StoredMachineCode = stored.MachineCode;
    ChoosePosition(*m_DrawerPort, stored.MachinePort);
    ChoosePosition(*m_PaperType, stored.PaperType);
    ChoosePosition(*m_CashDrawer, FlagPosition(stored.MachineMode));
    // Must follow both choices above: the rule reads the drawer flag and clears the port when it
    // is off. With the flag off and port 2 stored, position 2 is chosen first and then cleared.
    ApplyDrawerRule();
    ChoosePosition(*m_DisplayPort, stored.DisplayPort);
    ChoosePosition(*m_RunningFormat, stored.RunningFormat);
    m_RunningValue->SetData(stored.RunningValue);
    ChoosePosition(*m_Display, FlagPosition(stored.DisplayMode));
    ApplyDisplayRule();
    ChoosePosition(*m_PrnType, stored.PrnType);
    m_PrnPort->SetData(stored.PrnPort);
    m_PrinterName->SetData(stored.PrinterName);
    // Only the printer driver port uses a printer name. The name is disabled rather than cleared
    // otherwise, so it survives a load and save with another port.
    const bool driver = IsPrinterDriverPort(stored.PrnPort);
    m_PrinterName->setEnabled(driver);
    m_BrowsePrinter->setEnabled(driver);
    ChoosePosition(*m_PrinterFormat, stored.PrinterFormat);
    ChoosePosition(*m_SlipType, stored.SlipType);
    ChoosePosition(*m_PriceLevel, stored.PriLev);
    ChoosePosition(*m_FindItemMode, stored.FindItemMode);
    ChoosePosition(*m_FormFeed, stored.SendFormFeed);
    // Without a receipt there is no receipt printer to set up.
    const bool printing = ChosenPosition(*m_SlipType) != kSlipNone;
    EnableOrClear(*m_PrnType, printing);
    EnableOrClear(*m_PrnPort, printing);
    // Unlike the two fields above, the paper type keeps its choice while disabled, and
    // SaveSettings still writes it.
    m_PaperType->setEnabled(printing);
}

// Answers only an entry chosen in the list; ChoiceToStore also covers a stored machine the list
// does not hold.
QString CDlgPosMachineConfig::ChosenMachine() const { return m_Machine->GetComboData(kComboByValue); }

CTillSettings CDlgPosMachineConfig::SaveSettings() const
{
    // Nothing is checked or refused here; a list without a choice yields -1.
    CTillSettings settings;
    settings.TaxInvType = ChosenPosition(*m_TaxInvType);
    settings.ScreenMode = IsOn(*m_ScreenMode);
    settings.RunningFormat = ChosenPosition(*m_RunningFormat);
    settings.RunningValue = m_RunningValue->GetData();
    settings.DefaultArMode = IsOn(*m_DefaultArMode);
    settings.MachineMode = IsOn(*m_CashDrawer);
    settings.MachinePort = ChosenPosition(*m_DrawerPort);
    settings.DisplayPort = ChosenPosition(*m_DisplayPort);
    settings.DisplayMode = IsOn(*m_Display);
    settings.MachineNo = ChoiceToStore(*m_Machine);
    // A kept machine is not one of this company's, so its code goes back as it was read. For any
    // other machine the code stays at its default and is left to the save.
    if (KeepsStoredMachine())
        settings.MachineCode = m_StoredMachineCode;
    settings.PrnPort = m_PrnPort->GetData();
    settings.PrnType = ChosenPosition(*m_PrnType);
    settings.SlipType = ChosenPosition(*m_SlipType);
    settings.PriLev = ChosenPosition(*m_PriceLevel);
    settings.FindItemMode = ChosenPosition(*m_FindItemMode);
    settings.SendFormFeed = ChosenPosition(*m_FormFeed);
    settings.PaperType = ChosenPosition(*m_PaperType);
    settings.PrinterName = m_PrinterName->GetData();
    settings.PrinterFormat = ChosenPosition(*m_PrinterFormat);
    return settings;
}

void CDlgPosMachineConfig::OnMachineChanged()
{
    // The held machine is passed along so that this till's own machine can be told apart from one
    // in use at another till.
    if (!IsMachineHeldElsewhere(App().MainDataSource, ChosenMachine(), m_HeldMachine))
        return;
    ShowMessage(AppText("MSG_MACHINE_IS_USE2"));
    // The refused machine is taken out of the field at once, and the cursor returns there for
    // another choice.
    m_Machine->ClearData();
    m_Machine->setFocus();
}

// Shared by LoadSettings and the change slot, so both treat the port alike. Switching the drawer
// off clears the port, and switching it on again does not bring the old port back.
void CDlgPosMachineConfig::ApplyDrawerRule() { EnableOrClear(*m_DrawerPort, IsOn(*m_CashDrawer)); }

void CDlgPosMachineConfig::ApplyDisplayRule() { EnableOrClear(*m_DisplayPort, IsOn(*m_Display)); }

void CDlgPosMachineConfig::ApplyPrinterDriverRule()
{
    // Reads the chosen position, since it runs on a user's change; LoadSettings decides the same
    // from the stored port text.
    const bool driver = ChosenPosition(*m_PrnPort) == kPrinterDriverPosition;
    m_PrinterName->setEnabled(driver);
    m_BrowsePrinter->setEnabled(driver);
}

void CDlgPosMachineConfig::OnCashDrawerChanged() { ApplyDrawerRule(); }

void CDlgPosMachineConfig::OnDisplayChanged() { ApplyDisplayRule(); }

void CDlgPosMachineConfig::OnSlipTypeChanged()
{
    // Only the roll slip is printed by the receipt printer set up here.
    const bool roll = ChosenPosition(*m_SlipType) == kSlipRoll;
    // The printer type and port are cleared when the slip is not a roll, whereas the paper type,
    // format and printer name are only disabled and keep their values.
    EnableOrClear(*m_PrnType, roll);
    EnableOrClear(*m_PrnPort, roll);
    m_PaperType->setEnabled(roll);
    m_PrinterFormat->setEnabled(roll);
    m_PrinterName->setEnabled(roll);
}

void CDlgPosMachineConfig::OnPrinterPortChanged() { ApplyPrinterDriverRule(); }

void CDlgPosMachineConfig::OnBrowsePrinter()
{
    // Declared before the dialog, which holds a pointer to it, so it is destroyed after the
    // dialog.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Goes through m_Runner so that a test can answer without a window. Any result but Accepted
    // leaves the printer name alone.
    if (m_Runner(dialog) != QDialog::Accepted)
        return;
    // Only the name is taken over; the other choices made in the dialog end with the local printer
    // object.
    m_PrinterName->SetData(dialog.printer()->printerName());
}
