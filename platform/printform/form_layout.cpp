/*
 * Reads a form layout from a JSON file into a CFormLayout. The helpers fill one part each and
 * throw LayoutFault when the content is wrong; ReadFormLayout catches it and turns it into the
 * message for the caller, who gets either a complete layout or null. The order of reading matters:
 * the path comes first because pictures are found relative to it, and the form's font comes before
 * items and tables because theirs start from it. Optional values that are absent take a default or
 * an inherited value.
 */
#include "platform/printform/form_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/ui_texts.h"

// The sum of the column widths: 10, 60 and 30 give 100. It is not stored, so it follows any change
// to the columns.
double FormTable::width() const
{
    double total = 0;
    for (const FormColumn& column : columns)
        total += column.width;
    return total;
}

// The names stand in column order, so index i belongs to columns[i].
QStringList FormTable::variables() const
{
    QStringList names;
    for (const FormColumn& column : columns)
        names << column.variable;
    return names;
}

QPageLayout CFormLayout::pageLayout() const
{
    return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter);
}

namespace {

// A fault in the layout's content (not its JSON): what is wrong, for the message.
struct LayoutFault {
    QString what;
};

QString layoutText(const char* key, const char* fallback)
{
    return UiText(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// The line of a byte offset into the file, counted from 1.
int lineOfOffset(const QByteArray& data, int offset) { return int(data.left(offset).count('\n')) + 1; }

// Only an absent key gives the fallback. A value of another type is a fault, be it null or a
// number in quotes such as "12", so a mistyped size does not silently become the default.
double number(const QJsonObject& object, const char* key, double fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble())
        throw LayoutFault{layoutText("FORM_ERR_NUMBER", "\"%1\" must be a number").arg(QLatin1String(key))};
    return value.toDouble();
}

// Gives an empty string both for an absent key and for a value that is not a string; callers that
// need the text check for empty.
QString text(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).toString(); }

// Starts from base and replaces just what the object names, so {"size": 14} keeps the base's
// family and style. A missing or non-object value is read as an empty object and returns base
// unchanged.
FormFont readFont(const QJsonValue& value, const FormFont& base)
{
    FormFont font = base;
    const QJsonObject object = value.toObject();
    if (object.contains(QLatin1String("family")))
        font.family = text(object, "family");
    font.size = number(object, "size", base.size);
    // For the style flags a value that is not true or false keeps the inherited one, unlike the
    // size, where it is a fault.
    font.bold = object.value(QLatin1String("bold")).toBool(base.bold);
    font.italic = object.value(QLatin1String("italic")).toBool(base.italic);
    font.underline = object.value(QLatin1String("underline")).toBool(base.underline);
    if (font.size <= 0)
        throw LayoutFault{layoutText("FORM_ERR_FONT", "a font size must be above 0")};
    return font;
}

// An absent or unknown word is no fault here: it gives left across and centred vertically.
Qt::Alignment readAlignment(const QJsonObject& object)
{
    const QString horizontal = text(object, "align").toLower();
    const QString vertical = text(object, "valign").toLower();
    Qt::Alignment align = horizontal == QLatin1String("center")  ? Qt::AlignHCenter
                          : horizontal == QLatin1String("right") ? Qt::AlignRight
                                                                 : Qt::AlignLeft;
    align |= vertical == QLatin1String("top")      ? Qt::AlignTop
             : vertical == QLatin1String("bottom") ? Qt::AlignBottom
                                                   : Qt::AlignVCenter;
    return align;
}

// An absent name gives the fallback, which may itself be an invalid QColor, as for an item's fill;
// a name that Qt cannot read is a fault.
QColor readColor(const QJsonObject& object, const char* key, const QColor& fallback)
{
    const QString name = text(object, key);
    if (name.isEmpty())
        return fallback;
    const QColor color = QColor::fromString(name);
    if (!color.isValid())
        throw LayoutFault{layoutText("FORM_ERR_COLOR", "\"%1\" is not a colour").arg(name)};
    return color;
}

FormPages readPages(const QJsonObject& object)
{
    const QString pages = text(object, "pages").toLower();
    if (pages.isEmpty() || pages == QLatin1String("all"))
        return FormPages::All;
    if (pages == QLatin1String("first"))
        return FormPages::First;
    if (pages == QLatin1String("last"))
        return FormPages::Last;
    if (pages == QLatin1String("notlast"))
        return FormPages::NotLast;
    throw LayoutFault{layoutText("FORM_ERR_PAGES", "\"%1\" is not all, first, last or notlast").arg(pages)};
}

void readPage(const QJsonObject& page, CFormLayout& layout)
{
    const QString size = text(page, "size");
    // Explicit measures win over a named size, and both are needed: a width of 100 without a
    // height reads the height as 0 and is refused.
    if (page.contains(QLatin1String("width")) || page.contains(QLatin1String("height"))) {
        const QSizeF mm(number(page, "width", 0), number(page, "height", 0));
        if (mm.width() <= 0 || mm.height() <= 0)
            throw LayoutFault{layoutText("FORM_ERR_PAGE_SIZE", "the page's width and height must be above 0")};
        // ExactMatch keeps the given measures instead of taking a standard paper size that is
        // nearly the same.
        layout.pageSize = QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    } else if (!size.isEmpty()) {
        bool found = false;
        // Compares with Qt's own key for each paper size, such as "A4", letter case aside, and
        // stops at the first match.
        for (int id = 0; id <= int(QPageSize::LastPageSize) && !found; ++id)
            if (QPageSize::key(QPageSize::PageSizeId(id)).compare(size, Qt::CaseInsensitive) == 0) {
                layout.pageSize = QPageSize(QPageSize::PageSizeId(id));
                found = true;
            }
        if (!found)
            throw LayoutFault{layoutText("FORM_ERR_PAGE_NAME", "\"%1\" is not a known paper size").arg(size)};
    }
    const QString orientation = text(page, "orientation").toLower();
    // Any word other than "landscape", or none, gives portrait.
    layout.orientation = orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QJsonValue margins = page.value(QLatin1String("margins"));
    if (margins.isArray()) {
        const QJsonArray m = margins.toArray();
        if (m.size() != 4)
            throw LayoutFault{layoutText("FORM_ERR_MARGINS", "the margins are four numbers: left, top, right, bottom")};
        layout.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    } else if (margins.isDouble()) {
        // A single number sets all four sides: 10 gives 10 left, top, right and bottom. With no
        // margins given, the layout's default stays.
        const double all = margins.toDouble();
        layout.margins = QMarginsF(all, all, all, all);
    }
}

// "barcode": true for Code 39, or the symbology's name; a text or field only.
FormBarcode readBarcode(const QJsonObject& object, const FormItem& item, int index)
{
    const QJsonValue value = object.value(QLatin1String("barcode"));
    if (value.isUndefined() || value == QJsonValue(false))
        return FormBarcode::None;
    // Stays Code 39 for true; a known name overwrites it in the next line.
    FormBarcode kind = FormBarcode::Code39;
    const bool known = value == QJsonValue(true) || (value.isString() && FormBarcodeFromName(value.toString(), &kind));
    // Depends on item.kind, so readItem must have set the kind before calling this.
    if (!known || (item.kind != FormItemKind::Text && item.kind != FormItemKind::Field))
        throw LayoutFault{
            layoutText("FORM_ERR_BARCODE", "item %1: a barcode is a text or field in code39, code128 or ean13")
                .arg(index + 1)};
    return kind;
}

// Reads the values common to all kinds first, then those of the one kind, and checks the size
// last. The index counts from 0 and the messages from 1, so items[0] is reported as item 1.
FormItem readItem(const QJsonObject& object, const CFormLayout& layout, int index)
{
    static const std::pair<const char*, FormItemKind> kinds[] = {{"text", FormItemKind::Text},
                                                                 {"field", FormItemKind::Field},
                                                                 {"line", FormItemKind::Line},
                                                                 {"box", FormItemKind::Box},
                                                                 {"picture", FormItemKind::Picture}};
    FormItem item;
    const QString type = text(object, "type").toLower();
    const auto kind =
        std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return type == QLatin1String(k.first); });
    if (kind == std::end(kinds))
        throw LayoutFault{layoutText("FORM_ERR_ITEM_TYPE", "item %1: \"%2\" is not text, field, line, box or picture")
                              .arg(index + 1)
                              .arg(type)};
    item.kind = kind->second;
    item.x = number(object, "x", 0);
    item.y = number(object, "y", 0);
    item.width = number(object, "w", 0);
    item.height = number(object, "h", 0);
    item.align = readAlignment(object);
    item.wrap = object.value(QLatin1String("wrap")).toBool(false);
    // -1 marks that no number of decimals was given, which keeps it apart from a wanted 0.
    item.decimals = int(number(object, "decimals", -1));
    item.font = readFont(object.value(QLatin1String("font")), layout.font);
    item.penWidth = number(object, "pen", item.penWidth);
    item.color = readColor(object, "color", item.color);
    item.fill = readColor(object, "fill", QColor());
    item.pages = readPages(object);
    item.barcode = readBarcode(object, item, index);
    switch (item.kind) {
    case FormItemKind::Text:
        item.text = text(object, "text");
        break;
    case FormItemKind::Field:
        item.text = text(object, "name");
        // A name made only of blanks counts as missing.
        if (item.text.trimmed().isEmpty())
            throw LayoutFault{layoutText("FORM_ERR_FIELD", "item %1: a field needs a name").arg(index + 1)};
        break;
    case FormItemKind::Picture: {
        // Read once with the layout: a picture that is not there stops the layout from
        // loading, so no document prints without it.
        const QString file = QFileInfo(layout.path).dir().filePath(text(object, "file"));
        if (!item.picture.load(file))
            throw LayoutFault{
                layoutText("FORM_ERR_PICTURE", "item %1: cannot read the picture %2").arg(index + 1).arg(file)};
        break;
    }
    case FormItemKind::Line:
    case FormItemKind::Box:
        break;
    }
    // A line may be flat or upright and may run backwards, so one measure other than 0 is enough:
    // 50 by 0 is a line, but a box of 50 by 0 is refused. The other kinds need both measures above
    // 0.
    const bool sized =
        item.kind == FormItemKind::Line ? (item.width != 0 || item.height != 0) : (item.width > 0 && item.height > 0);
    if (!sized)
        throw LayoutFault{layoutText("FORM_ERR_ITEM_SIZE", "item %1 has no size").arg(index + 1)};
    return item;
}

