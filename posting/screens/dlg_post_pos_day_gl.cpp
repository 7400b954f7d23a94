/*
 * Turns one till's day of sales into a single ledger voucher that the user can check, edit and
 * post. OnInitDialog prepares the fields and the grid, then ResetForm and LoadFormatLines give the
 * starting voucher. OnShow goes through the same two steps before m_Posting calculates the
 * amounts, and showRows copies the result into the grid. Posting takes the opposite path:
 * RecalcTotals reads the amounts from the grid into m_Posting.Rows, the fields follow, and the
 * engine posts. Grid row i stands for m_Posting.Rows[i] throughout, so the two must keep the same
 * order.
 */
#include "posting/screens/dlg_post_pos_day_gl.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/core/menu_mnemonics.h"
#include "platform/core/amount_text.h"
#include "platform/core/typed_number.h"
#include "platform/core/ui_services.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "posting/screens/pos_info_hook.h"

namespace {

constexpr int kPostPosDayGLTemplate = 10797;
constexpr int kGridTextColumn = 1;
constexpr int kGridAmountColumn = 0x24002;
// A Windows colour keeps red in its low byte, so 0xF2F2E6 splits into red E6, green F2 and blue
// F2, the order QColor takes.
const QColor kGridLineColor(0xE6, 0xF2, 0xF2);  // the Windows colour 0xF2F2E6

// The values are the grid's column numbers, 0 to 4. OnInitDialog adds the columns under them, and
// showRows and RecalcTotals address the cells by them.
enum DayGridColumn { kGridAccount, kGridName, kGridSide, kGridDebit, kGridCredit };

// The label receives the whole string, key and default together, as in "BOOKCODE$Book"; nothing
// here cuts the key off.
QLabel* postDayCaption(const char* keyAndDefault, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(keyAndDefault), parent);
}

}  // namespace

// Builds the widgets, the layout and the signal links; combo contents, date styles and grid
// columns wait for OnInitDialog. The widgets have the dialog as their Qt parent and are deleted
// with it, so the destructor has nothing to free.
CDlgPostPosDayGL::CDlgPostPosDayGL(QWidget* parent)
    : CMyBaseDialog(kPostPosDayGLTemplate, parent),
      m_Posting(App().MainDataSource),
      m_SaleDate(new CKMergeEdit(this)),
      m_Machine(new CKMergeEdit(this)),
      m_Format(new CKMergeEdit(this)),
      m_VoucherNo(new CKMergeEdit(this)),
      m_VoucherDate(new CKMergeEdit(this)),
      m_Book(new CKMergeEdit(this)),
      m_Description(new CKMergeEdit(this)),
      m_Grid(new CKInputListWnd(this)),
      m_DebitTotal(new CKMergeEdit(this)),
      m_CreditTotal(new CKMergeEdit(this)),
      m_Progress(new QProgressBar(this)),
      m_Show(new QPushButton(QStringLiteral("SHOW$Show"), this)),
      m_Post(new QPushButton(QStringLiteral("POST_GL$Post GL"), this)),
      m_Close(new QPushButton(QStringLiteral("CLOSE_DLG$Close"), this))
{
    auto* condition = new QGroupBox(QStringLiteral("PROCESS_CONDITION$Condition"), this);
    auto* conditionRows = new QFormLayout(condition);
    conditionRows->addRow(postDayCaption("MESS_DATE_TODAY$Date", this), m_SaleDate);
    conditionRows->addRow(postDayCaption("MACHINE_CODE$Machine", this), m_Machine);
    conditionRows->addRow(postDayCaption("FORMAT_CODE$Format", this), m_Format);

    auto* glData = new QGroupBox(QStringLiteral("GL_DATA$GL Data"), this);
    auto* glRows = new QFormLayout(glData);
    glRows->addRow(postDayCaption("DOCNO$DocNo", this), m_VoucherNo);
    glRows->addRow(postDayCaption("DOCDATE$DocDate", this), m_VoucherDate);
    glRows->addRow(postDayCaption("BOOKCODE$Book", this), m_Book);
    glRows->addRow(postDayCaption("DESCRIPTION$Description", this), m_Description);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(m_DebitTotal);
    totals->addWidget(m_CreditTotal);
    // The totals are results of RecalcTotals, so they take the company's number of decimals and
    // refuse typing.
    for (CKMergeEdit* total : {m_DebitTotal, m_CreditTotal}) {
        total->InitialNumber(App().companyConfig.AmountPoint);
        total->SetReadOnly(true);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Progress, 1);
    buttons->addWidget(m_Show);
    buttons->addWidget(m_Post);
    buttons->addWidget(m_Close);

    auto* fields = new QHBoxLayout;
    fields->addWidget(condition);
    fields->addWidget(glData);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_Grid, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    connect(m_Show, &QPushButton::clicked, this, &CDlgPostPosDayGL::OnShow);
    connect(m_Post, &QPushButton::clicked, this, &CDlgPostPosDayGL::OnPostGL);
    connect(m_Close, &QPushButton::clicked, this, &QDialog::reject);
    // The voucher number is made from the date and the till, so a change of either has to make it
    // again. The date counts once its field loses the focus, not at each key.
    connect(m_SaleDate, &CKMergeEdit::focusLost, this, &CDlgPostPosDayGL::MakeVoucherNo);
    connect(m_Machine, &CKMergeEdit::choiceChanged, this, &CDlgPostPosDayGL::MakeVoucherNo);
    connect(m_Grid, &CKInputListWnd::notify, this, &CDlgPostPosDayGL::OnGridChanged);
}

