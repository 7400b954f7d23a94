/*
 * Runs the goods-return credit note: the user names a sold bill, its lines are loaded, and
 * quantities, lines and the discount are then cut down to what comes back. The note itself lives
 * in m_note; the controls are a view of it, filled by showHeader, showLines and showTotals and
 * read back by takeFields. Handlers that change the note therefore take the typed header first,
 * let the goods-return functions alter or refuse the change, and redraw from m_note. The grid row
 * number is also the index into m_note.Lines, so the two must stay in step. A stored note keeps
 * its source bill; only a new record may choose one.
 */
#include "backoffice/screens/trans_frm_credit_note.h"

#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_rows.h"
#include "backoffice/core/return_dialog_values.h"
#include "backoffice/screens/captioned_fields.h"
#include "backoffice/screens/trans_frm_credit_note_grid.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/gl_slip_print.h"
#include "framework/core/lookup_helpers.h"
#include "framework/forms/color_label.h"
#include "framework/forms/typed_field.h"
#include "framework/forms/working_date_field.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"

namespace {

constexpr int kCreditNoteTemplate = 10875;

// The ids the two buttons send to onCommand, so a click and a command take the same path.
constexpr int kCmdRefundButton = 10593;
constexpr int kCmdCouponButton = 10594;

QString taxTypeText(int taxType) { return AppText(taxType == 0 ? "CB_TAXTYPE_1" : "CB_TAXTYPE_2"); }

}  // namespace

CTransFrmCreditNote::CTransFrmCreditNote(QWidget* parent) : CMyEspeciallyFormView(kCreditNoteTemplate, parent)
{
    FormTitle = AppText("34000");
    HelpKey = QStringLiteral("TransFrmCreditNoteHlp");
    Printable = true;
    // The voucher's slip is offered once the note has a voucher (PrintDocument).
    PrintSlipEnabled = false;
    PrintSource = kReturnSource;
    // Without the named configuration the form falls back to this table and query, limited to the
    // notes marked IsPos = 1.
    if (!LoadTransactionConfig(QStringLiteral("TransFrmCreditNoteConfig"))) {
        MainTable = QStringLiteral("KXCreditNote");
        FormQuery = QStringLiteral("SELECT * FROM KXCreditNote");
        FormCondition = QStringLiteral("IsPos = 1");
    }
    if (SlipFormFile.isEmpty())
        SlipFormFile = QString::fromLatin1(kGlSlipLayout);
    RecordKey = QStringLiteral("DocNo");
    LoadFormRights(kCmdGoodsReturn, 0);
    buildFields();
    buildKeyMenu();
}

// The child widgets are destroyed by the base class, after m_note and the other members of this
// class are gone. A focus change at that point would run a handler on dead members, so all three
// routes are cut here: the signals of the fields, those of the grid, and the event filter on the
// address box.
CTransFrmCreditNote::~CTransFrmCreditNote()
{
    // The fields lose the focus while the window goes: nothing of this form may answer then.
    for (CKMergeEdit* field : findChildren<CKMergeEdit*>())
        disconnect(field, nullptr, this, nullptr);
    disconnect(m_grid, nullptr, this, nullptr);
    m_address->removeEventFilter(this);
}

