/*
 * Makes a full tax invoice out of a bill, and shows, cancels or prints stored ones. A typed or
 * picked bill number goes through startNewInvoice, which loads header and lines; a stored record
 * comes in through OnLoadData. For saving, shownEntry gathers the screen, ConfirmSaveData checks
 * it and OnSaveData writes it. The customer's code, name and address live in members beside the
 * two text boxes, and takeCustomerTexts and showCustomerTexts carry the texts between them.
 * LoadedDocNo keeps the bill that was loaded, whatever the number field shows later.
 */
#include "backoffice/screens/tax_invoice_form.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "backoffice/core/tax_invoice.h"
#include "backoffice/screens/captioned_fields.h"
#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/forms/color_label.h"
#include "framework/forms/working_date_field.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/db/zoledb.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"
#include "platform/ui/text_lines_height.h"
#include "pos/core/bill_print_variables.h"

namespace {

// The grid's lines, as the till's forms colour them.
const QColor kLineColor(0xE6, 0xF2, 0xF2);
// Seven columns: a tenth of the width each, the name three and a half tenths.
constexpr int kGridColumns = 7;
constexpr int kNameColumn = 1;

QString trimmedText(const CKMergeEdit* field) { return field->GetData().trimmed(); }

}  // namespace

CTransFrmTaxInvoice::CTransFrmTaxInvoice(QWidget* parent) : CMyEspeciallyFormView(10889, parent)
{
    FormTitle = AppText("35000");
    HelpKey = QStringLiteral("TransFrmTaxInvoiceHlp");
    // Without a stored configuration the form falls back to its own table, query and condition.
    if (!LoadTransactionConfig(QStringLiteral("TransFrmTaxInvoiceConfig"))) {
        MainTable = QStringLiteral("KXArInvoice");
        FormQuery = QStringLiteral("SELECT * FROM KXArInvoice");
        FormCondition = QStringLiteral("PosStatus IN (2, 3)");
    }
    // The bills grow without end: the records are read a window at a time.
    RecordKey = QStringLiteral("DocNo");
    Printable = true;
    PrintSlipEnabled = false;
    LoadFormRights(kCmdFullTaxInvoice, 0);
    // The fields come first because buildGrid adds the grid to the layout of formBody(), which has
    // to exist by then.
    buildFields();
    buildGrid();
}

