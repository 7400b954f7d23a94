/*
 * Gathers the entry for a new shift, has it checked and then opens the shift or continues one.
 * OnInitDialog must run first, since it sets up the fields and loads m_cashiers, the list by which
 * typed text is turned into a cashier code. OnOK settles the cashier field, takes one snapshot
 * through Entry and gives it to ValidateOpenShiftEntry, whose answer names either the field to go
 * back to or the shift to continue. The clock touches nothing but the caption.
 */
#include "dlg_open_shift.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "framework/core/app_context.h"
#include "platform/core/typed_text.h"
#include "platform/core/ui_services.h"
#include "platform/ui/combo_rows.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_change_password.h"

namespace {

constexpr int kOpenShiftTemplate = 10866;
constexpr int kClockMs = 1000;

QLabel* caption(const char* keyAndDefault, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(keyAndDefault), parent);
}

}  // namespace

CDlgOpenShift::CDlgOpenShift(QWidget* parent)
    : CMyBaseDialog(kOpenShiftTemplate, parent),
      m_docNo(new CKMergeEdit(this)),
      m_date(new CKMergeEdit(this)),
      m_shift(new CKMergeEdit(this)),
      m_beginAmount(new CKMergeEdit(this)),
      m_cashier(new CKMergeEdit(this)),
      m_password(new QLineEdit(this)),
      m_remark(new QPlainTextEdit(this)),
      m_clock(new QTimer(this))
{
    m_password->setEchoMode(QLineEdit::Password);
    m_remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("!KEY_F11_OK$F11=Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("!KEY_ESC_CANCEL$Esc=Cancel"), QDialogButtonBox::RejectRole);
    auto* changePassword = new QPushButton(QStringLiteral("..."), this);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgOpenShift::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(changePassword, &QPushButton::clicked, this, &CDlgOpenShift::OnChangePassword);
    connect(m_clock, &QTimer::timeout, this, &CDlgOpenShift::OnTimer);

    auto* form = new QFormLayout(this);
    form->addRow(caption("DOCNO$DocNo", this), m_docNo);
    form->addRow(caption("DOCDATE$DocDate", this), m_date);
    form->addRow(caption("SHIFTNO$ShiftNo", this), m_shift);
    form->addRow(caption("BEGIN_CHANGE$BeginAmount", this), m_beginAmount);
    auto* cashierRow = new QHBoxLayout;
    cashierRow->addWidget(m_cashier, 1);
    cashierRow->addWidget(changePassword);
    form->addRow(caption("CASHIER_CODE$Cashier", this), cashierRow);
    form->addRow(caption("PASSWORD$Password", this), m_password);
    form->addRow(caption("REMARK$MyDescription", this), m_remark);
    form->addRow(buttons);
}

QString CDlgOpenShift::baseCaption() const
{
    return QStringLiteral("%1  %2 : %3")
        .arg(App().GetText(QStringLiteral("OPEN_WORK")), App().GetText(QStringLiteral("POS_NO")),
             App().posConfig.MachineNo);
}

bool CDlgOpenShift::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(baseCaption());
    const CCompanyConfig& company = App().companyConfig;
    m_beginAmount->InitialNumber(company.AmountPoint);
    m_beginAmount->SetNotNegative();
    m_date->InitialDate(company.YearType == 0 ? kDateStyleBuddhist : kDateStyleCommon);
    // The day is read once, so the date shown and the document number proposed for it agree even
    // around midnight.
    const QDate today = CurrentDateTime().date();
    m_date->SetDate(today);
    m_docNo->SetData(NextShiftDocNo(today));
    m_shift->InitialComboTable(&App().MainDataSource, QStringLiteral("SELECT * FROM TRmShift"), QString());
    showCashiers();
    m_clock->start(kClockMs);
    return true;
}

void CDlgOpenShift::OnTimer()
{
    setWindowTitle(QStringLiteral("%1 %2 : %3")
                       .arg(baseCaption(), App().GetText(QStringLiteral("TIME")),
                            CurrentDateTime().time().toString(QStringLiteral("HH:mm:ss"))));
}