void CTransFrmCreditNote::buildFields()
{
    auto* page = new QVBoxLayout(formBody());
    auto* top = new QHBoxLayout;
    page->addLayout(top);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);

    QFormLayout* document = AddFieldGroup(left, QStringLiteral("34000$"));
    m_docNo = new CKRunningEdit;
    m_docNo->setObjectName(QStringLiteral("10250"));
    AddCaptionedField(document, QStringLiteral("CREDITNOTE_NO$"), false, m_docNo);
    m_docDate = AddCaptionedField(document, QStringLiteral("CN_DOCDATE$"), false);
    m_taxNo = new CKRunningEdit;
    m_taxNo->setObjectName(QStringLiteral("10716"));
    AddCaptionedField(document, QStringLiteral("TAX_NO$"), false, m_taxNo);
    m_taxDate = AddCaptionedField(document, QStringLiteral("CN_DOCDATE2$"), false);
    m_sourceKind = AddCaptionedField(document, QStringLiteral("RETURN_FROM$"), false);
    m_sourceNo = AddCaptionedField(document, QStringLiteral("OLD_POSDOCNO$"), false);
    m_taxType = new QLabel(formBody());
    document->addRow(QStringLiteral("TAX_TYPE$"), m_taxType);
    m_depart = new QLabel(formBody());
    document->addRow(QStringLiteral("DEPART_CODE$"), m_depart);

    QFormLayout* customer = AddFieldGroup(right, QStringLiteral("ARNAME$"));
    m_customerName = AddCaptionedField(customer, QStringLiteral("ARNAME$"), false);
    m_address = new QPlainTextEdit(formBody());
    m_address->setObjectName(QStringLiteral("10147"));
    m_address->setMaximumHeight(70);
    m_address->installEventFilter(this);
    customer->addRow(QStringLiteral("BILL_ADD$"), m_address);
    m_discount = AddCaptionedField(customer, QStringLiteral("CNPAY_CNBTDISCOUNT$"), false);
    auto* buttons = new QHBoxLayout;
    m_refundButton = new QPushButton(QStringLiteral("CREDITNOTE_PAY$"), formBody());
    m_couponButton = new QPushButton(QStringLiteral("PRINT_COUPON$"), formBody());
    buttons->addWidget(m_refundButton);
    buttons->addWidget(m_couponButton);
    customer->addRow(buttons);

    m_grid = new CKInputListWnd(formBody());
    page->addWidget(m_grid, 1);

    connect(m_refundButton, &QPushButton::clicked, this, [this] { onCommand(kCmdRefundButton); });
    connect(m_couponButton, &QPushButton::clicked, this, [this] { onCommand(kCmdCouponButton); });
    connect(m_sourceNo, &CKMergeEdit::focusLost, this, &CTransFrmCreditNote::OnSourceNumberKillFocus);
    // Enter takes the typed bill as leaving the field does, then moves on to its lines.
    connect(m_sourceNo, &CKMergeEdit::codeEntered, this, [this] {
        // When lines were loaded, moving to the grid makes the bill field lose the focus and calls
        // this handler a second time. That call finds the number unchanged and the lines present,
        // and returns without loading again.
        OnSourceNumberKillFocus();
        if (!m_note.Lines.empty() && !missingNameOrAddressField())
            m_grid->setFocus();
    });
    connect(m_discount, &CKMergeEdit::focusLost, this, &CTransFrmCreditNote::OnDiscountKillFocus);
    // Choosing the kind of bill leaves the cursor in the bill field, where the number is
    // typed; the list of bills opens on the field's button or F2, never by itself.
    connect(m_sourceKind, &CKMergeEdit::choiceChanged, this, [this] { m_sourceNo->setFocus(); });
    connect(m_sourceNo, &CKMergeEdit::searchRequested, this, &CTransFrmCreditNote::OnSourceLookup);
    // The name is taken when its field is left. The address box is a plain QPlainTextEdit without
    // such a signal, so eventFilter does the same for it on FocusOut.
    connect(m_customerName, &CKMergeEdit::focusLost, this, [this] { takeFields(); });
    connect(m_grid, &CKInputListWnd::notify, this, &CTransFrmCreditNote::onGridNotify);

    const CCompanyConfig& company = App().companyConfig;
    // A YearType of 0 gives Buddhist-era dates, any other value the common style; both date fields
    // must use the same one.
    const int dateStyle = company.YearType != 0 ? kDateStyleCommon : kDateStyleBuddhist;
    m_docDate->InitialDate(dateStyle);
    m_taxDate->InitialDate(dateStyle);
    CZDataSource* db = &App().MainDataSource;
    // Both running numbers belong to the same table but to different columns, DocNo and TaxNo, so
    // they are counted apart.
    m_docNo->SetOption(db, QStringLiteral("KXCreditNote"), DocFormat, {}, QStringLiteral("DocNo"));
    m_taxNo->SetOption(db, QStringLiteral("KXCreditNote"), DocFormat, {}, QStringLiteral("TaxNo"));
    m_discount->InitialNumber(company.AmountPoint);
    m_sourceNo->InitialLink(nullptr, QString(), QStringLiteral("DocNo"), QString());
    // The order of the choices matters: takeFields and OnSourceLookup read the choice by position,
    // where 0 is the abbreviated bill and 1 the full tax invoice.
    m_sourceKind->InitialCombo(
        {QStringLiteral("0|") + AppText("ABB_TAXDOC"), QStringLiteral("1|") + AppText("FULL_TAXDOC")},
        QStringLiteral("TYPE$Type,X,150"));
    InitReturnGrid(*m_grid, 900);
}

