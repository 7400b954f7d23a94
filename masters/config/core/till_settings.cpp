/*
 * Turns the settings of this till into text and back, and keeps them under one key of the settings
 * store. LoadTillSettings reads the values by name, TillSettingsValues builds the ordered list of
 * names and texts, and WriteSettingsValues stores such a list and puts the earlier texts back when
 * a write fails. The value names are spelled out on the reading and the writing side and have to
 * agree. The port lists at the end are tied to the store too, because the drawer and display ports
 * are kept as positions.
 */
#include "masters/config/core/till_settings.h"

#include "framework/core/pos_config.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"

namespace {

const QString kSettingsKey = QString::fromLatin1(kRegSettingsKey);

QString Stored(const char* name) { return XGetRegistryKey(QString::fromLatin1(name), kSettingsKey); }
bool StoredFlag(const char* name) { return TillFlagOn(name); }
// Empty text, or text that is no number, reads as 0, so a till without a stored choice starts at
// the first entry.
int StoredChoice(const char* name) { return Stored(name).toInt(); }

QString FlagText(bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
// Keeps "none chosen" apart from the first entry in the store: -1 becomes empty text, 0 becomes
// "0" and 3 becomes "3".
QString ChoiceText(int position) { return position == kNoChoice ? QString() : QString::number(position); }

}  // namespace

// Has no failure answer. A setting added here needs its pair in TillSettingsValues under the same
// name, or it is read but never saved.
CTillSettings LoadTillSettings()
{
    CTillSettings settings;
    settings.TaxInvType = StoredChoice("TaxInvType");
    settings.DefaultArMode = StoredFlag("DefaultArMode");
    settings.ScreenMode = StoredFlag("ScreenMode");
    settings.MachineNo = Stored("MachineNo");
    settings.MachineCode = Stored("MachineCode");
    settings.MachinePort = StoredChoice("MachinePort");
    settings.PaperType = StoredChoice("PaperType");
    settings.MachineMode = StoredFlag("MachineMode");
    settings.DisplayPort = StoredChoice("DisplayPort");
    settings.RunningFormat = StoredChoice("RunningFormat");
    settings.RunningValue = Stored("RunningValue");
    settings.DisplayMode = StoredFlag("DisplayMode");
    settings.PrnType = StoredChoice("PrnType");
    settings.PrnPort = Stored("PrnPort");
    settings.PrinterName = Stored("PrinterName");
    settings.PrinterFormat = StoredChoice("PrinterFormat");
    settings.SlipType = StoredChoice("SlipType");
    settings.PriLev = StoredChoice("PriLev");
    settings.FindItemMode = StoredChoice("FindItemMode");
    settings.SendFormFeed = StoredChoice("SendFormFeed");
    return settings;
}

// Only builds the texts and writes nothing. RunningValue is cut here, not on loading: "12345678"
// is stored as "123456", while a shorter number stays as it is.
SettingsValues TillSettingsValues(const CTillSettings& settings)
{
    return {
        {QStringLiteral("TaxInvType"), ChoiceText(settings.TaxInvType)},
        {QStringLiteral("ScreenMode"), FlagText(settings.ScreenMode)},
        {QStringLiteral("RunningFormat"), ChoiceText(settings.RunningFormat)},
        {QStringLiteral("RunningValue"), settings.RunningValue.left(kRunningValueLength)},
        {QStringLiteral("DefaultArMode"), FlagText(settings.DefaultArMode)},
        {QStringLiteral("MachineMode"), FlagText(settings.MachineMode)},
        {QStringLiteral("MachinePort"), ChoiceText(settings.MachinePort)},
        {QStringLiteral("DisplayPort"), ChoiceText(settings.DisplayPort)},
        {QStringLiteral("DisplayMode"), FlagText(settings.DisplayMode)},
        {QStringLiteral("MachineCode"), settings.MachineCode},
        {QStringLiteral("MachineNo"), settings.MachineNo},
        {QStringLiteral("PrnPort"), settings.PrnPort},
        {QStringLiteral("PrnType"), ChoiceText(settings.PrnType)},
        {QStringLiteral("SlipType"), ChoiceText(settings.SlipType)},
        {QStringLiteral("PriLev"), ChoiceText(settings.PriLev)},
        {QStringLiteral("FindItemMode"), ChoiceText(settings.FindItemMode)},
        {QStringLiteral("SendFormFeed"), ChoiceText(settings.SendFormFeed)},
        {QStringLiteral("PaperType"), ChoiceText(settings.PaperType)},
        {QStringLiteral("PrinterName"), settings.PrinterName},
        {QStringLiteral("PrinterFormat"), ChoiceText(settings.PrinterFormat)},
    };
}

// Each name should appear once in the list, as in TillSettingsValues, because the earlier texts
// are put back in list order.
bool WriteSettingsValues(const SettingsValues& values, QString* failedName)
{
    SettingsValues earlier;
    for (const auto& [name, text] : values) {
        // Has to be read before the write, which replaces it.
        const QString before = XGetRegistryKey(name, kSettingsKey);
        if (!XSetRegistryKey(name, kSettingsKey, text)) {
            // Half the settings of one save would leave the till between two set-ups.
            for (const auto& [writtenName, writtenBefore] : earlier)
                XSetRegistryKey(writtenName, kSettingsKey, writtenBefore);
            // The caller may pass null when the name is of no interest.
            if (failedName)
                *failedName = name;
            return false;
        }
        // Noted only after a successful write, so if the third value fails, the first two are put
        // back and the third is left alone.
        earlier.append({name, before});
    }
    return true;
}

namespace {
// These six take positions 0 to 5 in both lists below, COM1 being 0 and LPT1 being 3. The item
// each list appends therefore stands at 6, the value of kPrinterDriverPosition. Adding, removing
// or moving a port changes that and the meaning of positions already stored.
const QStringList kSerialAndParallelPorts = {
    QStringLiteral("COM1:Serial Port"),  QStringLiteral("COM2:Serial Port"),  QStringLiteral("COM3:Serial Port"),
    QStringLiteral("LPT1:Printer Port"), QStringLiteral("LPT2:Printer Port"), QStringLiteral("LPT3:Printer Port"),
};
}  // namespace

QStringList PrinterPortItems() { return kSerialAndParallelPorts + QStringList{QStringLiteral("Printer Driver")}; }

QStringList DrawerPortItems() { return kSerialAndParallelPorts + QStringList{QStringLiteral("From POS Printer")}; }

bool IsPrinterDriverPort(const QString& portText)
{
    // Compares the whole text without trimming: "PRINTER DRIVER" matches, the same words with a
    // trailing blank do not.
    return portText.compare(QLatin1String("printer driver"), Qt::CaseInsensitive) == 0;
}
