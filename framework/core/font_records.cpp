/*
 * Reads and writes a user's font file, a run of fixed-size binary records with one for each font
 * slot, and turns the records into fonts. LoadFontRecords goes from file to record to QFont, while
 * ReadFontRecords stops at the records so that they can be edited and given to SaveFontRecords.
 * Reading falls back to the shared default file when the user has none, but saving always targets
 * the user's own file. Both readers accept a file only if every record parses, so a FontSet is
 * never a mix of loaded and fallback fonts.
 */
#include "font_records.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>
#include <QtEndian>
#include <cstdlib>

#include "framework/core/app_context.h"
#include "framework/core/user_rights.h"
#include "platform/core/message_service.h"

namespace {
// These offsets follow the Windows LOGFONT record with one-byte characters. Changing one breaks
// existing font files. The bytes between them have no constant here and are carried through
// unchanged by encodeRecord.
constexpr int kHeightOffset = 0;
constexpr int kWeightOffset = 16;
constexpr int kItalicOffset = 20;
constexpr int kUnderlineOffset = 21;
constexpr int kStrikeOutOffset = 22;
constexpr int kFaceNameOffset = 28;
constexpr int kFaceNameSize = 32;
constexpr char kThaiCharacterSet = char(222);
constexpr int kCharacterSetOffset = 23;

// Windows faces that font files name, and the Thai family of fonts-thai-tlwg drawn in
// their place: looped serif faces by Kinnari or Norasi, plain faces by Garuda or Loma,
// fixed-pitch faces by Tlwg Typo.
struct FaceSubstitute {
    const char* windowsFace;
    const char* thaiFace;
};
// Searched only after the installed families, so a machine that has the Windows face uses it.
constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"AngsanaUPC", "Kinnari"},    {"Angsana New", "Kinnari"},
    {"KodchiangUPC", "Kinnari"},  {"EucrosiaUPC", "Norasi"},
    {"DilleniaUPC", "Norasi"},    {"Times New Roman", "Norasi"},
    {"BrowalliaUPC", "Garuda"},   {"Browallia New", "Garuda"},
    {"FreesiaUPC", "Garuda"},     {"IrisUPC", "Garuda"},
    {"Arial", "Garuda"},          {"CordiaUPC", "Loma"},
    {"Cordia New", "Loma"},       {"Tahoma", "Loma"},
    {"MS Sans Serif", "Loma"},    {"Microsoft Sans Serif", "Loma"},
    {"MS Shell Dlg", "Loma"},     {"MS Shell Dlg 2", "Loma"},
    {"Courier New", "Tlwg Typo"}, {"Courier", "Tlwg Typo"},
};

// Does no bounds check: ParseFontRecord tests the record's length before calling it. The
// conversion gives the same number whatever the byte order of the machine.
qint32 int32At(const QByteArray& bytes, int offset) { return qFromLittleEndian<qint32>(bytes.constData() + offset); }

bool isOn(const QByteArray& bytes, int offset) { return bytes.at(offset) != 0; }

// The face name's bytes up to the first zero; nothing when one is a control character.
std::optional<QString> faceNameAt(const QByteArray& bytes)
{
    QByteArray face = bytes.mid(kFaceNameOffset, kFaceNameSize);
    // Bytes after the first zero are ignored. A name that fills all 32 bytes has no zero and is
    // taken whole.
    const qsizetype end = face.indexOf('\0');
    if (end >= 0)
        face.truncate(end);
    for (const char c : face) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return std::nullopt;
    }
    // Face names are plain ASCII in practice; Latin-1 keeps any other byte visible.
    return QString::fromLatin1(face);
}

void useApplicationFonts(FontSet& fonts)
{
    const QFont applicationFont = QGuiApplication::font();
    fonts[ScreenFont] = applicationFont;
    QFont reportFont = applicationFont;
    reportFont.setPixelSize(kFallbackReportFontHeight);
    // The screen slot has its font already, so the loop starts at the first report slot.
    for (int slot = ReportTextFont; slot < FontSlotCount; ++slot)
        fonts[size_t(slot)] = reportFont;
}

