// The user's font file: which file is read, the six records mapped to fonts, faces the
// machine lacks, and damaged or missing files.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include "framework/core/app_context.h"
#include "framework/core/font_records.h"
#include "platform/core/message_service.h"
#include "support/key_texts.h"

namespace {

// The defaults describe a record that loads, so sixRecords({}) gives a good file which a test can
// then damage in one single place. The member order matters, because the tests fill this struct by
// position.
struct RecordSpec {
    qint32 height = -16;
    qint32 weight = 400;
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    QByteArray face = "Garuda";
};

// Builds one record by writing each field at its fixed offset, little-endian whatever the host is.
// Bytes that no line below sets stay zero. The unused fields get values such as 7 and 900, so a
// reader that took a wrong offset would show one of them instead of the height or weight.
QByteArray recordBytes(const RecordSpec& spec)
{
    QByteArray bytes(kFontRecordSize, '\0');
    qToLittleEndian<qint32>(spec.height, bytes.data());
    qToLittleEndian<qint32>(7, bytes.data() + 4);    // width, not used
    qToLittleEndian<qint32>(900, bytes.data() + 8);  // escapement, not used
    qToLittleEndian<qint32>(spec.weight, bytes.data() + 16);
    bytes[20] = char(spec.italic);
    bytes[21] = char(spec.underline);
    bytes[22] = char(spec.strikeOut);
    bytes[23] = char(222);  // Thai character set, not used
    // Swaps in exactly as many bytes as the name has, so the record keeps its size and the zeros
    // after a short name end it. A name longer than the room left would lengthen the record and
    // shift the records after it.
    bytes.replace(28, spec.face.size(), spec.face);
    return bytes;
}

class FontFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here makes the test framework skip the test body. The text loaded for
        // the key is the key itself, which is why DamagedFileGivesApplicationFontsAndSaysSo can
        // compare the message with the key.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MSG_USER_FONTS_NOT_LOADED"}));
        // The recorder captures this fixture, so TearDown has to remove it before the messages
        // list is destroyed.
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
    }
    void TearDown() override { SetMessageRecorder({}); }

    // Opening for writing empties an existing file, so one test can write the same name again with
    // other bytes. The file is closed and flushed when the local QFile goes out of scope, before a
    // load reads it. A failed assertion leaves only this helper, and the calling test runs on.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray sixRecords(const RecordSpec& spec)
    {
        QByteArray bytes;
        for (int i = 0; i < FontSlotCount; ++i)
            bytes += recordBytes(spec);
        return bytes;
    }
    // Fonts that no file could give, to see whether a load replaced them.
    static FontSet untouchedFonts()
    {
        FontSet fonts;
        for (QFont& font : fonts)
            font.setPixelSize(77);
        return fonts;
    }

    CAppContext app;
    QTemporaryDir dir;
    QStringList messages;
};

