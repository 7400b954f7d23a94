#include "pos/screens/pos_frm1.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTimer>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/color_label.h"
#include "platform/core/ui_services.h"
#include "platform/db/zoledb.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/k_label.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/bill_print_variables.h"
#include "pos/core/close_work.h"
#include "pos/screens/bill_grid.h"
#include "pos/screens/dlg_close_shift.h"
#include "pos/screens/held_bill_list.h"
#include "pos/screens/item_list_operations.h"
#include "framework/forms/number_static.h"
#include "pos/screens/payment_operations.h"
#include "pos/screens/till_dialogs.h"

namespace {

constexpr int kClockPeriodMs = 300;

QString Text(const char* key) { return App().GetText(QString::fromLatin1(key)); }

bool IsTillFunctionKey(int key)
{
    return (key >= Qt::Key_F2 && key <= Qt::Key_F9) || key == Qt::Key_F11 || key == Qt::Key_F12;
}

}  // namespace

CPOSFrm1::CPOSFrm1(QWidget* parent) : CPOSFrm1(kPosFormTemplate, parent) {}

CPOSFrm1::CPOSFrm1(int templateId, QWidget* parent) : CMyBaseDBFormView(templateId, parent), m_Session(*this)
{
    SetFormCommand(kCmdFrontStoreSale);
    FormTitle = Text("33000");
    HelpKey = QStringLiteral("POSTRANS_HELP");
    ListConfigKey = QStringLiteral("TransFrmPosConfig");
    RecurEnabled = true;
    Printable = true;

    m_TotalFont = QFont(QStringLiteral("Tahoma"));
    m_TotalFont.setPixelSize(IsSmallScreen() ? 50 : 70);
    m_TotalFont.setBold(true);
    m_CommandFont = QFont(QStringLiteral("AngsanaUPC"));
    m_CommandFont.setPixelSize(25);
    m_CommandFont.setBold(true);

    BuildControls();
    SetDialogRunner({});
    FollowBill(*m_Grid, m_Session.Sale().bill());
    connect(m_Grid, &CKInputListWnd::notify, this, &CPOSFrm1::OnGridNotify);

    m_Clock = new QTimer(this);
    connect(m_Clock, &QTimer::timeout, this, &CPOSFrm1::OnTimer);
    m_Clock->start(kClockPeriodMs);
    // The till's keys are taken before the focused control sees them, wherever the
    // focus is on the screen.
    qApp->installEventFilter(this);
}

CPOSFrm1::~CPOSFrm1()
{
    qApp->removeEventFilter(this);
    m_Clock->stop();
    if (m_MainWindow.ShowMenuBar)
        m_MainWindow.ShowMenuBar(true);
    FormRowset->Close();
    // The session goes next: it stops the item sounds, the devices and the sound thread.
}

void CPOSFrm1::SetDialogRunner(const CPaymentCommands::DialogRunner& runner)
{
    InstallPaymentCommands(m_Session, runner);
    InstallTillDialogs(m_Session, runner);
    InstallItemListOperations(m_Session, *this, runner);
    InstallHeldBillList(m_Session, *this);
    m_DialogRunner = runner ? runner : [](QDialog& dialog) { return dialog.exec(); };
    m_Session.Operations().CloseShift = [this] { CloseShift(); };
    // The bill just stored prints on the till's first layout, straight to the printer: the
    // cashier hands it over with the change, without a dialog in between.
    m_Session.Operations().PrintDocument = [this] { PrintDocumentDirect(m_Session.BillNo()); };
}

void CPOSFrm1::SetMainWindow(MainWindowLink link)
{
    m_MainWindow = std::move(link);
    if (m_MainWindow.ShowMenuBar)
        m_MainWindow.ShowMenuBar(false);
}