void CTransFrmCreditNote::buildKeyMenu()
{
    m_keyMenu = new QMenu(this);
    m_keyMenu->addAction(AppText("F2_GL_LINES"), this, &CMyEspeciallyFormView::ShowGLLinesDialog);
    m_keyMenu->addAction(AppText("F4_PRINT_COUPON"), this, &CTransFrmCreditNote::PrintReturnCoupon);
    m_keyMenu->addAction(AppText("MESS_CREDITNOTE_03"), this, &CTransFrmCreditNote::ShowDocDetailDialog);
    m_keyMenu->addAction(AppText("F7_PAYMENT_DETAIL"), this, &CTransFrmCreditNote::ShowRefundDialog);
}

void CTransFrmCreditNote::OnInitialUpdate()
{
    CMyEspeciallyFormView::OnInitialUpdate();
    // A drill-down may have loaded a note already.
    if (NewRecord)
        OnClearData();
    Modified = false;
}

bool CTransFrmCreditNote::onCommand(int id)
{
    switch (id) {
    case kCmdRecKey:
        OnKeyMenu();
        return true;
    case kCmdRefundButton:
        ShowRefundDialog();
        return true;
    case kCmdCouponButton:
        PrintReturnCoupon();
        return true;
    case kCmdPrint:
        PrintDocument();
        return true;
    default:
        return CMyEspeciallyFormView::onCommand(id);
    }
}

int CTransFrmCreditNote::GetPrepareFormData(QString& keyField, QString& docNo)
{
    // The key is qualified with its table name, and the number comes from the field on screen, not
    // from m_note.
    keyField = QStringLiteral("KXCreditNote.DocNo");
    docNo = m_docNo->GetData().trimmed();
    return 1;
}

void CTransFrmCreditNote::OnRecFind()
{
    CZDataSource& source = App().MainDataSource;
    // The search runs with the decimals of amounts, and the general setting is put back
    // afterwards. The data source is shared by the whole program, so a return between the two
    // calls would leave the wrong precision behind for others.
    ZOleDb_SetDecimal(source, App().companyConfig.AmountPoint);
    CMyEspeciallyFormView::OnRecFind();
    ZOleDb_SetDecimal(source, App().DecimalCount);
}

// ---- Showing the note

void CTransFrmCreditNote::showHeader()
{
    m_docNo->SetData(m_note.DocNo);
    m_docDate->SetDate(m_note.DocDate);
    m_taxNo->SetData(m_note.TaxNo);
    m_taxDate->SetDate(m_note.TaxDate);
    // Signals are held back because choiceChanged moves the cursor to the bill field, which must
    // happen only when the user makes the choice.
    m_sourceKind->blockSignals(true);
    m_sourceKind->SetComboData(m_note.SourceKind, kComboByPosition);
    m_sourceKind->blockSignals(false);
    m_sourceNo->SetData(m_note.SourceNo);
    // The tax type stays blank until the note has a customer code or a source bill; before that a
    // default 0 would read as a real choice.
    m_taxType->setText(m_note.CustomerCode.isEmpty() && m_note.SourceBillNo.isEmpty() ? QString()
                                                                                      : taxTypeText(m_note.TaxType));
    m_depart->setText(m_note.DepartName);
    m_customerName->SetData(m_note.CustomerName);
    m_address->setPlainText(m_note.CustomerAddress);
    m_discount->SetData(m_note.DiscountAmount);
}