TEST_F(FontFileTest, ReadsTheSixRecordsInOrder)
{
    // The position in this array is the font slot: screen, report text, heading, company, title,
    // detail, as the expectations below show.
    const RecordSpec specs[FontSlotCount] = {
        {-13, 700, 0, 0, 0, "Garuda"}, {16, 400, 255, 0, 0, "AngsanaUPC"},  // italic as the Windows font dialog writes it
        {-20, 0, 0, 1, 1, "Tahoma"},   {-12, 900, 0, 0, 0, "Unknown Face"}, {0, 300, 0, 0, 0, "Garuda"},
        {-11, 400, 0, 0, 0, "Norasi"},
    };
    QByteArray bytes;
    for (const RecordSpec& spec : specs)
        bytes += recordBytes(spec);
    bytes += "trailing bytes are ignored";
    // User SA has no SAFont.dat in this folder, so the load falls back to the common saFont.dat.
    writeFile("saFont.dat", bytes);

    // Starting from 77 pixel fonts shows that the sizes checked below come from the load and are
    // not left over.
    FontSet fonts = untouchedFonts();
    ASSERT_EQ(LoadFontRecords(dir.path(), "SA", fonts), FontFileResult::Loaded);
    EXPECT_TRUE(messages.isEmpty());

    EXPECT_EQ(fonts[ScreenFont].family(), "Garuda");
    // Only the size of the height counts here, not its sign: -13 gives 13 pixels, and the positive
    // 16 of the next record gives 16.
    EXPECT_EQ(fonts[ScreenFont].pixelSize(), 13);
    EXPECT_EQ(fonts[ScreenFont].weight(), QFont::Bold);
    EXPECT_FALSE(fonts[ScreenFont].italic());

    EXPECT_EQ(fonts[ReportTextFont].family(), "Kinnari");
    EXPECT_EQ(fonts[ReportTextFont].pixelSize(), 16);
    EXPECT_TRUE(fonts[ReportTextFont].italic());

    EXPECT_EQ(fonts[ReportHeadingFont].weight(), QFont().weight());  // weight 0: the default
    EXPECT_TRUE(fonts[ReportHeadingFont].underline());
    EXPECT_TRUE(fonts[ReportHeadingFont].strikeOut());

    EXPECT_EQ(fonts[ReportCompanyFont].family(), kDefaultThaiFace);
    EXPECT_EQ(fonts[ReportCompanyFont].weight(), QFont::Black);
    EXPECT_EQ(fonts[ReportTitleFont].pixelSize(), QFont().pixelSize());  // height 0: the default
    EXPECT_EQ(fonts[ReportDetailFont].family(), "Norasi");
}

// The name starts at byte 28 and may use all 32 bytes up to the end of the record. Such a name has
// no closing zero, so the parser must stop at the record's end and not search further for one.
TEST(FontRecord, FaceNameFillingAllItsBytesEndsWithThem)
{
    const QByteArray face32 = "Norasi01234567890123456789012345";
    ASSERT_EQ(face32.size(), 32);
    QByteArray bytes = recordBytes({-11, 400, 0, 0, 0, face32});
    bytes += "X";  // the byte after the record is not part of the name
    const std::optional<FontRecord> record = ParseFontRecord(bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->faceName, QString::fromLatin1(face32));
}

TEST_F(FontFileTest, TheUsersOwnFileComesFirst)
{
    writeFile("saFont.dat", sixRecords({-10, 400, 0, 0, 0, "Garuda"}));
    writeFile("CASHIER1Font.dat", sixRecords({-14, 400, 0, 0, 0, "Garuda"}));
    // This name differs from saFont.dat only in case, so the test needs a file system that tells
    // the two apart. Otherwise this write would replace the first file and the expected 10 pixels
    // would become 16.
    writeFile("SAFont.dat", sixRecords({-16, 400, 0, 0, 0, "Garuda"}));
    const struct {
        const char* userCode;
        int pixelSize;
    } cases[] = {
        {"CASHIER1", 14},
        {"SA", 16},
        {"sa", 16},           // the administrator however typed: never everybody's default
        {"CASHIER2", 10},     // no file of their own
        {"", 10},             // before anyone has logged on
        {"../CASHIER1", 10},  // a code is never a path
        {"x\\CASHIER1", 10},
    };
    for (const auto& c : cases) {
        FontSet fonts;
        ASSERT_EQ(LoadFontRecords(dir.path(), c.userCode, fonts), FontFileResult::Loaded) << c.userCode;
        EXPECT_EQ(fonts[ReportDetailFont].pixelSize(), c.pixelSize) << c.userCode;
    }
    // The code is put in upper case to form the file name. That keeps the file of a user who types
    // "sa" apart from saFont.dat, which serves everybody without a file.
    EXPECT_EQ(UserFontFilePath(dir.path(), "sa"), QDir(dir.path()).filePath("SAFont.dat"));
}

// An empty face means different things by slot. For the screen font the whole record is dropped,
// here its height of 30 and weight of 700 too, while a report font still takes its size from the
// record.
TEST_F(FontFileTest, ScreenFontWithoutAFaceIsTheApplicationFont)
{
    QByteArray bytes = recordBytes({-30, 700, 0, 0, 0, ""});
    for (int i = 1; i < FontSlotCount; ++i)
        bytes += recordBytes({-18, 400, 0, 0, 0, ""});
    writeFile("saFont.dat", bytes);
    FontSet fonts;
    ASSERT_EQ(LoadFontRecords(dir.path(), "", fonts), FontFileResult::Loaded);
    EXPECT_EQ(fonts[ScreenFont], QGuiApplication::font());
    EXPECT_EQ(fonts[ReportTextFont].pixelSize(), 18);  // the other fonts keep their size
}