// Fonts are inherited in steps: the table's starts from the layout's, and the header's from the
// table's.
FormTable readTable(const QJsonObject& object, const CFormLayout& layout, int index)
{
    FormTable table;
    table.name = text(object, "name").trimmed();
    table.x = number(object, "x", 0);
    table.y = number(object, "y", 0);
    table.rowHeight = number(object, "rowHeight", table.rowHeight);
    table.headerHeight = number(object, "headerHeight", 0);
    table.itemsPerPage = int(number(object, "itemsPerPage", 0));
    table.grid = object.value(QLatin1String("grid")).toBool(true);
    table.penWidth = number(object, "pen", table.penWidth);
    table.font = readFont(object.value(QLatin1String("font")), layout.font);
    // The header is bold unless headerFont says "bold": false; its family and size come from the
    // table's font when not given.
    FormFont boldDefault = table.font;
    boldDefault.bold = true;
    table.headerFont = readFont(object.value(QLatin1String("headerFont")), boldDefault);
    // A missing or wrong "columns" gives an empty array here and is caught by the check after the
    // loop.
    for (const QJsonValue& value : object.value(QLatin1String("columns")).toArray()) {
        const QJsonObject c = value.toObject();
        FormColumn column;
        column.variable = text(c, "variable").trimmed();
        column.caption = text(c, "caption");
        column.width = number(c, "w", 0);
        column.align = readAlignment(c);
        column.decimals = int(number(c, "decimals", -1));
        if (column.variable.isEmpty() || column.width <= 0)
            throw LayoutFault{
                layoutText("FORM_ERR_COLUMN", "table %1: every column needs a variable and a width").arg(table.name)};
        table.columns.push_back(column);
    }
    // The row height and items per page must be above 0. itemsPerPage has been cut to a whole
    // number by now, so 0.5 counts as 0. A table without a name is reported by its number, counted
    // from 1.
    if (table.name.isEmpty() || table.columns.empty() || table.itemsPerPage <= 0 || table.rowHeight <= 0)
        throw LayoutFault{
            layoutText("FORM_ERR_TABLE", "table %1 needs a name, columns, a row height and items per page above 0")
                .arg(table.name.isEmpty() ? QString::number(index + 1) : table.name)};
    return table;
}

}  // namespace

