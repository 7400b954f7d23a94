/*
 * Puts a customer name and address on the open bill. OpenBillCustomer copies both from the bill
 * into the dialog's public members, OnInitDialog moves them into the widgets, and OnOkButton reads
 * the widgets back into the members. In between, the customer list and the name look-up both end
 * in ShowCustomer, which replaces members and widgets together. The line edit's modified flag
 * decides whether leaving the name field starts a look-up, so each step that fills the field must
 * leave it clear. The session gets the result only when the runner returns Accepted.
 */
#include "pos/screens/dlg_bill_customer.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/typed_text.h"
#include "platform/ui/browse_list.h"
#include "pos/core/bill_customer.h"
#include "pos/core/till_session.h"

namespace {

constexpr int kBillCustomerTemplate = 217;

// The address field writes its lines with LF; the bill keeps them with CR LF.
QString addressForBill(const QString& shown)
{
    // CRs go first so that a line end that already has one is not doubled: "a\r\nb" and "a\nb"
    // both come out as "a\r\nb".
    return TypedMultiLineText(shown).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString addressForField(const QString& stored) { return QString(stored).remove(QLatin1Char('\r')); }

}  // namespace

CDlgBillCustomer::CDlgBillCustomer(QWidget* parent)
    : CMyBaseDialog(kBillCustomerTemplate, parent),
      m_NameEdit(new QLineEdit(this)),
      m_AddressEdit(new QPlainTextEdit(this))
{
    m_NameEdit->installEventFilter(this);
    // Tab moves on to the next control instead of putting a tab character into the address.
    m_AddressEdit->setTabChangesFocus(true);

    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setAutoDefault(false);
    // Without focus of its own, the button does not pull the focus out of the name field when it
    // is clicked, which would start a look-up of half-typed text.
    browse->setFocusPolicy(Qt::NoFocus);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(AppText("BTN_OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(AppText("CANCEL"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(browse, &QPushButton::clicked, this, &CDlgBillCustomer::OnBrowseCustomer);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgBillCustomer::OnOkButton);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("ARNAME$ชื่อลูกค้า"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(m_NameEdit, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("BILL_ADD$ที่อยู่"), this), 1, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_AddressEdit, 1, 1);
    grid->addWidget(buttons, 2, 1, 1, 2);
    resize(640, 160);
}

bool CDlgBillCustomer::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("SET_AR_NAEM"));
    // setText clears the modified flag, so passing through an unchanged name looks nothing up.
    m_NameEdit->setText(m_Name);
    m_AddressEdit->setPlainText(addressForField(m_Address));
    m_NameEdit->setFocus();
    return true;
}

void CDlgBillCustomer::ShowCustomer(const QString& code, const QString& name, const QString& address)
{
    m_Code = code;
    m_Name = name;
    m_Address = address;
    m_AddressEdit->setPlainText(addressForField(m_Address));
    m_NameEdit->setText(m_Name);  // a name set here is not the cashier's change
}

void CDlgBillCustomer::OnBrowseCustomer()
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(this);
    if (!list.Browse2(&rows, QStringLiteral("MasterFrmArCodeConfig"), QString()))
        return;
    CBillCustomer customer;
    // The list only supplies the code; name and address come from this second read. When it finds
    // nobody, the fields keep what they held.
    if (FindBillCustomer(rows.GetFieldValue(QStringLiteral("Code")), &customer))
        ShowCustomer(customer.Code, customer.Name, customer.Address);
}

void CDlgBillCustomer::OnOkButton()
{
    // Blanks alone name nobody: a tax invoice is not issued to a blank name.
    m_Name = TypedText(m_NameEdit->text()).trimmed();
    m_Address = addressForBill(m_AddressEdit->toPlainText());
    // The field loses the focus as the dialog goes: what OK took is not looked up again.
    m_NameEdit->setModified(false);
    accept();
}

void CDlgBillCustomer::OnNameKillFocus()
{
    // A look-up that succeeds clears the flag through ShowCustomer. One that fails leaves it set,
    // so the next loss of focus tries again.
    if (m_NameEdit->isModified())
        LookUpCustomerCode();
}

void CDlgBillCustomer::LookUpCustomerCode()
{
    CBillCustomer customer;
    if (LookUpBillCustomer(m_NameEdit->text(), &customer))
        ShowCustomer(customer.Code, customer.Name, customer.Address);
}

bool CDlgBillCustomer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_NameEdit && event->type() == QEvent::FocusOut)
        OnNameKillFocus();
    // The event is passed on, not swallowed: the line edit still has to handle its own loss of
    // focus.
    return CMyBaseDialog::eventFilter(watched, event);
}

void CDlgBillCustomer::keyPressEvent(QKeyEvent* event)
{
    // F4 and F11 are consumed here and do not reach the base class.
    if (event->key() == Qt::Key_F4) {
        event->accept();
        OnBrowseCustomer();
        return;
    }
    if (event->key() == Qt::Key_F11) {
        event->accept();
        OnOkButton();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}

void OpenBillCustomer(CTillSession& session, const std::function<int(QDialog&)>& runner)
{
    if (!session.IsBillOpen()) {
        ShowMessage(AppText("MESS_COMMANDNOT_ACTIVE"));
        return;
    }
    // The bill is only read here; the change goes through SetBillCustomer after OK, so a cancelled
    // dialog leaves nothing to undo.
    const CPosBill& bill = session.Sale().bill();
    CDlgBillCustomer dialog;
    dialog.m_Name = bill.BillCustomerName;
    dialog.m_Address = bill.BillCustomerAddress;
    if (runner(dialog) != QDialog::Accepted)
        return;
    session.People().SetBillCustomer({dialog.m_Code, dialog.m_Name, dialog.m_Address});
}