CDlgPostPosDayGL::~CDlgPostPosDayGL() = default;

// The order matters towards the end: ResetForm copies the sale date and builds the voucher number
// from the date and the till, so both must be set before it. LoadFormatLines comes last because
// ResetForm empties the rows and the book that it fills.
bool CDlgPostPosDayGL::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(PlainTitle(AppText("73000")));
    // The width left after 48 pixels is cut into six shares, two for the name and one for each
    // other column. A grid 648 wide gives 100 a share; one 300 wide would give 42, which is raised
    // to 60.
    const int w = std::max(60, (m_Grid->width() - 48) / 6);
    m_Grid->AddColumn(kGridAccount, AppText("CHART_OF_ACCOUNT"), w, kGridTextColumn, QString(), 999, false);
    m_Grid->AddColumn(kGridName, AppText("ACCOUNTNAME"), 2 * w, kGridTextColumn, QString(), 999, false);
    m_Grid->AddColumn(kGridSide, AppText("TYPE"), w, kGridTextColumn, QString(), 999, false);
    m_Grid->AddColumn(kGridDebit, AppText("AMOUNT_DEBT"), w, kGridAmountColumn, QString(),
                      App().companyConfig.AmountPoint);
    m_Grid->AddColumn(kGridCredit, AppText("AMOUNT_CREDIT"), w, kGridAmountColumn, QString(),
                      App().companyConfig.AmountPoint);
    // The shadow columns carry each row's IsDebit and Condition; showRows fills them by these
    // names, so a renamed column must be renamed there too.
    m_Grid->InsertShadowColumn(0, QStringLiteral("IsDebit"));
    m_Grid->InsertShadowColumn(1, QStringLiteral("Condition"));
    m_Grid->SetLineColor(kGridLineColor);
    // With no rows added or deleted by the user, the grid keeps the row order of m_Posting.Rows,
    // on which RecalcTotals depends.
    m_Grid->SetUserCanAddRows(false);
    m_Grid->SetUserCanDeleteRows(false);

    m_VoucherNo->setEnabled(false);
    m_Book->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXGLBook"), QString());
    m_Book->SetComboData(0, kComboByPosition);
    // A YearType of 0 selects the Buddhist calendar, in which 2024 is the year 2567; any other
    // value selects the common one.
    const int dateStyle = App().companyConfig.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist;
    m_VoucherDate->InitialDate(dateStyle);
    m_SaleDate->InitialDate(dateStyle);
    // Without a valid working date the dialog starts on the current day.
    m_SaleDate->SetDate(App().WorkingDate.isValid() ? App().WorkingDate : CurrentDateTime().date());
    m_Machine->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM TRmMachine"),
                                 QStringLiteral("MACHINE_NO$Machine no.,MachineNo,100^MACHINE_CODE$Machine code,MachineCode,200"));
    m_Machine->SetComboData(App().posConfig.MachineNo);
    m_Format->SetData(CPostPosDayGL::kFormatCode);
    m_Format->SetReadOnly(true);
    m_VoucherDate->setEnabled(false);
    m_Book->setEnabled(false);
    ResetForm();
    LoadFormatLines();
    return true;
}

// Empties the voucher in m_Posting and its picture on the form together, so that neither shows
// figures the other has lost. The sale date and the till are kept, being the user's choice. The
// book is left blank until LoadFormatLines sets it.
void CDlgPostPosDayGL::ResetForm()
{
    m_Posting.Rows.clear();
    m_Posting.FirstBillNo.clear();
    m_Posting.LastBillNo.clear();
    m_Posting.DayTaxNo.clear();
    m_Posting.DebitTotal = m_Posting.CreditTotal = 0;
    m_DebitTotal->ClearData();
    m_CreditTotal->ClearData();
    m_Description->SetData(AppText("MESS_POS"));
    m_Format->SetData(CPostPosDayGL::kFormatCode);
    m_Book->ClearData();
    m_Grid->DeleteAllRows();
    // The voucher date field is disabled and follows the sale date from here.
    m_VoucherDate->SetDate(m_SaleDate->GetDate());
    MakeVoucherNo();
}

