/*
 * Gathers the conditions for a sale-price import and runs it from inside the dialog while the
 * window keeps reacting. The mode buttons open or close condition fields through enableFields, and
 * TakeChoice turns the fields into one CPriceImportChoice. The start button and F11 share
 * runImport, passing it a different import function, progress bar and completion text. During a
 * run the progress callback pumps the event loop, so OnCancel can be entered in the middle of it;
 * m_running and m_cancelled carry the state between the two. The constructor fills m_modes and
 * m_ranges, on which the later methods rely.
 */
#include "backoffice/screens/dlg_import_sale_price.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/core/menu_mnemonics.h"
#include "framework/core/user_log.h"
#include "framework/forms/typed_field.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kImportPriceTemplate = 10869;
constexpr int kModeAll = 1305;
constexpr int kModeChanged = 1306;
constexpr int kModeCustom = 1307;
constexpr int kChangedFrom = 10471;
constexpr int kChangedTo = 10472;
constexpr int kFromItem = 10465;
constexpr int kToItem = 10724;
constexpr int kFromItemGroup = 10467;
constexpr int kToItemGroup = 10726;
constexpr int kFromItemType = 10468;
constexpr int kToItemType = 10727;
constexpr int kFromCategory = 10464;
constexpr int kToCategory = 10723;
constexpr int kFromFormat = 10466;
constexpr int kToFormat = 10725;
constexpr int kFromBrand = 10463;
constexpr int kToBrand = 10722;
constexpr int kTaxTypeField = 10470;
constexpr int kThresholdField = 10469;
constexpr int kRowProgress = 10610;
constexpr int kItemProgress = 1285;

// The code ranges that only the custom mode uses; the brand range stays as it is.
constexpr int kCustomRanges[] = {kFromItem, kFromItemGroup, kFromItemType, kFromCategory, kFromFormat};

}  // namespace

CDlgImportSalePrice::CDlgImportSalePrice(QWidget* parent) : CMyBaseDialog(kImportPriceTemplate, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    for (const auto& [id, caption] : {std::pair{kModeAll, "TRF_ALLDATA$"}, std::pair{kModeChanged, "TRF_SPECIFIC_CHNG$"},
                                      std::pair{kModeCustom, "DEF_SELF$"}}) {
        // Radio buttons with the same parent exclude each other in Qt, so no button group is
        // needed; another radio button put directly on this dialog would join these.
        auto* button = new QRadioButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::number(id));
        modes->addWidget(button);
        m_modes.insert(id, button);
    }
    layout->addLayout(modes);
    connect(m_modes.value(kModeAll), &QRadioButton::clicked, this, &CDlgImportSalePrice::OnModeAll);
    connect(m_modes.value(kModeChanged), &QRadioButton::clicked, this, &CDlgImportSalePrice::OnModeChanged);
    connect(m_modes.value(kModeCustom), &QRadioButton::clicked, this, &CDlgImportSalePrice::OnModeCustom);

    QFormLayout* group = AddFieldGroup(layout, QStringLiteral("CONDITION$"));
    m_ranges.insert(kChangedFrom, AddRangeFields(group, QStringLiteral("TRF_FRMCHGPRICE_DATE$"), kChangedFrom, kChangedTo));
    m_ranges.insert(kFromItem, AddRangeFields(group, QStringLiteral("FROM_ITEMCODE$"), kFromItem, kToItem));
    m_ranges.insert(kFromItemGroup, AddRangeFields(group, QStringLiteral("FRM_ITMCATE$"), kFromItemGroup, kToItemGroup));
    m_ranges.insert(kFromItemType, AddRangeFields(group, QStringLiteral("FRM_ITEMSUB_CATE$"), kFromItemType, kToItemType));
    m_ranges.insert(kFromCategory, AddRangeFields(group, QStringLiteral("FRM_CLASS$"), kFromCategory, kToCategory));
    m_ranges.insert(kFromFormat, AddRangeFields(group, QStringLiteral("FRM_SUBCLASS$"), kFromFormat, kToFormat));
    m_ranges.insert(kFromBrand, AddRangeFields(group, QStringLiteral("FROM_ITEMBRAND$"), kFromBrand, kToBrand));
    m_taxType = AddCaptionedField(group, QStringLiteral("TAX_TYPE$"), false);
    m_taxType->setObjectName(QString::number(kTaxTypeField));
    m_threshold = AddCaptionedField(group, QStringLiteral("MSG_ROUND$"), false);
    m_threshold->setObjectName(QString::number(kThresholdField));
    auto* remark = new QLabel(QStringLiteral("!TRANFER_PRICE_REMARK$"), this);
    remark->setWordWrap(true);
    layout->addWidget(remark);

    m_rowProgress = new QProgressBar(this);
    m_rowProgress->setObjectName(QString::number(kRowProgress));
    m_itemProgress = new QProgressBar(this);
    m_itemProgress->setObjectName(QString::number(kItemProgress));
    layout->addWidget(m_rowProgress);
    layout->addWidget(m_itemProgress);
    auto* buttons = new QHBoxLayout;
    auto* start = new QPushButton(QStringLiteral("PR_BEGIN_TR$"), this);
    start->setObjectName(QStringLiteral("1"));
    start->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("IDCANCEL$"), this);
    close->setObjectName(QStringLiteral("2"));
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(start, &QPushButton::clicked, this, &CDlgImportSalePrice::OnBeginTransfer);
    // Goes through OnCancel and not straight to reject, since the same button has to stop a run in
    // progress without closing the dialog.
    connect(close, &QPushButton::clicked, this, &CDlgImportSalePrice::OnCancel);
}

