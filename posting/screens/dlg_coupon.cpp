/*
 * Lets a cashier enter the coupons that pay toward a bill and checks them against the coupon
 * master and those already received. Grid notifications drive it: a changed cell goes through
 * OnCellChanged, which looks the row up with LookUpRow and derives its amount, and RecalcTotal
 * sums the rows into CouponTotal. OnOK validates the rows again and refuses a total above
 * AmountDue. Rows come in from CouponList when the dialog opens and go out through CouponRows,
 * while shadow columns keep each row's order and face value.
 */
#include "posting/screens/dlg_coupon.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/message_keys.h"
#include "platform/core/message_service.h"
#include "platform/core/typed_number.h"
#include "platform/core/ui_services.h"
#include "platform/db/dates.h"
#include "platform/db/zoledb.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "posting/core/coupon_checks.h"

namespace {

constexpr int kCouponDialogTemplate = 10757;
constexpr int kNumberColumn = kGridNumber | kGridText;

int AmountPoint() { return App().companyConfig.AmountPoint; }

QString Text(const char* key) { return App().GetText(QLatin1String(key)); }

QString AmountText(double amount) { return FormatAmount(amount, AmountPoint()); }

double Amount(const QString& text) { return ReadTypedNumber(text).value; }

// The most coupons one row counts: what a count holds.
constexpr double kLargestCount = std::numeric_limits<int>::max();

// A count cell as a whole number ("1,000" reads as 1000); one that is no whole count from 0
// to kLargestCount reads as -1.
int Count(const QString& text)
{
    const TypedNumber number = ReadTypedNumber(text, 0, TypedSign::NotNegative);
    if (number.status == TypedNumber::Empty)
        return 0;
    // The range is tested before the cast, because converting a double beyond int's range is
    // undefined.
    return number.ok() && number.value <= kLargestCount ? int(number.value) : -1;
}

}  // namespace

CDlgCoupon::CDlgCoupon(QWidget* parent) : CDlgCoupon(kCouponDialogTemplate, true, parent) {}

// The public form above delegates to this one. Without the buttons, F11 still reaches OnOK through
// keyPressEvent.
CDlgCoupon::CDlgCoupon(int templateId, bool withButtons, QWidget* parent)
    : CMyBaseDialog(templateId, parent), Grid(new CKInputListWnd(this)), m_TotalText(new QLabel(this))
{
    const int qtyPoint = App().companyConfig.QtyPoint;
    Grid->AddColumn(kCouponTypeColumn, Text("COUPON_TYPE"), 90, kGridFixedList, QString(), 5);
    // F4 or the cell's button lists the coupons of the master to pick from.
    Grid->AddColumn(kCouponCodeColumn, Text("COUPON_CODE"), 80, kGridText | kGridPick);
    Grid->AddColumn(kCouponNoColumn, Text("COUPON_NO"), 80, kGridText);
    Grid->AddColumn(kCouponToNoColumn, Text("TO_COUPON_NO"), 80, kGridText);
    Grid->AddColumn(kCouponBookColumn, Text("BOOK"), 80, kGridText);
    // A count is whole: its cell takes no decimals.
    Grid->AddColumn(kCouponCountColumn, Text("COUPON_COUNT"), 100, kNumberColumn, QStringLiteral("1"), 0);
    Grid->AddColumn(kCouponPercentColumn, QStringLiteral("%"), 50, kNumberColumn, QString(), qtyPoint);
    Grid->AddColumn(kCouponAmountColumn, Text("AMOUNT"), 100, kNumberColumn, QString(), AmountPoint());
    Grid->SetLineColor(QColor(255, 241, 234));
    // Two values ride along with each row: the order it was loaded with, returned by CouponRows,
    // and the value of one coupon, set by LookUpRow and used as the ceiling for a return coupon.
    Grid->InsertShadowColumn(kCouponRowOrderShadow, QStringLiteral("RowOrder"));
    Grid->InsertShadowColumn(kCouponFaceValueShadow, Text("COUPONAMOUNT"));
    // The entry's position is the coupon type.
    for (const char* key : {"RETURN_COUPON", "GENERAL_COUPON", "OTHER"})
        Grid->AddComboData(kCouponTypeColumn, Text(key));
    connect(Grid, &CKInputListWnd::notify, this, &CDlgCoupon::OnGridNotify);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_TotalText, 1);
    if (withButtons) {
        auto* save = new QPushButton(QStringLiteral("!SAVE$Save"), this);
        auto* cancel = new QPushButton(QStringLiteral("!KEY_ESC_CANCEL$Esc=Cancel"), this);
        // Enter belongs to the grid; Save is F11 or a click.
        for (QPushButton* button : {save, cancel})
            button->setAutoDefault(false);
        connect(save, &QPushButton::clicked, this, &CDlgCoupon::OnOK);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        bottom->addWidget(save);
        bottom->addWidget(cancel);
    }
    layout->addLayout(bottom);
}

