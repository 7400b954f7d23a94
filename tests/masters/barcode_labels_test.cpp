// Barcode label sheets. The run: each row prints as many consecutive labels as its
// quantity, filling the places of the pages in turn; fields are named by place, in
// capitals; the page count. The form on the sample company: a typed or picked barcode
// fills its row with names, unit and a price of the chosen list and level; quantities
// are whole numbers of 0 or more; every way of printing prepares the labels afresh; the
// printed bars read back to their texts with an independent reader.

// The reader's text as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include "framework/core/command_ids.h"
#include "masters/masters_form_fixture.h"
#include "masters/setup/core/barcode_labels.h"
#include "masters/setup/screens/dlg_label_price.h"
#include "masters/setup/screens/kx_frm_bar_code_view.h"
#include "platform/core/ui_services.h"
#include "platform/printform/shipped_layouts.h"
#include "platform/ui/input_list_wnd.h"
#include "pos/pdf_print_runner.h"

namespace {

CLabelLine labelLine(const char* barcode, int quantity)
{
    const QString b = QString::fromLatin1(barcode);
    return {b,
            quantity,
            QStringLiteral("S-") + b,
            QStringLiteral("N-") + b,
            QStringLiteral("1.00"),
            QStringLiteral("U-") + b};
}

TEST(BarcodeLabelRun, RowsFillThePlacesOfThePagesInTurn)
{
    CBarcodeLabelRun run;
    run.Prepare({labelLine("A", 2), labelLine("B", 0), labelLine("C", 3)}, 4);
    ASSERT_EQ(run.PageCount(), 2);
    struct Case {
        const char* field;
        unsigned page;
        const char* text;
    };
    const Case cases[] = {
        {"BARCODE1", 0, "*A*"}, {"BARCODE2", 0, "*A*"}, {"BARCODE3", 0, "*C*"}, {"BARCODE4", 0, "*C*"},
        {"BARCODE1", 1, "*C*"}, {"BARCODE2", 1, ""},  // past the last label: no "**"
        {"LABEL3", 0, "C"},     {"NAMEF2", 0, "N-A"},   {"NAMES1", 1, "S-C"},   {"PRICE4", 0, "1.00"},
        {"UNIT1", 0, "U-A"},    {"UNIT2", 1, ""},       {"barcode1", 0, ""},  // names are written in capitals
        {"Label1", 0, ""},      {"BARCODE", 0, ""},     {"BARCODE0", 0, ""},    {"ITEM1", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run.FieldText(QString::fromLatin1(c.field), c.page), QString::fromLatin1(c.text))
            << c.field << " page " << c.page;
}

TEST(BarcodeLabelRun, PagesAndQuantities)
{
    struct Case {
        QList<CLabelLine> lines;
        int perPage;
        int pages;
    };
    const Case cases[] = {
        {{labelLine("A", 2), labelLine("B", 0), labelLine("C", 3)}, 4, 2},
        {{labelLine("A", 24)}, 24, 1},
        {{labelLine("A", 25)}, 24, 2},
        {{labelLine("A", 5)}, 0, 1},  // no places per page: one page
        {{labelLine("A", 5)}, -3, 1},
        {{labelLine("A", 0)}, 4, 0},  // no labels, no pages
        {{}, 4, 0},
    };
    for (const Case& c : cases) {
        CBarcodeLabelRun run;
        run.Prepare(c.lines, c.perPage);
        EXPECT_EQ(run.PageCount(), c.pages) << c.perPage;
    }

    struct Quantity {
        const char* text;
        bool read;
        int quantity;
    };
    const Quantity quantities[] = {{"", true, 0},    {"3", true, 3},    {" 3.00 ", true, 3}, {"1,000", true, 1000},
                                   {"-2", false, 0}, {"1.5", false, 0}, {"x", false, 0},     {"-0.5", false, 0}};
    for (const Quantity& q : quantities) {
        int quantity = -1;
        EXPECT_EQ(ReadLabelQuantity(QString::fromLatin1(q.text), &quantity), q.read) << q.text;
        if (q.read)
            EXPECT_EQ(quantity, q.quantity) << q.text;
    }
}

// The barcodes of a PDF page of the shipped label sheet, place by place, read at 300 dpi
// with zxing-cpp; an empty text for a place without a readable barcode.
QStringList readLabelBarcodes(const QString& pdf, int places)
{
    const QString stem = pdf + QStringLiteral(".page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    render.waitForFinished(60000);
    QImage page(stem + QStringLiteral("-1.png"));
    if (page.isNull())
        return {};
    page = page.convertToFormat(QImage::Format_Grayscale8);
    const double perMm = 300 / 25.4;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code39 | ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::EAN13);
    hints.setTryCode39ExtendedMode(true);
    hints.setTryHarder(true);
    QStringList texts;
    for (int place = 0; place < places; ++place) {
        // The sheet's places: 3 across, 66.6 by 35 mm, inside margins of 5 and 8.5 mm.
        const QRect cell(int((5 + (place % 3) * 66.6) * perMm), int((8.5 + (place / 3) * 35) * perMm),
                         int(66.6 * perMm), int(35 * perMm));
        const QImage label = page.copy(cell);
        const ZXing::Result result = ZXing::ReadBarcode(
            {label.constBits(), label.width(), label.height(), ZXing::ImageFormat::Lum, int(label.bytesPerLine())},
            hints);
        texts << (result.isValid() ? QString::fromStdString(result.text()) : QString());
    }
    return texts;
}

class BarcodeLabelFormTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"MSG_LABEL_NO_DATA", "MSG_LABEL_QUANTITY", "MSG_LABEL_PER_PAGE", "MSG_LABEL_FORM_FILE",
                        "MSG_LABEL_LOAD_FORM", "MSG_LABEL_NONE", "MSG_LABEL_BARCODE_FAULT", "LABEL_PRICE_LEVEL %1"}));
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(InstallShippedLayouts(folder.path()));
        sheet = folder.filePath(QStringLiteral("BARCODE_LABEL24_A4.kfm"));
        form = openForm<CKXFrmBarCodeView>();
        grid = form->Grid();
    }

    void TearDown() override
    {
        form.reset();
        MasterFormTest::TearDown();
    }

    // Types a barcode into the row and leaves the cell, as the user does.
    void type(int row, const QString& barcode) { ASSERT_TRUE(grid->EditCell(kLabelBarcodeColumn, row, barcode)); }

    // A row as the grid shows it: barcode|quantity|name|short name|price|unit.
    QString rowText(int row)
    {
        QStringList cells;
        for (int column = kLabelBarcodeColumn; column <= kLabelUnitColumn; ++column)
            cells << grid->GetData(column, row);
        return cells.join(QLatin1Char('|'));
    }

    // The price dialog answered: the list (its radio button) and the level's place.
    void choosePrice(bool account, int levelPlace)
    {
        form->SetDialogRunner([=, this](QDialog& dialog) {
            auto& price = dynamic_cast<CDlgLabelPrice&>(dialog);
            price.OnInitDialog();
            dialogsRun++;
            startedOnPos = price.PosButton()->isChecked();
            (account ? price.AccountButton() : price.PosButton())->setChecked(true);
            price.LevelField()->SetComboData(levelPlace, kComboByPosition);
            price.OnOK();
            return dialog.result();
        });
        form->OnChoosePrice();
    }

    // A sheet ready to print: places per page, the layout, and rows barcode/quantity.
    void fill(const QString& layout, const QList<std::pair<QString, QString>>& rows, const QString& perPage = "24")
    {
        form->PerPageField()->setText(perPage);
        form->FormFileField()->setText(layout);
        grid->DeleteAllRows();
        for (int row = 0; row < rows.size(); ++row) {
            grid->SetData(rows[row].first, kLabelBarcodeColumn, row);
            grid->SetData(rows[row].second, kLabelQuantityColumn, row);
        }
    }

    // The shipped sheet with its barcodes in another symbology.
    QString sheetIn(const char* symbology)
    {
        QFile shipped(sheet);
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
        QByteArray text = shipped.readAll();
        text.replace("\"barcode\":\"code39\"", QByteArray("\"barcode\":\"") + symbology + '"');
        text.replace("\"barcode\": \"code39\"", QByteArray("\"barcode\": \"") + symbology + '"');
        const QString path = folder.filePath(QStringLiteral("sheet_%1.kfm").arg(QLatin1String(symbology)));
        QFile copy(path);
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(text);
        return path;
    }

    QTemporaryDir folder;
    QString sheet;
    std::unique_ptr<CKXFrmBarCodeView> form;
    CKInputListWnd* grid = nullptr;
    int dialogsRun = 0;
    bool startedOnPos = false;
};

