#include "screen_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "platform/admin/sample_company.h"
#include "platform/tool/registry.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/k_label.h"
#include "platform/ui/merge_edit.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "pos/screens/number_static.h"

namespace {

// Every key of the shipped text sources reads as itself.
bool loadKeyTexts(CAppContext& app, const QString& folder)
{
    ConnectionSpec spec;
    spec.fileOrHost = folder + QStringLiteral("/texts.db");
    if (!app.LocalDatabase.Connect(spec) ||
        app.LocalDatabase.Execute(QStringLiteral(
            "CREATE TABLE myresource (keycode TEXT COLLATE NOCASE, thaires TEXT, engres TEXT, menuid REAL)")) < 0)
        return false;
    const QDir texts(QStringLiteral(":/texts"));
    for (const QString& name : texts.entryList({QStringLiteral("*.tsv")})) {
        QFile source(texts.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        const QStringList rows = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& row : rows.mid(1)) {
            const QString key = row.section(QLatin1Char('\t'), 0, 0);
            if (app.LocalDatabase.Execute(
                    QStringLiteral("INSERT INTO myresource (keycode, thaires, engres, menuid) VALUES (?, ?, ?, 0)"),
                    {key, key, key}) != 1)
                return false;
        }
    }
    return app.texts.Load(app.LocalDatabase, 0);
}

}  // namespace

void ScreenTest::SetUp()
{
    app = std::make_unique<CAppContext>();
    MAKE_COMPANY_OR_SKIP(scratch, app->MainDataSource);
    QString why;
    ASSERT_TRUE(LoadSampleCompany(app->MainDataSource, kSampleCompanyFolder, &why)) << why.toStdString();
    // The sample till counts every typed quantity as 1; these tests type quantities.
    ASSERT_EQ(app->MainDataSource.Execute(QStringLiteral("UPDATE TRmConfig SET PromotionType = 0")), 1);
    ASSERT_TRUE(testdb::insertRows(app->MainDataSource, QStringLiteral("TRMCashierShift"),
                                   {{{"DocNo", "W0001"}, {"DocDate", "2026-12-10"}, {"CashierCode", "K01"},
                                     {"MachineNo", "T1"}, {"MachineCode", "POS-01"}, {"ShiftCode", "01"},
                                     {"ShiftStatus", 0}}},
                                   &why))
        << why.toStdString();
    ASSERT_TRUE(app->companyConfig.Load(app->MainDataSource, app->DecimalCount));
    ASSERT_TRUE(loadKeyTexts(*app, workstation.path()));
    const QVariantMap till = {{"MachineNo", "T1"},     {"MachineCode", "POS-01"}, {"Department", "D1"},
                              {"Warehouse", "WH1"},    {"WorkStatus", "0"},       {"WorkNo", "W0001"},
                              {"CashierCode", "K01"}};
    for (auto it = till.begin(); it != till.end(); ++it)
        ASSERT_TRUE(XSetRegistryKey(it.key(), kRegSettingsKey, it.value().toString()));
    ASSERT_TRUE(app->posConfig.Load(app->MainDataSource));  // as the log-on loads it

    UiServices().beep = [this] { ++beeps; };
    UiServices().now = [this] { return now; };
    UiServices().screenGeometry = [this] { return screenArea; };
    SetMessageRecorder([this](const QString& text) {
        messages << text;
        return true;
    });
}

void ScreenTest::TearDown()
{
    screen.reset();
    SetMessageRecorder({});
    ResetUiServices();
    app.reset();
}

void ScreenTest::showScreen()
{
    screen->resize(1024, 700);
    screen->show();
    QApplication::processEvents();
}

void ScreenTest::type(const QString& text)
{
    auto* edit = screen->CommandEdit()->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    edit->clear();  // a refused close-shift code stays on the line
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void ScreenTest::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(screen->CommandEdit()->findChild<QLineEdit*>(), Qt::Key(key), modifiers);
}

QString ScreenTest::status() const { return screen->StatusLabel()->text(); }

std::string ScreenTest::modelLines() const
{
    QStringList out;
    for (const CPosBillLine& line : screen->Sale().bill().lines())
        out << QStringList{line.Code, line.Quantity, line.Price, line.Total, line.Mark}.join(QLatin1Char(' ')).trimmed();
    return out.join(QStringLiteral("; ")).toStdString();
}

void ScreenTest::expectGridShowsBill() const
{
    const CKInputListWnd& grid = *screen->Grid();
    const CPosBill& bill = screen->Sale().bill();
    ASSERT_EQ(grid.GetRecordCount(), bill.count());
    for (int row = 0; row < bill.count(); ++row) {
        const CPosBillLine& line = bill.line(row);
        for (int column = 0; column < CPosBillLine::VisibleColumns; ++column)
            EXPECT_EQ(grid.GetData(column, row), line.cell(CPosBillLine::Column(column)))
                << "row " << row << " column " << column;
        for (int column = 0; column < CPosBillLine::HiddenColumns; ++column)
            EXPECT_EQ(grid.GetShadowData(CPosBillLine::HiddenColumnNames()[column], row),
                      line.hidden(CPosBillLine::Hidden(column)))
                << "row " << row << " hidden " << column;
    }
}

void ScreenTest::expectTotalsShowBill() const
{
    const CPosBillTotals& totals = screen->Sale().bill().totals();
    EXPECT_DOUBLE_EQ(screen->TaxableBox()->GetDouble(), totals.Taxable);
    EXPECT_DOUBLE_EQ(screen->ExemptBox()->GetDouble(), totals.Exempt);
    EXPECT_DOUBLE_EQ(screen->ZeroBox()->GetDouble(), totals.ZeroRated);
    EXPECT_DOUBLE_EQ(screen->TotalBox()->GetDouble(), totals.Grand);
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), NumberDisplayText(totals.Grand, 2));
    EXPECT_NEAR(screen->DisplayedTotal(), totals.Grand, 1e-9);
}
