/*
 * Backs the till's sale tests: the bill runs against a real sample database while everything the
 * till would show, play or ask is kept in string lists or answered from preset flags. SetUp builds
 * the context, the sample company and its configuration, then the key texts and hooks, and last
 * the sale that gets the recording output and scripted services. A test types codes through enter,
 * then compares lines and the recorded lists. TearDown takes the same pieces down, the sale first.
 */
#include "sale_fixture.h"

#include <QFile>

#include "app/sample/sample_company.h"
#include "framework/core/amount_helpers.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

QString shown(const CBillNumber& number) { return FormatAmount(number.Amount(), number.Decimals()); }

std::string shownText(const CBillNumber& number) { return shown(number).toStdString(); }

void RecordingTillOutput::ShowStatus(const QString& text) { status << text; }

// Hex keeps control bytes readable and comparable: the bytes 0x1B 0x40 are recorded as "1b40".
void RecordingTillOutput::WriteDisplay(const QByteArray& bytes) { display << QString::fromLatin1(bytes.toHex()); }

void RecordingTillOutput::ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode)
{
    display << QStringLiteral("label %1 %2 [%3] %4").arg(line).arg(label, value).arg(mode);
}

void RecordingTillOutput::ClearItemSounds() { sounds << QStringLiteral("clear"); }

void RecordingTillOutput::QueueItemWord(const QString& word) { sounds << QStringLiteral("word ") + word; }

void RecordingTillOutput::QueueItemAmountAndWord(double amount, const QString& word)
{
    sounds << QStringLiteral("amount %1 word %2").arg(amount).arg(word);
}

void RecordingTillOutput::QueueItemAmount(double amount) { sounds << QStringLiteral("amount %1").arg(amount); }

void RecordingTillOutput::ShowItemPicture(const QString& path) { pictures << path; }

bool ScriptedTillServices::CheckStockForSale(const QString& itemCode, const QString& warehouse, const QString& shelf,
                                             const QString& unitCode, double quantity)
{
    // The double prints in its shortest form, so a quantity of 2.0 ends the entry as "2". An empty
    // shelf still leaves its separating space.
    stockChecks << QStringLiteral("%1 %2 %3 %4 %5").arg(itemCode, warehouse, shelf, unitCode).arg(quantity);
    return stockEnough;
}

bool ScriptedTillServices::ApprovePriceChange(QString* approver)
{
    // Refused requests count too; the approver's name is written only on approval and otherwise
    // keeps what the caller had there.
    ++approvals;
    if (approve)
        *approver = QStringLiteral("SUP01");
    return approve;
}

void ScriptedTillServices::BrowseItem(const QString& text, const QString& quantityText, const QString& mode)
{
    browses << QStringLiteral("%1|%2|%3").arg(text, quantityText, mode);
}

namespace {

// Texts that show their own key, for every key the till's logic looks up.
bool loadKeyTexts(TextTables& texts)
{
    QStringList keys;
    for (const char* name : {":/texts/bill_core.tsv", ":/texts/promotions.tsv"}) {
        QFile source(QString::fromLatin1(name));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        // Dropping empty parts keeps a final newline from yielding an empty key; the first row is
        // then skipped and the text before the first tab taken.
        const QStringList rows = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& row : rows.mid(1))
            keys << row.section(QLatin1Char('\t'), 0, 0);
    }
    return testsupport::LoadKeysAsTexts(texts, keys);
}

}  // namespace

void SaleTest::SetUp()
{
    app = std::make_unique<CAppContext>();
    MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app->MainDataSource);
    // The sample leaves a shift open on each till on its last day; these tills open their own.
    ASSERT_GE(app->MainDataSource.Execute(QStringLiteral("DELETE FROM TRMCashierShift WHERE ShiftStatus = 0")), 0);
    ASSERT_TRUE(app->companyConfig.Load(app->MainDataSource, app->DecimalCount));
    ASSERT_TRUE(app->posConfig.Load(app->MainDataSource));
    ASSERT_TRUE(loadKeyTexts(app->texts));
    // The sample till counts every typed quantity as 1 and gives members a discount;
    // tests that need either turn it on again.
    till().PromotionType = 0;
    till().MemberMode = 0;

    UiServices().beep = [this] { ++beeps; };
    UiServices().now = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
    // Returning true answers each recorded message with yes, so no test waits for a person.
    SetMessageRecorder([this](const QString& text) {
        messages << text;
        return true;
    });
    sale = std::make_unique<CPosSale>(output, services);
    sale->SetEntryMode(CPosSale::kEntryItemCode);
}

void SaleTest::TearDown()
{
    // Also runs after a failed or skipped SetUp, when the sale may still be null; reset then does
    // nothing.
    sale.reset();
    // The recorder and the beep hook capture this fixture, so both must be gone before it is
    // destroyed.
    SetMessageRecorder({});
    ResetUiServices();
    app.reset();
}

void SaleTest::enter(std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        sale->EnterItem(QString::fromUtf8(text));
}

std::string SaleTest::lines() const
{
    // Trimming removes the space an empty mark leaves at the end, while an empty number in the
    // middle keeps its place as a double space.
    QStringList out;
    for (const CPosBillLine& line : sale->bill().lines())
        out << QStringList{line.Code, shown(line.Quantity), shown(line.Price), shown(line.Total), line.Mark}
                   .join(QLatin1Char(' '))
                   .trimmed();
    return out.join(QStringLiteral("; ")).toStdString();
}