void CTransFrmTaxInvoice::buildFields()
{
    const auto [left, right] = AddFieldColumns(formBody());
    QFormLayout* invoice = AddFieldGroup(left, QStringLiteral("TAXINV_GROUP$Tax invoice"));
    m_billNo = AddCaptionedField(invoice, QStringLiteral("ABB_NO$Bill No."), false);
    m_billNo->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
    // Created here and handed in, so that the tax number gets a running-number field in place of
    // the usual one.
    m_taxNo = new CKRunningEdit;
    AddCaptionedField(invoice, QStringLiteral("TAXNO$Tax No."), false, m_taxNo);
    m_taxDate = AddCaptionedField(invoice, QStringLiteral("TAX_DATE$Tax date"), false);
    m_customerName = AddCaptionedField(invoice, QStringLiteral("ARNAME$Customer"), false);
    m_customerButton = new QPushButton(QStringLiteral("..."), formBody());
    invoice->addRow(QString(), m_customerButton);
    m_customerAddress = new QPlainTextEdit(formBody());
    // Four lines of address: the rest of the height is the lines'.
    ShowTextLines(*m_customerAddress, 4);
    invoice->addRow(QStringLiteral("BILL_ADD$Address"), m_customerAddress);

    QFormLayout* amounts = AddFieldGroup(right, QStringLiteral("TAXINV_AMOUNTS$Amounts"));
    m_billDate = AddCaptionedField(amounts, QStringLiteral("ABB_DATE$Bill date"), true);
    m_itemsAmount = AddCaptionedField(amounts, QStringLiteral("SUMOF_ITMEAMOUNT$Items"), true);
    m_discount = AddCaptionedField(amounts, QStringLiteral("DICOUNT$Discount"), true);
    m_beforeTax = AddCaptionedField(amounts, QStringLiteral("BEFORE_TAX_AMOUNT$Before tax"), true);
    m_taxAmount = AddCaptionedField(amounts, QStringLiteral("TAXAMOUNT$Tax"), true);
    m_totalAmount = AddCaptionedField(amounts, QStringLiteral("INCLUDE_TAX_AMOUNT$Total"), true);
    m_exceptTax = AddCaptionedField(amounts, QStringLiteral("TOTAL_NOTTAX$Tax exempt"), true);
    m_zeroTax = AddCaptionedField(amounts, QStringLiteral("ZEROTAX_AMOUNT$Zero rated"), true);
    m_netAmount = AddCaptionedField(amounts, QStringLiteral("NET_AMOUNT$Net"), true);

    const int decimals = App().companyConfig.AmountPoint;
    for (CKMergeEdit* amount :
         {m_itemsAmount, m_discount, m_beforeTax, m_taxAmount, m_totalAmount, m_exceptTax, m_zeroTax, m_netAmount})
        amount->InitialNumber(decimals);
    // A YearType of 0 shows both dates in the Buddhist calendar; any other value uses the common
    // style.
    const int dateStyle = App().companyConfig.YearType == 0 ? kDateStyleBuddhist : kDateStyleCommon;
    m_taxDate->InitialDate(dateStyle);
    m_billDate->InitialDate(dateStyle);
    m_taxNo->SetOption(&App().MainDataSource, QStringLiteral("KXArInvoice"), DocFormat, {}, QStringLiteral("TaxNo"));

    // Qt emits textEdited only for typing, not for text set by code. Numbers put in by
    // startNewInvoice or OnLoadData therefore do not raise the flag, and leaving the field does
    // not load the bill again.
    if (auto* line = m_billNo->findChild<QLineEdit*>())
        connect(line, &QLineEdit::textEdited, this, [this] { m_billNoChanged = true; });
    connect(m_billNo, &CKMergeEdit::focusLost, this, &CTransFrmTaxInvoice::OnBillNoKillFocus);
    // Enter takes the typed bill as leaving the field does, then moves on.
    connect(m_billNo, &CKMergeEdit::codeEntered, this, [this] {
        // This call lowers m_billNoChanged, so the focus loss caused by moving on does nothing
        // more. When the bill is not found the field is emptied, and the cursor then stays in it.
        OnBillNoKillFocus();
        if (!billNoText().isEmpty())
            focusNextChild();
    });
    connect(m_billNo, &CKMergeEdit::searchRequested, this, &CTransFrmTaxInvoice::OnBillNoBrowse);
    connect(m_customerButton, &QPushButton::clicked, this, &CTransFrmTaxInvoice::OnChooseCustomer);
    // Only the name is taken when its field is left. The address is read along with it and once
    // more in ConfirmSaveData, so an address typed last is not lost.
    connect(m_customerName, &CKMergeEdit::focusLost, this, &CTransFrmTaxInvoice::takeCustomerTexts);
}

void CTransFrmTaxInvoice::buildGrid()
{
    m_grid = new CKInputListWnd(formBody());
    m_grid->setObjectName(QStringLiteral("60010"));
    // Under the fields, as wide as the form: the lines' columns show whole.
    static_cast<QBoxLayout*>(formBody()->layout())->addWidget(m_grid, 1);
    const char* captions[kGridColumns] = {"ITEMCODE", "ITEMNAME", "ITEMQTY", "UNITNAME", "PRICE", "DICOUNT", "TOTALS"};
    // The lower bound of 0 keeps the column widths from going negative when the form body is
    // narrower than 42 pixels.
    const int width = qMax(0, formBody()->width() - 42);
    for (int column = 0; column < kGridColumns; ++column) {
        // Quantity, price and total are number columns. The discount is text because its cell
        // holds the bill's DiscountWord, not an amount.
        const int kind =
            column == 2 || column == 4 || column == 6 ? kGridNumber | kGridReadOnly : kGridText | kGridReadOnly;
        // With a width of 1000 the name gets 350 and each of the other six 100, 950 together, so
        // the columns fit inside it.
        m_grid->AddColumn(column, AppText(captions[column]), column == kNameColumn ? width * 35 / 100 : width / 10,
                          kind, QString(), 999, false);
    }
    m_grid->SetUserCanAddRows(false);
    m_grid->SetUserCanDeleteRows(false);
    m_grid->SetLineColor(kLineColor);
}