void CTransFrmCreditNote::showLine(int row)
{
    // The row must be a valid index into m_note.Lines; nothing is checked here.
    const CGoodsReturnLine& line = m_note.Lines[size_t(row)];
    const CCompanyConfig& company = App().companyConfig;
    const auto number = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    m_grid->SetData(line.ItemCode, kRetColItemCode, row);
    m_grid->SetData(line.ItemName, kRetColItemName, row);
    m_grid->SetData(line.UnitName, kRetColUnitName, row);
    m_grid->SetData(line.SaleDiscountWord, kRetColSaleDiscount, row);
    m_grid->SetData(number(line.Price, company.PricePoint), kRetColPrice, row);
    m_grid->SetData(number(line.Qty, company.QtyPoint), kRetColQty, row);
    m_grid->SetData(line.ReturnDiscountWord, kRetColReturnDiscount, row);
    m_grid->SetData(number(line.Amount, company.AmountPoint), kRetColAmount, row);
    // The place in this list is the hidden column's number: RowOrder is 0, ItemType 1, BarCode 8.
    // The empty string holds place 21 so that DepartCode stays at 22. An entry put in the middle
    // would shift those after it, and one too few would compile and leave the last column empty.
    // Amounts here carry kReturnTypedDecimals, not the display decimals, so that less is lost to
    // rounding.
    const QString hidden[kRetHiddenCount] = {
        line.RowOrder,
        QString::number(line.ItemType),
        line.MyDescription,
        line.ProjectCode,
        line.AllocateCode,
        number(line.OppositeQty, kReturnTypedDecimals),
        line.OppositeUnit,
        QString::number(line.ExceptTax),
        line.BarCode,
        line.CategoryCode,
        line.GroupCode,
        line.BrandCode,
        line.TypeCode,
        line.FormatCode,
        line.WHCode,
        line.ShelfCode,
        number(line.NetAmount, kReturnTypedDecimals),
        number(line.HomeAmount, kReturnTypedDecimals),
        number(line.BillQty, kReturnTypedDecimals),
        line.PosDocNo,
        number(line.SoldQty, kReturnTypedDecimals),
        QString(),
        line.DepartCode,
        line.CurrencyCode,
        number(line.ExchangeRate, kReturnTypedDecimals),
        number(line.SaleDiscountAmount, kReturnTypedDecimals),
        line.UnitCode,
        number(line.ReturnDiscountAmount, kReturnTypedDecimals),
        line.ReturnRemark1,
        line.ReturnCode,
        number(line.OldAmount, kReturnTypedDecimals),
        QString::number(line.behindindex),
        line.pricestatus,
        QString::number(line.RefLineNumber),
    };
    for (int column = 0; column < kRetHiddenCount; ++column)
        m_grid->SetShadowData(hidden[column], column, row);
}

void CTransFrmCreditNote::showLines()
{
    // The grid is emptied and filled again in the order of m_note.Lines, which makes row and line
    // index equal; OnGridEndEdit relies on that.
    m_grid->DeleteAllRows();
    for (int row = 0; row < int(m_note.Lines.size()); ++row)
        showLine(row);
}

void CTransFrmCreditNote::showTotals()
{
    // Unlike showLines this rewrites the rows in place and removes none, so the grid must already
    // have as many rows as the note has lines. The lines are redrawn too, as a change to one can
    // alter what the others hold.
    m_discount->SetData(m_note.DiscountAmount);
    for (int row = 0; row < int(m_note.Lines.size()); ++row)
        showLine(row);
}

