#pragma once
// A run of barcode labels: the grid's rows that have a barcode, each printing as many
// consecutive labels as its quantity, filling the label positions of a sheet page by page.
// The layout numbers its fields by position (BARCODE1 .. BARCODE<n>, LABEL<n>, NAMEF<n>,
// NAMES<n>, PRICE<n>, UNIT<n>); FieldText answers them for a page.

#include <QList>
#include <QString>
#include <vector>

// One grid row as it prints: its texts as the cells hold them.
struct CLabelLine {
    QString Barcode;
    int Quantity = 0;
    QString ShortName;
    QString Name;
    QString Price;
    QString UnitName;
};

// The labels of a row: a whole number of 0 or more ("" counts 0; "3.00" is 3). False for
// anything else: a negative count would shift every later label onto the wrong place.
bool ReadLabelQuantity(const QString& text, int* quantity);

class CBarcodeLabelRun {
public:
    // Replaces the lists with these lines (the rows with a barcode, in grid order) and
    // works out the pages: one when perPage is below 1, else the labels over perPage
    // rounded up, none without labels.
    void Prepare(const QList<CLabelLine>& lines, int perPage);

    int LabelsPerPage() const { return m_perPage; }
    int PageCount() const { return m_pages; }
    int LabelCount() const { return m_cumulative.empty() ? 0 : m_cumulative.back(); }
    const QList<CLabelLine>& Lines() const { return m_lines; }

    // The text of a layout field on a page (from 0): the first of the resolvers BARCODE
    // (framed by "*", the Code 39 start and stop), LABEL, NAMEF, NAMES, PRICE and UNIT
    // whose prefix the name begins with (letter case counts) and that has a label there.
    // Empty for any other name and for a position past the last label.
    QString FieldText(const QString& name, unsigned page) const;

private:
    // The line that prints label number target (from 1) of the run; -1 past the end.
    int LineOfLabel(long long target) const;

    QList<CLabelLine> m_lines;
    std::vector<int> m_cumulative;  // the labels up to and including each line
    int m_perPage = 0;
    int m_pages = 0;
};