void CTransFrmTaxInvoice::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    // A drill-down may have loaded a tax invoice already.
    if (NewRecord)
        OnClearData();
    Modified = false;
}

QString CTransFrmTaxInvoice::billNoText() const { return trimmedText(m_billNo); }

// Must run before shownEntry is used, because the entry takes the customer from the members and
// not from the boxes.
void CTransFrmTaxInvoice::takeCustomerTexts()
{
    CustomerName = m_customerName->GetData().trimmed();
    CustomerAddress = m_customerAddress->toPlainText().trimmed();
}

void CTransFrmTaxInvoice::showCustomerTexts()
{
    m_customerName->SetData(CustomerName);
    m_customerAddress->setPlainText(CustomerAddress);
}

// The number has to be in the field before the two loaders run, as both read it through
// billNoText(). OnRecNew goes first, so that the bill is put into a fresh record and not into the
// one shown before.
void CTransFrmTaxInvoice::startNewInvoice(const QString& docNo)
{
    OnRecNew();
    m_billNo->SetData(docNo);
    LoadedDocNo = docNo;
    LoadBillHeader();
    LoadBillLines();
}

// Acts only on a number that was typed since the last load. Passing through the field or leaving
// it blank changes nothing, so a customer text already edited is kept.
void CTransFrmTaxInvoice::OnBillNoKillFocus()
{
    const QString docNo = billNoText();
    if (!m_billNoChanged || docNo.isEmpty())
        return;
    // Lowered before the message below, since a message window can take the focus and bring a
    // second call for the same number.
    m_billNoChanged = false;
    if (!UncancelledBillExists(App().MainDataSource, docNo)) {
        ShowMessage(AppText("MESS_DOCNO_NOTFOUND"));
        m_billNo->ClearData();
        m_billNo->setFocus();
        return;
    }
    startNewInvoice(docNo);
    // A bill typed is invoiced on its own date.
    m_taxDate->SetDate(m_billDate->GetDate());
}

// Offers only bills that are not cancelled, the same limit that a typed number meets. No step here
// copies the bill's date to the tax date, as is done for a typed number.
void CTransFrmTaxInvoice::OnBillNoBrowse()
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(window());
    list.SetExFilter(QStringLiteral("IsCancel = 0"));
    if (!list.Browse2(&rows, QStringLiteral("TransFrmPosConfig"), QString())) {
        // Leaving the list without a choice gives no error text and passes silently; only a real
        // failure is shown.
        if (!list.LastError().isEmpty())
            ShowMessage(list.LastError());
        return;
    }
    startNewInvoice(rows.GetFieldValue(QStringLiteral("DocNo")).trimmed());
    m_billNo->setFocus();
    if (auto* line = m_billNo->findChild<QLineEdit*>())
        line->selectAll();
}

// Fills the amounts from the bill but takes the customer's name and address from the customer
// master by the bill's customer code. If the bill cannot be read, it returns before any field is
// changed.
void CTransFrmTaxInvoice::LoadBillHeader()
{
    CTaxInvoiceBill bill;
    if (!ReadTaxInvoiceBill(App().MainDataSource, billNoText(), App().companyConfig.AmountPoint, &bill))
        return;
    m_billDate->SetDate(bill.DocDate);
    CustomerCode = bill.ArCode;
    CustomerName = GetArName(bill.ArCode);
    CustomerAddress =
        GetFieldByKey(QStringLiteral("KXAR"), QStringLiteral("Code"), QStringLiteral("BillAddress"), bill.ArCode);
    m_beforeTax->SetData(bill.BeforeTaxAmount);
    m_discount->SetData(bill.DiscountAmount);
    m_exceptTax->SetData(bill.ExceptTaxAmount);
    m_netAmount->SetData(bill.NetDebtAmount);
    m_itemsAmount->SetData(bill.SumOfItemAmount);
    m_taxAmount->SetData(bill.TaxAmount);
    m_totalAmount->SetData(bill.TotalAmount);
    m_zeroTax->SetData(bill.ZeroTaxAmount);
    // The number on screen is now the loaded one, so leaving the field must not start it again.
    m_billNoChanged = false;
    showCustomerTexts();
}

