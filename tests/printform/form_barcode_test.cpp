// Barcode fields of a layout: the symbologies a layout may name, what each can carry,
// and the check that stops a job before a page prints when a barcode cannot be drawn.
// (The bars themselves are read back with an independent reader in the label tests.)

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/printform/form_barcode.h"
#include "platform/printform/form_layout.h"
#include "platform/printform/kx_ob_form.h"

namespace {

QString writeLayout(const QTemporaryDir& dir, const QString& items)
{
    const QString path = dir.filePath(QStringLiteral("barcode.kfm"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral(R"({"page": {"size": "A6"}, "items": [%1]})").arg(items).toUtf8());
    return path;
}

TEST(FormBarcode, LayoutNamesTheSymbologyOfATextOrField)
{
    struct Case {
        const char* item;
        bool loads;
        FormBarcode kind;
    };
    const Case cases[] = {
        {R"({"type": "field", "x": 0, "y": 0, "w": 50, "h": 10, "name": "B"})", true, FormBarcode::None},
        {R"({"type": "field", "x": 0, "y": 0, "w": 50, "h": 10, "name": "B", "barcode": true})", true,
         FormBarcode::Code39},
        {R"({"type": "field", "x": 0, "y": 0, "w": 50, "h": 10, "name": "B", "barcode": "Code128"})", true,
         FormBarcode::Code128},
        {R"({"type": "text", "x": 0, "y": 0, "w": 50, "h": 10, "text": "1", "barcode": "ean13"})", true,
         FormBarcode::Ean13},
        {R"({"type": "field", "x": 0, "y": 0, "w": 50, "h": 10, "name": "B", "barcode": "qrcode"})", false,
         FormBarcode::None},
        {R"({"type": "box", "x": 0, "y": 0, "w": 50, "h": 10, "barcode": "code39"})", false, FormBarcode::None},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QString error;
        const auto layout = ReadFormLayout(writeLayout(dir, QString::fromLatin1(c.item)), &error);
        ASSERT_EQ(layout != nullptr, c.loads) << c.item << " " << error.toStdString();
        if (layout)
            EXPECT_EQ(layout->items.front().barcode, c.kind) << c.item;
        else
            EXPECT_TRUE(error.contains(QStringLiteral("item 1"))) << error.toStdString();
    }
}

TEST(FormBarcode, EachSymbologyRefusesWhatItCannotCarry)
{
    struct Case {
        FormBarcode kind;
        const char* text;
        bool drawable;
    };
    const Case cases[] = {
        {FormBarcode::Code39, "*ABC-123*", true},  // the frame is the start and stop
        {FormBarcode::Code39, "item-7/a", true},   // small letters: extended Code 39
        {FormBarcode::Code39, "น้ำ", false},        // no Thai in any Code 39
        {FormBarcode::Code128, "Lbl-128/x", true},
        {FormBarcode::Code128, "ราคา", false},
        {FormBarcode::Ean13, "885103700001", true},     // the check digit is added
        {FormBarcode::Ean13, "*8851037000011*", true},  // a right check digit
        {FormBarcode::Ean13, "8851037000012", false},   // a wrong one
        {FormBarcode::Ean13, "12345", false},           // never padded into another number
        {FormBarcode::Ean13, "88510370000AB", false},
        {FormBarcode::Ean13, "", true},  // nothing to draw
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormBarcodeFault(c.kind, QString::fromUtf8(c.text)).isEmpty(), c.drawable) << c.text;
}

TEST(FormBarcode, JobIsCheckedBeforeItPrintsAndTheFaultNamesFieldPageAndText)
{
    QTemporaryDir dir;
    const QString path = writeLayout(
        dir, QStringLiteral(R"({"type": "field", "x": 0, "y": 0, "w": 50, "h": 10, "name": "EAN", "barcode": "ean13"},
                               {"type": "field", "x": 0, "y": 20, "w": 50, "h": 10, "name": "NOTE"})"));
    CKXObForm engine;
    ASSERT_TRUE(engine.GetFileData(path)) << engine.LastError().toStdString();
    engine.AddDocProperty(3, 1, 0);
    QStringList asked;
    const auto variable = [&asked](void*, const QString& name, unsigned page) {
        asked << QStringLiteral("%1@%2").arg(name).arg(page);
        // Only the barcode of the second page is not a number; a plain field is not checked.
        return name == QLatin1String("NOTE") ? QStringLiteral("ก") : page == 1 ? QStringLiteral("ABC") : QString();
    };
    EXPECT_FALSE(engine.CheckBarcodes(nullptr, variable, {}, {}));
    EXPECT_EQ(asked, (QStringList{"EAN@0", "EAN@1"}));
    EXPECT_TRUE(engine.LastError().contains(QStringLiteral("EAN on page 2: \"ABC\"")))
        << engine.LastError().toStdString();

    asked.clear();
    const auto sound = [&asked](void*, const QString& name, unsigned page) {
        asked << QStringLiteral("%1@%2").arg(name).arg(page);
        return QStringLiteral("885103700001");
    };
    EXPECT_TRUE(engine.CheckBarcodes(nullptr, sound, {}, {}));
    EXPECT_EQ(asked, (QStringList{"EAN@0", "EAN@1", "EAN@2"}));
}

}  // namespace