void CTransFrmCreditNote::takeFields()
{
    // Copies the header controls into m_note. The bill number and the discount are left out on
    // purpose of their own handlers: OnSourceNumberKillFocus compares the field with
    // m_note.SourceNo to see a change, and OnDiscountKillFocus checks the amount before it is
    // taken.
    m_note.DocNo = m_docNo->GetData().trimmed();
    m_note.DocDate = m_docDate->GetDate();
    m_note.TaxNo = m_taxNo->GetData().trimmed();
    m_note.TaxDate = m_taxDate->GetDate();
    const QString kind = m_sourceKind->GetComboData(kComboByPosition);
    // An empty choice becomes kReturnSourceNone; toInt alone would turn it into 0, which is the
    // first choice.
    m_note.SourceKind = kind.isEmpty() ? int(kReturnSourceNone) : kind.toInt();
    m_note.CustomerName = m_customerName->GetData();
    m_note.CustomerAddress = m_address->toPlainText();
    // A record the form holds as new is saved as a new note with new rows, as every form
    // inserts it, even when it was keyed in from a note that is no longer stored.
    if (NewRecord) {
        m_note.FormerDocNo.clear();
        ForgetStoredRows();
    }
}

// ---- Loading and clearing

bool CTransFrmCreditNote::OnLoadData(CZRowset* rowset)
{
    if (!rowset || !rowset->IsOpen() || rowset->IsEOF())
        return false;
    // The rowset supplies only the key and the two ledger fields. The note is read again by its
    // number, and the lines that follow use the number held in m_note after that.
    loadNote(rowset->GetFieldValue(QStringLiteral("DocNo")));
    GLFormatCode = rowset->GetFieldValue(QStringLiteral("GLFormat"));
    // Whatever non-zero value is stored, ManualGL becomes 1.
    ManualGL = rowset->GetFieldValueInt(QStringLiteral("GLTransData")) != 0 ? 1 : 0;
    const QString docNo = m_note.DocNo;
    LoadSerialLines(5, docNo);
    LoadLotLines(5, docNo);
    LoadOutputTaxLines(5, docNo, 7);
    LoadARWTaxLines(5, docNo);
    LoadGLLines(docNo, 7);
    ShowDocStatus(m_note.IsConfirm, m_note.IsCancel, 1.0);
    m_docNo->setFocus();
    return true;
}

void CTransFrmCreditNote::loadNote(const QString& docNo)
{
    const CGoodsReturnSettings settings = CurrentGoodsReturnSettings();
    CZDataSource& db = App().MainDataSource;
    // The note is put together in a local and moved into m_note only after the question is
    // answered, so the form keeps its former note while the dialog is open. The question comes up
    // only when the mark is not 1. If the kept lines can't be loaded, the first reading stands.
    CGoodsReturnNote note;
    LoadGoodsReturn(db, docNo, note, settings, 0);
    // A note saved without its completeness mark may still have the lines kept before.
    if (note.IsCompleteSave != 1 && AskYesNo(AppText("CANNOT_SAVEDETAIL_WANT_OLDITEM"))) {
        CGoodsReturnNote kept;
        if (LoadGoodsReturn(db, docNo, kept, settings, 1))
            note = std::move(kept);
    }
    m_note = std::move(note);
    m_docNo->SetDuplicate(false);
    showHeader();
    showLines();
}

void CTransFrmCreditNote::OnClearData()
{
    CMyEspeciallyFormView::OnClearData();
    m_grid->DeleteAllRows();
    m_note = CGoodsReturnNote();
    m_note.DiscountAmount = 0;
    // The date field is filled first, because the note's two dates and the run dates of both
    // number fields are derived from it.
    ShowWorkingDate(*m_docDate);
    m_note.DocDate = m_docDate->GetDate();
    m_note.TaxDate = m_note.DocDate;
    m_docNo->SetRunDate(m_note.DocDate);
    m_taxNo->SetRunDate(m_note.DocDate);
    ManualGL = 0;
    GLFormatCode = GetGLFormatOfGroup(kReturnFormatGroup);
    showHeader();
    // The next free numbers are offered.
    m_docNo->ClearData();
    m_taxNo->ClearData();
    if (CColorLabel* label = statusLabel())
        label->hide();
    m_docNo->setFocus();
    Modified = false;
}

