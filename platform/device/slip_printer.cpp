/*
 * Turns a shop template and a bill's rows into printer bytes. LoadTemplate splits the file into
 * section lines; PrintSection then replays the lines of one section, placing texts in three
 * parallel buffers for upper marks, base characters and lower marks. A NEWLINE line in the
 * template translates those buffers to the printer's code and writes them out. The output bytes
 * pass through WriteRaw, which writes to a device at once or spools them until a paper cut or
 * FinishReceipt sends the job. The output must be set, and the template loaded, before anything
 * can print.
 */
#include "platform/device/slip_printer.h"

#include <QFile>
#include <array>

#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_texts.h"
#include "platform/device/slip_bytes.h"

namespace {

constexpr char kEsc = 0x1B;
constexpr int kMaxTemplateLine = 1023;
const QString kJobTitle = QStringLiteral("ZUVID");

using ByteTable = std::array<unsigned char, 128>;  // bytes 0x80-0xFF

// Kasetsart KU42 code (PrnType 0).
constexpr ByteTable kKu42Table{
    0xEA, 0xEB, 0xEC, 0xED, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE,  // 0x80
    0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0x84, 0x85, 0x8A, 0x80, 0x81, 0x82, 0x83, 0x86, 0x89, 0x87, 0x88,  // 0x90
    0xA0, 0xA1, 0xA2, 0xA3, 0xA3, 0xA5, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD,  // 0xA0
    0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD,  // 0xB0
    0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC6, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xD6,  // 0xC0
    0xCC, 0xDD, 0xCE, 0xCF, 0xD9, 0xDA, 0xDB, 0xDC, 0xD7, 0xD8, 0xDA, 0xD2, 0xD3, 0xD4, 0xD0, 0xD0,  // 0xD0
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xE5, 0xD5, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0x1A, 0x1A, 0xE5,  // 0xE0
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0xFF,  // 0xF0
};

// Old TIS code, TIS 16 (PrnType 2).
constexpr ByteTable kTis16Table{
    0x92, 0x93, 0x94, 0x95, 0x9B, 0x9C, 0x9D, 0x9E, 0xDB, 0xDC, 0xDD, 0xDE, 0xFB, 0xFC, 0xFD, 0xFE,  // 0x80
    0x96, 0x97, 0x98, 0x99, 0x9A, 0x80, 0x80, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A,  // 0x90
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,  // 0xA0
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,  // 0xB0
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,  // 0xC0
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE2, 0xE3, 0xE4, 0xE0, 0xDF,  // 0xD0
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,  // 0xE0
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0x8C, 0x8D, 0x8E, 0x8F,  // 0xF0
};

// Builds a command byte by byte, so a zero inside it is kept as data, as in m_QualityOff, whose
// last byte is 0x00.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes += char(v);
    return bytes;
}

// These words are compared with text that is already upper-cased, so they must stay in capitals
// here.
const QByteArray kCenter = QByteArrayLiteral("CENTER");
const QByteArray kRight = QByteArrayLiteral("RIGHT");
const QByteArray kLeft = QByteArrayLiteral("LEFT");
const QByteArray kNewLine = QByteArrayLiteral("NEWLINE");
const QByteArray kCutPaper = QByteArrayLiteral("CUT_PAPER");

// Lines of these sections hold a position and free text, and PrintSection hands them to
// PrintLetterSectionLine. A code in neither this list nor isDetailSection is dropped at loading,
// so a new section has to be added here first.
bool isLetterSection(const QByteArray& code)
{
    static const QList<QByteArray> codes{"A", "H", "F", "N", "O", "P", "Q", "C", "M", "L"};
    return codes.contains(code);
}

// Lines of these sections hold comma-separated fields: DH prints the literal text of a field, DL
// the value of its variable.
bool isDetailSection(const QByteArray& code) { return code == "DH" || code == "DL"; }

// The section code is what stands before the first comma: "H,CENTER,TOTAL" gives "H". A line
// without a comma is its own code.
QByteArray sectionOf(const QByteArray& line)
{
    const qsizetype comma = line.indexOf(',');
    return comma < 0 ? line : line.left(comma);
}

