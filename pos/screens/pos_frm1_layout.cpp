// The sale screen's controls and where they go: the full screen is laid out to fit its
// body from 800x600 up (the grid takes what is left and scrolls its lines; the totals,
// the buttons and the command area always show), the small screen simply fills the view.

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

#include "framework/core/app_context.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/k_label.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/entry_hint.h"
#include "pos/core/pos_bill.h"
#include "pos/core/pos_sale.h"
#include "framework/forms/number_static.h"
#include "pos/screens/pos_frm1.h"

namespace {

// Controls of the full screen only.
constexpr int kCommandGroup = 10680;
constexpr int kCommandCaption = 20001;  // captions without an id of their own
constexpr int kWorkDateCaption = 20002;
constexpr int kBillNoCaption = 20003;
constexpr int kEntryModeCaption = 20004;
constexpr int kSalespersonCaption = 10681;
constexpr int kTaxableCaption = 10675;
constexpr int kExemptCaption = 10676;
constexpr int kZeroCaption = 10677;
constexpr int kCustomerCaption = 10679;
constexpr int kDocNoInfoButton = 10188;

struct FunctionButton {
    int id;
    const char* caption;
};
// In the order they are stacked at the right of the full screen.
constexpr FunctionButton kFunctionButtons[] = {
    {10196, "!SALE_CODE_01$Salesperson"},
    {10191, "!ITEM_CODE_02$Items"},
    {10192, "!ITEMDETAIL$Item information"},
    {10193, "!MEMBER_LIST$Members"},
    {10184, "!CASH_04$Cash"},
    {10187, "!CREDIT_05$Card"},
    {10186, "!COUPON_06$Coupon"},
    {10189, "!HOLDING_99$Hold"},
    {10190, "!HOLDING_LIST$Held bills"},
    {10185, "!CLOSE_WORK_191$Close shift"},
    {kDocNoInfoButton, "!DOCNO_INFO$Bill"},
};

// The height of a one-line control: at least the layout's, and as much as its font needs
// for the full ascent and descent.
int FittedHeight(const QWidget& control, int atLeast) { return qMax(atLeast, control.sizeHint().height()); }

// The height of a list's row of Thai text: a row is as high as its text's layout, and Thai
// (marks above and below included) comes from a fallback font taller than the list's own.
int ListRowHeight(const QListWidget& list)
{
    QTextLayout probe(QStringLiteral(u"\u0E0D\u0E39\u0E48\u0E1B\u0E31\u0E49\u0E19 Ag"), list.font());
    probe.beginLayout();
    const QTextLine line = probe.createLine();
    probe.endLayout();
    return qMax(list.fontMetrics().lineSpacing() + 2, qCeil(line.height()) + 1);
}

// The status line is as high as either entry mode's hint needs at its width, so on a
// narrow screen the hint wraps onto a second line rather than being cut at the right.
int StatusLineHeight(const QLabel& status, int width, int atLeast)
{
    const int textWidth = width - 2 * status.frameWidth() - 2 * status.margin();
    int height = 0;
    for (int mode : {CPosSale::kEntryBarcode, CPosSale::kEntryItemCode})
        height =
            qMax(height, status.fontMetrics()
                             .boundingRect(QRect(0, 0, textWidth, QWIDGETSIZE_MAX), Qt::TextWordWrap, EntryHint(mode))
                             .height());
    return qMax(atLeast, height + 2 * status.frameWidth() + 2 * status.margin());
}

// The columns share what is left of the grid's width: each gets the same part of the
// room beside the scroll bar (a negative part narrows them).
void WidenColumns(CKInputListWnd& grid, int width)
{
    if (grid.GetColumnCount() == 0)
        return;
    const auto used = [&grid] {
        int sum = 0;
        for (int column = 0; column < grid.GetColumnCount(); ++column)
            sum += grid.ColumnWidth(column);
        return sum;
    };
    const int room = width - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 32;
    const int share = (room - used()) / grid.GetColumnCount();
    for (int column = 0; column < grid.GetColumnCount(); ++column)
        grid.SetColumnWidth(column, qMax(10, grid.ColumnWidth(column) + share));
    // What the narrowest columns could not give up, or the division left over, goes to
    // the name, so the lines never need a horizontal scroll bar.
    grid.SetColumnWidth(CPosBillLine::ColName, qMax(10, grid.ColumnWidth(CPosBillLine::ColName) + room - used()));
}

QLabel* SunkenLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

}  // namespace

