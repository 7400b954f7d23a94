/*
 * Lets the user edit the account lines of a journal in a grid and closes with OK only when debit
 * and credit agree. OnInitDialog builds the columns and loads Lines, FormatCode and ManualFlag, so
 * these must be set beforehand. Grid events then pass through onGridNotify, which checks or picks
 * accounts and refreshes the totals. DebitTotal and CreditTotal link the two halves: ShowTotals
 * stores them and OnOK compares them without summing again. GridLines turns the rows back into
 * account lines for the caller.
 */
#include "posting/screens/dlg_gl_journal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/forms/typed_field.h"
#include "platform/core/message_service.h"
#include "platform/core/typed_number.h"
#include "platform/core/xhelpers.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "posting/core/tax_line_figures.h"

namespace {

// The grid's amount columns, the rounding of the totals and the balance test all take their
// decimals from here, so what is shown and what is compared have the same precision.
int glAmountPoint() { return App().companyConfig.AmountPoint; }
constexpr int kGLEditableNumber = 0x24002;
constexpr int kGLAccountKind = kGridText | kGridPick;

// The combo columns: their title key, name key and the table of their codes.
struct GLCodeColumn {
    int column;
    const char* titleKey;
    const char* nameKey;
    const char* query;
    const char* table;
};
// OnInitDialog walks this table twice, first to add the columns and then to attach the drop-down
// list and the stored-code rule to each. A further entry gets both, but loading the rows and
// GridLines name their columns one by one and need the new column as well.
const GLCodeColumn kGLCodeColumns[] = {
    {kGLDepartColumn, "DEPART", "DEPART_NAME", "SELECT Code,Name FROM KXDepartment", "KXDepartment"},
    {kGLProjectColumn, "PROJECT", "PROJECT_NAME", "SELECT Code,Name FROM KXProject", "KXProject"},
    {kGLAllocateColumn, "ALLOCATE", "ALLOCATE_NAME", "SELECT Code,Name FROM KXAllocate", "KXAllocate"},
};

}  // namespace

CDlgGLJournal::CDlgGLJournal(QWidget* parent)
    : CMyBaseDialog(10755, parent),
      Grid(new CKInputListWnd(this)),
      FormatSelector(new CKMergeEdit(this)),
      ManualBox(new QCheckBox(QStringLiteral("GL_FORMAT_MANUAL$"), this)),
      PullFormatButton(new QPushButton(this)),
      TotalsLine(new QLabel(this))
{
    Grid->setObjectName(QStringLiteral("control1"));
    FormatSelector->setObjectName(QStringLiteral("control10309"));
    ManualBox->setObjectName(QStringLiteral("control10217"));
    PullFormatButton->setObjectName(QStringLiteral("control10000"));
    PullFormatButton->setEnabled(false);
    TotalsLine->setObjectName(QStringLiteral("control10512"));
    auto* formatLabel = new QLabel(QStringLiteral("GL_FORMAT$"), this);
    auto* ok = new QPushButton(AppText("KEY_F11_OK"), this);
    auto* cancel = new QPushButton(AppText("KEY_ESC_CANCEL"), this);
    // Push buttons in a QDialog are auto-default, so Enter pressed while working in the grid could
    // otherwise trigger one of them.
    for (QPushButton* button : {ok, cancel, PullFormatButton})
        button->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CDlgGLJournal::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ManualBox, &QCheckBox::toggled, this, &CDlgGLJournal::onManualToggled);
    connect(Grid, &CKInputListWnd::notify, this, &CDlgGLJournal::onGridNotify);

    auto* top = new QHBoxLayout;
    top->addWidget(formatLabel);
    top->addWidget(FormatSelector, 1);
    top->addWidget(ManualBox);
    top->addWidget(PullFormatButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(TotalsLine, 1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(bottom);
    resize(820, 420);
}

bool CDlgGLJournal::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("GL_JOURNAL_DLG"));
    PullFormatButton->setText(AppText("GL_PULL_FORMAT"));
    const int decimals = glAmountPoint();
    Grid->AddColumn(kGLAccountColumn, AppText("Chart_Of_Account"), 80, kGLAccountKind, QString(), 15);
    Grid->AddColumn(kGLAccountNameColumn, AppText("ACCOUNTNAME"), 180, kGridReadOnly, QString(), 40);
    Grid->AddColumn(kGLDescriptionColumn, AppText("DESCRIPTION"), 140, kGridText, QString(), 40);
    for (const GLCodeColumn& code : kGLCodeColumns)
        Grid->AddColumn(code.column, AppText(code.titleKey), 60, kGridCodeList);
    Grid->AddColumn(kGLDebitColumn, AppText("AMOUNT_DEBT"), 70, kGLEditableNumber, QString(), decimals);
    Grid->AddColumn(kGLCreditColumn, AppText("AMOUNT_CREDIT"), 70, kGLEditableNumber, QString(), decimals);
    // Keeps each loaded line's row order with its row, out of the user's sight, so GridLines can
    // tell loaded rows from rows entered now.
    Grid->InsertShadowColumn(kGLRowOrderShadow, QStringLiteral("RowOrder"));
    Grid->SetLineColor(QColor(0xEC, 0xFF, 0xF5));  // COLORREF 0xF5FFEC
    for (const GLCodeColumn& code : kGLCodeColumns) {
        Grid->SetColumnList(code.column, dataSource(), QLatin1String(code.query),
                            QStringLiteral("%1,Code,50^%2,Name,150").arg(AppText("CODE_ID"), AppText(code.nameKey)));
        RequireStoredCode(Grid, code.column, QLatin1String(code.table));
    }

    FormatSelector->InitialComboTable(
        dataSource(), QStringLiteral("SELECT Code, GLDescription FROM KXGLFormat"),
        QStringLiteral("%1,Code,80^%2,GLDescription,200").arg(AppText("CODE_ID"), AppText("GL_FORMAT_NAME")));
    FormatSelector->SetComboData(FormatCode);
    // Ticking the box here already fires onManualToggled, which writes ManualFlag back as 1
    // whatever non-zero value it had.
    ManualBox->setChecked(ManualFlag != 0);

    // A null Lines opens the grid without rows. The account name is looked up by code for each
    // line; the result is not checked here, so a loaded account stays on its row even when
    // CheckAccount would refuse it.
    if (Lines) {
        int row = 0;
        for (const _ACCOUNT_LIST& line : *Lines) {
            QString name;
            GetAccountName(line.AccountCode, name);
            Grid->SetData(line.AccountCode, kGLAccountColumn, row);
            Grid->SetData(name, kGLAccountNameColumn, row);
            Grid->SetData(line.ExtDescription, kGLDescriptionColumn, row);
            Grid->SetData(line.DepartCode, kGLDepartColumn, row);
            Grid->SetData(line.ProjectCode, kGLProjectColumn, row);
            Grid->SetData(line.AllocateCode, kGLAllocateColumn, row);
            Grid->SetData(FormatAmount(line.Debit, decimals), kGLDebitColumn, row);
            Grid->SetData(FormatAmount(line.Credit, decimals), kGLCreditColumn, row);
            Grid->SetShadowData(QString::number(line.RowOrder), kGLRowOrderShadow, row);
            ++row;
        }
    }
    // Needed besides onManualToggled because toggled is not emitted when the box keeps its state,
    // as it does when ManualFlag is 0.
    PullFormatButton->setEnabled(ManualFlag != 0);
    // Must follow the loading of the rows: OnOK compares the stored totals, and the user may press
    // OK without editing anything.
    ShowTotals();
    return true;
}

