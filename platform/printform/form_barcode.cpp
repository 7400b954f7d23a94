/*
 * Turns a text into barcode bars by way of libzint. FormBarcodeFault and FormBarcodeBars both
 * strip the "*" frame and go through encode(), so the check and the drawing agree on what can be
 * encoded. The bars are copied out as rectangles in the caller's coordinates, and DrawFormBarcode
 * fills them without reporting a text that failed.
 */
#include "platform/printform/form_barcode.h"

#include <zint.h>
#include <QPainter>
#include <cstring>
#include <memory>

#include "platform/core/ui_texts.h"

namespace {

// The characters of plain Code 39; any other asks for extended Code 39.
constexpr char kCode39Characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// strchr also matches the string's closing zero, so a zero character is refused first. The 0x7f
// limit comes before the cast to char, which would otherwise turn U+0141 into "A".
bool isPlainCode39(const QString& data)
{
    for (const QChar c : data)
        if (c.unicode() == 0 || c.unicode() > 0x7f || !std::strchr(kCode39Characters, char(c.unicode())))
            return false;
    return true;
}

// Compares with 0 to 9 rather than asking for any Unicode digit, so Thai digits, for example, are
// refused.
bool allDigits(const QString& data)
{
    for (const QChar c : data)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Deleting the symbol also frees its vector and rectangles, so these may be read only while the
// Symbol lives.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The symbol of the data, encoded and laid out as vectors; null with why set when the
// symbology cannot carry the data.
Symbol encode(FormBarcode kind, const QString& data, QString* why)
{
    int symbology = BARCODE_CODE39;
    switch (kind) {
    case FormBarcode::Code39:
        symbology = isPlainCode39(data) ? BARCODE_CODE39 : BARCODE_EXCODE39;
        break;
    case FormBarcode::Code128:
        symbology = BARCODE_CODE128;
        break;
    case FormBarcode::Ean13:
        // Twelve digits get their check digit; thirteen must carry the right one. Shorter
        // texts are refused rather than padded into another number.
        if (!allDigits(data) || (data.size() != 12 && data.size() != 13)) {
            *why = UiText(QStringLiteral("FORM_BARCODE_EAN13"), QStringLiteral("EAN-13 takes 12 or 13 digits"));
            return nullptr;
        }
        // 123456789012 gets the check digit 8 added; of thirteen digits, 1234567890128 passes and
        // 1234567890127 is refused by the encoder.
        symbology = data.size() == 13 ? BARCODE_EANX_CHK : BARCODE_EANX;
        break;
    case FormBarcode::None:
        return nullptr;
    }
    Symbol symbol(ZBarcode_Create());
    symbol->symbology = symbology;
    // Tells the encoder to read its input as UTF-8, matching the conversion below.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    // The blank margins count in the vector's width, so scaling to the area keeps room for them
    // beside the bars.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray utf8 = data.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), 0);
    // Results below ZINT_ERROR are at most warnings, and the symbol is still used.
    if (result >= ZINT_ERROR || !symbol->vector) {
        *why = QString::fromUtf8(symbol->errtxt);
        return nullptr;
    }
    return symbol;
}

}  // namespace

// For an unknown name *kind keeps the value it had.
bool FormBarcodeFromName(const QString& name, FormBarcode* kind)
{
    static const std::pair<const char*, FormBarcode> names[] = {
        {"code39", FormBarcode::Code39}, {"code128", FormBarcode::Code128}, {"ean13", FormBarcode::Ean13}};
    for (const auto& [text, value] : names)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            *kind = value;
            return true;
        }
    return false;
}

QString FormBarcodeData(const QString& text)
{
    // The length check keeps a lone "*" from serving as both ends. "*ABC*" gives "ABC", and "**"
    // gives an empty text, which draws nothing.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('*')) && text.endsWith(QLatin1Char('*')))
        return text.mid(1, text.size() - 2);
    return text;
}

QString FormBarcodeFault(FormBarcode kind, const QString& text)
{
    const QString data = FormBarcodeData(text);
    if (data.isEmpty() || kind == FormBarcode::None)
        return QString();
    QString why;
    return encode(kind, data, &why) ? QString() : why;
}

std::vector<QRectF> FormBarcodeBars(FormBarcode kind, const QString& text, const QRectF& area)
{
    std::vector<QRectF> bars;
    const QString data = FormBarcodeData(text);
    if (data.isEmpty())
        return bars;
    QString why;
    const Symbol symbol = encode(kind, data, &why);
    // Also guards the two divisions below against a zero size.
    if (!symbol || symbol->vector->width <= 0 || symbol->vector->height <= 0)
        return bars;
    // The bars keep their proportions across; their height is the area's.
    const double sx = area.width() / symbol->vector->width;
    // Both axes scale on their own: with a symbol 100 wide in an area 50 wide starting at 20, a
    // bar at 10 of width 2 lands at 25 with width 1.
    const double sy = area.height() / symbol->vector->height;
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next)
        bars.emplace_back(area.x() + bar->x * sx, area.y() + bar->y * sy, bar->width * sx, bar->height * sy);
    return bars;
}

void DrawFormBarcode(QPainter& painter, const QRectF& area, FormBarcode kind, const QString& text, const QColor& color)
{
    for (const QRectF& bar : FormBarcodeBars(kind, text, area))
        painter.fillRect(bar, color);
}