TEST_P(BarcodeLabelFormTest, TypedBarcodeFillsItsRowAndAnUnknownOneIsSaid)
{
    type(0, "8851037000011");
    EXPECT_EQ(rowText(0), QString::fromUtf8("8851037000011|1|น้ำดื่มธาราใส 600 มล.|น้ำดื่มธาราใส 600|7.00|ขวด"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // An item without a short name prints its name; a unit not on file leaves the cell.
    execute("UPDATE KXItem SET ShortName = NULL WHERE Code = 'P01001'");
    execute("DELETE FROM KXItemUnit WHERE Code = 'PAK'");
    type(1, "8851037000028");
    EXPECT_EQ(rowText(1), QString::fromUtf8("8851037000028|1|น้ำดื่มธาราใส 600 มล.|น้ำดื่มธาราใส 600 มล.|39.00|"));

    type(2, "NO-SUCH-CODE");
    EXPECT_EQ(messages, QStringList{"MSG_LABEL_NO_DATA"});
    EXPECT_EQ(rowText(2), QStringLiteral("NO-SUCH-CODE|||||"));
}

TEST_P(BarcodeLabelFormTest, PickedBarcodeFillsItsRowAndNoPickLeavesIt)
{
    int lists = 0;
    CExZList::SetChooser([&](const CExZList& list) {
        ++lists;
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, 0) == QLatin1String("8851037000035"))
                return row;
        return -1;
    });
    grid->RequestPick(kLabelBarcodeColumn, 0);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(rowText(0), QString::fromUtf8("8851037000035|1|น้ำดื่มธาราใส 600 มล.|น้ำดื่มธาราใส 600|145.00|") +
                              grid->GetData(kLabelUnitColumn, 0));

    grid->SetData(QStringLiteral("5"), kLabelQuantityColumn, 0);
    CExZList::SetChooser([&](const CExZList&) {
        ++lists;
        return -1;
    });
    grid->RequestPick(kLabelBarcodeColumn, 0);
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(grid->GetData(kLabelBarcodeColumn, 0), "8851037000035");
    EXPECT_EQ(grid->GetData(kLabelQuantityColumn, 0), "5");
}

