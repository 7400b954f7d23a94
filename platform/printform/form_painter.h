#pragma once
// Drawing the parts of a layout onto a page. Lengths come in millimetres from the top-left
// corner of the printable area; FormPageScale turns them into the painter's device units.

#include <QPainter>
#include <QRectF>
#include <QString>

#include "platform/printform/form_layout.h"

class CKXTableItem;

struct FormPageScale {
    double perMmX = 1;
    double perMmY = 1;
    QPointF origin;  // where the layout's (0, 0) lies on the device

    // The scale of the painter's device; origin moves the layout's printable area to where
    // the device's own margins put it, so a device that kept other margins prints alike.
    static FormPageScale of(const QPainter& painter, const CFormLayout& layout);
    QRectF rect(double x, double y, double width, double height) const;
    QPointF point(double x, double y) const;
};

// A number text rewritten with decimals and thousands separators ("1234.5", 2 gives
// "1,234.50"); a text that is no number, or decimals below 0, comes back as it was.
QString FormatFormNumber(const QString& value, int decimals);

QFont FormQFont(const FormFont& font);

// One item; text is what a text or field item shows (ignored by the other kinds).
void DrawFormItem(QPainter& painter, const FormPageScale& scale, const FormItem& item, const QString& text);

// The table's caption row and its rows firstRow .. firstRow + itemsPerPage - 1 of filled.
void DrawFormTable(QPainter& painter, const FormPageScale& scale, const FormTable& table, const CKXTableItem& filled,
                   int firstRow);