CDlgCoupon::~CDlgCoupon() = default;

bool CDlgCoupon::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(Text("COUPON_DLG"));
    // A null CouponList opens an empty grid. Existing rows go in before the total is computed, and
    // OnCouponsChanged follows it.
    if (CouponList) {
        for (const CCouponPayment& coupon : *CouponList)
            AddCouponRow(coupon.m_CouponType, coupon.m_CouponCode, coupon.m_CouponNo, coupon.m_ToCouponNo,
                         coupon.m_Book, coupon.m_Count, coupon.m_PercentDisc, coupon.m_Value, coupon.m_RowOrder);
    }
    RecalcTotal();
    OnCouponsChanged();
    Grid->Select(0, 0);
    return true;
}

void CDlgCoupon::showEvent(QShowEvent* event)
{
    CMyBaseDialog::showEvent(event);
    GrowToShowColumns(*Grid->view(), *Grid->view()->horizontalHeader());
    Grid->Select(0, 0);
}

void CDlgCoupon::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        event->accept();
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}

void CDlgCoupon::OnOK()
{
    if (!ValidateCoupons())
        return;
    RecalcTotal();
    const double paid = CouponTotal + OtherAmount;
    // CouponTotal and OtherAmount together may not exceed the amount due: with 500 due and an
    // OtherAmount of 300, coupons may pay up to 200. The second test lets rounding noise pass, as
    // when 0.1 + 0.2 adds up to slightly more than 0.3.
    if (paid > AmountDue && !AmountsEqual(paid, AmountDue, AmountPoint())) {
        ShowMessageByKey(QStringLiteral("MESS_COUPON_AMOUNT"));
        return;
    }
    Grid->Select(0, 0);
    accept();
}

QString CDlgCoupon::Cell(int column, int row) const { return Grid->GetData(column, row); }

bool CDlgCoupon::ValidateCoupons()
{
    // The master is checked for the bill's own date, read in the company's year type, whereas
    // LookUpRow uses today's date.
    const QDate billDate = dates::fromDisplay(BillDate, App().companyConfig.YearType);
    // Blank rows are kept in the list, so an index in entries is also the grid row.
    QList<CouponEntry> entries;
    for (int row = 0; row < Grid->GetRecordCount(); ++row)
        entries << CouponEntry{Grid->GetComboData(kCouponTypeColumn, row).toInt(), Cell(kCouponCodeColumn, row),
                               Cell(kCouponNoColumn, row), Cell(kCouponToNoColumn, row), Cell(kCouponBookColumn, row)};

    // Every row is checked, so the cashier sees what is wrong with each.
    bool valid = true;
    // The two checks are independent, so one entry can raise both messages.
    for (const CouponEntry& entry : entries) {
        if (entry.IsBlank())
            continue;
        if (!IsValidInMaster(dataSource(), entry, billDate)) {
            ShowMessageByKey(QStringLiteral("MESS_ERROR_NOT_VALID_COUPONNO"));
            valid = false;
        }
        if (IsAlreadyReceived(dataSource(), entry)) {
            ShowMessageByKey(QStringLiteral("MESS_ERROR_COUPON"));
            valid = false;
        }
    }
    // Needs the whole list: a coupon entered twice in this dialog can pass the checks above, which
    // look at one entry at a time.
    const int duplicate = FindDuplicateCoupon(entries);
    if (duplicate >= 0) {
        ShowMessageByKey(QStringLiteral("MESS_COUPON_DUPLICATE"), {entries[duplicate].code, entries[duplicate].number});
        valid = false;
    }
    return valid;
}