// The record's fields written over the bytes of base (a whole record, or empty for a new
// one with the Thai character set).
QByteArray encodeRecord(const FontRecord& record, QByteArray base)
{
    // A complete old record is kept as the base, so fields that FontRecord does not hold, such as
    // the character set, survive a save. A missing or cut-off one is replaced by zeros.
    if (base.size() != kFontRecordSize) {
        base = QByteArray(kFontRecordSize, '\0');
        base[kCharacterSetOffset] = kThaiCharacterSet;
    }
    qToLittleEndian<qint32>(record.height, base.data() + kHeightOffset);
    qToLittleEndian<qint32>(record.weight, base.data() + kWeightOffset);
    base[kItalicOffset] = char(record.italic);
    base[kUnderlineOffset] = char(record.underline);
    base[kStrikeOutOffset] = char(record.strikeOut);
    // One byte short of the field, so the name always ends with a zero byte.
    QByteArray face = record.faceName.toLatin1().left(kFaceNameSize - 1);
    face.resize(kFaceNameSize, '\0');
    base.replace(kFaceNameOffset, kFaceNameSize, face);
    return base;
}

QByteArray readFontFile(const QString& dataFolder, const QString& userCode)
{
    QFile file(FontFilePath(dataFolder, userCode));
    // A file that cannot be opened looks like an empty one here; ReadFontRecords then fails on its
    // first record, and SaveFontRecords builds new records.
    return file.open(QIODevice::ReadOnly) ? file.read(kFontFileSize) : QByteArray();
}
}  // namespace

std::optional<FontRecord> ParseFontRecord(const QByteArray& bytes)
{
    // The caller's mid() returns fewer bytes when the file is cut short, so truncation shows up
    // here as a record that does not parse.
    if (bytes.size() < kFontRecordSize)
        return std::nullopt;
    FontRecord record;
    record.height = int32At(bytes, kHeightOffset);
    record.weight = int32At(bytes, kWeightOffset);
    // Garbage bytes usually give absurd numbers, so the limits help recognise a damaged file. They
    // also bound the height before FontFromRecord takes its absolute value.
    if (record.height < -kMaxFontHeight || record.height > kMaxFontHeight || record.weight < 0 ||
        record.weight > kMaxFontWeight)
        return std::nullopt;
    const std::optional<QString> face = faceNameAt(bytes);
    if (!face)
        return std::nullopt;
    record.faceName = *face;
    record.italic = isOn(bytes, kItalicOffset);
    record.underline = isOn(bytes, kUnderlineOffset);
    record.strikeOut = isOn(bytes, kStrikeOutOffset);
    return record;
}

