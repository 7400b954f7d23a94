#include "pos/screens/pos_frm1.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/color_label.h"
#include "platform/db/dates.h"
#include "platform/tool/registry.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/k_label.h"
#include "platform/ui/merge_edit.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "pos/screens/bill_grid.h"
#include "pos/core/bill_numbers.h"
#include "platform/device/money_sound.h"
#include "pos/screens/number_static.h"
#include "pos/screens/payment_operations.h"
#include "pos/screens/sale_save_operations.h"
#include "platform/device/till_devices.h"

namespace {

constexpr int kClockPeriodMs = 300;

QString Text(const char* key) { return App().GetText(QString::fromLatin1(key)); }

QString TillValue(const char* name) { return XGetRegistryKey(QString::fromLatin1(name), QString::fromLatin1(kRegSettingsKey)); }

// The number a text starts with, as the C library reads it: blanks, a sign and digits.
int LeadingInt(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

bool IsTillFunctionKey(int key)
{
    return (key >= Qt::Key_F2 && key <= Qt::Key_F9) || key == Qt::Key_F11 || key == Qt::Key_F12;
}

}  // namespace

CPOSFrm1::CPOSFrm1(QWidget* parent) : CPOSFrm1(kPosFormTemplate, parent) {}

CPOSFrm1::CPOSFrm1(int templateId, QWidget* parent)
    : CMyBaseDBFormView(templateId, parent),
      m_Sale(*this, *this),
      m_CommandLine(*this, m_Operations),
      m_Devices(std::make_unique<CRecordedTillDevices>())
{
    SetFormCommand(kCmdFrontStoreSale);
    InitDevices();
    BuildControls();
    InstallOperations();
    FollowBill(*m_Grid, m_Sale.bill());
    connect(&m_Sale.bill(), &CPosBill::totalsChanged, this, &CPOSFrm1::ShowTotals);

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
    m_ItemSounds.clear();
    m_Devices->CloseAll();
    if (m_SoundThread) {
        m_SoundThread->Quit();
        delete m_SoundThread;
        m_SoundThread = nullptr;
    }
}

void CPOSFrm1::InitDevices()
{
    CPosConfig& pos = App().posConfig;
    m_WorkNo = TillValue("WorkNo");
    pos.ScreenMode = TillValue("ScreenMode").trimmed() == QLatin1String("TRUE") ? 1 : 0;
    m_SmallScreen = pos.ScreenMode == 1;

    FormTitle = Text("33000");
    HelpKey = QStringLiteral("POSTRANS_HELP");
    ListConfigKey = QStringLiteral("TransFrmPosConfig");
    RecurEnabled = true;
    Printable = true;

    m_TotalFont = QFont(QStringLiteral("Tahoma"));
    m_TotalFont.setPixelSize(m_SmallScreen ? 50 : 70);
    m_TotalFont.setBold(true);
    m_CommandFont = QFont(QStringLiteral("AngsanaUPC"));
    m_CommandFont.setPixelSize(25);
    m_CommandFont.setBold(true);

    m_SoundThread = new CMoneySoundThread;
    m_SoundThread->start();

    if (pos.SlipType == 1)
        m_Devices->InitPrinter();
    if (pos.DisplayMode == 1)
        m_Devices->OpenDisplay();
}

void CPOSFrm1::SetDevices(std::unique_ptr<CTillDevices> devices)
{
    if (devices)
        m_Devices = std::move(devices);
}

void CPOSFrm1::SetMainWindow(MainWindowLink link)
{
    m_MainWindow = std::move(link);
    if (m_MainWindow.ShowMenuBar)
        m_MainWindow.ShowMenuBar(false);
}

void CPOSFrm1::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    CPosConfig& pos = App().posConfig;
    pos.Load(App().MainDataSource);
    pos.SlipType = LeadingInt(TillValue("SlipType"));

