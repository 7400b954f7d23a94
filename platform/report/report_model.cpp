/*
 * Collects cells in a pending row and then appends them to shared storage: m_rows describes each
 * row, m_cellEnds says where its cells end, and the text blocks hold the characters. AddRow and
 * AddFreedomRow settle the page through placeRow before they store anything. Closing a page calls
 * the handler, which adds its foot rows through these same methods. Bands and their layouts must
 * be set before the rows that use them, because a row is stored with its columns already arranged.
 */
#include "platform/report/report_model.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint8_t kSummary = 1;
constexpr std::uint8_t kBold = 2;
constexpr std::uint8_t kFree = 4;
constexpr std::uint32_t kTextBlockChars = 1u << 20;  // 2 MB of text per block

}  // namespace

void CReportModel::Clear()
{
    // The paging settings, the page-close handler and the kept link masks survive; a mask depends
    // on its links text alone, so it holds for the next report too.
    m_bands.clear();
    m_pendingBand.clear();
    m_pending.clear();
    m_pendingPositions.clear();
    m_footPending.clear();
    m_footPositions.clear();
    m_rows.clear();
    m_cellEnds.clear();
    // The text blocks stay for the next fill, as the rows' vectors keep their room: a
    // report run again writes over memory it has, not over pages the system hands out anew.
    for (TextBlock& block : m_blocks)
        block.used = 0;
    m_block = 0;
    m_freePositions.clear();
    // There is one page from the start, beginning at row 0, so rowsOnPage() can read the last page
    // start before any row exists.
    m_pageStarts.assign(1, 0);
    m_pageClosed = false;
    m_footRowsAdded = 0;
}

void CReportModel::InsertColumnData(int column, const QString& caption, int width, int align)
{
    if (column < 0 || column >= kMaxColumns)
        return;
    // Columns may come in any order; a number left out becomes a column of width 0 without a
    // caption.
    if (size_t(column) >= m_pendingBand.size())
        m_pendingBand.resize(size_t(column) + 1);
    m_pendingBand[size_t(column)] = ReportColumn{caption, std::max(0, width), align};
}

void CReportModel::AddColumn(int indent)
{
    m_bands.push_back(ReportBand{std::move(m_pendingBand), indent});
    m_pendingBand.clear();
}

const ReportBand* CReportModel::bandOfLevel(int level) const
{
    if (m_bands.empty())
        return nullptr;
    return &m_bands[size_t(std::clamp(level, 0, int(m_bands.size()) - 1))];
}

void CReportModel::SetBandLayout(int band, std::vector<ReportColumn> columns, std::vector<int> sources)
{
    if (band < 0 || band >= int(m_bands.size()))
        return;
    columns.resize(std::min(columns.size(), size_t(kMaxColumns)));
    // Every column needs a source, since rows read both lists by the same index. A missing one
    // becomes -1, which pendingSpan turns into an empty cell.
    sources.resize(columns.size(), -1);
    m_bands[size_t(band)].columns = std::move(columns);
    m_bands[size_t(band)].sources = std::move(sources);
}

void CReportModel::PendingRow::clear()
{
    text.clear();
    // Only the slots this row used are reset. Without it, a slot left out of the next row would
    // point at text from this one.
    std::fill_n(cells.begin(), std::min(size_t(count), cells.size()), std::pair<std::uint32_t, std::uint32_t>{});
    count = 0;
}

void CReportModel::InsertRowData(int column, QStringView text)
{
    if (column < 0 || column >= kSlots)
        return;
    if (size_t(column) >= m_pending.cells.size())
        m_pending.cells.resize(size_t(column) + 1);
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    // Offsets are kept, not pointers, because the text may move as it grows. A slot given again
    // points at its new text, and the old text stays behind unused.
    m_pending.cells[size_t(column)] = {std::uint32_t(m_pending.text.size()), std::uint32_t(text.size())};
    m_pending.text.insert(m_pending.text.end(), chars, chars + text.size());
    m_pending.count = std::max(m_pending.count, column + 1);
}

void CReportModel::InsertFreedomRowData(int position, QStringView text)
{
    // The check comes before the position is stored, so that piece n and position n stay together
    // when a piece is dropped.
    if (m_pending.count >= kMaxColumns)
        return;
    m_pendingPositions.push_back(position);
    InsertRowData(m_pending.count, text);
}

std::uint32_t CReportModel::linkMask(const QString& links)
{
    for (const LinkMask& kept : m_linkMasks)
        if (kept.links == links)
            return kept.mask;
    std::uint32_t mask = 0;
    for (QStringView part : QStringView(links).split(u',')) {
        bool ok = false;
        const int column = part.trimmed().toInt(&ok);
        // "1, 3" sets bits 1 and 3, a mask of 10. Parts that are no number are skipped, and the
        // range check keeps the shift within 32 bits.
        if (ok && column >= 0 && column < kMaxColumns)
            mask |= std::uint32_t(1) << column;
    }
    m_linkMasks[m_nextLinkMask] = {links, mask};
    // The masks are replaced in turn, whichever was used last.
    m_nextLinkMask = (m_nextLinkMask + 1) % kKeptLinkMasks;
    return mask;
}