bool CDlgImportSalePrice::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(PlainTitle(AppText("710001")));
    CZDataSource* db = &App().MainDataSource;
    const auto codeList = [db](const RangeFields& range, const QString& sql) {
        range.from->InitialComboTable(db, sql, QString());
        range.to->InitialComboTable(db, sql, QString());
    };
    codeList(m_ranges.value(kFromItemGroup), QStringLiteral("SELECT * FROM KXItemGroup"));
    codeList(m_ranges.value(kFromItemType), QStringLiteral("SELECT * FROM KXItemType"));
    codeList(m_ranges.value(kFromCategory), QStringLiteral("SELECT * FROM KXItemCategory"));
    codeList(m_ranges.value(kFromFormat), QStringLiteral("SELECT * FROM KXItemFormat"));
    codeList(m_ranges.value(kFromBrand), QStringLiteral("SELECT * FROM KXItemBrand"));
    const RangeFields items = m_ranges.value(kFromItem);
    const RangeFields categories = m_ranges.value(kFromCategory);
    // Pairs each browsing field with the one that gets the focus once a code was picked: the first
    // item field leads to the second, the second to the first category field. The focus is not
    // moved when BrowseCodeInto reports false.
    for (auto [field, next] : {std::pair{items.from, items.to}, std::pair{items.to, categories.from}}) {
        field->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
        connect(field, &CKMergeEdit::searchRequested, this, [field, next] {
            if (BrowseCodeInto(field, QStringLiteral("ItemTransConfig"), QStringLiteral("Code")))
                next->setFocus();
        });
    }
    m_threshold->InitialNumber(App().companyConfig.PricePoint);
    m_taxType->InitialCombo({AppText("IMPORT_TAX_ALL"), AppText("IMPORT_TAX_EXCLUDED"),
                             AppText("IMPORT_TAX_INCLUDED")},
                            QStringLiteral("%1,X,150").arg(AppText("DESCRIPTION")));
    // Chosen by position in the list above, and TakeChoice reads the position back as TaxChoice,
    // so reordering the texts changes what the import is told.
    m_taxType->SetComboData(kImportPricesWithVat, kComboByPosition);
    const RangeFields changed = m_ranges.value(kChangedFrom);
    const int style = App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist;
    changed.from->InitialDate(style);
    changed.to->InitialDate(style);
    // setChecked does not emit clicked, so the connected handler would not run; the call below
    // brings the fields into line with the button.
    m_modes.value(kModeCustom)->setChecked(true);
    OnModeCustom();
    return true;
}

// Opens or closes the date pair and the custom ranges; the tax type follows the ranges. The
// contents are not cleared, so codes typed in custom mode are still there after a switch to
// another mode and back.
void CDlgImportSalePrice::enableFields(bool changeDates, bool ranges)
{
    const RangeFields changed = m_ranges.value(kChangedFrom);
    changed.from->setEnabled(changeDates);
    changed.to->setEnabled(changeDates);
    for (int id : kCustomRanges) {
        m_ranges.value(id).from->setEnabled(ranges);
        m_ranges.value(id).to->setEnabled(ranges);
    }
    m_taxType->setEnabled(ranges);
}

void CDlgImportSalePrice::OnModeAll() { enableFields(false, false); }
void CDlgImportSalePrice::OnModeChanged() { enableFields(true, false); }
void CDlgImportSalePrice::OnModeCustom() { enableFields(false, true); }

