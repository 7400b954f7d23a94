#pragma once
// Barcodes of a layout: a field marked as a barcode prints its text as bars, drawn from
// libzint's vector output through QPainter, so they stay sharp at any resolution (preview,
// paper, PDF). Code 39 is the default symbology; a text with characters that plain Code 39
// lacks (small letters, other signs) is drawn in extended Code 39.

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

enum class FormBarcode { None, Code39, Code128, Ean13 };

// The symbology a layout names: "code39", "code128" or "ean13" (letter case aside); false
// for any other name.
bool FormBarcodeFromName(const QString& name, FormBarcode* kind);

// What the bars carry: a text framed by "*" (the start and stop character of the Code 39
// fonts) without the frame, which the encoder draws by itself.
QString FormBarcodeData(const QString& text);

// Why the text cannot be drawn in the symbology; empty when it can. An empty text draws
// nothing and is no fault.
QString FormBarcodeFault(FormBarcode kind, const QString& text);

// The bars of the text, quiet zones included, stretched over the area; none for an empty
// text or one the symbology cannot encode.
std::vector<QRectF> FormBarcodeBars(FormBarcode kind, const QString& text, const QRectF& area);

// Draws the bars of FormBarcodeBars.
void DrawFormBarcode(QPainter& painter, const QRectF& area, FormBarcode kind, const QString& text, const QColor& color);
