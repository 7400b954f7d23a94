/*
 * Closes the till's open shift after its cashier's password has been checked. OnInitDialog
 * prepares the fields, starts the clock, tests the printer port and calls LoadShift, which keeps
 * the row in m_ShiftRow and fills the fields from it. OnOK then works from that stored row:
 * SaveShiftClose checks the password, writes the close and reports whether the dialog may end with
 * OK. The printer check is one replaceable function shared by all instances of the dialog.
 */
#include "pos/screens/dlg_close_shift.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "framework/core/app_context.h"
#include "masters/core/sale_password.h"
#include "platform/core/message_service.h"
#include "platform/core/typed_text.h"
#include "platform/core/ui_services.h"
#include "platform/ui/merge_edit.h"
#include "framework/core/till_ports.h"

namespace {

constexpr int kCloseShiftTemplate = 10858;
constexpr int kCloseShiftClockMs = 1000;

QLabel* closeShiftCaption(const char* keyAndDefault, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(keyAndDefault), parent);
}

// The port opens with the printer's serial settings and is closed again at once: the
// check only tells whether the printer would work.
bool serialPrinterWorks(const QString& port)
{
    bool applied = false;
    // The call must stand left of the &&, because it fills applied. A port that opens but does not
    // take the settings counts as not working.
    return OpenTillPort(port, SerialUse::PrinterOrDisplay, &applied) && applied;
}

CDlgCloseShift::PrinterPortCheck& printerPortCheck()
{
    // Created on first use and returned by reference, so SetPrinterPortCheck can assign to it and
    // the replacement holds for every later dialog.
    static CDlgCloseShift::PrinterPortCheck check = serialPrinterWorks;
    return check;
}

}  // namespace

CDlgCloseShift::CDlgCloseShift(QWidget* parent)
    : CMyBaseDialog(kCloseShiftTemplate, parent),
      m_DocNo(new CKMergeEdit(this)),
      m_DocDate(new CKMergeEdit(this)),
      m_Shift(new CKMergeEdit(this)),
      m_Cashier(new CKMergeEdit(this)),
      m_Password(new QLineEdit(this)),
      m_Remark(new QPlainTextEdit(this)),
      m_Clock(new QTimer(this))
{
    m_DocNo->SetReadOnly(true);
    m_DocDate->SetReadOnly(true);
    // Shift and cashier are disabled because they come from the stored row and are not the
    // cashier's choice here.
    m_Shift->setEnabled(false);
    m_Cashier->setEnabled(false);
    m_Password->setEchoMode(QLineEdit::Password);
    m_Remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("!KEY_ENTER_OK$Enter=Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("!KEY_ESC_CANCEL$Esc=Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCloseShift::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_Clock, &QTimer::timeout, this, &CDlgCloseShift::OnTimer);

    auto* form = new QFormLayout(this);
    form->addRow(closeShiftCaption("DOCNO$DocNo", this), m_DocNo);
    form->addRow(closeShiftCaption("DOCDATE$DocDate", this), m_DocDate);
    form->addRow(closeShiftCaption("SHIFTNO$ShiftNo", this), m_Shift);
    form->addRow(closeShiftCaption("CASHIER_CODE$Cashier", this), m_Cashier);
    form->addRow(closeShiftCaption("PASSWORD$Password", this), m_Password);
    form->addRow(closeShiftCaption("REMARK$MyDescription", this), m_Remark);
    form->addRow(buttons);
}

void CDlgCloseShift::SetPrinterPortCheck(PrinterPortCheck check)
{
    // An empty std::function would throw when CheckPrinterPort calls it, so the real check takes
    // its place.
    printerPortCheck() = check ? std::move(check) : serialPrinterWorks;
}