void CDlgGLJournal::showEvent(QShowEvent* event)
{
    CMyBaseDialog::showEvent(event);
    Grid->Select(0, 0);
    Grid->setFocus();
}

void CDlgGLJournal::keyPressEvent(QKeyEvent* event)
{
    // F11 is handled here and not passed on, so the base class does not see the key.
    if (event->key() == Qt::Key_F11) {
        event->accept();
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}

void CDlgGLJournal::onManualToggled()
{
    ManualFlag = ManualBox->isChecked() ? 1 : 0;
    PullFormatButton->setEnabled(ManualFlag != 0);
}

// Sends each grid event to its handler. The account column refreshes the totals too, because the
// account is the key under which ShowTotals hands a row to the sum.
void CDlgGLJournal::onGridNotify(int code, int column, int row)
{
    if (code == kGridCellChanged) {
        if (column == kGLAccountColumn)
            CheckAccount(row);
        if (column == kGLAccountColumn || column == kGLDebitColumn || column == kGLCreditColumn)
            ShowTotals();
    } else if (code == kGridRowAdded) {
        // Checks the row above the reported one: for row 3 it checks row 2, and for row 0 it
        // passes -1, on which CheckAccount does nothing.
        CheckAccount(row - 1);
    } else if (code == kGridPickRequested) {
        PickAccount(column, row);
    } else if (code == kGridRowDeleted) {
        ShowTotals();
    }
}

// Completes or refuses the account typed on a row. GetAccountName returns 0 for an account that
// may be used, and its name goes beside the code. For 1 and for other results a message is shown,
// and both cells are emptied so that GridLines does not return the refused code.
void CDlgGLJournal::CheckAccount(int row)
{
    const QString code = Grid->GetData(kGLAccountColumn, row);
    if (row < 0 || code.isEmpty())
        return;
    QString name;
    const int found = GetAccountName(code, name);
    if (found == 0) {
        Grid->SetData(name, kGLAccountNameColumn, row);
        return;
    }
    ShowMessage(AppText(found == 1 ? "CANNOT_DO_TITLE_GL" : "NO_GL_CODE"));
    Grid->SetData(QString(), kGLAccountColumn, row);
    Grid->SetData(QString(), kGLAccountNameColumn, row);
}

void CDlgGLJournal::PickAccount(int column, int row)
{
    const QString typed = Grid->GetData(column, row);
    CZRowset accounts(dataSource());
    CExZList list(this);
    // Typed text limits the list to codes that begin with it: 11 offers 1101 but not 2110. An
    // empty cell sets no filter. The text travels as a bound parameter, and the ESCAPE clause lets
    // a backslash turn % or _ into an ordinary character.
    if (!typed.isEmpty())
        list.SetExFilter(QStringLiteral("Code LIKE ? ESCAPE '\\'"), {LikePrefix(typed)});
    if (list.Browse2(&accounts, QStringLiteral("GLChartOfAccountConfig"), QString())) {
        const QString code = accounts.GetFieldValue("Code");
        // The company setting chooses which of the two account names is shown: Name2 when
        // DefaultAccName is non-zero, otherwise Name1.
        const QString name = accounts.GetFieldValue(App().companyConfig.DefaultAccName != 0 ? QStringLiteral("Name2")
                                                                                            : QStringLiteral("Name1"));
        Grid->SetData(code, column, row);
        Grid->SetData(code, kGLAccountColumn, row);
        Grid->SetData(name, kGLAccountNameColumn, row);
        Grid->SetData(QStringLiteral("0"), kGLDescriptionColumn, row);
    }
    // Runs after a cancelled pick as well, which leaves the row's cells as they were and returns
    // to the cell the list was opened from.
    Grid->Select(column, row);
}

void CDlgGLJournal::ShowTotals()
{
    QList<KeyedAmountTexts> rows;
    for (int row = 0; row < Grid->GetRecordCount(); ++row)
        rows << KeyedAmountTexts{Grid->GetData(kGLAccountColumn, row), Grid->GetData(kGLDebitColumn, row),
                                 Grid->GetData(kGLCreditColumn, row)};
    const int decimals = glAmountPoint();
    const KeyedTotals totals = SumKeyedRows(rows, decimals);
    // Sums of doubles carry small errors, 0.1 + 0.2 not being exactly 0.3; rounded to two decimals
    // the total is 0.30, both on the line and for the test in OnOK.
    DebitTotal = XRound(totals.first, decimals);
    CreditTotal = XRound(totals.second, decimals);
    TotalsLine->setText(
        AppText("GL_JOURNAL_TOTALS").arg(FormatAmount(DebitTotal, decimals), FormatAmount(CreditTotal, decimals)));
}

void CDlgGLJournal::OnOK()
{
    // Both are stored before the checks, so they hold the user's choice even when the dialog then
    // stays open.
    FormatCode = FormatSelector->GetComboData();
    ManualFlag = ManualBox->isChecked() ? 1 : 0;
    if (!CheckTypedCodes(this))
        return;
    // Comes before the comparison: if leaving the current cell reports a change, onGridNotify
    // brings the totals up to date first.
    Grid->Select(0, 0);
    const int decimals = glAmountPoint();
    // Debit 100.00 against credit 100.00 closes the dialog; against 99.50 it shows both figures
    // and stays open for correction.
    if (AmountsEqual(CreditTotal, DebitTotal, decimals)) {
        accept();
        return;
    }
    ShowMessage(QStringLiteral("%1 \n %2 != %3")
                    .arg(AppText("ACCOUNT_SUM_NO_BALANCE"), FormatAmount(CreditTotal, decimals),
                         FormatAmount(DebitTotal, decimals)));
}

// Returns one line per grid row in grid order, including rows without an account, so the caller
// has to expect empty codes. The account name is not returned.
std::vector<_ACCOUNT_LIST> CDlgGLJournal::GridLines() const
{
    std::vector<_ACCOUNT_LIST> lines;
    for (int row = 0; row < Grid->GetRecordCount(); ++row) {
        const QString rowOrder = Grid->GetShadowData(kGLRowOrderShadow, row);
        // The arguments go by position to the _ACCOUNT_LIST constructor, debit before credit. A
        // loaded row with order 3 gets 3 back, while a row with no stored order gets -1.
        lines.emplace_back(Grid->GetData(kGLAccountColumn, row), Grid->GetData(kGLDescriptionColumn, row),
                           Grid->GetData(kGLDepartColumn, row), Grid->GetData(kGLProjectColumn, row),
                           Grid->GetData(kGLAllocateColumn, row),
                           ReadTypedNumber(Grid->GetData(kGLDebitColumn, row)).value,
                           ReadTypedNumber(Grid->GetData(kGLCreditColumn, row)).value,
                           rowOrder.isEmpty() ? -1 : rowOrder.toInt());
    }
    return lines;
}