// A numeric option line "NAME=number"; false when the line is not that option.
bool numericOption(const QByteArray& line, const QByteArray& name, int* value)
{
    // Only the start of the line is compared, so any line beginning with "LINE" counts as that
    // option. An option without "=" is still consumed, but leaves the value as it was.
    if (!line.startsWith(name))
        return false;
    const qsizetype equals = line.indexOf('=');
    if (equals >= 0)
        *value = LeadingInteger(line.mid(equals + 1));
    return true;
}

}  // namespace

// The settings are copied, so later changes to the owner's object do not reach the engine. The
// data source is kept by reference and must outlive it.
CSlipPrinter::CSlipPrinter(CZDataSource& source, const CSlipSettings& settings)
    : m_Source(source),
      m_Settings(settings),
      m_NarrowSpacing(bytesOf({kEsc, 0x33, 0x03})),
      m_NormalSpacing(bytesOf({kEsc, 0x33, 0x12})),
      m_LineFeed(bytesOf({0x0A})),
      m_FormFeed(bytesOf({0x0C})),
      m_CondensedOn(bytesOf({0x0F})),
      m_CondensedOff(bytesOf({0x12})),
      m_QualityOff(bytesOf({kEsc, 0x78, 0x00})),
      m_QualityOn(bytesOf({kEsc, 0x78, 0x01})),
      m_Initialise(settings.PaperType != 0 ? bytesOf({kEsc, 0x40, kEsc, 0x33, 0x16, kEsc, 0x43, 0x2D})
                                           : bytesOf({kEsc, 0x40, kEsc, 0x50, 0x12})),
      m_Pitch12(bytesOf({kEsc, 0x4D})),
      m_Pitch15(bytesOf({kEsc, 0x67})),
      m_Pitch10(bytesOf({kEsc, 0x50})),
      m_Header(&source),
      m_Lines(&source)
{
    // PlaceText writes by index, so the buffers need their full length before the first section
    // prints.
    ClearLineBuffers();
}

// The rowsets close as they go; the output is the owner's.
CSlipPrinter::~CSlipPrinter() = default;

// Null is accepted: WriteRaw and FinishReceipt then do nothing.
void CSlipPrinter::SetOutput(CDeviceOutput* output) { m_Output = output; }

CDeviceOutput* CSlipPrinter::Output() const { return m_Output; }

// Both commands go through WriteRaw, so an output must be set first or they are dropped. On a
// printer queue they wait in the spool and lead the next job.
void CSlipPrinter::InitPrinter()
{
    WriteRaw(m_QualityOff);
    WriteRaw(m_Initialise);
}