    SetupBillGrid(*m_Grid, !m_SmallScreen);
    m_TotalDisplay->setFont(m_TotalFont);

    m_BillTime = CurrentDateTime();
    ShowWorkDate();

    m_InfoList->clear();
    m_ModeEdit->InitialCombo({QStringLiteral("F6 ") + Text("BARCODE"), QStringLiteral("F7 ") + Text("ITEMCODE")});
    const int mode = pos.FindItemMode != 0 ? CPosSale::kEntryBarcode : CPosSale::kEntryItemCode;
    m_ModeEdit->SetComboData(mode, kComboByPosition);
    m_Sale.SetEntryMode(mode);

    m_Picture->clear();
    m_CommandEdit->setFont(m_CommandFont);

    if (App().ShiftCashier.isEmpty())
        App().ShiftCashier = TillValue("CashierCode");
    FindOpenShift();
    ShowCashier();
    LoadShiftStopTime();
    LayOut();
    OnRecNew();
}

void CPOSFrm1::FindOpenShift()
{
    m_ShiftCode = QStringLiteral("0");
    CZRowset shift(&App().MainDataSource);
    if (shift.Open(QStringLiteral("SELECT * FROM TRMCashierShift WHERE CashierCode = ? AND MachineNo = ? AND ShiftStatus = 0"),
                   {App().ShiftCashier, TillValue("MachineNo")}) &&
        !shift.IsEOF())
        m_ShiftCode = shift.GetFieldValue(QStringLiteral("ShiftCode")).trimmed().remove(QLatin1Char(','));
}

void CPOSFrm1::LoadShiftStopTime()
{
    m_OpenShiftCode = QStringLiteral("0");
    if (m_WorkNo.isEmpty())
        return;
    CZRowset shift(&App().MainDataSource);
    if (!shift.Open(QStringLiteral("SELECT ShiftCode FROM TRMCashierShift WHERE DocNo = ?"), {m_WorkNo}) || shift.IsEOF())
        return;
    m_OpenShiftCode = shift.GetFieldValue(QStringLiteral("ShiftCode"));
    CZRowset stop(&App().MainDataSource);
    if (!stop.Open(QStringLiteral("SELECT StopTime FROM TRmShift WHERE Code = ?"), {m_OpenShiftCode}) || stop.IsEOF())
        return;
    // "hh:mm" or "hh:mm:ss"
    QString time = stop.GetFieldValue(QStringLiteral("StopTime"));
    if (!time.contains(QLatin1Char(':')))
        return;
    m_ShiftStopHour = time.left(2);
    time.remove(0, 3);
    if (time.contains(QLatin1Char(':')))
        m_ShiftStopMinute = time.left(2);
    else if (!time.isEmpty())
        m_ShiftStopMinute = time;
}