void CDlgCoupon::RecalcTotal()
{
    // Starts from zero on each call. A row with neither number nor code is left out even if it has
    // an amount: coded rows of 100 and 50 beside an uncoded 30 give 150.
    CouponTotal = 0.0;
    for (int row = 0; row < Grid->GetRecordCount(); ++row)
        if (!Cell(kCouponNoColumn, row).isEmpty() || !Cell(kCouponCodeColumn, row).isEmpty())
            CouponTotal += Amount(Cell(kCouponAmountColumn, row));
    ShowTotal();
}

void CDlgCoupon::ShowTotal() { m_TotalText->setText(Text("COUPON_SUM").arg(AmountText(CouponTotal))); }

void CDlgCoupon::AddCouponRow(const QString& type, const QString& code, const QString& number, const QString& toNumber,
                              const QString& book, int count, double percent, double amount, int rowOrder)
{
    const int row = Grid->AppendRow();
    // The type arrives as text holding a list position, so "2" selects the third entry, OTHER;
    // text that is no number leaves the new row's type untouched.
    bool isType = false;
    const int position = type.toInt(&isType);
    if (isType)
        Grid->SetComboData(kCouponTypeColumn, row, position);
    Grid->SetData(code, kCouponCodeColumn, row);
    Grid->SetData(number, kCouponNoColumn, row);
    Grid->SetData(toNumber, kCouponToNoColumn, row);
    Grid->SetData(book, kCouponBookColumn, row);
    Grid->SetData(QString::number(count), kCouponCountColumn, row);
    Grid->SetData(AmountText(percent), kCouponPercentColumn, row);
    Grid->SetData(AmountText(amount), kCouponAmountColumn, row);
    Grid->SetShadowData(QString::number(rowOrder), kCouponRowOrderShadow, row);
}

CCouponPaymentList CDlgCoupon::CouponRows() const
{
    CCouponPaymentList coupons;
    for (int row = 0; row < Grid->GetRecordCount(); ++row) {
        if (Cell(kCouponTypeColumn, row).isEmpty())
            continue;
        // Empty for a row added in the dialog, which goes out as -1; a loaded row keeps its
        // number.
        const QString rowOrder = Grid->GetShadowData(kCouponRowOrderShadow, row);
        coupons << CCouponPayment(Grid->GetComboData(kCouponTypeColumn, row), Cell(kCouponCodeColumn, row),
                                  Cell(kCouponNoColumn, row), Cell(kCouponToNoColumn, row),
                                  Cell(kCouponBookColumn, row), Count(Cell(kCouponCountColumn, row)),
                                  Amount(Cell(kCouponPercentColumn, row)), Amount(Cell(kCouponAmountColumn, row)),
                                  rowOrder.isEmpty() ? -1 : rowOrder.toInt());
    }
    return coupons;
}

// Called after RecalcTotal in each place, so CouponTotal is current when it runs; here it does
// nothing.
void CDlgCoupon::OnCouponsChanged() {}

void CDlgCoupon::OnGridNotify(int code, int column, int row)
{
    switch (code) {
    case kGridPickRequested:
        if (column == kCouponCodeColumn)
            PickCoupon(row);
        break;
    case kGridCellChanged:
        OnCellChanged(column, row);
        break;
    case kGridRowDeleted:
        Grid->Select(0, 0);
        RecalcTotal();
        OnCouponsChanged();
        break;
    // OnCellChanged does not total after a count, percentage or code change, so the end of the
    // edit does it.
    case kGridEditEnded:
        RecalcTotal();
        OnCouponsChanged();
        break;
    default:
        break;
    }
}