// Parses into local copies and takes them over only after the last check, so a template that
// cannot be opened or is too wide leaves the previous lines and settings in force. True means the
// options' bytes were handed to WriteRaw, not that the printer accepted them.
bool CSlipPrinter::LoadTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(QStringLiteral("%1 '%2'").arg(
            UiText(QStringLiteral("ITME_PROCESSTHAI_NO01"), QStringLiteral("Cannot open the file")), path));
        return false;
    }
    const QByteArray contents = file.readAll();
    // The same template as last time, as every receipt of a till reads it, is not parsed
    // again: its lines and settings are what the last load left.
    if (!m_TemplateFile.isNull() && contents == m_TemplateFile) {
        // The options are sent again even though nothing is parsed, so the printer gets them ahead
        // of each receipt.
        for (const QByteArray& option : std::as_const(m_TemplateOptions))
            WriteRaw(option);
        return true;
    }
    const QByteArray bytes = TemplateBytes(contents);

    // The options' bytes wait until the whole template is known to fit the line buffers,
    // so a refused template sends nothing.
    QList<QByteArray> optionBytes;
    QList<TemplateLine> lines;
    // The locals start from the current values: an option the new template does not name keeps
    // what the previous load left, or the default of the class.
    int journalColumn = m_JournalColumn;
    int pageWidth = m_PageWidth;
    int ruleLength = m_RuleLength;
    bool anyLine = false;
    qsizetype from = 0;
    // A last line without a line end is not read.
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; from = end + 1, end = bytes.indexOf('\n', from)) {
        anyLine = true;
        const QByteArray whole = bytes.mid(from, end - from);
        // A line longer than 1023 bytes is read in pieces, each treated as a line of its own: 1500
        // bytes give one of 1023 and one of 477. The test for piece 0 lets an empty line through
        // once, to be skipped below.
        for (qsizetype piece = 0; piece == 0 || piece < whole.size(); piece += kMaxTemplateLine) {
            // The whole line is upper-cased, so option names, section codes and variables may be
            // written in either case, and literal ASCII text prints in capitals.
            const QByteArray line = UpperAscii(TrimmedRight(whole.mid(piece, kMaxTemplateLine)));
            if (line.isEmpty())
                continue;
            if (line == "THAI_CODE_PAGE")
                optionBytes << bytesOf({kEsc, 0x74, 0xFF});
            else if (line == "NLQ=ON")
                optionBytes << m_QualityOn;
            else if (line == "NLQ=OFF")
                optionBytes << m_QualityOff;
            else if (line == "CONDENSED=ON")
                optionBytes << m_CondensedOn;
            else if (line == "CONDENSED=OFF")
                optionBytes << m_CondensedOff;
            else if (line == "FONT_SIZE=12")
                optionBytes << m_Pitch12;
            else if (line == "FONT_SIZE=15")
                optionBytes << m_Pitch15;
            else if (line == "FONT_SIZE=10")
                optionBytes << m_Pitch10;
            else if (numericOption(line, "JOURNAL_COL", &journalColumn) ||
                     numericOption(line, "PAGE_WIDTH", &pageWidth) || numericOption(line, "LINE", &ruleLength))
                continue;
            else if (const QByteArray code = sectionOf(line); isLetterSection(code) || isDetailSection(code))
                lines << TemplateLine{code, TrimmedRight(line.mid(code.size() + 1))};
        }
    }
    // A file without a single line end is refused without a message, and the previous template
    // stays loaded.
    if (!anyLine)
        return false;
    // PlaceText writes the journal copy up to index journal column + page width - 1. A journal
    // column of 150 with a page width of 150 ends at index 299 and passes; 160 with 150 makes 310
    // columns and is refused.
    if (pageWidth > kLineColumns || (journalColumn > 0 && journalColumn + pageWidth > kLineColumns)) {
        ShowMessage(QStringLiteral("%1 '%2'").arg(
            UiText(QStringLiteral("SLIP_TEMPLATE_TOO_WIDE"), QStringLiteral("The receipt template is too wide")),
            path));
        return false;
    }
    m_TemplateLines = lines;
    m_JournalColumn = journalColumn;
    m_PageWidth = pageWidth;
    m_RuleLength = ruleLength;
    // The raw file bytes are kept, not the converted ones, because the next load compares them
    // with the file before any conversion.
    m_TemplateFile = contents;
    m_TemplateOptions = optionBytes;
    for (const QByteArray& option : optionBytes)
        WriteRaw(option);
    return true;
}

// The bill number is also kept for PrintDetailLines, so this must run before the lines are
// printed. Only a bill with PosStatus 1 that is not cancelled is selected.
void CSlipPrinter::OpenBill(const QString& billNo)
{
    m_BillNo = billNo;
    m_Header.Close();
    m_Header.Open(QStringLiteral("SELECT * FROM KXARInvoice WHERE DocNo = ? AND PosStatus = 1 AND IsCancel = 0"),
                  {billNo}, 0);
}

// Replays the template's lines of one section in file order; an unknown code prints nothing. The
// buffers are cleared first, so text placed after a section's last NEWLINE is not printed by the
// next section.
void CSlipPrinter::PrintSection(const QString& code)
{
    const QByteArray section = code.toLatin1();
    const bool letter = isLetterSection(section);
    if (!letter && !isDetailSection(section))
        return;
    ClearLineBuffers();
    // Reset once per section and not per template line, so a column "N" can follow on from the
    // field of the line before.
    m_RunningColumn = 0;
    const bool detailLine = section == "DL";
    for (const TemplateLine& line : std::as_const(m_TemplateLines)) {
        if (line.section != section)
            continue;
        // While the flag is 1, PlaceText repeats each text at the journal column. It is set only
        // around the template line being handled.
        m_JournalFlag = m_JournalColumn > 0 ? 1 : 0;
        if (letter)
            PrintLetterSectionLine(line.rest);
        else
            PrintDetailSectionLine(line.rest, detailLine);
        m_JournalFlag = 0;
    }
}