void CPOSFrm1::OnInitialUpdate()
{
    // The bill a report asks for is shown once the screen knows its records.
    const std::optional<CDrillDownRecord> drillDown = App().TakeDrillDownRecord();
    m_ReadingOnly = drillDown.has_value();
    CMyBaseDBFormView::OnInitialUpdate();
    m_TotalDisplay->setFont(m_TotalFont);
    m_InfoList->clear();
    m_ModeEdit->InitialCombo({QStringLiteral("F6 ") + Text("BARCODE"), QStringLiteral("F7 ") + Text("ITEMCODE")});
    m_Picture->clear();
    m_CommandEdit->setFont(m_CommandFont);
    m_StatusLabel->SetTextColor(QColor(255, 0, 0));
    m_StatusLabel->SetBackColor(QColor(255, 255, 255));
    m_StatusLabel->SetBold(true);

    m_Session.Open();
    // Find, Prev and Next go through the saved bills in the order they were stored, a
    // window at a time: a year of bills costs them no more than a day's. (By number the
    // bills of one till would all come before those of the next, and Find, which offers
    // the latest, would never show the bill this till just stored.)
    LoadTransactionConfig(ListConfigKey);
    RecordKey = QStringLiteral("RowOrder");
    // The code column's caption follows the POS settings, which the session has just read.
    SetupBillGrid(*m_Grid, !IsSmallScreen());
    LayOut();
    if (drillDown)
        ShowDrillDownRecord(*drillDown);
    else
        OnRecNew();
    // Whenever the screen's window comes to the front (opened, chosen again, clicked, or
    // back after another form), the next scan goes to the command line.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
            if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                ReturnToCommandLine();
        });
    ReturnToCommandLine();
}

bool CPOSFrm1::MayClose()
{
    if (!m_CloseConfirmed && !m_Session.MayDropBill())
        return false;
    if (!m_ReadingOnly && !m_ClosedFromScreen && !CloseWorkOnScreenClose([this] { return RunCloseShiftDialog(); })) {
        ResetCommandLine();
        return false;
    }
    return true;
}

// ---- closing the shift ----

bool CPOSFrm1::RunCloseShiftDialog()
{
    CDlgCloseShift dialog(this);
    return m_DialogRunner(dialog) == QDialog::Accepted;
}

void CPOSFrm1::CloseShift()
{
    if (!MayCloseShift() || !m_Session.MayDropBill() || !RunCloseShiftDialog()) {
        // A close refused or given up leaves the command line empty for the next scan,
        // not holding "191" in front of it.
        ResetCommandLine();
        return;
    }
    m_ClosedFromScreen = true;
    m_CloseConfirmed = true;
    CloseForm();
    m_CloseConfirmed = false;
}

// ---- the record machinery ----

void CPOSFrm1::OnClearData() { m_Session.ClearBill(); }

void CPOSFrm1::OnRecNew()
{
    if (m_ReadingOnly) {
        Beep();
        return;
    }
    if (m_Session.MayDropBill())
        m_Session.NewBill();
}

bool CPOSFrm1::OnLoadData(CZRowset* rowset)
{
    CSavedBill saved;
    if (!rowset || !ReadSavedBill(*rowset, &saved))
        return false;
    m_Session.ShowSavedBill(saved);
    QWidget* caption = m_Controls.value(kPosTotalCaption);
    caption->setProperty("text", caption->property("text").toString() + QLatin1Char('(') +
                                     AppText(SavedBillPaymentNoteKey(saved)) + QLatin1Char(')'));
    if (CColorLabel* status = statusLabel()) {
        // A balance of 1 never reads as settled: the badge tells cancelled, confirmed or new.
        ShowDocStatus(*status, saved.IsConfirm, saved.IsCancel, 1.0);
        status->show();
    }
    return true;
}

void CPOSFrm1::OnRecFind()
{
    CZDataSource& source = App().MainDataSource;
    ZOleDb_SetDecimal(source, App().companyConfig.AmountPoint);
    CMyBaseDBFormView::OnRecFind();
    ZOleDb_SetDecimal(source, App().DecimalCount);
}

int CPOSFrm1::GetPrepareFormData(QString& keyField, QString& docNo)
{
    keyField = QStringLiteral("KXArInvoice.DocNo");
    docNo = m_Session.BillNo();
    return 1;
}