// Derives the rest of a row from the cell that changed. The order matters: a return coupon's
// amount is settled first, then the row is looked up, which writes the value of one coupon, and
// the count or percentage branch may then replace that amount.
void CDlgCoupon::OnCellChanged(int column, int row)
{
    const int type = Grid->GetComboData(kCouponTypeColumn, row).toInt();
    const double faceValue = Amount(Grid->GetShadowData(kCouponFaceValueShadow, row));

    // A return coupon may pay part of its value, never more.
    if (type == kReturnCoupon && column == kCouponAmountColumn && faceValue > 0) {
        // With a face value of 100, typing 120 shows the message and puts 100 back, while 80
        // stays.
        if (Amount(Cell(kCouponAmountColumn, row)) > faceValue) {
            ShowMessageByKey(QStringLiteral("MESS_COUPON_AMOUNT2"));
            Grid->SetData(AmountText(faceValue), kCouponAmountColumn, row);
        }
        RecalcTotal();
        OnCouponsChanged();
        // Returning here skips LookUpRow, which would write the full value over a partial amount.
        return;
    }

    // Resets the amount to one coupon's value when the coupon is found, so a new count multiplies
    // a fresh value: at 50 each, 3 gives 150, and changing it to 2 gives 100, not 300.
    const bool found = LookUpRow(row);

    if (column == kCouponCountColumn) {
        int count = Count(Cell(kCouponCountColumn, row));
        if (type == kReturnCoupon) {
            // A return coupon is a single number, so whatever count was typed becomes 1.
            Grid->SetData(QStringLiteral("1"), kCouponCountColumn, row);
            count = 1;
        }
        // The value of one coupon is known only from the lookup; an amount the cashier
        // typed for the row stays as typed.
        if (count > 0 && found)
            Grid->SetData(AmountText(Amount(Cell(kCouponAmountColumn, row)) * count), kCouponAmountColumn, row);
        else if (count < 0) {
            ShowMessage(AppText("MSG_COUPON_COUNT_RANGE")
                            .arg(Grid->ColumnCaption(kCouponCountColumn), Cell(kCouponCountColumn, row),
                                 QString::number(kLargestCount, 'f', 0)));
            Grid->SetData(QStringLiteral("0"), kCouponCountColumn, row);
        }
    } else if (column == kCouponPercentColumn) {
        const TypedNumber percent = ReadTypedNumber(Cell(kCouponPercentColumn, row));
        // Said, not cleared silently: a percentage is of the amount due, from 0 to 100.
        if (percent.refused() || percent.value < 0 || percent.value > 100) {
            ShowMessage(AppText("MSG_COUPON_PERCENT_RANGE")
                            .arg(Grid->ColumnCaption(kCouponPercentColumn), Cell(kCouponPercentColumn, row)));
            Grid->SetData(QString(), kCouponPercentColumn, row);
        } else {
            // The share of the amount due, times the count: 10 percent of 500 is 50, and a count
            // of 2 makes it 100. A count of zero or less leaves the 50.
            const double amount = percent.value * AmountDue * 0.01;
            const double count = Amount(Cell(kCouponCountColumn, row));
            const bool noCount = AmountsEqual(count, 0.0, AmountPoint()) || count < 0;
            Grid->SetData(AmountText(noCount ? amount : count * amount), kCouponAmountColumn, row);
        }
    } else if (column == kCouponAmountColumn) {
        RecalcTotal();
        OnCouponsChanged();
    }
}