QString CDlgCloseShift::baseCaption() const
{
    // The three values go in with one arg call, so a percent sign and digit inside a text or the
    // machine number is not taken for a placeholder.
    return QStringLiteral("%1  %2 : %3")
        .arg(App().GetText(QStringLiteral("CLOSE_WORK")), App().GetText(QStringLiteral("POS_NO")),
             App().posConfig.MachineNo);
}

bool CDlgCloseShift::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(baseCaption());
    const CCompanyConfig& company = App().companyConfig;
    m_DocDate->InitialDate(company.YearType == 0 ? kDateStyleBuddhist : kDateStyleCommon);
    // Both lists are filled before LoadShift sets the shift and cashier codes in them.
    m_Shift->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM TRmShift"), QString());
    m_Cashier->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM KXSale"), QString());
    // The first tick comes a second later; until then the caption stands without a time.
    m_Clock->start(kCloseShiftClockMs);
    CheckPrinterPort();
    LoadShift();
    // Everything else is read from the shift: what the cashier types is the password.
    m_Password->setFocus();
    return true;
}

void CDlgCloseShift::OnTimer()
{
    setWindowTitle(QStringLiteral("%1 %2 : %3")
                       .arg(baseCaption(), App().GetText(QStringLiteral("TIME")),
                            CurrentDateTime().time().toString(QStringLiteral("HH:mm:ss"))));
}

// Only a serial printer port is checked, and only to tell the cashier that the printer
// will not work; the close goes on either way.
void CDlgCloseShift::CheckPrinterPort()
{
    // An empty port name skips the check altogether.
    const QString port = SerialPrinterPort(App().posConfig.PrnPort);
    if (!port.isEmpty() && !printerPortCheck()(port))
        ShowMessage(AppText("MESS_PRINTER_NOT_WORK"));
}

void CDlgCloseShift::LoadShift()
{
    // The row is replaced even when no shift was found. Its Loaded flag then keeps OnOK from doing
    // anything, and the fields and totals are left as they were.
    m_ShiftRow = LoadTillShift();
    if (!m_ShiftRow.Loaded)
        return;
    m_Cashier->SetComboData(m_ShiftRow.CashierCode);
    m_DocDate->SetDate(m_ShiftRow.DocDate);
    m_DocNo->SetData(m_ShiftRow.DocNo);
    m_Shift->SetComboData(m_ShiftRow.ShiftCode);
    m_Remark->setPlainText(m_ShiftRow.MyDescription);
    ComputeTotals();
}

void CDlgCloseShift::ComputeTotals()
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function. The result is kept for Totals(); SaveShiftClose passes on the row, not these
    // figures.
    m_Totals = ::ComputeTotals(App().MainDataSource, m_ShiftRow, App().companyConfig.AmountPoint,
                               App().companyConfig.QtyPoint);
}

bool CDlgCloseShift::CheckCashierPassword()
{
    CSalePassword cashier;
    // The code comes from the shift row, not from the cashier field, so the password always
    // belongs to the cashier recorded with the shift.
    cashier.SaleCode = m_ShiftRow.CashierCode;
    cashier.Password = m_Password->text();
    return cashier.CheckPassword();
}

bool CDlgCloseShift::SaveShiftClose()
{
    // The password is checked before anything is written; a refusal leaves the dialog open for
    // another try.
    if (!CheckCashierPassword())
        return false;
    // The remark is read from the field at this moment, so changes made since LoadShift go along
    // with the close.
    const ShiftCloseResult result = ::SaveShiftClose(m_ShiftRow, TypedMultiLineText(m_Remark->toPlainText()));
    if (result == ShiftCloseResult::NotOpen)
        reject();  // closed elsewhere: nothing is left to close here
    // NotOpen also returns false here, so OnOK does not call accept after the reject above. Any
    // other failure leaves the dialog open.
    return result == ShiftCloseResult::Closed;
}

void CDlgCloseShift::OnOK()
{
    if (m_ShiftRow.Loaded && SaveShiftClose())
        accept();
}

void CDlgCloseShift::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        event->accept();
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
