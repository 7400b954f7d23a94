#pragma once
// The six fonts the program draws with. Each user may have a font file in the data
// folder: six Windows font records (LOGFONT with an 8-bit face name) of 60 bytes each,
// font 1 first, no header, little-endian:
//   0   height      int32  negative: character height, positive: cell height, 0: default
//   4   width, escapement, orientation  int32 each (not used here)
//   16  weight      int32  0 default, 400 normal, 700 bold
//   20  italic, underline, strike-out   one byte each, non-zero is on
//   23  character set, precisions, quality, pitch and family  5 bytes (not used here)
//   28  face name   32 bytes, ends at the first zero byte
// The font commands write the user's own file when a font is chosen.

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What each of the six fonts is for.
enum FontSlot {
    ScreenFont = 0,  // forms and dialogs (which draw it at weight 400)
    ReportTextFont,
    ReportHeadingFont,  // column headings
    ReportCompanyFont,  // the company name on reports
    ReportTitleFont,
    ReportDetailFont,
    FontSlotCount
};
using FontSet = std::array<QFont, FontSlotCount>;

constexpr int kFontRecordSize = 60;
constexpr int kFontFileSize = kFontRecordSize * FontSlotCount;
// The largest height and weight a record may hold; beyond them the file is damaged.
constexpr int kMaxFontHeight = 1000;
constexpr int kMaxFontWeight = 1000;
// Height of the report fonts made from the application font when the file is damaged.
constexpr int kFallbackReportFontHeight = 50;
// The installed Thai family for a face that is neither installed nor in the table.
inline constexpr char kDefaultThaiFace[] = "Loma";

struct FontRecord {
    int height = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString faceName;
};

// The record in the first kFontRecordSize bytes; nothing when there are fewer bytes or
// they hold no font: a height or weight beyond the limits above, or a control character
// in the face name.
std::optional<FontRecord> ParseFontRecord(const QByteArray& bytes);

// The family to draw a face with: the face itself when it is installed (found without
// regard to letter case), else its Thai stand-in from the substitution table for the
// Windows faces the files name, else kDefaultThaiFace. An empty face stays empty.
QString InstalledFaceFor(const QString& faceName, const QStringList& installedFamilies);

// The font a record describes. The height's magnitude becomes the pixel size (0 keeps
// the default size); an empty face name keeps the default family.
QFont FontFromRecord(const FontRecord& record, const QStringList& installedFamilies);

// The user's font file in the data folder: "<userCode>Font.dat", or "saFont.dat" when
// the user has none. A user code holding a path separator has no file of its own.
QString FontFilePath(const QString& dataFolder, const QString& userCode);

enum class FontFileResult {
    Loaded,     // every font from its record; a font 1 without a face name is the
                // application font
    Damaged,    // shorter than six records or not font records: "Can not Load
                // UserDefine" was shown, font 1 is the application font and fonts 2 to 6
                // the application font at kFallbackReportFontHeight
    NotOpened,  // neither file could be opened: the fonts are unchanged
};
// Fills the six fonts from the user's font file (FontFilePath).
FontFileResult LoadFontRecords(const QString& dataFolder, const QString& userCode, FontSet& fonts);

// The file a user's chosen fonts are written to: "<userCode>Font.dat" in the data folder;
// empty when the code is empty or holds a path separator (no file of its own).
QString UserFontFilePath(const QString& dataFolder, const QString& userCode);

using FontRecordSet = std::array<FontRecord, FontSlotCount>;
// The six records of the user's font file (FontFilePath); nothing when it cannot be read
// or is damaged.
std::optional<FontRecordSet> ReadFontRecords(const QString& dataFolder, const QString& userCode);

// The record of a font as the font file keeps it: a pixel size becomes the (negative)
// character height, any other size the default height 0.
FontRecord RecordFromFont(const QFont& font);

// Writes the six records to the user's own file (UserFontFilePath), whole or not at all.
// The bytes the program does not use are taken over from the file read until now, so a
// file made elsewhere keeps them. False with the reason when nothing was written.
bool SaveFontRecords(const QString& dataFolder, const QString& userCode, const FontRecordSet& records, QString* error);