// The cashier field takes a code or a name as typed, or a pick from its list, and shows
// the cashier it names as "code / name": the password is checked for the cashier shown.
void CDlgOpenShift::showCashiers()
{
    // The list is kept because chosenCashier matches the text against the same rows that fill the
    // combo.
    m_cashiers = ShiftCashiers();
    QStringList entries;
    // Each entry carries the code before the bar and the text for display after it.
    for (const ShiftCashier& cashier : m_cashiers)
        entries << cashier.code + QLatin1Char('|') + cashier.text();
    m_cashier->InitialCombo(entries);
    // m_cashier must hold its QComboBox child by now; chosenCashier and OnCashierTyped rely on it
    // too.
    auto* combo = m_cashier->findChild<QComboBox*>();
    // This has to come first: a combo that is not editable has neither a completer nor a line
    // edit, and both are used below.
    combo->setEditable(true);
    // Otherwise Enter would add the typed text to the list as a new entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A part from the middle of a code or name is enough, in either case: "ann" offers "Joanna" as
    // well as "Anna".
    combo->completer()->setFilterMode(Qt::MatchContains);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // editingFinished comes on Enter and when the field loses the focus.
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &CDlgOpenShift::OnCashierTyped);
}

QString CDlgOpenShift::chosenCashier() const
{
    // The visible text is resolved, not the list's current row, so a name typed over an earlier
    // pick is the one that counts.
    return FindShiftCashier(m_cashiers, m_cashier->findChild<QComboBox*>()->currentText());
}

void CDlgOpenShift::OnCashierTyped()
{
    const QString code = chosenCashier();
    // Text that leads to no entry in the list is left as typed, so the cashier can correct it.
    if (FindComboValue(m_cashier->findChild<QComboBox*>(), code) >= 0)
        m_cashier->SetComboData(code);
}

OpenShiftEntry CDlgOpenShift::Entry() const
{
    OpenShiftEntry entry;
    entry.docNo = m_docNo->GetData();
    entry.docDate = m_date->GetData();
    entry.shiftCode = m_shift->GetComboData();
    entry.beginAmount = m_beginAmount->GetData();
    // Taken from the shown text like every other use of the cashier, whereas the shift is read as
    // the combo's chosen code.
    entry.cashierCode = chosenCashier();
    entry.password = m_password->text();
    entry.remark = TypedMultiLineText(m_remark->toPlainText());
    return entry;
}

QWidget* CDlgOpenShift::fieldOf(OpenShiftField field) const
{
    switch (field) {
    case OpenShiftField::DocNo:
        return m_docNo;
    case OpenShiftField::DocDate:
        return m_date;
    case OpenShiftField::Shift:
        return m_shift;
    case OpenShiftField::BeginAmount:
        return m_beginAmount;
    case OpenShiftField::Cashier:
        return m_cashier;
    case OpenShiftField::Password:
        return m_password;
    // None ends in a null pointer, which OnOK takes as leaving the focus where it is.
    case OpenShiftField::None:
        break;
    }
    return nullptr;
}

void CDlgOpenShift::OnOK()
{
    // F11 arrives while the cashier field may still have the focus, so editingFinished may not
    // have run yet.
    OnCashierTyped();  // the password is checked for the cashier the field shows
    // One snapshot serves both the check and the opening, so what is stored is what was checked.
    const OpenShiftEntry entry = Entry();
    const OpenShiftCheck check = ValidateOpenShiftEntry(entry);
    if (!check.passed) {
        if (QWidget* field = fieldOf(check.focus))
            field->setFocus();
        return;
    }
    // An empty continueDocNo opens a new shift with the whole entry. Otherwise the shift of that
    // number is continued and just the cashier code is passed; date, starting change and remark
    // are not. If either call returns false, the dialog stays open.
    if (check.continueDocNo.isEmpty() ? OpenShift(entry) : ContinueShift(entry.cashierCode, check.continueDocNo))
        accept();
}

void CDlgOpenShift::OnChangePassword()
{
    const QString cashier = chosenCashier();
    // Without a cashier there is no record to change, so the button does nothing.
    if (cashier.isEmpty())
        return;
    CDlgChangePassword dialog(this);
    dialog.m_UserCode = cashier;
    // The result is not needed: the dialog stores the new password itself, and the password field
    // here is not filled from it.
    dialog.exec();
}

void CDlgOpenShift::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        event->accept();
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