// ---- The returned sale, the quantities and the discount

void CTransFrmCreditNote::OnSourceNumberKillFocus()
{
    if (!NewRecord)
        return;
    // Leaving the number unchanged keeps the quantities already typed.
    const QString number = m_sourceNo->GetData().trimmed();
    // With a bill loaded and a quantity cut from 3 to 1, tabbing through the field changes
    // nothing. If no lines were found, the same number is tried again.
    if (number == m_note.SourceNo && !m_note.Lines.empty())
        return;
    afterSourceChosen();
}

void CTransFrmCreditNote::afterSourceChosen()
{
    // The typed header is taken first, since showHeader below rewrites the controls from m_note
    // and would otherwise bring back the older values.
    takeFields();
    const CGoodsReturnSettings settings = CurrentGoodsReturnSettings();
    CZDataSource& db = App().MainDataSource;
    // Only a full tax invoice is looked up as one; a bill and an unset kind are both searched as a
    // bill.
    const int kind = m_note.SourceKind == kReturnSourceTaxInvoice ? kReturnSourceTaxInvoice : kReturnSourceBill;
    // Lines are read only when the bill itself was loaded, but header and grid are redrawn either
    // way, so the screen shows what m_note now holds.
    if (LoadSourceBill(db, kind, m_sourceNo->GetData().trimmed(), m_note, settings))
        LoadSourceLines(db, m_note, settings);
    showHeader();
    showLines();
    // A walk-in bill brings no name or address the save will demand: the clerk types them first.
    if (QWidget* field = missingNameOrAddressField(); field && !m_note.Lines.empty())
        field->setFocus();
}

// Maps a refusal to the control the user has to fill in; nullptr means the refusal concerns
// neither the name nor the address.
QWidget* CTransFrmCreditNote::nameOrAddressField(GoodsReturnRefusal refusal) const
{
    switch (refusal) {
    case kReturnNoCustomer:
        return m_customerName;
    case kReturnNoAddress:
        return m_address;
    default:
        return nullptr;
    }
}

void CTransFrmCreditNote::OnSourceLookup()
{
    // A stored note keeps its sale, whichever way another one would be named.
    if (!NewRecord)
        return;
    const bool taxInvoice = m_sourceKind->GetComboData(kComboByPosition) == QLatin1String("1");
    CZRowset rows(&App().MainDataSource);
    CExZList list(window());
    // COALESCE counts a NULL mark as 0, so sales where the marks were never set are listed too.
    // When nothing is chosen the method ends quietly, and speaks up only if the list reports an
    // error.
    if (!list.Browse2(&rows,
                      taxInvoice ? QStringLiteral("TransFrmTaxInvoiceConfig") : QStringLiteral("TransFrmPosConfig"),
                      QStringLiteral("COALESCE(ISCREDITNOTE, 0) = 0 AND COALESCE(ISCANCEL, 0) = 0"))) {
        if (!list.LastError().isEmpty())
            ShowMessage(list.LastError());
        return;
    }
    m_sourceNo->SetData(rows.GetFieldValue(taxInvoice ? QStringLiteral("TaxNo") : QStringLiteral("DocNo")).trimmed());
    // Called directly, without the check for an unchanged number, so picking the same bill again
    // does load it again.
    afterSourceChosen();
    if (!missingNameOrAddressField())
        m_grid->Select(kRetColItemCode, 0);
}

void CTransFrmCreditNote::onGridNotify(int code, int column, int row)
{
    if (code == kGridEditEnded)
        OnGridEndEdit(column, row);
    else if (code == kGridRowDeleted)
        OnGridRowDeleted(row);
    else if (code == kGridRowCommand)
        OnGridRowDetail(row);
}

