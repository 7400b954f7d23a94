#pragma once
// A printed-form layout as read from its "*.kfm" file (the format is described in
// resources/forms/README.md). Every length is in millimetres, measured from the top-left
// corner of the printable area (the page inside its margins).

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/printform/form_barcode.h"

// A font as the layout names it; the family is handed to Qt's font matching as written,
// so substitutions the program installs apply.
struct FormFont {
    QString family;
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Which pages of a document an item is drawn on.
enum class FormPages { All, First, Last, NotLast };

enum class FormItemKind { Text, Field, Line, Box, Picture };

// One thing drawn on every page of a document (subject to its pages): a static text, a
// field whose text the variable callback gives, a line, a box or a picture.
struct FormItem {
    FormItemKind kind = FormItemKind::Text;
    double x = 0, y = 0, width = 0, height = 0;  // a line runs from (x, y) to (x + width, y + height)
    QString text;                                // Text: the text; Field: the variable or formula
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    int decimals = -1;  // a field's number rewritten with these decimals; -1 leaves it as given
    FormFont font;
    double penWidth = 0.2;
    QColor color = Qt::black;
    QColor fill;     // a box's fill; invalid for none
    QImage picture;  // a picture, read from its file beside the layout
    FormPages pages = FormPages::All;
    FormBarcode barcode = FormBarcode::None;  // a text or field drawn as bars
};

struct FormColumn {
    QString variable;
    QString caption;
    double width = 0;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    int decimals = -1;
};

// A named table: each page shows the next itemsPerPage of the rows the owner filled.
struct FormTable {
    QString name;
    double x = 0, y = 0;
    double rowHeight = 6;
    double headerHeight = 0;  // the captions' row; 0 for none
    int itemsPerPage = 1;
    bool grid = true;  // lines between the columns and round the table
    FormFont font;
    FormFont headerFont;
    double penWidth = 0.2;
    std::vector<FormColumn> columns;

    double width() const;
    QStringList variables() const;
};

struct CFormLayout {
    QString path;  // the file it was read from
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    FormFont font;
    std::vector<FormItem> items;
    std::vector<FormTable> tables;

    QPageLayout pageLayout() const;
};

// Reads the layout file at path. Null with error set when the file cannot be read, is not
// valid JSON (the error names the file and the line) or describes something unknown.
std::unique_ptr<CFormLayout> ReadFormLayout(const QString& path, QString* error);
