#pragma once
// This till's own settings, kept in the settings store under kRegSettingsKey where the
// till reads them (CPosConfig, PortDevicePath). Three forms of value: a flag is "TRUE"
// or "FALSE", a choice is its position written in decimal ("" when none is chosen), a
// text is stored as it stands.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A choice that holds no position.
constexpr int kNoChoice = -1;

struct CTillSettings {
    int TaxInvType = 0;
    bool ScreenMode = false;
    int RunningFormat = 0;
    QString RunningValue;  // the book number of the own bill numbering
    bool DefaultArMode = false;
    bool MachineMode = false;  // the cash drawer is used
    int MachinePort = 0;       // the cash drawer's port
    int DisplayPort = 0;
    bool DisplayMode = false;  // the customer display is used
    QString MachineCode;       // the code of the chosen machine's row
    QString MachineNo;         // the chosen machine; empty for none
    QString PrnPort;           // the receipt printer's port as its list text
    int PrnType = 0;
    int SlipType = 0;
    int PriLev = 0;
    int FindItemMode = 0;
    int SendFormFeed = 0;
    int PaperType = 0;
    QString PrinterName;  // the print queue when PrnPort is the printer driver
    int PrinterFormat = 0;
};

// The book number is stored with at most this many characters.
constexpr int kRunningValueLength = 6;

// Reads the store. Flags read as the till reads them (TillFlagOn): a till without stored
// settings has the drawer, the display and the small screen off, as the till behaves.
CTillSettings LoadTillSettings();

// The values in the order they are written, each with its text form.
using SettingsValues = QList<QPair<QString, QString>>;
SettingsValues TillSettingsValues(const CTillSettings& settings);

// Writes the values under kRegSettingsKey. When one cannot be written, the values written
// before it get their earlier texts back and the answer is false, with the value's name.
bool WriteSettingsValues(const SettingsValues& values, QString* failedName = nullptr);

// The ports a printer or display may be attached to, in list order; the last item is
// the printer driver (a print queue of the machine).
QStringList PrinterPortItems();
// The ports of the cash drawer; the last item opens it through the receipt printer.
QStringList DrawerPortItems();
// The position of the printer driver in PrinterPortItems.
constexpr int kPrinterDriverPosition = 6;
// True when the printer port names the printer driver, in any letter case.
bool IsPrinterDriverPort(const QString& portText);