// The number is only displayed: it goes into a disabled field and is not stored in m_Posting.
void CDlgPostPosDayGL::MakeVoucherNo()
{
    m_VoucherNo->SetData(
        CPostPosDayGL::VoucherNoOf(m_Machine->GetComboData(), m_SaleDate->GetDate(), App().companyConfig.YearType));
}

void CDlgPostPosDayGL::showRows()
{
    const int decimals = App().companyConfig.AmountPoint;
    m_Grid->DeleteAllRows();
    for (size_t i = 0; i < m_Posting.Rows.size(); ++i) {
        const CPosDayRow& line = m_Posting.Rows[i];
        const int row = int(i);
        m_Grid->SetData(line.AccountCode, kGridAccount, row);
        m_Grid->SetData(line.AccountName, kGridName, row);
        // An IsDebit of 0 marks a debit line here, and any other value a credit line.
        m_Grid->SetData(AppText(line.IsDebit == 0 ? "DEBIT" : "CREDIT"), kGridSide, row);
        m_Grid->SetData(FormatAmount(line.Debit, decimals), kGridDebit, row);
        m_Grid->SetData(FormatAmount(line.Credit, decimals), kGridCredit, row);
        m_Grid->SetShadowData(QString::number(line.IsDebit), QStringLiteral("IsDebit"), row);
        m_Grid->SetShadowData(QString::number(line.Condition), QStringLiteral("Condition"), row);
    }
    RecalcTotals();
}

// The book changes only when the format could be loaded; the grid is redrawn in either case, from
// whatever m_Posting.Rows then holds.
void CDlgPostPosDayGL::LoadFormatLines()
{
    if (m_Posting.LoadFormatLines()) {
        m_Book->SetComboData(m_Posting.BookCode);
        m_Format->SetData(CPostPosDayGL::kFormatCode);
    }
    showRows();
}

void CDlgPostPosDayGL::RecalcTotals()
{
    const int decimals = App().companyConfig.AmountPoint;
    // Both counts bound the loop, so a voucher row without a grid row keeps its amounts. With five
    // rows and an empty grid, nothing is overwritten.
    for (size_t i = 0; i < m_Posting.Rows.size() && int(i) < m_Grid->GetRecordCount(); ++i) {
        m_Posting.Rows[i].Debit = ReadTypedNumber(m_Grid->GetData(kGridDebit, int(i))).value;
        m_Posting.Rows[i].Credit = ReadTypedNumber(m_Grid->GetData(kGridCredit, int(i))).value;
    }
    m_DebitTotal->SetData(FormatAmount(m_Posting.RowsDebit(), decimals));
    m_CreditTotal->SetData(FormatAmount(m_Posting.RowsCredit(), decimals));
}

void CDlgPostPosDayGL::OnGridChanged(int code, int, int)
{
    // Other notices are passed over, so the totals follow finished edits.
    if (code == kGridEditEnded)
        RecalcTotals();
}

// Starts again from the format's lines, which drops any amounts edited since the last Show. When
// the calculation fails the grid is not redrawn and keeps what LoadFormatLines put there.
void CDlgPostPosDayGL::OnShow()
{
    ResetForm();
    LoadFormatLines();
    m_Posting.SaleDate = m_SaleDate->GetDate();
    m_Posting.MachineNo = m_Machine->GetComboData().trimmed();
    CPosPostHooks hooks;
    hooks.showList = PosInfoListHook(this, m_runList);
    // Qt stacks override cursors, so each set needs its restore; a return added between the two
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool calculated = m_Posting.CalculateVoucher(hooks);
    QApplication::restoreOverrideCursor();
    if (calculated)
        showRows();
}

// The grid is read first so that the voucher carries the edited amounts. The fields are then read
// again instead of trusting what OnShow stored, because the user may have changed them since.
void CDlgPostPosDayGL::OnPostGL()
{
    RecalcTotals();
    m_Posting.SaleDate = m_SaleDate->GetDate();
    m_Posting.MachineNo = m_Machine->GetComboData().trimmed();
    m_Posting.BookCode = m_Book->GetComboData().trimmed();
    m_Posting.Description = m_Description->GetData();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_Progress->setValue(0);
    const PosDayPostResult result = m_Posting.OnPostGL();
    // The day is one voucher: the bar is full once it is written, empty otherwise.
    m_Progress->setValue(result == PosDayPostResult::Posted ? m_Progress->maximum() : 0);
    // The bills changed since Show: the voucher they give now takes the shown one's place.
    if (result == PosDayPostResult::Changed)
        showRows();
    QApplication::restoreOverrideCursor();
}
