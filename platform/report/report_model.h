#pragma once
// The rows of a report, kept apart from whatever shows them. A report declares its bands
// (a band is a row layout of numbered columns; bands count from 0 in the order they are
// closed), then adds rows to a band by its level, and free text rows. Rows are paged while
// they come: when a row finds its page full, the page closes (the page-close handler runs
// first and may add the page's foot rows), and the row starts the next page. A report
// that writes its last page summary itself, just as its lines fill the page, gets that
// summary once, at the foot of the page the handler closed, not again on a page of its
// own: a page starts only when a row comes to fill it.
//
// A million rows stay compact: the cells' texts lie end to end in blocks of a few
// megabytes that never move once written (so a growing report copies no text twice), a
// row is a few integers.

#include <QColor>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

struct ReportColumn {
    QString caption;
    int width = 0;  // in screen pixels at 96 per inch
    int align = 0;  // 0 left, 1 centred, 2 right (amounts)
    QColor colour;  // of the cells' text; invalid: the painter's own
};

struct ReportBand {
    std::vector<ReportColumn> columns;
    int indent = 0;
    std::vector<int> sources;  // the slot each column shows; empty: column n shows slot n
};

// What a row is, besides its cells.
struct ReportRowInfo {
    int level = 0;  // its band (free rows: 0)
    bool summary = false;
    bool bold = false;
    bool free = false;
    std::uint32_t links = 0;  // bit n: column n is a link
};

class CReportModel {
public:
    static constexpr int kMaxColumns = 32;  // columns a row shows
    // Cells a row is built from: the program's columns from 0, and from kOwnerSlot the
    // cells a user's layout draws from the report's table, by their place in the band.
    static constexpr int kOwnerSlot = 64;
    static constexpr int kSlots = kOwnerSlot + kMaxColumns;

    // Empties the report: bands, rows and pages.
    void Clear();

    // Bands.
    void InsertColumnData(int column, const QString& caption, int width, int align);
    void AddColumn(int indent);
    const std::vector<ReportBand>& bands() const { return m_bands; }
    // The band a row of that level is drawn in (the last band for a level past them).
    const ReportBand* bandOfLevel(int level) const;
    // Shows the band with these columns, the n-th filled from the slot sources[n] of the
    // rows built for it (a user's layout: the program's columns moved, hidden, resized,
    // and the table's columns added).
    void SetBandLayout(int band, std::vector<ReportColumn> columns, std::vector<int> sources);

    // Rows. links: column numbers joined by commas, "" for none; weight 700 is bold.
    // column: the program's column (or an owner slot).
    void InsertRowData(int column, QStringView text);
    void AddRow(const QString& links, int level, int summary, int weight);
    // A free row: pieces of text at their positions (in screen pixels from the left).
    void InsertFreedomRowData(int position, QStringView text);
    void AddFreedomRow(int weight);
    // The next rows rows stand on one page: when fewer are free on this page and it holds
    // rows already, the page closes now. More rows than a page holds start a page of their own.
    void KeepTogether(int rows);

    int rowCount() const { return int(m_rows.size()); }
    ReportRowInfo rowInfo(int row) const;
    int cellCount(int row) const { return m_rows[size_t(row)].cellCount; }
    QStringView cell(int row, int column) const;
    int freePosition(int row, int piece) const;
    bool isLink(int row, int column) const;

    // Paging: rows per page, of which footRows stay free for the rows the page-close
    // handler adds. Set before the first row.
    void SetPaging(int rowsPerPage, int footRows);
    void SetPageCloseHandler(std::function<void()> handler) { m_onPageClose = std::move(handler); }
    int rowsPerPage() const { return m_rowsPerPage; }
    int pageCount() const { return int(m_pageStarts.size()); }
    int pageFirstRow(int page) const { return int(m_pageStarts[size_t(page)]); }  // pages from 0
    int pageEndRow(int page) const;
    int pageOfRow(int row) const;

private:
    struct Row {
        std::uint32_t firstCell = 0;
        std::uint32_t block = 0;      // the text block holding the row's cells
        std::uint32_t textBegin = 0;  // where its first cell begins in that block
        std::uint8_t cellCount = 0;
        std::uint8_t level = 0;
        std::uint8_t flags = 0;
        std::uint32_t links = 0;
    };
    // False when the pending row is not to be added: it repeats the foot row the page-close
    // handler just wrote.
    bool placeRow();
    // Closes the page: the page-close handler adds its rows, and the next row starts a page.
    void closePage();
    // The rows a page holds besides the room kept for the page-close rows, and the rows on
    // the last page so far.
    int pageCapacity() const { return std::max(1, m_rowsPerPage - m_footRows); }
    int rowsOnPage() const { return rowCount() - int(m_pageStarts.back()); }
    void startPage();
    bool repeatsFootRow(int level, std::uint8_t flags, const std::vector<int>* sources) const;
    // Where the pending row's text for a shown column lies in its text (begin, length), and
    // that text (sources: the band's, or none).
    std::pair<std::uint32_t, std::uint32_t> pendingSpan(int column, const std::vector<int>* sources) const;
    QStringView pendingCell(int column, const std::vector<int>* sources) const;
    void appendRow(std::uint8_t level, std::uint8_t flags, std::uint32_t links, const std::vector<int>* sources);
    std::uint32_t linkMask(const QString& links);
    // Room for a row's texts in one block: the current block, the next free one, or a new one.
    char16_t* reserveText(std::uint32_t length, Row& row);

    struct TextBlock {
        std::unique_ptr<char16_t[]> text;
        std::uint32_t capacity = 0;
        std::uint32_t used = 0;
    };

    std::vector<ReportBand> m_bands;
    std::vector<ReportColumn> m_pendingBand;
    // The row being built: its cells' texts end to end, and where each slot's text lies
    // (a slot given twice keeps its last text). Nothing is allocated once they have grown.
    struct PendingRow {
        std::vector<char16_t> text;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;  // by slot: begin, length
        int count = 0;                                               // slots used
        void clear();
    };
    PendingRow m_pending;
    std::vector<int> m_pendingPositions;
    // The row the page-close handler builds while a row waits in m_pending.
    PendingRow m_footPending;
    std::vector<int> m_footPositions;

    std::vector<Row> m_rows;
    std::vector<std::uint32_t> m_cellEnds;  // where each cell's text ends in its row's block
    std::vector<TextBlock> m_blocks;
    size_t m_block = 0;                                         // the block being filled; those after it are free
    std::unordered_map<int, std::vector<int>> m_freePositions;  // by row

    // The masks of the last few links texts read (at first: no links, no mask): the rows
    // of a report's levels take turns with links of their own (a bill, then its lines),
    // and each text is read once, not once a row.
    struct LinkMask {
        QString links;
        std::uint32_t mask = 0;
    };
    static constexpr size_t kKeptLinkMasks = 4;
    LinkMask m_linkMasks[kKeptLinkMasks];
    size_t m_nextLinkMask = 0;  // the kept mask the next new text replaces

    int m_rowsPerPage = 0;  // 0: one endless page
    int m_footRows = 0;
    std::vector<std::uint32_t> m_pageStarts{0};
    bool m_closingPage = false;
    bool m_pageClosed = false;  // the last page is closed; the next row starts a page
    int m_footRowsAdded = 0;    // by the handler when it closed the last page
    std::function<void()> m_onPageClose;
};