int CPOSFrm1::GetPrintDetailCount(int printMode, CZRowset* rowset)
{
    if (printMode != kPrintDocumentForm)
        return CMyBaseDBFormView::GetPrintDetailCount(printMode, rowset);
    return rowset ? BillPrintDetailCount(rowset->GetFieldValue(QStringLiteral("DocNo"))) : 0;
}

int CPOSFrm1::FillPrintTable(CKXTableItem* table, const QString& tableName)
{
    if (PrintMode != kPrintDocumentForm)
        return CMyBaseDBFormView::FillPrintTable(table, tableName);
    return table ? FillBillPrintTable(PrintRowset->GetFieldValue(QStringLiteral("DocNo")), *table, tableName) : 1;
}

bool CPOSFrm1::GetCustomFormVariable(QString& name, bool) { return GetBillFormVariable(*PrintRowset, name); }

bool CPOSFrm1::onCommand(int id)
{
    switch (id) {
    case kCmdRecNew:
        OnRecNew();
        return true;
    case kCmdRecSave:
    case kCmdRecDelete:
        return true;  // a bill is saved by finishing the sale, and never deleted here
    case kCmdRecClose:
    case kCmdFormClose: {
        if (!m_Session.MayDropBill())
            return true;
        m_CloseConfirmed = true;
        const bool handled = CMyBaseDBFormView::onCommand(id);
        m_CloseConfirmed = false;
        return handled;
    }
    case kCmdRecFind:
    case kCmdRecPrev:
    case kCmdRecNext:
        // Showing a saved bill clears the screen: never over a bill being entered.
        if (m_Session.IsBillOpen() && !m_Session.Sale().bill().isEmpty()) {
            Beep();
            return true;
        }
        return CMyBaseDBFormView::onCommand(id);
    default:
        return CMyBaseDBFormView::onCommand(id);
    }
}

bool CPOSFrm1::IsCommandEnabled(int id) const
{
    if (id == kCmdRecSave || id == kCmdRecDelete)
        return false;
    return CMyBaseDBFormView::IsCommandEnabled(id);
}

// ---- keys and the clock ----

bool CPOSFrm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == formBody() && event->type() == QEvent::Resize) {
        LayOut();
        return false;
    }
    if (qobject_cast<QDialog*>(watched)) {
        // Only the till's own dialogs give the focus back to its command line: a dialog of
        // another form leaves it with that form.
        if (event->type() == QEvent::Show && HoldsFocus())
            m_OwnDialogs.emplace_back(watched);
        else if (event->type() == QEvent::Hide && std::erase(m_OwnDialogs, watched) > 0)
            ReturnToCommandLine();
        std::erase_if(m_OwnDialogs, [](const QPointer<QObject>& dialog) { return dialog.isNull(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       (widget == m_CommandEdit || m_CommandEdit->isAncestorOf(widget));
    if (!enter && !IsTillFunctionKey(key->key()))
        return false;
    // Claim the key before a shortcut of the main window takes it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (enter)
        m_Session.CommandEnter(m_CommandEdit->GetData());
    else
        m_Session.FunctionKey(key->key(), key->modifiers());
    return true;
}

void CPOSFrm1::OnTimer() { m_Session.Tick(); }

bool CPOSFrm1::IsFrontForm() const
{
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return !frame || !frame->mdiArea() || frame->mdiArea()->activeSubWindow() == frame;
}

bool CPOSFrm1::HoldsFocus() const
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == this || isAncestorOf(focused) ||
                       std::find(m_OwnDialogs.begin(), m_OwnDialogs.end(), focused->window()) != m_OwnDialogs.end());
}

// Whatever dialog or list a command opened, the next scan goes to the command line again:
// once the dialog is gone the till's window is active and the line holds the cursor.
void CPOSFrm1::ReturnToCommandLine()
{
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !IsFrontForm() || QApplication::activeModalWidget())
            return;
        if (!QApplication::activeWindow())
            window()->activateWindow();
        m_CommandEdit->setFocus();
    });
}