void CTransFrmCreditNote::OnGridEndEdit(int column, int row)
{
    // Only the quantity column is open to change, and a row outside the note's lines is ignored.
    if (column != kRetColQty || row < 0 || row >= int(m_note.Lines.size()))
        return;
    takeFields();
    // An entry that can't be read as a number gives no value and no message. In each case the row
    // is then redrawn from m_note, so the cell never keeps text the note did not accept.
    const std::optional<double> typed = ReadTypedCell(m_grid, kRetColQty, row);
    if (typed && !SetReturnQty(m_note, size_t(row), *typed, CurrentGoodsReturnSettings()))
        ShowMessage(AppText("MSG_RETURN_QTY_WRONG"));
    showLine(row);
}

void CTransFrmCreditNote::OnGridRowDeleted(int row)
{
    takeFields();
    RemoveReturnLine(m_note, size_t(row), CurrentGoodsReturnSettings());
    // The grid has to have dropped its row by now: showTotals writes the remaining lines over rows
    // 0 onwards and deletes none.
    showTotals();
}

void CTransFrmCreditNote::OnDiscountKillFocus()
{
    // Read before the change is tried, so the message names the limit the typed amount was
    // measured against.
    const double limit = m_note.MaxDiscount;
    const std::optional<double> typed = ReadTypedField(m_discount);
    if (typed && !SetReturnDiscount(m_note, *typed, CurrentGoodsReturnSettings()))
        ShowMessage(AppText("WARING_CNENTERDISCOUNT_AMT").arg(FormatAmount(limit, App().companyConfig.AmountPoint)));
    m_discount->SetData(m_note.DiscountAmount);
}

// ---- Keys and the key menu

bool CTransFrmCreditNote::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    // Page Up and F6 do nothing here, but true marks them as used, which keeps them from the base
    // form.
    case Qt::Key_PageUp:
    case Qt::Key_F6:
        return true;
    case Qt::Key_PageDown:
        m_grid->Select(kRetColItemCode, 0);
        return true;
    case Qt::Key_F2:
        ShowGLLinesDialog();
        return true;
    case Qt::Key_F3:
        PrintReturnCoupon();
        return true;
    case Qt::Key_F5: {
        const QString docNo = m_docNo->GetData().trimmed();
        if (docNo.isEmpty())
            return true;
        // Ctrl is tested before Shift, so Ctrl+Shift+F5 cancels the return and does not confirm
        // it. Without a document number F5 in any combination is used up with no effect.
        if (modifiers.testFlag(Qt::ControlModifier))
            CancelReturn(QStringLiteral("KXCreditNote"), docNo);
        else if (modifiers.testFlag(Qt::ShiftModifier))
            ConfirmDocument(QStringLiteral("KXCreditNote"), docNo, QStringLiteral("DocNo"));
        else
            ShowDocDetailDialog();
        return true;
    }
    case Qt::Key_F7:
        ShowRefundDialog();
        return true;
    default:
        return false;
    }
}

void CTransFrmCreditNote::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(event);
}

void CTransFrmCreditNote::resizeEvent(QResizeEvent* event)
{
    CMyEspeciallyFormView::resizeEvent(event);
    // The columns share the room the grid gains or loses.
    SpreadGridColumns(*m_grid, m_grid->width());
}

bool CTransFrmCreditNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_address && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both the main Enter and the keypad one count, but only with Ctrl; a plain Enter still
        // starts a new line in the address. Returning true keeps the key from the text box.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            m_grid->Select(kRetColQty, 0);
            m_grid->setFocus();
            return true;
        }
    }
    // The address is taken here but the event still goes on, because the text box needs its own
    // FocusOut handling.
    if (watched == m_address && event->type() == QEvent::FocusOut)
        takeFields();
    return CMyEspeciallyFormView::eventFilter(watched, event);
}

void CTransFrmCreditNote::OnKeyMenu()
{
    // Opens the menu up and to the left of the cursor, allowing 17 pixels per action and one more
    // row. With four actions that is 17 * 5 = 85, so a cursor at (600, 500) puts the corner at
    // (450, 415).
    const QPoint at = QCursor::pos() - QPoint(150, 17 * (int(m_keyMenu->actions().size()) + 1));
    m_keyMenu->popup(at);
}
