/*
 * Maps a ReportPrintSettings to one database row per user and report key. Three tables pair column
 * names with members, and both loading and saving walk them, so a setting added there is read and
 * written alike. Loading fills a copy and hands it over at the end; saving replaces the row inside
 * a transaction. Fonts travel as QFont's own text, at their kept, doubled size.
 */
#include "platform/report/report_settings_store.h"

#include <QVariantList>

#include "platform/db/zoledb.h"

namespace {

// The integer columns of the row, each with the field of the settings it keeps.
const struct {
    const char* name;
    int CRepParameter::*field;
} kOptionColumns[] = {
    {"ShowConditions", &CRepParameter::printConditions},
    {"ShowPageNumbers", &CRepParameter::showPageNumbers},
    {"ShowDate", &CRepParameter::showDate},
    {"VerticalLines", &CRepParameter::verticalLines},
    {"UseProgramLayout", &CRepParameter::useProgramLayout},
};
const struct {
    const char* name;
    int ReportPrintSettings::*field;
} kIntColumns[] = {
    {"PrinterPort", &ReportPrintSettings::PrinterPort}, {"ThaiCode", &ReportPrintSettings::ThaiCode},
    {"PaperWidth", &ReportPrintSettings::PaperWidth},   {"CharPitch", &ReportPrintSettings::CharPitch},
    {"PrinterType", &ReportPrintSettings::PrinterType}, {"Orientation", &ReportPrintSettings::Orientation},
    {"PaperSize", &ReportPrintSettings::PaperSize},
};

const struct {
    const char* name;
    QFont ReportFonts::*font;
} kFontColumns[] = {
    {"ColumnFont", &ReportFonts::column},   {"DetailFont", &ReportFonts::detail},
    {"CompanyFont", &ReportFonts::company}, {"ReportNameFont", &ReportFonts::reportName},
    {"GeneralFont", &ReportFonts::normal},
};

// An empty text is saved as NULL, and COALESCE in the load brings it back as empty, so the round
// trip gives the same text.
QVariant orNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

bool LoadReportPrintSettings(CZDataSource& local, const QString& user, const QString& reportKey,
                             ReportPrintSettings& settings, int& quickPrint)
{
    QStringList columns{QStringLiteral("QuickPrint"), QStringLiteral("COALESCE(ReportUserName, '') AS ReportUserName"),
                        QStringLiteral("COALESCE(Remark, '') AS Remark")};
    for (const auto& column : kOptionColumns)
        columns << QLatin1String(column.name);
    for (const auto& column : kIntColumns)
        columns << QLatin1String(column.name);
    // Both %1 take the same name, so the result column keeps it and row.value() can ask for it by
    // that name.
    for (const auto& column : kFontColumns)
        columns << QStringLiteral("COALESCE(%1, '') AS %1").arg(QLatin1String(column.name));
    CZRowset row(&local);
    if (!row.Open(QStringLiteral("SELECT %1 FROM ReportPrintSetting WHERE UserCode = ? AND ReportKey = ?")
                      .arg(columns.join(QStringLiteral(", "))),
                  QVariantList{user, reportKey}) ||
        row.IsEOF())
        return false;
    // Starting from the caller's settings leaves the current font in place where the saved text is
    // empty or cannot be parsed.
    ReportPrintSettings read = settings;
    for (const auto& column : kOptionColumns)
        read.parameter.*column.field = row.GetFieldValueInt(QLatin1String(column.name));
    for (const auto& column : kIntColumns)
        read.*column.field = row.GetFieldValueInt(QLatin1String(column.name));
    read.ReportUserName = row.value(QStringLiteral("ReportUserName")).toString();
    read.Remark = row.value(QStringLiteral("Remark")).toString();
    for (const auto& column : kFontColumns) {
        QFont font;
        const QString description = row.value(QLatin1String(column.name)).toString();
        // Only the face is replaced when this machine lacks it; size and weight stay as saved.
        if (!description.isEmpty() && font.fromString(description))
            read.fonts.*column.font = WithInstalledFace(font);
    }
    settings = read;
    quickPrint = row.GetFieldValueInt(QStringLiteral("QuickPrint"));
    return true;
}

bool SaveReportPrintSettings(CZDataSource& local, const QString& user, const QString& reportKey,
                             const ReportPrintSettings& settings, int quickPrint)
{
    QStringList columns{QStringLiteral("UserCode"), QStringLiteral("ReportKey"), QStringLiteral("QuickPrint"),
                        QStringLiteral("ReportUserName"), QStringLiteral("Remark")};
    // Values are bound by position, so the order here and in the loops below has to match columns
    // exactly.
    QVariantList values{user, reportKey, quickPrint, orNull(settings.ReportUserName), orNull(settings.Remark)};
    for (const auto& column : kOptionColumns) {
        columns << QLatin1String(column.name);
        values << settings.parameter.*column.field;
    }
    for (const auto& column : kIntColumns) {
        columns << QLatin1String(column.name);
        values << settings.*column.field;
    }
    for (const auto& column : kFontColumns) {
        columns << QLatin1String(column.name);
        values << (settings.fonts.*column.font).toString();
    }
    // One mark per column: 5 fixed, 5 options, 7 integers and 5 fonts make 22. Only names from the
    // code go into the statement's text; the settings themselves are bound.
    const QStringList marks(columns.size(), QStringLiteral("?"));
    CZTransaction transaction(local);
    if (!transaction.StartTransaction())
        return false;
    // The delete makes room for the new row. Outside a transaction, a failed insert after it would
    // cost the user the old settings.
    transaction.Execute(QStringLiteral("DELETE FROM ReportPrintSetting WHERE UserCode = ? AND ReportKey = ?"),
                        QVariantList{user, reportKey});
    transaction.Execute(QStringLiteral("INSERT INTO ReportPrintSetting (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                        values);
    // A statement that failed marks the transaction, and Commit then rolls back.
    return transaction.Commit();
}