// Reads the fields whatever the mode, closed ones included, so a range typed before switching to
// kModeAll still travels in the result; Mode is what tells the cases apart.
CPriceImportChoice CDlgImportSalePrice::TakeChoice() const
{
    CPriceImportChoice choice;
    // No branch sets the custom mode: it is whatever Mode a new CPriceImportChoice starts with, so
    // changing that default changes the meaning of the third button.
    if (m_modes.value(kModeAll)->isChecked())
        choice.Mode = PriceImportMode::All;
    else if (m_modes.value(kModeChanged)->isChecked())
        choice.Mode = PriceImportMode::Changed;
    const RangeFields changed = m_ranges.value(kChangedFrom);
    choice.ChangedFrom = changed.from->GetDate();
    choice.ChangedTo = changed.to->GetDate();
    const auto take = [this](int fromId, QString& from, QString& to, bool combo) {
        const RangeFields range = m_ranges.value(fromId);
        from = (combo ? range.from->GetComboData() : range.from->GetData()).trimmed();
        to = (combo ? range.to->GetComboData() : range.to->GetData()).trimmed();
    };
    take(kFromItem, choice.FromItem, choice.ToItem, false);
    take(kFromItemGroup, choice.FromGroup, choice.ToGroup, true);
    take(kFromItemType, choice.FromType, choice.ToType, true);
    take(kFromCategory, choice.FromCategory, choice.ToCategory, true);
    take(kFromFormat, choice.FromFormat, choice.ToFormat, true);
    take(kFromBrand, choice.FromBrand, choice.ToBrand, true);
    choice.TaxChoice = m_taxType->GetComboData(kComboByPosition).toInt();
    choice.Threshold = TypedFieldValue(m_threshold);
    return choice;
}

// Asks for confirmation, calls the given import directly and reports how it ended. The result is
// true when the import was Ok and neither cancelled nor refused. A declined question or a second
// call during a run gives false as well, so OnOK neither logs nor closes then.
bool CDlgImportSalePrice::runImport(const char* doneKey,
                                    CPriceImportResult (*import)(CZDataSource&, const CPriceImportChoice&,
                                                                 const CPriceImportSettings&,
                                                                 const PriceImportProgress&),
                                    QProgressBar* bar)
{
    // m_running is tested first, so a start click or F11 let in by processEvents is turned away
    // without another question.
    if (m_running || !AskYesNo(AppText("MSG_CONFIRM_TRANSFER_PRICE")))
        return false;
    m_running = true;
    // A cancel left from an earlier run would stop this one at its first progress report.
    m_cancelled = false;
    bar->setValue(0);
    // Choice and settings are evaluated once, before the import begins, so edits made in the
    // fields while it runs do not reach it.
    const CPriceImportResult result =
        import(App().MainDataSource, TakeChoice(), CurrentPriceImportSettings(), [this, bar](int done, int total) {
            // The total arrives with the report, so the range is set along with the value: 50 out
            // of 200 fills a quarter of the bar.
            bar->setRange(0, total);
            bar->setValue(done);
            // Lets Cancel be pressed while the rows are written.
            QCoreApplication::processEvents();
            // False tells the import to stop. The flag is read after the events were handled, so a
            // Cancel pressed just now counts in this very report.
            return !m_cancelled;
        });
    m_running = false;
    // The more specific outcomes are tested before Ok, so a cancelled or refused run is not
    // reported as a failure with an error text.
    if (result.Cancelled) {
        ShowMessage(AppText("MSG_TOOL_RUN_CANCELLED"));
        return false;
    }
    if (!result.RefusedKey.isEmpty()) {
        ShowMessage(App().GetText(result.RefusedKey));
        return false;
    }
    if (!result.Ok) {
        ShowMessage(AppText("MSG_TOOL_RUN_FAILED").arg(result.Error));
        return false;
    }
    // The rows left out are listed with the completion, the rest imported.
    const QString refused = RefusedPromotionRowsText(result.Refused);
    ShowMessage(refused.isEmpty() ? AppText(doneKey) : AppText(doneKey) + QStringLiteral("\n\n") + refused);
    return true;
}

void CDlgImportSalePrice::OnBeginTransfer() { runImport("PROCESS_COMPLETE", ImportPrices, m_rowProgress); }

// Logs after runImport has returned true, so a declined, cancelled, refused or failed import
// writes no entry here and leaves the dialog open.
void CDlgImportSalePrice::OnOK()
{
    if (!runImport("MSG_TRANSFER_PRICE_COMPLEATE", ImportPricesByItem, m_itemProgress))
        return;
    WriteUserLog(AppText("710001"), 0, 0, kCmdImportSalePrices, QString(), QString(), 0);
    accept();
}

// During a run this just raises the flag, as runImport is still on the call stack and has its
// result to report; the progress callback then passes the wish on to the import.
void CDlgImportSalePrice::OnCancel()
{
    if (m_running) {
        m_cancelled = true;
        return;
    }
    reject();
}

void CDlgImportSalePrice::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