void CPOSFrm1::OnChosenAgain() { ReturnToCommandLine(); }

void CPOSFrm1::OnGridNotify(int kind, int, int row)
{
    if (kind == kGridEditEnded && !m_Grid->GetData(CPosBillLine::ColCode, row).isEmpty())
        OnLineEdited(row);
}

void CPOSFrm1::OnLineEdited(int row)
{
    // A saved bill is only shown: its quantities stay as they were stored.
    if (!m_Session.IsBillOpen()) {
        ShowBillLine(*m_Grid, m_Session.Sale().bill(), row);
        return;
    }
    if (m_Session.Sale().OnLineEdited(row, m_Grid->GetData(CPosBillLine::ColQuantity, row)))
        m_Session.MarkBillChanged();
}

// ---- what the session shows ----

void CPOSFrm1::ClearBill()
{
    m_InfoList->clear();
    for (CKMergeEdit* box : {m_TaxableBox, m_ExemptBox, m_ZeroBox, m_TotalBox})
        box->ClearData();
    m_CommandEdit->ClearData();
    m_SalespersonLabel->clear();
    m_StatusLabel->clear();
    m_BillNoEdit->ClearData();
    m_Controls.value(kPosTotalCaption)->setProperty("text", Text("SUMOFAMOUNT"));
    m_CustomerCodeLabel->clear();
    if (statusLabel())
        statusLabel()->hide();
}

void CPOSFrm1::ShowTotals(const CPosBillTotals& totals)
{
    const int decimals = App().companyConfig.AmountPoint;
    m_ExemptBox->SetData(FormatAmount(totals.Exempt, decimals));
    m_TaxableBox->SetData(FormatAmount(totals.Taxable, decimals));
    m_ZeroBox->SetData(FormatAmount(totals.ZeroRated, decimals));
    m_TotalBox->SetData(FormatAmount(totals.Grand, decimals));
}

void CPOSFrm1::ShowTotalDisplay(double amount) { m_TotalDisplay->SetValue(amount); }

void CPOSFrm1::ShowBillNo(const QString& billNo) { m_BillNoEdit->SetData(billNo); }

void CPOSFrm1::ShowStatus(const QString& text) { m_StatusLabel->setText(text); }

void CPOSFrm1::ShowWorkDate(const QString& text) { m_WorkDateLabel->setText(text); }

void CPOSFrm1::ShowClock(const QString& text) { m_ClockLabel->setText(text); }

void CPOSFrm1::ShowCashier(const QString& code) { m_CashierLabel->setText(code); }

void CPOSFrm1::ShowCustomer(const QString& code) { m_CustomerCodeLabel->setText(code); }

void CPOSFrm1::ShowCustomerInfo(const QStringList& lines)
{
    m_InfoList->clear();
    m_InfoList->addItems(lines);
}

void CPOSFrm1::ShowSalesperson(const QString& text) { m_SalespersonLabel->setText(text); }

void CPOSFrm1::ShowEntryMode(int mode) { m_ModeEdit->SetComboData(mode, kComboByPosition); }

void CPOSFrm1::ShowPicture(const QString& path)
{
    const QPixmap picture(path);
    if (path.isEmpty() || picture.isNull())
        m_Picture->clear();
    else
        m_Picture->setPixmap(picture.scaled(m_Picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CPOSFrm1::ResetCommandLine()
{
    m_CommandEdit->ClearData();
    // A form that a command opened beside the till ("08") stays in front: taking the focus
    // would bring the till over it.
    if (IsFrontForm())
        m_CommandEdit->setFocus();
}

void CPOSFrm1::OpenForm(int commandId)
{
    if (m_MainWindow.SendCommand)
        m_MainWindow.SendCommand(commandId);
}

int CPOSFrm1::CursorLine() const { return m_Grid->GetSelectedRow(); }

QWidget* CPOSFrm1::Control(int id) const { return m_Controls.value(id); }