void CPOSFrm1::BuildControls()
{
    QWidget* body = formBody();
    const auto add = [this](int id, QWidget* control) {
        m_Controls.insert(id, control);
        control->setObjectName(QStringLiteral("control%1").arg(id));
        return control;
    };
    const auto caption = [&](int id, const char* text) { add(id, new QLabel(QString::fromUtf8(text), body)); };

    m_Grid = new CKInputListWnd(body);
    add(kPosGrid, m_Grid);
    m_Picture = new QLabel(body);
    m_Picture->setAlignment(Qt::AlignCenter);
    add(kPosPicture, m_Picture);

    add(kCommandGroup, new QGroupBox(body));
    caption(kCommandCaption, "COMMAND$Command");
    m_CommandEdit = new CKMergeEdit(body);
    add(kPosCommandLine, m_CommandEdit);
    caption(kWorkDateCaption, "WORKDATE$Date");
    m_WorkDateLabel = SunkenLabel(body);
    add(kPosWorkDate, m_WorkDateLabel);
    m_ClockLabel = SunkenLabel(body);
    add(kPosClock, m_ClockLabel);
    caption(kSalespersonCaption, "SALE_ID$Salesperson");
    m_SalespersonLabel = SunkenLabel(body);
    add(kPosSalesperson, m_SalespersonLabel);
    caption(kBillNoCaption, "DOCNO$Bill No.");
    m_BillNoEdit = new CKMergeEdit(body);
    m_BillNoEdit->SetReadOnly(true);
    m_BillNoEdit->setFocusPolicy(Qt::NoFocus);
    add(kPosBillNo, m_BillNoEdit);
    caption(kEntryModeCaption, "POS_ENTRY_MODE$Code read as:");
    m_ModeEdit = new CKMergeEdit(body);
    m_ModeEdit->setFocusPolicy(Qt::NoFocus);
    add(kPosEntryMode, m_ModeEdit);
    connect(m_ModeEdit, &CKMergeEdit::choiceChanged, this,
            [this] { m_Session.SetEntryMode(m_ModeEdit->GetComboData(kComboByPosition).toInt()); });
    m_StatusLabel = new CKLabel(body);
    m_StatusLabel->setWordWrap(true);
    add(kPosStatusLine, m_StatusLabel);

    const int decimals = App().companyConfig.AmountPoint;
    const auto totalBox = [&](int id, int captionId, const char* text) {
        caption(captionId, text);
        auto* box = new CKMergeEdit(body);
        box->InitialNumber(decimals);
        box->SetReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        add(id, box);
        return box;
    };
    m_TaxableBox = totalBox(kPosTaxableBox, kTaxableCaption, "SUM_ITEM_AMOUNT$Taxable");
    m_ExemptBox = totalBox(kPosExemptBox, kExemptCaption, "EXCEPTTAX$Exempt");
    m_ZeroBox = totalBox(kPosZeroBox, kZeroCaption, "ZEROTAX$Zero-rated");
    m_TotalBox = totalBox(kPosTotalBox, kPosTotalCaption, "SUMOFAMOUNT$Total");

    caption(kCustomerCaption, "HISTORY_AR$Customer");
    m_TotalDisplay = new CNumberStatic(body);
    m_TotalDisplay->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    add(kPosTotalDisplay, m_TotalDisplay);
    m_CashierLabel = SunkenLabel(body);
    add(kPosCashier, m_CashierLabel);
    m_InfoList = new QListWidget(body);
    m_InfoList->setFocusPolicy(Qt::NoFocus);
    add(kPosInfoList, m_InfoList);
    m_CustomerCodeLabel = SunkenLabel(body);
    add(kPosCustomerCode, m_CustomerCodeLabel);

    const auto button = [&](int id, const char* text, const std::function<void()>& action) {
        auto* pushButton = new QPushButton(QString::fromUtf8(text), body);
        pushButton->setFocusPolicy(Qt::NoFocus);
        add(id, pushButton);
        connect(pushButton, &QPushButton::clicked, this, [action] { action(); });
        return pushButton;
    };
    const auto run = [this](CTillOperations::Action CTillOperations::*operation) {
        return [this, operation] { m_Session.RunOperation(operation); };
    };
    const auto pay = [this](CTillOperations::Action CTillOperations::*operation) {
        return [this, operation] { m_Session.PaymentButton(operation); };
    };
    button(kPosBillCustomerButton, "", run(&CTillOperations::OpenBillCustomer));
    const std::function<void()> actions[] = {
        run(&CTillOperations::ShowSalespersonList),
        run(&CTillOperations::EnterItemFromItemList),
        run(&CTillOperations::ItemDetail),
        run(&CTillOperations::ShowMemberList),
        pay(&CTillOperations::PayCash),
        pay(&CTillOperations::PayCard),
        pay(&CTillOperations::PayCoupon),
        run(&CTillOperations::HoldBill),
        run(&CTillOperations::ShowHeldBills),
        run(&CTillOperations::CloseShift),
        [] {},
    };
    for (size_t i = 0; i < std::size(kFunctionButtons); ++i)
        button(kFunctionButtons[i].id, kFunctionButtons[i].caption, actions[i]);
    Control(kDocNoInfoButton)->setEnabled(false);
    Control(kDocNoInfoButton)->hide();

    // The small form leaves these out.
    if (templateId() == kPos640FormTemplate) {
        for (int id : {kWorkDateCaption, int(kPosWorkDate), int(kPosClock), kSalespersonCaption, int(kPosSalesperson),
                       kBillNoCaption, int(kPosBillNo), kTaxableCaption, int(kPosTaxableBox), kExemptCaption,
                       int(kPosExemptBox), kZeroCaption, int(kPosZeroBox), kCommandGroup})
            Control(id)->hide();
        for (const FunctionButton& functionButton : kFunctionButtons)
            Control(functionButton.id)->hide();
    }
}