// Reads "CENTER,text", "RIGHT,text" or "10,text". Only the first comma separates, so later commas
// belong to the text. Without a comma the whole rest is text and starts at column 0.
void CSlipPrinter::PrintLetterSectionLine(const QByteArray& rest)
{
    const QByteArray command = UpperAscii(rest);
    // The cut does not write the line buffers; a NEWLINE has to come before it for placed text to
    // be printed.
    if (command == kCutPaper) {
        CutPaper();
        return;
    }
    if (command == kNewLine) {
        EndPrintedLine();
        return;
    }
    const qsizetype comma = rest.indexOf(',');
    const QByteArray position = comma < 0 ? QByteArray() : TrimmedUpper(rest.left(comma));
    const QByteArray text = SubstituteVariables(comma < 0 ? rest : rest.mid(comma + 1));
    if (position == kCenter || position == kRight)
        AlignText(position, text);
    else
        PlaceText(LeadingInteger(position), text, -1, kLeft);
}

// Fields are column, variable, alignment, width and an optional literal ended by "@". For a DL
// line, "5,NAME,RIGHT,10" places the value of NAME right-aligned in columns 5 to 14 and leaves the
// running column at 16, where a following "N" field starts.
void CSlipPrinter::PrintDetailSectionLine(const QByteArray& rest, bool detailLine)
{
    if (UpperAscii(rest) == kNewLine) {
        EndPrintedLine();
        return;
    }
    // A closing "@" is added where it is missing, so the searches for it below find an end.
    QByteArray fields = rest.endsWith('@') ? rest : rest + '@';
    // Takes the field up to the next comma; without one the field keeps its default.
    const auto take = [&fields](const QByteArray& fallback) {
        const qsizetype comma = fields.indexOf(',');
        if (comma < 0)
            return fallback;
        const QByteArray field = fields.left(comma);
        fields = fields.mid(comma + 1);
        return field;
    };
    // Each call to take shortens fields, so these three must stay in this order. In "5,NAME,10" no
    // comma is left for the third, so alignment falls back to LEFT and 10 is read as the width.
    const QByteArray columnField = TrimmedUpper(take(QByteArray()));
    const QByteArray variable = take(QByteArray()).trimmed();
    const QByteArray alignment = TrimmedUpper(take(kLeft));
    // The width ends at the next comma or at the "@" that ends the text.
    const qsizetype comma = fields.indexOf(',');
    const qsizetype atSign = fields.indexOf('@');
    const bool textFollows = comma >= 0 && comma < atSign;
    const int width = LeadingInteger(fields.left(textFollows ? comma : atSign));
    const QByteArray literal =
        textFollows ? fields.mid(comma + 1, fields.indexOf('@', comma) - comma - 1) : QByteArray();

    const int column = columnField == "N" ? m_RunningColumn : LeadingInteger(columnField);
    PlaceText(column, detailLine ? ResolveLineVariable(variable) : literal, width, alignment);
    // The extra 1 leaves one blank column between this field and a following "N" field.
    m_RunningColumn = column + width + 1;
}

// Translation must come first, because EmitLines clears the buffers once they are written.
void CSlipPrinter::EndPrintedLine()
{
    TranslateLines();
    EmitLines();
}

void CSlipPrinter::PrintDetailLines()
{
    m_Lines.Close();
    // Each line comes with its item's names, joined in rather than looked up line by line:
    // a bill of fifty lines is read in one statement, not fifty-one.
    m_Lines.Open(QStringLiteral("SELECT l.*, i.ShortName AS %1ShortName, i.Name1 AS %1Name1, i.Name2 AS %1Name2 "
                                "FROM KXARInvoiceSub l LEFT JOIN KXItem i ON i.Code = l.ItemCode "
                                "WHERE l.DocNo = ? AND l.IsCancel = 0 AND l.PosStatus >= 1 ORDER BY l.LineNumber")
                     .arg(QLatin1String(kLineItemPrefix)),
                 {m_BillNo}, 1);
    // A failed query and a bill without lines both print nothing here, not even the rules or the
    // DH heading.
    if (m_Lines.IsOpen() && !m_Lines.IsEOF()) {
        PrintRule();
        PrintSection(QStringLiteral("DH"));
        PrintRule();
        // Open leaves the rowset on its first row, so that line is printed before FetchRow moves
        // on. With three lines, DL prints once here and twice in the loop.
        PrintSection(QStringLiteral("DL"));
        while (m_Lines.FetchRow())
            PrintSection(QStringLiteral("DL"));
        PrintRule();
    }
    m_Lines.Close();
}