void CTransFrmTaxInvoice::LoadBillLines()
{
    // The old rows go first; otherwise a shorter bill would leave lines of the previous one below
    // its own.
    m_grid->DeleteAllRows();
    const CCompanyConfig& company = App().companyConfig;
    const QList<CTaxInvoiceLine> lines =
        ReadTaxInvoiceLines(App().MainDataSource, billNoText(), company.QtyPoint, company.AmountPoint);
    for (int row = 0; row < lines.size(); ++row) {
        const CTaxInvoiceLine& line = lines.at(row);
        // The order must match the captions in buildGrid, since the index is the grid column.
        const QString cells[kGridColumns] = {line.ItemCode, line.ItemName,     line.Qty,   line.Unit,
                                             line.Price,    line.DiscountWord, line.Amount};
        for (int column = 0; column < kGridColumns; ++column)
            m_grid->SetData(cells[column], column, row);
    }
}

// Changes only the customer on screen; the choice reaches the database when the invoice is saved.
// Closing the list without a choice keeps the customer as it was.
void CTransFrmTaxInvoice::OnChooseCustomer()
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(window());
    if (!list.Browse2(&rows, QStringLiteral("MasterFrmArCodeConfig"), QString())) {
        if (!list.LastError().isEmpty())
            ShowMessage(list.LastError());
        return;
    }
    // The list may show fewer columns than the customer has: the rest come from the master.
    CustomerCode = rows.GetFieldValue(QStringLiteral("Code")).trimmed();
    // Looks the value up by CustomerCode, so that member has to be set before the first call.
    const auto customerField = [this](const QString& column) {
        return GetFieldByKey(QStringLiteral("KXAr"), QStringLiteral("Code"), column, CustomerCode).trimmed();
    };
    // The company setting picks the name: 0 takes Name1, any other value Name2.
    CustomerName =
        customerField(App().companyConfig.DefaultArName != 0 ? QStringLiteral("Name2") : QStringLiteral("Name1"));
    CustomerAddress = customerField(QStringLiteral("BillAddress"));
    showCustomerTexts();
}

// Returns false without touching the form when the rowset is missing, closed or past its end.
// Otherwise only the document number is taken from the row, and the rest is read afresh by that
// number.
bool CTransFrmTaxInvoice::OnLoadData(CZRowset* rowset)
{
    if (!rowset || !rowset->IsOpen() || rowset->IsEOF())
        return false;
    CTaxInvoiceBill bill;
    const QString docNo = rowset->GetFieldValue(QStringLiteral("DocNo")).trimmed();
    m_billNo->SetData(docNo);
    LoadedDocNo = docNo;
    // The saved invoice, cancelled or not, as the database holds it now.
    const CCompanyConfig& company = App().companyConfig;
    ReadTaxInvoiceBill(App().MainDataSource, docNo, company.AmountPoint, &bill);
    // Unlike LoadBillHeader, this takes name and address from the invoice itself, so a later
    // change in the customer master does not alter what a stored invoice shows.
    CustomerCode = bill.ArCode;
    CustomerAddress = bill.ArAddress;
    CustomerName = bill.ArName;
    m_billDate->SetDate(bill.DocDate);
    m_beforeTax->SetData(bill.BeforeTaxAmount);
    m_discount->SetData(bill.DiscountAmount);
    m_exceptTax->SetData(bill.ExceptTaxAmount);
    m_netAmount->SetData(bill.NetDebtAmount);
    m_itemsAmount->SetData(bill.SumOfItemAmount);
    m_taxAmount->SetData(bill.TaxAmount);
    m_totalAmount->SetData(bill.TotalAmount);
    m_zeroTax->SetData(bill.ZeroTaxAmount);
    // The invoice keeps the tax date it was issued with; a bill not yet invoiced offers its own.
    m_taxDate->SetDate(bill.TaxDate.isValid() ? bill.TaxDate : bill.DocDate);
    m_taxNo->SetDuplicate(false);
    m_taxNo->SetData(bill.TaxNo);
    showCustomerTexts();
    // Filling the fields is not an edit by the user, so the flags are lowered after the last of
    // them is set.
    Modified = false;
    m_billNoChanged = false;
    ShowDocStatus(bill.IsConfirm, bill.IsCancel, 1.0);
    // Reads the number from m_billNo, which was set at the start of this method.
    LoadBillLines();
    m_billNo->setFocus();
    LoadOutputTaxLines(-1, docNo, -1);
    return true;
}