void CReportModel::AddRow(const QString& links, int level, int summary, int weight)
{
    const std::uint8_t flags = (summary ? kSummary : 0) | (weight >= 600 ? kBold : 0);
    const ReportBand* band = bandOfLevel(level);
    // This points into m_bands and is used after placeRow, so the page-close handler must not add
    // bands or change a band's layout.
    const std::vector<int>* sources = band && !band->sources.empty() ? &band->sources : nullptr;
    if (!placeRow()) {
        // Dropping the repeat leaves the page closed but starts none, so a new page appears only
        // if another row comes.
        if (repeatsFootRow(level, flags, sources)) {
            m_pending.clear();
            return;
        }
        startPage();
    }
    std::uint32_t mask = linkMask(links);
    if (sources) {
        // The links name the program's columns; they follow them to where they are shown.
        std::uint32_t shown = 0;
        // With sources {2, 0}, a link on program column 2 (mask 4) becomes a link on shown column
        // 0 (mask 1). Owner slots start at 64 and so never become links.
        for (size_t c = 0; c < sources->size(); ++c)
            if ((*sources)[c] >= 0 && (*sources)[c] < kMaxColumns && (mask >> (*sources)[c] & 1u))
                shown |= std::uint32_t(1) << c;
        mask = shown;
    }
    appendRow(std::uint8_t(std::clamp(level, 0, 255)), flags, mask, sources);
}

void CReportModel::AddFreedomRow(int weight)
{
    if (!placeRow())
        startPage();
    // The number is read after placeRow, which may have added foot rows; it is the index appendRow
    // is about to fill.
    const int row = rowCount();
    m_freePositions[row] = std::move(m_pendingPositions);
    m_pendingPositions.clear();
    appendRow(0, kFree | (weight >= 600 ? kBold : 0), 0, nullptr);
}

// A row that finds its page full closes the page first. Rows the page-close handler adds
// go to the page it closes, into the room kept for them. False when the page has closed
// and the row is yet to start the next one.
bool CReportModel::placeRow()
{
    // Foot rows must pass straight through here, or the full page would be closed again from
    // within its own closing.
    if (m_rowsPerPage <= 0 || m_closingPage)
        return true;
    if (m_pageClosed) {
        startPage();
        return true;
    }
    // With 40 rows a page and 3 foot rows the capacity is 37, so the 38th row closes the page.
    if (rowsOnPage() < pageCapacity())
        return true;
    closePage();
    return false;
}

void CReportModel::KeepTogether(int rows)
{
    if (m_rowsPerPage <= 0 || m_closingPage || m_pageClosed)
        return;
    const int used = rowsOnPage();
    // With a capacity of 37 and 35 rows used, a group of 3 closes the page. The test for used rows
    // keeps an empty page from being closed.
    if (used > 0 && pageCapacity() - used < std::min(rows, pageCapacity()))
        closePage();
}

void CReportModel::closePage()
{
    const int before = rowCount();
    if (m_onPageClose) {
        // The row that found the page full is still pending: the foot rows are built
        // beside it, not over it, in a row of their own that keeps its room for the next page.
        std::swap(m_pending, m_footPending);
        std::swap(m_pendingPositions, m_footPositions);
        m_closingPage = true;
        m_onPageClose();
        m_closingPage = false;
        std::swap(m_pending, m_footPending);
        std::swap(m_pendingPositions, m_footPositions);
        // What the handler gave and added no row for is dropped.
        m_footPending.clear();
        m_footPositions.clear();
    }
    // Counts only the handler's rows, so repeatsFootRow knows whether the last row is one of them.
    m_footRowsAdded = rowCount() - before;
    m_pageClosed = true;
}

void CReportModel::startPage()
{
    m_pageClosed = false;
    // Runs before the new row is appended, so rowCount() is that row's index.
    m_pageStarts.push_back(std::uint32_t(rowCount()));
}

// The pending row is the page-close handler's last row again: the report's own last page
// summary, come just as its lines filled the page.
bool CReportModel::repeatsFootRow(int level, std::uint8_t flags, const std::vector<int>* sources) const
{
    // Past this point the last row exists and is the handler's. Links are not compared.
    if (m_footRowsAdded == 0)
        return false;
    const int last = rowCount() - 1;
    const Row& row = m_rows.back();
    if (row.level != level || row.flags != flags ||
        row.cellCount != (sources ? int(sources->size()) : std::min(m_pending.count, int(kMaxColumns))))
        return false;
    for (int column = 0; column < row.cellCount; ++column) {
        if (cell(last, column) != pendingCell(column, sources))
            return false;
    }
    return true;
}

std::pair<std::uint32_t, std::uint32_t> CReportModel::pendingSpan(int column, const std::vector<int>* sources) const
{
    const int slot = sources ? (*sources)[size_t(column)] : column;
    // A slot that is hidden by -1 or was not given in this row reads as an empty text at 0.
    if (slot < 0 || slot >= m_pending.count)
        return {};
    return m_pending.cells[size_t(slot)];
}

