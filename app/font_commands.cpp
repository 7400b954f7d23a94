#include "font_commands.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/font_heights.h"
#include "platform/core/message_service.h"

namespace {

struct FontCommand {
    int commandId;
    FontSlot slot;
};
constexpr FontCommand kFontCommands[] = {
    {kCmdScreenFont, ScreenFont},
    {kCmdReportTextFont, ReportTextFont},
    {kCmdReportNameFont, ReportTitleFont},
    {kCmdReportColumnHeadFont, ReportHeadingFont},
    {kCmdReportDetailLineFont, ReportDetailFont},
    {kCmdReportCompanyNameFont, ReportCompanyFont},
};

// The dialog speaks in points and rounds the shown pixel size to whole points. A size
// equal to the one it opened with is the shown pixel size unchanged (converting back
// could move it by one); any other is converted at the screen's resolution.
int chosenPixelSize(const QFont& opened, int shownPixelSize, const QFont& chosen)
{
    const bool unchanged = chosen.pixelSize() > 0 ? chosen.pixelSize() == opened.pixelSize()
                                                  : qFuzzyCompare(chosen.pointSizeF(), opened.pointSizeF());
    return unchanged ? shownPixelSize : QFontInfo(chosen).pixelSize();
}

// The stored records, or, without a readable file, the records of the fonts in use.
FontRecordSet currentRecords(const CAppContext& app)
{
    if (std::optional<FontRecordSet> stored = ReadFontRecords(app.GetDataFolder(), app.UserCode))
        return *stored;
    FontRecordSet records;
    for (int slot = 0; slot < FontSlotCount; ++slot)
        records[size_t(slot)] = RecordFromFont(app.posConfig.Fonts[size_t(slot)]);
    return records;
}

}  // namespace

std::optional<FontSlot> FontSlotOfCommand(int commandId)
{
    for (const FontCommand& command : kFontCommands)
        if (command.commandId == commandId)
            return command.slot;
    return std::nullopt;
}

bool ChooseUserFont(CAppContext& app, FontSlot slot, const FontDialogRunner& runDialog)
{
    FontRecordSet records = currentRecords(app);
    FontRecord& record = records[size_t(slot)];
    const int shownPixelSize = ShownFontPixelSize(slot, record.height);
    QFont shown = app.posConfig.Fonts[size_t(slot)];
    if (shownPixelSize > 0)
        shown.setPixelSize(shownPixelSize);

    QFontDialog dialog(shown);
    const QFont opened = dialog.currentFont();
    const int result = runDialog ? runDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.currentFont();
    const int height = KeptFontHeight(slot, record.height, chosenPixelSize(opened, shownPixelSize, chosen));
    record = RecordFromFont(chosen);
    record.height = height;
    app.posConfig.Fonts[size_t(slot)] = FontFromRecord(record, QFontDatabase::families());

    QString error;
    if (!SaveFontRecords(app.GetDataFolder(), app.UserCode, records, &error))
        ShowMessage(app.GetText(QStringLiteral("MSG_USER_FONTS_NOT_SAVED")) + QStringLiteral("\n") + error);
    return true;
}