QString InstalledFaceFor(const QString& faceName, const QStringList& installedFamilies)
{
    // An empty result means no face was asked for, and FontFromRecord then leaves the family
    // alone.
    if (faceName.isEmpty())
        return {};
    // The comparison ignores case but returns the installed spelling. "tahoma" gives "Tahoma"
    // where that is installed, otherwise "Loma" from the table; a face found in neither gives
    // kDefaultThaiFace.
    for (const QString& family : installedFamilies) {
        if (family.compare(faceName, Qt::CaseInsensitive) == 0)
            return family;
    }
    for (const FaceSubstitute& substitute : kFaceSubstitutes) {
        if (faceName.compare(QLatin1String(substitute.windowsFace), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(substitute.thaiFace);
    }
    return QString::fromLatin1(kDefaultThaiFace);
}

QFont FontFromRecord(const FontRecord& record, const QStringList& installedFamilies)
{
    QFont font;
    const QString family = InstalledFaceFor(record.faceName, installedFamilies);
    if (!family.isEmpty())
        font.setFamilies({family});
    // The sign is dropped, so -32 and 32 both give 32 pixels. A height or weight of 0 means not
    // set and leaves QFont's default.
    if (record.height != 0)
        font.setPixelSize(std::abs(record.height));
    if (record.weight != 0)
        font.setWeight(QFont::Weight(record.weight));
    font.setItalic(record.italic);
    font.setUnderline(record.underline);
    font.setStrikeOut(record.strikeOut);
    return font;
}

namespace {

// The administrator's file is always "SAFont.dat", however the code was typed at the
// log-on: "saFont.dat" is everybody's default.
QString fileOwner(const QString& userCode)
{
    // Without the fixed spelling, an administrator who logged on as "sa" would get the name
    // "saFont.dat" and save over the shared default file.
    return UserRights::IsAdministrator(userCode) ? QStringLiteral("SA") : userCode;
}

}  // namespace

QString FontFilePath(const QString& dataFolder, const QString& userCode)
{
    const QDir folder(dataFolder);
    // A code with a slash or backslash could name a path outside the data folder, and an empty one
    // would give plain "Font.dat"; both use the shared file.
    const bool mayHaveOwnFile = !userCode.isEmpty() && !userCode.contains(u'/') && !userCode.contains(u'\\');
    const QString ownFile = folder.filePath(fileOwner(userCode) + QStringLiteral("Font.dat"));
    if (mayHaveOwnFile && QFile::exists(ownFile))
        return ownFile;
    return folder.filePath(QStringLiteral("saFont.dat"));
}

FontFileResult LoadFontRecords(const QString& dataFolder, const QString& userCode, FontSet& fonts)
{
    QFile file(FontFilePath(dataFolder, userCode));
    // Returns with fonts untouched, unlike the Damaged result, which replaces them all.
    if (!file.open(QIODevice::ReadOnly))
        return FontFileResult::NotOpened;
    const QByteArray bytes = file.read(kFontFileSize);

    const QStringList installedFamilies = QFontDatabase::families();
    // Filled separately and assigned only after the last slot has parsed, so a bad later record
    // does not leave earlier slots changed.
    FontSet loaded;
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        const std::optional<FontRecord> record = ParseFontRecord(bytes.mid(slot * kFontRecordSize, kFontRecordSize));
        if (!record) {
            ShowMessage(AppText("MSG_USER_FONTS_NOT_LOADED"));
            useApplicationFonts(fonts);
            return FontFileResult::Damaged;
        }
        // A screen record without a face takes the application font whole, ignoring its height and
        // weight. A report record without a face still goes through FontFromRecord.
        const bool facelessScreenFont = slot == ScreenFont && record->faceName.isEmpty();
        loaded[size_t(slot)] =
            facelessScreenFont ? QGuiApplication::font() : FontFromRecord(*record, installedFamilies);
    }
    fonts = loaded;
    return FontFileResult::Loaded;
}

QString UserFontFilePath(const QString& dataFolder, const QString& userCode)
{
    // Empty means no file may be written for this code. Otherwise the path is returned whether or
    // not the file exists, because a first save has to create it.
    if (userCode.isEmpty() || userCode.contains(u'/') || userCode.contains(u'\\'))
        return {};
    return QDir(dataFolder).filePath(fileOwner(userCode) + QStringLiteral("Font.dat"));
}

std::optional<FontRecordSet> ReadFontRecords(const QString& dataFolder, const QString& userCode)
{
    const QByteArray bytes = readFontFile(dataFolder, userCode);
    FontRecordSet records;
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        const std::optional<FontRecord> record = ParseFontRecord(bytes.mid(slot * kFontRecordSize, kFontRecordSize));
        // One bad record rejects the whole set, with no message; telling the user is left to the
        // caller.
        if (!record)
            return std::nullopt;
        records[size_t(slot)] = *record;
    }
    return records;
}

FontRecord RecordFromFont(const QFont& font)
{
    FontRecord record;
    // QFont reports a pixel size of -1 when the font was set in points, which is stored as 0. A
    // 32-pixel font is stored as -32, the character-height form.
    record.height = font.pixelSize() > 0 ? -font.pixelSize() : 0;
    record.weight = font.weight();
    record.italic = font.italic();
    record.underline = font.underline();
    record.strikeOut = font.strikeOut();
    record.faceName = font.families().value(0, font.family());
    return record;
}

bool SaveFontRecords(const QString& dataFolder, const QString& userCode, const FontRecordSet& records, QString* error)
{
    const QString path = UserFontFilePath(dataFolder, userCode);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("no font file for the user code: ") + userCode;
        return false;
    }
    // Read through FontFilePath, so a user's first save takes the bytes not held in FontRecord
    // from the shared default file.
    const QByteArray before = readFontFile(dataFolder, userCode);
    QByteArray bytes;
    for (int slot = 0; slot < FontSlotCount; ++slot)
        bytes += encodeRecord(records[size_t(slot)], before.mid(slot * kFontRecordSize, kFontRecordSize));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // open or write leaves the previous font file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}