void CPOSFrm1::LayOut()
{
    if (!m_Grid || m_Grid->GetColumnCount() == 0)
        return;
    if (IsSmallScreen())
        LayOutSmallScreen();
    else
        LayOutFullScreen();
}

void CPOSFrm1::LayOutFullScreen()
{
    const int x = formBody()->width();
    const int half = x / 2;
    // The command area's rows are as high as their fonts need, Thai marks above and below
    // the line included; the area sits at the bottom of the form.
    const int commandHeight = FittedHeight(*m_CommandEdit, 34);
    const int right = x - 275;
    const int statusHeight = StatusLineHeight(*m_StatusLabel, right - 12, 22);
    const int rowHeight = FittedHeight(*m_BillNoEdit, 22);
    const int areaHeight = 10 + commandHeight + 4 + statusHeight + 4 + 2 * (rowHeight + 4) + 4;
    // The customer box shows a member's name and three address lines without scrolling;
    // the grid starts below it.
    constexpr int kCustomerRowsShown = 4;
    const int infoHeight = qMax(50, kCustomerRowsShown * ListRowHeight(*m_InfoList) + 2 * m_InfoList->frameWidth());
    const int gridTop = qMax(90, 30 + infoHeight + 8);
    const int bottomTop = qMax(200, formBody()->height() - areaHeight - 5);

    m_TotalDisplay->setGeometry(half, 10, x - 20 - half, 70);
    m_CustomerCodeLabel->setGeometry(half / 2, 10, half - 30 - half / 2, 18);
    Control(kPosBillCustomerButton)->setGeometry(half - 28, 10, 18, 18);
    Control(kCustomerCaption)->setGeometry(100, 10, half / 2 - 105, 18);
    m_InfoList->setGeometry(100, 30, half - 110, infoHeight);
    m_Picture->setGeometry(5, 10, 90, 52);
    m_CashierLabel->setGeometry(5, 64, 90, 18);

    // The buttons stand beside the grid, each at most 35 high (20 on a narrow screen), as
    // close as the grid's height needs so that the last stays above the totals.
    const bool wide = x > 860;
    const int shownButtons = int(std::count_if(std::begin(kFunctionButtons), std::end(kFunctionButtons),
                                               [this](const FunctionButton& b) { return !Control(b.id)->isHidden(); }));
    const int buttonStep = qMin(wide ? 40 : 23, (bottomTop - 5 - gridTop) / shownButtons);
    const int buttonHeight = buttonStep - (buttonStep > 30 ? 5 : 3);
    // They are as wide as the widest caption needs, at least 100; the grid takes the rest.
    int buttonWidth = 100;
    for (const FunctionButton& button : kFunctionButtons)
        if (!Control(button.id)->isHidden())
            buttonWidth = qMax(buttonWidth, Control(button.id)->sizeHint().width());
    int buttonTop = gridTop;
    for (const FunctionButton& button : kFunctionButtons) {
        Control(button.id)->setGeometry(x - 20 - buttonWidth, buttonTop, buttonWidth, buttonHeight);
        if (!Control(button.id)->isHidden())
            buttonTop += buttonStep;
    }

    m_Grid->setGeometry(5, gridTop, x - 40 - buttonWidth - 5, bottomTop - 5 - gridTop);
    WidenColumns(*m_Grid, m_Grid->width());

    const bool wideTotals = x > 850;
    int rowTop = bottomTop;
    const std::pair<int, int> totals[] = {{kPosTaxableBox, kTaxableCaption},
                                          {kPosExemptBox, kExemptCaption},
                                          {kPosZeroBox, kZeroCaption},
                                          {kPosTotalBox, kPosTotalCaption}};
    for (size_t i = 0; i < std::size(totals); ++i) {
        const int height = i == 0 || wideTotals ? 25 : 23;
        Control(totals[i].first)->setGeometry(x - 130, rowTop, 110, FittedHeight(*Control(totals[i].first), height));
        Control(totals[i].second)->setGeometry(x - 260, rowTop, 125, FittedHeight(*Control(totals[i].second), height));
        rowTop += wideTotals ? 30 : 27;
    }

    Control(kCommandGroup)->setGeometry(5, bottomTop, x - 270 - 5, areaHeight);
    int top = bottomTop + 10;
    QWidget* commandCaption = Control(kCommandCaption);
    const int commandLeft = 12 + qMax(80, commandCaption->sizeHint().width()) + 3;
    commandCaption->setGeometry(12, top, commandLeft - 15, commandHeight);
    m_CommandEdit->setGeometry(commandLeft, top, right - commandLeft, commandHeight);
    top += commandHeight + 4;
    m_StatusLabel->setGeometry(12, top, right - 12, statusHeight);
    top += statusHeight + 4;
    // Each caption as wide as its text, its field after it.
    const auto place = [&](int left, int captionId, QWidget* field, int fieldWidth) {
        QWidget* caption = Control(captionId);
        const int captionWidth = caption->sizeHint().width();
        caption->setGeometry(left, top, captionWidth, rowHeight);
        field->setGeometry(left + captionWidth + 3, top, fieldWidth, rowHeight);
        return left + captionWidth + 3 + fieldWidth + 7;
    };
    int left = place(12, kWorkDateCaption, m_WorkDateLabel, 90);
    m_ClockLabel->setGeometry(left - 2, top, 75, rowHeight);
    left = place(left + 80, kBillNoCaption, m_BillNoEdit, 140);
    // The entry mode follows the bill number, or ends the salesperson's row when the
    // command area is too narrow for it there.
    constexpr int kModeWidth = 110;
    QWidget* modeCaption = Control(kEntryModeCaption);
    const int modeCaptionWidth = modeCaption->sizeHint().width();
    const bool modeBelow = left + modeCaptionWidth + 3 + kModeWidth > right;
    const int modeTop = modeBelow ? top + rowHeight + 4 : top;
    const int modeLeft = modeBelow ? right - kModeWidth - 3 - modeCaptionWidth : left;
    modeCaption->setGeometry(modeLeft, modeTop, modeCaptionWidth, rowHeight);
    m_ModeEdit->setGeometry(modeLeft + modeCaptionWidth + 3, modeTop, right - modeLeft - modeCaptionWidth - 3,
                            rowHeight);
    top += rowHeight + 4;
    place(12, kSalespersonCaption, m_SalespersonLabel, 0);
    const int salespersonRight = modeBelow ? modeLeft - 7 : right;
    m_SalespersonLabel->setGeometry(m_SalespersonLabel->x(), top, salespersonRight - m_SalespersonLabel->x(),
                                    rowHeight);
}

