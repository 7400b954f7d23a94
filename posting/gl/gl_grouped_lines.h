#pragma once
// Where the rows by item accounting group take their figures: one description per
// document's line table, read by the one algorithm in gl_grouped_lines.cpp.

// Which account of the group a row goes to.
enum class GLGroupAccounts {
    ByKind,      // account kind 0 item, 1 revenue, 2 cost account; other kinds: no row
    ItemAlways,  // the item account whatever the kind
    StockKind,   // account kind 0 item, 1 cost account; other kinds: no row
};

struct CGLGroupedLineSource {
    const char* lineTable;
    // Document-currency amount (N) and home amount (H) of the lines; with singleSum the
    // home column is the one sum, carried in all four amount columns.
    const char* docColumn;
    const char* homeColumn;
    const char* costColumn;  // C, the home amount of amount kinds other than 0; nullptr: none
    GLGroupAccounts accounts;
    bool singleSum = false;
    // Amount kinds other than 0 leave the rows' Debit and Credit to the database.
    bool homeOnlyForKind0 = false;
    bool byAdjMark = false;  // only the lines of one AdjMark
};