// error must point to a string; it is written only on failure, when the result is null.
std::unique_ptr<CFormLayout> ReadFormLayout(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = layoutText("FORM_CANNOT_OPEN", "Cannot open the form file %1").arg(path);
        return nullptr;
    }
    const QByteArray data = file.readAll();
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        const int line = parse.error != QJsonParseError::NoError ? lineOfOffset(data, parse.offset) : 1;
        const QString what = parse.error != QJsonParseError::NoError
                                 ? parse.errorString()
                                 : layoutText("FORM_ERR_NOT_OBJECT", "the file is not a layout object");
        *error = layoutText("FORM_SYNTAX_ERROR", "Form file %1, line %2: %3").arg(path).arg(line).arg(what);
        return nullptr;
    }
    const QJsonObject root = document.object();
    auto layout = std::make_unique<CFormLayout>();
    // Set before any item is read, as readItem looks for pictures beside this path.
    layout->path = path;
    try {
        readPage(root.value(QLatin1String("page")).toObject(), *layout);
        FormFont base;
        base.family = QStringLiteral("Garuda");
        layout->font = readFont(root.value(QLatin1String("font")), base);
        const QJsonArray items = root.value(QLatin1String("items")).toArray();
        // An entry that is not an object is read as an empty one, whose missing type then stops
        // the loading.
        for (int i = 0; i < items.size(); ++i)
            layout->items.push_back(readItem(items[i].toObject(), *layout, i));
        const QJsonArray tables = root.value(QLatin1String("tables")).toArray();
        for (int i = 0; i < tables.size(); ++i)
            layout->tables.push_back(readTable(tables[i].toObject(), *layout, i));
    } catch (const LayoutFault& fault) {
        *error = layoutText("FORM_LAYOUT_ERROR", "Form file %1: %2").arg(path, fault.what);
        // The half-read layout is freed with its unique_ptr, so the caller never sees part of a
        // form.
        return nullptr;
    }
    return layout;
}
