// The code tables' text files: written in UTF-8 with CRLF, read back whole (Thai, a tab in
// the name, long names), and read from what other programs write: a last line without a
// line end, LF only, a byte-order mark, Thai code page 874, a header alone.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "masters/setup/core/code_table_text.h"
#include "platform/device/code_page_874.h"

namespace {

// The tests write code lines to a text file and check its bytes, or put raw bytes in a file and
// check the lines read from them. Lines are compared through this function, which joins code, name
// and row order with bars, so "A|one|" is a line whose row order is empty. The row order is not
// kept in the file: PCS goes out with 7 and comes back without it.
QStringList shown(const QList<CCodeLine>& lines)
{
    QStringList texts;
    for (const CCodeLine& line : lines)
        texts << line.Code + "|" + line.Name + "|" + line.RowOrder;
    return texts;
}

class CodeTableTextTest : public ::testing::Test {
protected:
    // Each call overwrites the same file, and the file is closed on return, so the bytes are on
    // disk before the import opens it.
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath("codes.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(CodeTableTextTest, WrittenInUtf8WithCrLfAndReadBackWhole)
{
    const QString longName(300, QChar(0x0E01));
    const QList<CCodeLine> lines = {{"PCS", "ชิ้น", "7"}, {"T1", "a\tb", "8"}, {"L", longName, ""}, {"", "", ""}};
    const QString path = dir.filePath("out.txt");
    ASSERT_TRUE(ExportCodeText(path, lines));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Only the first tab of a line divides code from name, so the tab inside T1's name is written
    // as it is and still reads back as part of the name.
    EXPECT_TRUE(bytes.startsWith("CODE\tNAME\r\nPCS\t" + QString("ชิ้น").toUtf8() + "\r\nT1\ta\tb\r\n"));
    // A line with both parts empty is a lone tab, and that tab is what lets it come back as a
    // line.
    EXPECT_TRUE(bytes.endsWith("\r\n\t\r\n"));

    QList<CCodeLine> read;
    ASSERT_TRUE(ImportCodeText(path, read));
    EXPECT_EQ(shown(read), QStringList({"PCS|ชิ้น|", "T1|a\tb|", "L|" + longName + "|", "||"}));
    EXPECT_FALSE(ExportCodeText(dir.filePath("no/such/folder/out.txt"), lines));
    EXPECT_FALSE(ImportCodeText(dir.filePath("missing.txt"), read));
}

TEST_F(CodeTableTextTest, ReadsWhatOtherProgramsWrite)
{
    const QByteArray thai874 = ToCodePage874("ชิ้น");
    // One byte for each of the four characters; in UTF-8 the same word takes twelve.
    ASSERT_EQ(thai874.size(), 4);
    // The first line is passed over as the header whatever it says, even "anything". A line
    // without a tab is dropped, and so is an empty one.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"last line without a line end", "CODE\tNAME\r\nA\tone\r\nB\ttwo", {"A|one|", "B|two|"}},
        {"line feeds only, a line without a tab", "anything\nno tab here\nC\tx\n\n", {"C|x|"}},
        {"a header alone", "CODE\tNAME\r\n", {}},
        {"an empty file", "", {}},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "CODE\tNAME\r\nA\t" +
             QString("ก").toUtf8(),
         {"A|ก|"}},
        {"code page 874", "CODE\tNAME\r\nA\t" + thai874 + "\r\nB\t" + thai874, {"A|ชิ้น|", "B|ชิ้น|"}},
    };
    for (const auto& c : cases) {
        QList<CCodeLine> read;
        // A file with no code lines, or no bytes at all, is still a successful read that gives an
        // empty list.
        ASSERT_TRUE(ImportCodeText(write(c.bytes), read)) << c.what;
        EXPECT_EQ(shown(read), c.lines) << c.what;
    }
}

}  // namespace