void CTransFrmTaxInvoice::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    m_grid->DeleteAllRows();
    LoadedDocNo.clear();
    CustomerCode.clear();
    CustomerAddress.clear();
    CustomerName.clear();
    m_billNo->ClearData();
    showCustomerTexts();
    for (CKMergeEdit* field : {m_itemsAmount, m_discount, m_beforeTax, m_taxAmount, m_totalAmount, m_exceptTax,
                               m_zeroTax, m_netAmount, m_billDate})
        field->ClearData();
    ShowWorkingDate(*m_taxDate);
    // The run date is read from the tax date field, so the working date has to be in it first.
    m_taxNo->SetRunDate(m_taxDate->GetDate());
    m_taxNo->ClearData();
    m_billNoChanged = false;
    m_billNo->setFocus();
    Modified = false;
    // The status label may not exist yet, hence the test.
    if (statusLabel())
        statusLabel()->hide();
}

// The check and the write both get their data from here, so they judge and store the same values.
// DocNo is the number in the field and LoadedDocNo the bill last loaded; the two differ when the
// field was changed afterwards.
CTaxInvoiceEntry CTransFrmTaxInvoice::shownEntry() const
{
    CTaxInvoiceEntry entry;
    entry.isNew = NewRecord;
    entry.DocNo = billNoText();
    entry.LoadedDocNo = LoadedDocNo;
    entry.TaxNo = trimmedText(m_taxNo);
    entry.TaxDate = m_taxDate->GetDate();
    entry.ArCode = CustomerCode;
    entry.ArName = CustomerName;
    entry.ArAddress = CustomerAddress;
    return entry;
}

// Gives 0 on a refusal or a No and 1 otherwise. A bill dated yesterday brings the question, one
// dated today does not.
int CTransFrmTaxInvoice::ConfirmSaveData()
{
    takeCustomerTexts();
    const TaxInvoiceRefusal refusal = CheckTaxInvoice(App().MainDataSource, shownEntry());
    if (refusal != TaxInvoiceRefusal::None) {
        ShowMessage(AppText(TaxInvoiceRefusalKey(refusal)));
        // The cursor goes to the field that caused the refusal. A tax number already in use is
        // also emptied, so that it is not offered again; for the refusals not named here the
        // message is all.
        if (refusal == TaxInvoiceRefusal::NoBillNo)
            m_billNo->setFocus();
        else if (refusal == TaxInvoiceRefusal::TaxNoUsed) {
            m_taxNo->SetData(QString());
            m_taxNo->setFocus();
        } else if (refusal == TaxInvoiceRefusal::NoTaxNo)
            m_taxNo->setFocus();
        else if (refusal == TaxInvoiceRefusal::NoTaxDate)
            m_taxDate->setFocus();
        return 0;
    }
    // An invoice made on another day than the sale is asked for.
    if (m_billDate->GetDate() != CurrentDateTime().date() && !AskYesNo(AppText("MESS_TAXINVOICE_OTHER_DAY")))
        return 0;
    return 1;
}

bool CTransFrmTaxInvoice::OnSaveData()
{
    CTaxInvoiceStamp stamp;
    stamp.userCode = App().UserCode;
    stamp.taxRate = App().companyConfig.DefaultTaxRate;
    stamp.insteadText = AppText("MESS_INSTEAD");
    stamp.now = CurrentDateTime();
    stamp.points = CurrentGoodsReturnSettings();
    // Cleared first, so that an error text from an earlier attempt cannot be taken for this one's.
    LastError.clear();
    return WriteTaxInvoice(App().MainDataSource, shownEntry(), stamp, nullptr, &LastError);
}