QStringView CReportModel::pendingCell(int column, const std::vector<int>* sources) const
{
    const auto [begin, size] = pendingSpan(column, sources);
    return QStringView(m_pending.text.data() + begin, qsizetype(size));
}

char16_t* CReportModel::reserveText(std::uint32_t length, Row& row)
{
    // A row must fit in one block, as it records only one. Blocks too full for it are passed over
    // and not returned to before Clear; a row longer than a usual block gets one of its own size.
    while (m_block < m_blocks.size() && m_blocks[m_block].capacity - m_blocks[m_block].used < length)
        ++m_block;
    if (m_block == m_blocks.size()) {
        const std::uint32_t capacity = std::max(length, kTextBlockChars);
        m_blocks.push_back(TextBlock{std::make_unique_for_overwrite<char16_t[]>(capacity), capacity, 0});
    }
    TextBlock& block = m_blocks[m_block];
    row.block = std::uint32_t(m_block);
    row.textBegin = block.used;
    block.used += length;
    return block.text.get() + row.textBegin;
}

void CReportModel::appendRow(std::uint8_t level, std::uint8_t flags, std::uint32_t links,
                             const std::vector<int>* sources)
{
    Row row;
    row.firstCell = std::uint32_t(m_cellEnds.size());
    row.cellCount = std::uint8_t(sources ? int(sources->size()) : std::min(m_pending.count, int(kMaxColumns)));
    row.level = level;
    row.flags = flags;
    row.links = links;
    std::uint32_t ends[kMaxColumns];
    // The usual row gives its columns once each, left to right: their texts already lie
    // end to end from the start of the pending text, which is then copied at once.
    bool inOrder = true;
    std::uint32_t length = 0;
    // Ends are counted from the row's own start first, since its place in a block is known only
    // once the total length is. Texts "ab", "" and "cd" give 2, 2 and 4. An empty cell does not
    // break the order, whatever its begin.
    for (int column = 0; column < row.cellCount; ++column) {
        const auto [begin, size] = pendingSpan(column, sources);
        inOrder = inOrder && (size == 0 || begin == length);
        length += size;
        ends[column] = length;
    }
    char16_t* out = reserveText(length, row);
    if (inOrder) {
        std::copy_n(m_pending.text.data(), length, out);
    } else {
        // Columns moved, hidden or given out of order are copied one by one in the order shown.
        for (int column = 0; column < row.cellCount; ++column) {
            const auto [begin, size] = pendingSpan(column, sources);
            out = std::copy_n(m_pending.text.data() + begin, size, out);
        }
    }
    for (int column = 0; column < row.cellCount; ++column)
        ends[column] += row.textBegin;
    m_cellEnds.insert(m_cellEnds.end(), ends, ends + row.cellCount);
    m_pending.clear();
    m_rows.push_back(row);
}

ReportRowInfo CReportModel::rowInfo(int row) const
{
    // The row number is not checked here or in cell(): it must lie from 0 to rowCount() - 1.
    const Row& r = m_rows[size_t(row)];
    return ReportRowInfo{r.level, (r.flags & kSummary) != 0, (r.flags & kBold) != 0, (r.flags & kFree) != 0, r.links};
}

QStringView CReportModel::cell(int row, int column) const
{
    const Row& r = m_rows[size_t(row)];
    if (column < 0 || column >= r.cellCount)
        return {};
    const size_t index = r.firstCell + size_t(column);
    // A cell begins where the one before it ends. The first needs textBegin, because the entry
    // before it belongs to another row, perhaps in another block. The view holds until Clear lets
    // the block be written over.
    const std::uint32_t begin = column == 0 ? r.textBegin : m_cellEnds[index - 1];
    return QStringView(m_blocks[r.block].text.get() + begin, qsizetype(m_cellEnds[index] - begin));
}

int CReportModel::freePosition(int row, int piece) const
{
    const auto found = m_freePositions.find(row);
    if (found == m_freePositions.end() || piece < 0 || size_t(piece) >= found->second.size())
        return 0;
    return found->second[size_t(piece)];
}

bool CReportModel::isLink(int row, int column) const
{
    // The range is tested before the shift, and a column marked as a link counts only where the
    // cell has text.
    return column >= 0 && column < kMaxColumns && (m_rows[size_t(row)].links >> column & 1u) != 0 &&
           !cell(row, column).isEmpty();
}

void CReportModel::SetPaging(int rowsPerPage, int footRows)
{
    m_rowsPerPage = std::max(0, rowsPerPage);
    m_footRows = std::max(0, footRows);
}

int CReportModel::pageEndRow(int page) const
{
    // The end is one past the page's last row: the next page's first row, or the row count on the
    // last page.
    return size_t(page) + 1 < m_pageStarts.size() ? int(m_pageStarts[size_t(page) + 1]) : rowCount();
}

int CReportModel::pageOfRow(int row) const
{
    // With pages starting at 0, 37 and 74, row 37 finds 74 at index 2 and so lies on page 1.
    const auto after = std::upper_bound(m_pageStarts.begin(), m_pageStarts.end(), std::uint32_t(row));
    return int(after - m_pageStarts.begin()) - 1;
}