void CPOSFrm1::LayOutSmallScreen()
{
    const int width = formBody()->width();
    const int height = formBody()->height();
    const int half = width / 2;
    m_Picture->setGeometry(5, 5, 60, 50);
    m_CashierLabel->setGeometry(5, 57, 60, 18);
    m_CustomerCodeLabel->setGeometry(70, 5, half - 100, 18);
    Control(kPosBillCustomerButton)->setGeometry(half - 26, 5, 18, 18);
    Control(kCustomerCaption)->hide();
    m_InfoList->setGeometry(70, 25, half - 75, 50);
    m_TotalDisplay->setGeometry(half, 5, width - half - 5, 70);

    const int commandHeight = FittedHeight(*m_CommandEdit, 32);
    const int totalHeight = qMax(FittedHeight(*m_TotalBox, 23), FittedHeight(*Control(kPosTotalCaption), 23));
    const int statusHeight = StatusLineHeight(*m_StatusLabel, width - 10, 22);
    const int bottomTop = qMax(120, height - (commandHeight + totalHeight + statusHeight + 13));
    m_Grid->setGeometry(5, 80, width - 10, bottomTop - 85);
    WidenColumns(*m_Grid, m_Grid->width());
    m_CommandEdit->setGeometry(5, bottomTop, width - 160, commandHeight);
    m_ModeEdit->setGeometry(width - 150, bottomTop, 145, commandHeight);
    Control(kEntryModeCaption)->hide();
    Control(kCommandCaption)->hide();
    const int totalTop = bottomTop + commandHeight + 4;
    QWidget* totalCaption = Control(kPosTotalCaption);
    const int captionWidth = qMax(110, totalCaption->sizeHint().width());
    totalCaption->setGeometry(5, totalTop, captionWidth, totalHeight);
    m_TotalBox->setGeometry(10 + captionWidth, totalTop, 110, totalHeight);
    m_StatusLabel->setGeometry(5, totalTop + totalHeight + 4, width - 10, statusHeight);
}
