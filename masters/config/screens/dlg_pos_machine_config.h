#pragma once
// The POS machine page: this till's own settings, kept in the settings store where the
// till reads them (which machine it is, its tax invoice, receipt printer, cash drawer,
// customer display, bill numbering, price level and item search), and the machine of
// TRmMachine that it holds. A machine another till holds is refused when chosen.

#include <QString>
#include <functional>

#include "masters/config/core/till_settings.h"
#include "masters/config/screens/config_page.h"

class CKMergeEdit;
class QDialog;
class QPushButton;

class CDlgPosMachineConfig : public CConfigPage {
    Q_OBJECT
public:
    explicit CDlgPosMachineConfig(QWidget* parent = nullptr);

    // Fills the fields from the settings store and remembers the machine read there as
    // the one this till holds.
    void LoadSettings();
    // The settings the fields hold, in their stored forms. MachineCode is left to the save,
    // which reads it with the claim, unless the page keeps a stored machine this company
    // does not have: then the stored number and code stay as they are.
    CTillSettings SaveSettings() const;
    // Whether the stored machine is not one of this company's and is kept.
    bool KeepsStoredMachine() const { return KeepsStoredChoice(*m_Machine); }
    // The chosen machine number; empty when none is chosen.
    QString ChosenMachine() const;
    // The machine this till holds: the one read at load, then the one each save claimed.
    const QString& HeldMachine() const { return m_HeldMachine; }
    // After a save: the machine saved is now the one this till holds.
    void OnMachineClaimed() { m_HeldMachine = ChoiceToStore(*m_Machine); }

    // The machine list reads the company's machines again.
    void RefillLists() { RefillList(*m_Machine); }

    void OnMachineChanged();
    void OnCashDrawerChanged();
    void OnDisplayChanged();
    void OnSlipTypeChanged();
    void OnPrinterPortChanged();
    // The machine's print dialog; a confirmed printer's name becomes the printer name.
    void OnBrowsePrinter();

    // Runs the print dialog (exec() until a test installs its own); answers its result.
    using DialogRunner = std::function<int(QDialog& dialog)>;
    void SetDialogRunner(DialogRunner runner) { m_Runner = std::move(runner); }

    CKMergeEdit* Machine() const { return m_Machine; }
    CKMergeEdit* TaxInvType() const { return m_TaxInvType; }
    CKMergeEdit* SlipType() const { return m_SlipType; }
    CKMergeEdit* PrnType() const { return m_PrnType; }
    CKMergeEdit* PrnPort() const { return m_PrnPort; }
    CKMergeEdit* PaperType() const { return m_PaperType; }
    CKMergeEdit* PrinterName() const { return m_PrinterName; }
    QPushButton* BrowsePrinterButton() const { return m_BrowsePrinter; }
    CKMergeEdit* PrinterFormat() const { return m_PrinterFormat; }
    CKMergeEdit* CashDrawer() const { return m_CashDrawer; }
    CKMergeEdit* DrawerPort() const { return m_DrawerPort; }
    CKMergeEdit* Display() const { return m_Display; }
    CKMergeEdit* DisplayPort() const { return m_DisplayPort; }
    CKMergeEdit* FormFeed() const { return m_FormFeed; }
    CKMergeEdit* ScreenMode() const { return m_ScreenMode; }
    CKMergeEdit* RunningFormat() const { return m_RunningFormat; }
    CKMergeEdit* PriceLevel() const { return m_PriceLevel; }
    CKMergeEdit* RunningValue() const { return m_RunningValue; }
    CKMergeEdit* FindItemMode() const { return m_FindItemMode; }

private:
    void BuildControls();
    void SetUpLists();
    void ApplyDrawerRule();
    void ApplyDisplayRule();
    void ApplyPrinterDriverRule();

    CKMergeEdit* m_Machine;
    CKMergeEdit* m_TaxInvType;
    CKMergeEdit* m_SlipType;
    CKMergeEdit* m_PrnType;
    CKMergeEdit* m_PrnPort;
    CKMergeEdit* m_PaperType;
    CKMergeEdit* m_PrinterName;
    QPushButton* m_BrowsePrinter;
    CKMergeEdit* m_PrinterFormat;
    CKMergeEdit* m_CashDrawer;
    CKMergeEdit* m_DrawerPort;
    CKMergeEdit* m_Display;
    CKMergeEdit* m_DisplayPort;
    CKMergeEdit* m_FormFeed;
    CKMergeEdit* m_ScreenMode;
    CKMergeEdit* m_RunningFormat;
    CKMergeEdit* m_PriceLevel;
    CKMergeEdit* m_RunningValue;
    CKMergeEdit* m_DefaultArMode;  // kept hidden: carried from the store back to it
    CKMergeEdit* m_FindItemMode;
    QString m_HeldMachine;
    QString m_StoredMachineCode;  // the code read at load, kept with a machine kept
    DialogRunner m_Runner;
};