void CDlgCoupon::PickCoupon(int row)
{
    // A row whose type is chosen lists the coupons of that type only.
    std::optional<int> type;
    // The row may lie past the last one, so its cells are read only if it exists.
    if (row < Grid->GetRecordCount() && !Cell(kCouponTypeColumn, row).isEmpty())
        type = Grid->GetComboData(kCouponTypeColumn, row).toInt();
    CZRowset rows(dataSource());
    if (!OpenCouponsToPick(rows, CurrentDateTime().date(), type)) {
        ShowMessage(dataSource()->lastError());
        return;
    }
    const QList<ListColumn> columns = {{Text("COUPON_CODE"), QStringLiteral("Code"), 90},
                                       {Text("COUPON_NAME"), QStringLiteral("Name"), 220},
                                       {Text("COUPONAMOUNT"), QStringLiteral("CouponVal"), 90},
                                       {Text("BOOK"), QStringLiteral("StartBook"), 60},
                                       {Text("COUPON_NO"), QStringLiteral("StartNo"), 80},
                                       {Text("TO_COUPON_NO"), QStringLiteral("StopNo"), 80}};
    CExZList list(this);
    // No pick leaves the row as it was.
    if (!list.BrowseRowset(&rows, columns, Text("COUPON_LIST_TITLE")))
        return;
    // The row is created only after a pick, so closing the list adds none.
    if (row >= Grid->GetRecordCount())
        row = Grid->AppendRow();
    const int picked = rows.GetFieldValueInt(QStringLiteral("CouponType"));
    Grid->SetComboData(kCouponTypeColumn, row, picked);
    Grid->SetData(rows.GetFieldValue(QStringLiteral("Code")).trimmed(), kCouponCodeColumn, row);
    // A return coupon is one number; another coupon's number and book are on the paper
    // the customer hands over, so the cursor waits there.
    if (picked == kReturnCoupon) {
        Grid->SetData(rows.GetFieldValue(QStringLiteral("StartNo")).trimmed(), kCouponNoColumn, row);
        // Called directly to look the coupon up and fill its amount, which needs type, code and
        // number in the row already.
        OnCellChanged(kCouponNoColumn, row);
        RecalcTotal();
        OnCouponsChanged();
    }
    Grid->Select(kCouponNoColumn, row);
}

// Finds the row's coupon in the master and writes its value to the amount and face-value columns.
// It answers false without a message while the keys are incomplete, so a row can be filled cell by
// cell; an unknown or already received coupon gets a message and loses its keys.
bool CDlgCoupon::LookUpRow(int row)
{
    CouponEntry entry{Grid->GetComboData(kCouponTypeColumn, row).toInt(), Cell(kCouponCodeColumn, row),
                      Cell(kCouponNoColumn, row), Cell(kCouponToNoColumn, row), Cell(kCouponBookColumn, row)};
    const QDate today = CurrentDateTime().date();
    std::optional<double> value;
    bool received = false;
    if (entry.type == kReturnCoupon) {
        if (entry.code.isEmpty() || entry.number.isEmpty())
            return false;
        value = FindReturnCoupon(dataSource(), entry.code, entry.number, today);
        received = value && IsReturnCouponReceived(dataSource(), entry.code, entry.number);
    } else {
        // Other coupons are found by code, book and number, so the book is required as well.
        if (entry.code.isEmpty() || entry.number.isEmpty() || entry.book.isEmpty())
            return false;
        value = FindCouponInRange(dataSource(), entry, today);
        received = value && IsCouponRangeReceived(dataSource(), entry);
    }
    if (!value || received) {
        ShowMessageByKey(QLatin1String(value ? "MESS_COUPON_USED" : "MESS_COUPON_NOT_FOUND"));
        ClearRowKeys(row, entry.type);
        Grid->Select(kCouponCodeColumn, row);
        return false;
    }
    // Both cells get the same rounded text, so an amount left unchanged cannot exceed the face
    // value through hidden decimals.
    const QString valueText = AmountText(*value);
    Grid->SetData(valueText, kCouponAmountColumn, row);
    Grid->SetShadowData(valueText, kCouponFaceValueShadow, row);
    return true;
}

// A return coupon loses its code and number; other coupons their code to count.
void CDlgCoupon::ClearRowKeys(int row, int type)
{
    // The loop needs the columns from code to count to be numbered consecutively in grid order;
    // last is cleared too.
    const int last = type == kReturnCoupon ? kCouponNoColumn : kCouponCountColumn;
    for (int column = kCouponCodeColumn; column <= last; ++column)
        Grid->SetData(QString(), column, row);
}