void CTransFrmTaxInvoice::OnSaveCommitted()
{
    m_taxNo->SetDuplicate(false);
    // The two zeros stand where OnLoadData passes IsConfirm and IsCancel: an invoice just saved
    // shows as neither.
    ShowDocStatus(0, 0, 1.0);
}

// Deleting here means cancelling the tax invoice. The check goes by LoadedDocNo, so a number typed
// over in the field afterwards does not turn the cancel to another bill.
int CTransFrmTaxInvoice::ConfirmDeleteData()
{
    const TaxInvoiceCancelRefusal refusal =
        CheckTaxInvoiceCancel(App().MainDataSource, NewRecord, LoadedDocNo, trimmedText(m_taxNo), m_taxDate->GetDate());
    if (refusal != TaxInvoiceCancelRefusal::None) {
        ShowMessage(AppText(TaxInvoiceCancelRefusalKey(refusal)));
        return 0;
    }
    return AskYesNo(AppText("MESS_CONFIRM_CANCEL_TAXINVOICE")) ? 1 : 0;
}

bool CTransFrmTaxInvoice::OnDeleteData()
{
    LastError.clear();
    return WriteTaxInvoiceCancel(App().MainDataSource, LoadedDocNo, nullptr, nullptr, &LastError);
}

void CTransFrmTaxInvoice::GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount)
{
    docDate = m_billDate->GetData();
    // A stored invoice is logged under the number it was loaded with, a new one under the number
    // on screen.
    docNo = NewRecord ? billNoText() : LoadedDocNo;
    detailCount = m_grid->GetRecordCount();
}

void CTransFrmTaxInvoice::OnRecFind()
{
    CZDataSource& source = App().MainDataSource;
    // The decimals are set on the shared data source, so they apply to its other users too until
    // the last line puts DecimalCount back. A return added in between would leave the amount
    // decimals in force.
    ZOleDb_SetDecimal(source, App().companyConfig.AmountPoint);
    CMyEspeciallyFormView::OnRecFind();
    ZOleDb_SetDecimal(source, App().DecimalCount);
}

int CTransFrmTaxInvoice::GetPrepareFormData(QString& keyField, QString& docNo)
{
    keyField = QStringLiteral("KXArInvoice.DocNo");
    docNo = billNoText();
    return 1;
}

QString CTransFrmTaxInvoice::SavedDocumentName() { return trimmedText(m_taxNo); }

// Only the document form counts its lines by the bill; other print modes are left to the base
// form. A null rowset counts as 0 lines.
int CTransFrmTaxInvoice::GetPrintDetailCount(int printMode, CZRowset* rowset)
{
    if (printMode != kPrintDocumentForm)
        return CMyEspeciallyFormView::GetPrintDetailCount(printMode, rowset);
    return rowset ? BillPrintDetailCount(rowset->GetFieldValue(QStringLiteral("DocNo"))) : 0;
}

int CTransFrmTaxInvoice::FillPrintTable(CKXTableItem* table, const QString& tableName)
{
    if (PrintMode != kPrintDocumentForm)
        return CMyEspeciallyFormView::FillPrintTable(table, tableName);
    // PrintRowset must be set before this is called, since it is used without a test. A null table
    // gives 1 and nothing is filled.
    return table ? FillBillPrintTable(PrintRowset->GetFieldValue(QStringLiteral("DocNo")), *table, tableName) : 1;
}

bool CTransFrmTaxInvoice::GetCustomFormVariable(QString& name, bool)
{
    return GetTaxInvoiceFormVariable(*PrintRowset, name);
}

void CTransFrmTaxInvoice::keyPressEvent(QKeyEvent* event)
{
    // The VAT lines of a saved invoice; what is changed there is not written back.
    if (event->key() == Qt::Key_F3) {
        // On a new invoice F3 opens nothing, but the key is still accepted and so does not travel
        // on to the parent.
        if (!NewRecord)
            EditTaxLines();
        event->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(event);
}