// N and F print for every bill; P, O and Q depend on an amount of the bill's header, so OpenBill
// must have run.
void CSlipPrinter::PrintPaymentSections()
{
    PrintSection(QStringLiteral("N"));
    // Compared with zero at the company's amount decimals, not exactly. A negative amount also
    // counts as paid.
    const auto paid = [this](const QString& column) {
        return !AmountsEqual(HeaderAmount(column), 0, m_Settings.AmountPoint);
    };
    if (paid(QStringLiteral("COUPONGAMOUNT")))
        PrintSection(QStringLiteral("P"));
    if (paid(QStringLiteral("SUMCASHAMOUNT")))
        PrintSection(QStringLiteral("O"));
    if (paid(QStringLiteral("CreditBaseAmount")))
        PrintSection(QStringLiteral("Q"));
    PrintSection(QStringLiteral("F"));
}

// Prints section L once for each non-empty line of the remark: "A\n\nB" gives two passes. The
// current line waits in m_RemarkLine while its section prints.
void CSlipPrinter::PrintRemarkLines()
{
    m_RemarkLine.clear();
    for (const QString& piece : m_Settings.AbbRemark.split(QLatin1Char('\n'))) {
        if (piece.isEmpty())
            continue;
        m_RemarkLine = SlipBytes(piece);
        PrintSection(QStringLiteral("L"));
    }
}

void CSlipPrinter::SendFormFeed() { WriteRaw(m_FormFeed); }

// A device gets the bytes at once, and a failed write shows a message without stopping the
// receipt. A printer queue only collects them until m_SpoolSend is set.
void CSlipPrinter::WriteRaw(const QByteArray& bytes)
{
    if (!m_Output)
        return;
    if (!m_Output->TakesJobs()) {
        if (!bytes.isEmpty() && !m_Output->Write(bytes))
            ShowMessage(UiText(QStringLiteral("SLIP_WRITE_ERR"), QStringLiteral("#WRITE ERR")));
        return;
    }
    if (!m_SpoolSend) {
        m_Spool += bytes;
        return;
    }
    // The call that finds the flag set sends the spool but does not add its own bytes, which is
    // why callers pass an empty array. Spool and flag are reset before sending, so a job that
    // fails is not sent again with the next receipt.
    const QByteArray job = m_Spool;
    m_Spool.clear();
    m_SpoolSend = 0;
    if (!m_Output->SendJob(kJobTitle, job))
        ShowMessage(
            UiText(QStringLiteral("SLIP_JOB_ERR"), QStringLiteral("The receipt could not be sent to the printer.")));
}

// After a template that ends with a paper cut the spool is already empty, and the check keeps an
// empty job from being sent.
void CSlipPrinter::FinishReceipt()
{
    if (!m_Output || !m_Output->TakesJobs() || m_Spool.isEmpty())
        return;
    m_SpoolSend = 1;
    WriteRaw(QByteArray());
}

// Also restores the full length, which TranslateLines cuts down.
void CSlipPrinter::ClearLineBuffers()
{
    m_Upper = QByteArray(kLineColumns, ' ');
    m_Base = m_Upper;
    m_Lower = m_Upper;
}

// Puts a text into the three buffers, overwriting what stands there; columns at or beyond the page
// width are dropped. A width of -1 means no fitting and goes with LEFT, since the other alignments
// calculate with the width.
void CSlipPrinter::PlaceText(int column, const QByteArray& text, int width, const QByteArray& alignment)
{
    QByteArray current = TrimmedRight(text);
    if (width != -1)
        current = FitToWidth(current, width, true);
    // Columns are counted, not bytes, because Thai marks take no column. With column 10, width 8
    // and five columns of text, RIGHT starts at 10 + 8 - 5 = 13 and CENTER at 10 + 4 - 2 = 12.
    const int n = ThaiColumnCount(current);
    const QByteArray align = UpperAscii(alignment);
    int start = column;
    if (align == kRight)
        start = column + width - n;
    else if (align == kCenter)
        start = column + width / 2 - n / 2;
    // A centred or right-aligned text wider than the page gives a negative start in AlignText; it
    // begins at column 0 instead and is cut at the right.
    start = qMax(start, 0);

    const ThaiLevels levels = SplitThaiLevels(current);
    for (qsizetype i = 0; i < levels.base.size() && start + i < m_PageWidth; ++i) {
        const qsizetype to = start + i;
        m_Upper[to] = levels.upper[i];
        m_Base[to] = levels.base[i];
        m_Lower[to] = levels.lower[i];
        if (m_JournalFlag == 1) {
            m_Upper[m_JournalColumn + to] = levels.upper[i];
            m_Base[m_JournalColumn + to] = levels.base[i];
            m_Lower[m_JournalColumn + to] = levels.lower[i];
        }
    }
}