void CPOSFrm1::ShowCashier()
{
    m_StatusLabel->SetTextColor(QColor(255, 0, 0));
    m_StatusLabel->SetBackColor(QColor(255, 255, 255));
    m_StatusLabel->SetBold(true);
    const QString cashier = App().ShiftCashier;
    m_CashierLabel->setText(cashier);
    if (cashier.isEmpty())
        return;
    CZRowset sale(&App().MainDataSource);
    if (sale.Open(QStringLiteral("SELECT * FROM KXSale WHERE Code = ?"), {cashier}) && !sale.IsEOF()) {
        const QString file = sale.GetFieldValue(QStringLiteral("PICTUREFILENAME")).trimmed();
        if (!file.isEmpty())
            m_CashierPicture = QDir(App().GetPictureFolder()).filePath(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    ShowItemPicture(m_CashierPicture);
}

void CPOSFrm1::ShowWorkDate()
{
    m_WorkDateText = dates::toDisplay(m_BillTime.date(), App().companyConfig.YearType);
    m_WorkDateLabel->setText(m_WorkDateText);
    m_Sale.SetWorkDate(m_BillTime.date());
}

// ---- the start of every bill ----

void CPOSFrm1::OnClearData()
{
    m_Payment.Clear();
    m_Sale.bill().Clear();
    Modified = false;

    m_InfoList->clear();
    for (CKMergeEdit* box : {m_TaxableBox, m_ExemptBox, m_ZeroBox, m_TotalBox})
        box->ClearData();
    m_CommandEdit->ClearData();
    m_SalespersonLabel->clear();
    m_StatusLabel->clear();
    m_TotalDisplay->SetValue(0.0);
    m_BillNoEdit->ClearData();
    m_Controls.value(kPosTotalCaption)->setProperty("text", Text("SUMOFAMOUNT"));
    m_CustomerCodeLabel->clear();

    const CPosConfig& pos = App().posConfig;
    if (pos.CashierMode == 0 && m_Operations.SetSalesperson)
        m_Operations.SetSalesperson(QStringLiteral("++") + App().ShiftCashier);

    m_BillTime = CurrentDateTime();
    ShowWorkDate();
    StartDefaultCustomer();

    m_CommandEdit->setFocus();
    ShowItemPicture(m_CashierPicture);
    ShowStatus(Text("MESS_POS_01") + Text("MESS_POS_02"));
    if (pos.DisplayMode == 1) {
        m_Devices->WriteDisplay(QByteArray(1, '\x0c'));
        m_Devices->ShowDisplayLine(0, QStringLiteral("    ***Thanks***     "));
    }
    if (statusLabel())
        statusLabel()->hide();
}

void CPOSFrm1::StartDefaultCustomer()
{
    const QString code = App().posConfig.DefaultCustCode;
    if (code.isEmpty() || SetBillCustomer(code))
        return;
    ShowMessage(Text("MESS_ERROR_NOT_ARCODE"));
    Beep();
}

// The bill's customer by code or member number; the member checks of a typed member
// code (validity, points) come with the member operations.
bool CPOSFrm1::SetBillCustomer(const QString& code)
{
    CZRowset customer(&App().MainDataSource);
    if (!customer.Open(QStringLiteral("SELECT Code FROM KXAR WHERE Code = ? OR MemberID = ?"), {code, code}) ||
        customer.IsEOF())
        return false;
    m_Sale.bill().BillMember = customer.GetFieldValue(QStringLiteral("Code"));
    m_CustomerCodeLabel->setText(m_Sale.bill().BillMember);
    return true;
}

void CPOSFrm1::OnRecNew()
{
    if (App().posConfig.PASSWORDCON == 1 && Modified && NewRecord) {
        QString approver;
        if (!ApprovePriceChange(&approver))
            return;
    }
    Modified = false;
    CMyBaseDBFormView::OnRecNew();
    ShowBillNo(NextBillNo());
}

QString CPOSFrm1::NextBillNo()
{
    const BillNumberResult next = ::NextBillNo(App().MainDataSource, TillBillNumbering(App().posConfig), m_WorkDateText);
    if (next.number.isEmpty() && !next.message.isEmpty())
        ShowMessage(next.message);
    return next.number;
}

void CPOSFrm1::ShowBillNo(const QString& billNo) { m_BillNoEdit->SetData(billNo); }

int CPOSFrm1::GetPrepareFormData(QString& keyField, QString& docNo)
{
    keyField = QStringLiteral("KXArInvoice.DocNo");
    docNo = m_BillNoEdit->GetData();
    return 1;
}

bool CPOSFrm1::onCommand(int id)
{
    switch (id) {
    case kCmdRecNew:
        OnRecNew();
        return true;
    case kCmdRecSave:
    case kCmdRecDelete:
        return true;  // a bill is saved by finishing the sale, and never deleted here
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

// ---- the command line ----

void CPOSFrm1::OnCommandEnter()
{
    if (m_CommandLine.Enter(m_CommandEdit->GetData()))
        ResetCommandLine();
}

void CPOSFrm1::RunCommand(const QString& text) { m_CommandLine.RunCommand(text); }

void CPOSFrm1::ResetCommandLine()
{
    m_CommandEdit->ClearData();
    m_CommandEdit->setFocus();
}

QString CPOSFrm1::TotalDisplayText() const { return m_TotalDisplay->GetValueText(); }

double CPOSFrm1::DisplayedTotal() const
{
    return AmountFromText(TotalDisplayText().remove(QLatin1Char(',')), 5, false);
}

bool CPOSFrm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == formBody() && event->type() == QEvent::Resize) {
        LayOut();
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
        OnCommandEnter();
    else
        m_CommandLine.FunctionKey(key->key(), key->modifiers());
    return true;
}

// ---- the clock ----

void CPOSFrm1::OnTimer()
{
    m_BillTime = CurrentDateTime();
    const QTime time = m_BillTime.time();
    m_ClockLabel->setText(QString::asprintf("%02i:%02i:%02i ", time.hour(), time.minute(), time.second()));

    if (QString::asprintf("%02i", time.hour()) != m_ShiftStopHour)
        return;
    const int stopMinute = LeadingInt(m_ShiftStopMinute);
    const int minute = time.minute();
    for (int left : {10, 5, 3, 1})
        if (stopMinute == minute + left)
            ShowStatus(QStringLiteral("%1 %2 %3 %4").arg(Text("AGAIN")).arg(left).arg(Text("Minute"), Text("CLOSE_WORK_TIME")));
    if (stopMinute == minute)
        ShowStatus(QStringLiteral(" ") + Text("CLOSE_WORK_TIME"));
}

// ---- what the bill shows ----

void CPOSFrm1::ShowTotals()
{
    const CPosBillTotals& totals = m_Sale.bill().totals();
    const int decimals = App().companyConfig.AmountPoint;
    m_ExemptBox->SetData(FormatAmount(totals.Exempt, decimals));
    m_TaxableBox->SetData(FormatAmount(totals.Taxable, decimals));
    m_ZeroBox->SetData(FormatAmount(totals.ZeroRated, decimals));
    m_TotalBox->SetData(FormatAmount(totals.Grand, decimals));
    m_TotalDisplay->SetValue(totals.Grand);
}

void CPOSFrm1::ShowTotalDisplay(double amount) { m_TotalDisplay->SetValue(amount); }

void CPOSFrm1::ShowStatus(const QString& text) { m_StatusLabel->setText(text); }

void CPOSFrm1::WriteDisplay(const QByteArray& bytes) { m_Devices->WriteDisplay(bytes); }

void CPOSFrm1::ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode)
{
    m_Devices->ShowDisplayLabelValue(line, label, value, mode);
}

void CPOSFrm1::ClearItemSounds() { m_ItemSounds.clear(); }

void CPOSFrm1::QueueItemWord(const QString& word) { m_ItemSounds << word; }

void CPOSFrm1::QueueItemAmountAndWord(double amount, const QString& word)
{
    m_ItemSounds << QString::number(amount, 'f', 2) << word;
}

void CPOSFrm1::QueueItemAmount(double amount) { m_ItemSounds << QString::number(amount, 'f', 2); }

void CPOSFrm1::ShowItemPicture(const QString& path)
{
    const QPixmap picture(path);
    if (path.isEmpty() || picture.isNull())
        m_Picture->clear();
    else
        m_Picture->setPixmap(picture.scaled(m_Picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

CSaleShift CPOSFrm1::Shift() const
{
    CSaleShift shift;
    shift.ShiftCode = m_ShiftCode;
    shift.OpenShiftCode = m_OpenShiftCode;
    shift.WorkNo = m_WorkNo;
    return shift;
}

QWidget* CPOSFrm1::Control(int id) const { return m_Controls.value(id); }

// ---- operations that other parts of the till bring ----

void CPOSFrm1::ComesLater(const char* operation)
{
    ShowStatus(Text(kMsgComesLater) + QStringLiteral(" (") + QString::fromLatin1(operation) + QLatin1Char(')'));
}

bool CPOSFrm1::CheckStockForSale(const QString&, const QString&, const QString&, const QString&, double)
{
    // Until the stock check is in, the till sells as one set to sell beyond stock does.
    ComesLater("CheckStockForSale");
    return true;
}

bool CPOSFrm1::ApprovePriceChange(QString*)
{
    ComesLater("CDlgPosLock");
    return false;
}

void CPOSFrm1::BrowseItem(const QString&, const QString&, const QString&) { ComesLater("BrowseItem"); }

// Members come with the member operations; until then no customer counts as a member.
// Item pricing asks this on every entry, so it says nothing on the status line.
bool CPOSFrm1::CheckMember() { return false; }

bool CPOSFrm1::ProcessPromotions() { return m_Operations.ProcessPromotions ? m_Operations.ProcessPromotions() : true; }

void CPOSFrm1::OpenCashDrawer() { m_Devices->OpenCashDrawer(); }

void CPOSFrm1::PrintReceipt() { m_Devices->PrintReceipt(); }

void CPOSFrm1::PrintDocument() { ComesLater("PrintDocument"); }

void CPOSFrm1::CheckTillLimit() {}

void CPOSFrm1::ShowChange(double received, double change)
{
    m_SoundThread->SayAmount(kSayReceived, received);
    if (change > 0.0)
        m_SoundThread->SayAmount(kSayChange, change);
}

void CPOSFrm1::InstallOperations()
{
    const auto later = [this](const char* name) { return [this, name] { ComesLater(name); }; };
    const auto laterText = [this](const char* name) { return [this, name](const QString&) { ComesLater(name); }; };
    CTillOperations& ops = m_Operations;
    ops.PayCash = later("PayCash");
    ops.PayCard = later("PayCard");
    ops.PayCoupon = later("PayCoupon");
    ops.OpenTender = later("OpenTender");
    ops.FinishSale = later("FinishSale");
    ops.ProcessPromotions = [this] {
        ComesLater("ProcessPromotions");
        return true;
    };
    ops.ApplyPendingPromotions = later("ApplyPendingPromotions");
    ops.EnterPromotionItem = laterText("EnterPromotionItem");
    ops.ShowMemberList = later("ShowMemberList");
    ops.ShowSalespersonList = later("ShowSalespersonList");
    ops.SetMember = [this](const QString& text) {
        if (!SetBillCustomer(text.mid(2).trimmed())) {
            ShowStatus(Text("MESS_ERROR_NOT_ARCODE"));
            Beep();
        }
    };
    ops.SetSalesperson = laterText("SetSalesperson");
    ops.OpenBillCustomer = later("OpenBillCustomer");
    ops.EnterItemFromItemList = later("EnterItemFromItemList");
    ops.EnterItemFromBarcodeList = later("EnterItemFromBarcodeList");
    ops.SearchAndEnterItems = later("SearchAndEnterItems");
    ops.HoldBill = later("HoldBill");
    ops.ShowHeldBills = later("ShowHeldBills");
    ops.ReprintReceipt = later("ReprintReceipt");
    ops.CloseShift = later("CloseShift");

    ops.EnterItem = [this](const QString& text) { m_Sale.EnterItem(text); };
    ops.SetEntryMode = [this](int mode) {
        m_ModeEdit->SetComboData(mode, kComboByPosition);
        m_Sale.SetEntryMode(mode);
    };
    ops.NewBill = [this] { OnRecNew(); };
    ops.ItemDetail = [this] {
        if (m_MainWindow.SendCommand)
            m_MainWindow.SendCommand(kCmdItemInformation);
    };
    InstallPaymentCommands(*this);
    InstallSaleSaving(*this);
}