TEST_F(FontFileTest, DamagedFileGivesApplicationFontsAndSaysSo)
{
    QByteArray badWeight = sixRecords({});
    // Weight field of the third record: two whole records are skipped, then 16 bytes.
    qToLittleEndian<qint32>(5000, badWeight.data() + 2 * kFontRecordSize + 16);
    QByteArray hugeHeight = sixRecords({});
    // Height field of the sixth and last record, which begins at the record's first byte.
    qToLittleEndian<qint32>(-70000, hugeHeight.data() + 5 * kFontRecordSize);
    QByteArray controlInFace = sixRecords({});
    // Byte 30 is the third character of the second record's face, since the name starts at 28. It
    // lies before the closing zero and so is part of the name.
    controlInFace[kFontRecordSize + 30] = '\x01';
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"short", sixRecords({}).left(kFontFileSize - 1)},
        {"empty", QByteArray()},
        {"weight beyond 1000", badWeight},
        {"height beyond the limit", hugeHeight},
        {"control character in a face", controlInFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        writeFile("saFont.dat", c.bytes);
        FontSet fonts = untouchedFonts();
        // One bad field in one record rejects the whole file: none of the good records is used,
        // and all six fonts are replaced.
        EXPECT_EQ(LoadFontRecords(dir.path(), "SA", fonts), FontFileResult::Damaged);
        EXPECT_EQ(messages, QStringList{"MSG_USER_FONTS_NOT_LOADED"});
        EXPECT_EQ(fonts[ScreenFont], QGuiApplication::font());
        for (int slot = ReportTextFont; slot < FontSlotCount; ++slot) {
            EXPECT_EQ(fonts[size_t(slot)].family(), QGuiApplication::font().family());
            EXPECT_EQ(fonts[size_t(slot)].pixelSize(), kFallbackReportFontHeight);
        }
    }
}

// A file that cannot be opened is an ordinary case, unlike a damaged one: the caller's fonts stay
// as they were and no message appears. The second load shows the same for a folder that does not
// exist.
TEST_F(FontFileTest, WithoutAFileTheFontsStay)
{
    FontSet fonts = untouchedFonts();
    EXPECT_EQ(LoadFontRecords(dir.path(), "CASHIER1", fonts), FontFileResult::NotOpened);
    EXPECT_EQ(LoadFontRecords(dir.filePath("no such folder"), "", fonts), FontFileResult::NotOpened);
    EXPECT_EQ(fonts, untouchedFonts());
    EXPECT_TRUE(messages.isEmpty());
}

TEST(FontFaces, MissingFacesGetAnInstalledThaiFace)
{
    // The installed faces are passed in, so these results don't depend on the machine. Names are
    // compared without regard to case, and a match returns the installed spelling. An empty name
    // stays empty and does not become the default face.
    const QStringList installed = {"Garuda", "Loma", "Kinnari", "Norasi", "Tlwg Typo", "DejaVu Sans"};
    const struct {
        const char* face;
        const char* drawnWith;
    } cases[] = {
        {"Garuda", "Garuda"},
        {"dejavu sans", "DejaVu Sans"},  // installed: as installed
        {"AngsanaUPC", "Kinnari"},
        {"angsana new", "Kinnari"},
        {"BrowalliaUPC", "Garuda"},
        {"Tahoma", "Loma"},
        {"MS Sans Serif", "Loma"},
        {"Times New Roman", "Norasi"},
        {"Courier New", "Tlwg Typo"},
        {"Some Other Face", kDefaultThaiFace},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstalledFaceFor(c.face, installed).toStdString(), c.drawnWith) << c.face;
    // A Windows face that is installed after all is used itself.
    EXPECT_EQ(InstalledFaceFor("Tahoma", {"Tahoma", "Loma"}), "Tahoma");
}

}  // namespace