// Aligns on the whole page. With 80 columns and a text of 11, CENTER starts at 40 - 5 = 35 and
// RIGHT at 80 - 11 - 1 = 68, which leaves the last column free.
void CSlipPrinter::AlignText(const QByteArray& alignment, const QByteArray& text)
{
    const QByteArray current = TrimmedRight(text);
    const int n = ThaiColumnCount(current);
    int start = m_PageWidth / 2 - n / 2;
    if (alignment == kRight)
        start = m_PageWidth - n - 1;
    else if (alignment == kLeft)
        start = 0;
    PlaceText(start, current, -1, kLeft);
}

// Works on the finished buffers, because composing and splitting recognise marks by their code
// page 874 values, which no longer hold after translation. The buffers are left shorter than their
// full length, so EmitLines must follow before any text is placed.
void CSlipPrinter::TranslateLines()
{
    const ByteTable* table = m_Settings.PrnType == 0 ? &kKu42Table : m_Settings.PrnType == 2 ? &kTis16Table : nullptr;
    const int width = m_JournalColumn > 0 ? m_PageWidth + m_JournalColumn : m_PageWidth;
    for (QByteArray* line : {&m_Upper, &m_Base, &m_Lower}) {
        if (table) {
            for (char& c : *line) {
                // Without the unsigned cast a Thai byte could be negative and miss the table.
                // Bytes below 0x80 are not translated.
                const unsigned char b = static_cast<unsigned char>(c);
                if (b >= 0x80)
                    c = char((*table)[b - 0x80]);
            }
        }
        *line = FitToWidth(*line, width, false);
    }
}

// Three line feeds go out for each text line, even when the upper or lower level is blank and
// trims to nothing, so each line takes the same height.
void CSlipPrinter::EmitLines()
{
    if (m_Settings.PrinterFormat == 1) {
        WriteRaw(bytesOf({kEsc, 0x56, 0x30}));
        WriteRaw(bytesOf({kEsc, 0x56, 0x30, kEsc, 0x4D, 0x31}));
    }
    WriteRaw(m_NormalSpacing);
    WriteRaw(TrimmedRight(m_Upper));
    WriteRaw(m_LineFeed);
    WriteRaw(TrimmedRight(m_Base));
    WriteRaw(m_LineFeed);
    WriteRaw(TrimmedRight(m_Lower));
    WriteRaw(m_NarrowSpacing);
    WriteRaw(m_LineFeed);
    ClearLineBuffers();
}

// With a journal the rule is drawn twice: a length of 40 and a journal column of 60 give 40
// underscores, 20 blanks and 40 underscores. The second part starts at column 60, as the journal
// text does.
void CSlipPrinter::PrintRule()
{
    QByteArray rule(qMax(m_RuleLength, 0), '_');
    if (m_JournalColumn > 0)
        rule += QByteArray(qMax(m_JournalColumn - m_RuleLength, 0), ' ') + QByteArray(qMax(m_RuleLength, 0), '_');
    WriteRaw(rule);
    WriteRaw(m_NormalSpacing);
    WriteRaw(m_LineFeed);
}

void CSlipPrinter::CutPaper()
{
    WriteRaw(bytesOf({kEsc, 0x33, 0x23}));
    // Feeds six lines so that the last printed text is past the cutter before the cut command.
    WriteRaw(QByteArray("\n\r").repeated(6));
    WriteRaw(bytesOf({kEsc, 0x69}));
    // On a printer queue the flag sends the spooled receipt as one job.
    m_SpoolSend = 1;
    WriteRaw(QByteArray());
}