TEST_P(BarcodeLabelFormTest, PriceComesFromTheChosenListAndLevel)
{
    // The first BTL price row was saved first but carries the higher line number: the
    // accounting list goes by line number, the POS list (whose lines keep 0) by saving order.
    execute("UPDATE KXPriceList SET LineNumber = 9 WHERE ItemCode = 'P01001' AND UnitCode = 'BTL' AND FromQty = 0");
    execute("UPDATE TRMPriceList SET LineNumber = 9 WHERE ItemCode = 'P01001' AND UnitCode = 'BTL' AND FromQty = 0");
    struct Case {
        bool account;
        int levelPlace;
        const char* price;
    };
    const Case cases[] = {{false, 0, "7.00"}, {false, 2, "6.25"}, {true, 2, "5.75"}, {true, 7, "6.50"}};
    int row = 0;
    for (const Case& c : cases) {
        choosePrice(c.account, c.levelPlace);
        EXPECT_TRUE(startedOnPos) << "the dialog starts from the POS list each time";
        EXPECT_EQ(form->PriceChoice().Level, c.levelPlace + 1);
        type(row, "8851037000011");
        EXPECT_EQ(grid->GetData(kLabelPriceColumn, row), QString::fromLatin1(c.price))
            << (c.account ? "account" : "pos") << " level " << c.levelPlace + 1;
        ++row;
    }
    EXPECT_EQ(dialogsRun, 4);

    // Cancel keeps the choice; a list without a row for the unit keeps the cell.
    form->SetDialogRunner([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    form->OnChoosePrice();
    EXPECT_EQ(form->PriceChoice().Source, kLabelAccountPrices);
    execute("DELETE FROM KXPriceList WHERE ItemCode = 'P01001' AND UnitCode = 'PAK'");
    grid->SetData(QStringLiteral("12.00"), kLabelPriceColumn, row);
    type(row, "8851037000028");
    EXPECT_EQ(grid->GetData(kLabelPriceColumn, row), "12.00");
    EXPECT_EQ(grid->GetData(kLabelQuantityColumn, row), "1");
}

TEST_P(BarcodeLabelFormTest, MissingSettingsAndABadQuantityStopTheSheet)
{
    PdfPrintRunner printer(folder.path());
    QFile broken(folder.filePath(QStringLiteral("broken.kfm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"items\": [");
    broken.close();
    struct Case {
        const char* perPage;
        QString layout;
        QList<std::pair<QString, QString>> rows;
        const char* message;
    };
    const Case cases[] = {
        {"", sheet, {{"A1", "1"}}, "MSG_LABEL_PER_PAGE"},
        {"24", "", {{"A1", "1"}}, "MSG_LABEL_FORM_FILE"},
        {"24", broken.fileName(), {{"A1", "1"}}, "MSG_LABEL_LOAD_FORM"},
        {"24", sheet, {{"A1", "0"}}, "MSG_LABEL_NONE"},
        {"24", sheet, {{"A1", "1"}, {"", "-1"}, {"A2", "-2"}}, "MSG_LABEL_QUANTITY"},
    };
    for (const Case& c : cases) {
        messages.clear();
        fill(c.layout, c.rows, QString::fromLatin1(c.perPage));
        form->PreviewLabels();
        ASSERT_EQ(messages.size(), 1) << c.message;
        EXPECT_TRUE(messages.first().startsWith(QLatin1String(c.message))) << messages.first().toStdString();
    }
    // The last case's negative quantity is the cell selected; the row without a barcode is skipped.
    EXPECT_EQ(grid->GetSelectedRow(), 2);
    EXPECT_EQ(grid->GetSelectedColumn(), int(kLabelQuantityColumn));
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_P(BarcodeLabelFormTest, EveryWayOfPrintingPreparesTheLabelsAfresh)
{
    PdfPrintRunner printer(folder.path());
    struct Case {
        int command;
        const char* job;
    };
    const Case cases[] = {{kCmdFilePrintPreview, "preview"},
                          {kCmdFilePrint, "print asking"},
                          {kCmdFilePrintDirect, "print direct"},
                          {kCmdPrint, "print asking"}};
    int quantity = 20;
    for (const Case& c : cases) {
        // Each run changes the grid first: a path that printed the last lists would show
        // the previous run's pages and barcode.
        quantity += 10;
        const QString barcode = QStringLiteral("RUN%1").arg(quantity);
        fill(sheet, {{barcode, QString::number(quantity)}});
        ASSERT_TRUE(form->onCommand(c.command));
        ASSERT_EQ(printer.jobs.size(), printer.files.size());
        ASSERT_FALSE(printer.jobs.isEmpty()) << c.job;
        EXPECT_EQ(printer.jobs.last(), QString::fromLatin1(c.job));
        EXPECT_EQ(form->Run().LabelCount(), quantity);
        EXPECT_EQ(PdfPrintRunner::PageCount(printer.files.last()), (quantity + 23) / 24) << c.job;
        EXPECT_TRUE(PdfPrintRunner::Text(printer.files.last()).contains(barcode)) << c.job;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_P(BarcodeLabelFormTest, PreviewedBarsReadBackToTheirTexts)
{
    PdfPrintRunner printer(folder.path());
    struct Case {
        const char* symbology;
        const char* barcode;
        const char* reads;  // what a scanner reads
    };
    const Case cases[] = {
        {"code39", "8851037000011", "8851037000011"},
        {"code39", "Lot-7/a", "Lot-7/a"},  // extended Code 39
        {"code128", "Lbl-128/x", "Lbl-128/x"},
        {"ean13", "885103700001", "8851037000011"},  // the check digit added
    };
    for (const Case& c : cases) {
        const QString barcode = QString::fromLatin1(c.barcode);
        fill(sheetIn(c.symbology), {{barcode, "2"}, {QStringLiteral("X"), "0"}});
        form->PreviewLabels();
        ASSERT_FALSE(printer.files.isEmpty());
        const QString reads = QString::fromLatin1(c.reads);
        EXPECT_EQ(readLabelBarcodes(printer.files.last(), 3), (QStringList{reads, reads, QString()}))
            << c.symbology << " " << c.barcode;
        printer.files.clear();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_P(BarcodeLabelFormTest, BarcodeTheLayoutCannotDrawIsReportedBeforePrinting)
{
    PdfPrintRunner printer(folder.path());
    fill(sheetIn("ean13"), {{"885103700001", "1"}, {"ABC-1", "1"}});
    form->PreviewLabels();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QLatin1String("MSG_LABEL_BARCODE_FAULT")));
    EXPECT_TRUE(messages.first().contains(QLatin1String("BARCODE2"))) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QLatin1String("ABC-1"))) << messages.first().toStdString();
    EXPECT_TRUE(printer.jobs.isEmpty());
}

INSTANTIATE_MASTERS_ON_ENGINES(BarcodeLabelFormTest);

}  // namespace
