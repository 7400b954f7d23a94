/*
 * Checks, writes and posts a goods return. ConfirmSaveData runs first, without locks, to refuse
 * early and to put the VAT figures into the detail lists. SaveGoodsReturn then runs
 * WriteGoodsReturn in a transaction, retries it on conflicts and restores the note and the lists
 * after a failed try. The writer locks the sale and the stored note, repeats the checks that other
 * notes can upset, undoes the former version and writes the new one. After the commit PostReturnGL
 * waits for the start mark and posts the voucher in a transaction of its own.
 */
#include "backoffice/core/goods_return_save.h"

#include <algorithm>

#include "backoffice/core/goods_return_coupon.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_points.h"
#include "backoffice/core/goods_return_rows.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/stock_queue_signal.h"
#include "framework/core/user_log.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/insert_batch.h"
#include "platform/db/make_sql_script.h"
#include "pos/core/sale_line_items.h"
#include "posting/core/document_detail.h"
#include "posting/core/sale_returns.h"
#include "posting/stockjob/sale_locks.h"

namespace {

// The walk-in customer's name: a note needs a named customer.
const char* const kWalkInCustomer = "ลูกค้าทั่วไป";

// Must be called straight after the failed step, as it takes the data source's last error; what
// names the step in front of it.
bool writeFailed(CZDataSource& db, QString* error, const char* what)
{
    return ReturnFailed(error, QStringLiteral("%1: %2").arg(QLatin1String(what), db.lastError()));
}

QString isoDayOf(const QDate& date) { return date.toString(Qt::ISODate); }

// Such a line has no item behind it, so it is excused from the unit, shelf and warehouse checks
// and gets no packing rates.
bool isTextLine(const QString& itemCode) { return itemCode.isEmpty() || itemCode == QLatin1String("."); }

// The detail text lands in the check's ItemCode member, whatever it names: an item, a sale, a note
// or a coupon.
bool refused(QString* error, GoodsReturnRefusal refusal, const QString& detailText = {})
{
    return ReturnFailed(error, GoodsReturnRefusalText({refusal, detailText}));
}

// The note's one VAT row carries its four figures, each in its own column.
void setNoteTaxLine(CDocumentDetail& detail, const CGoodsReturnNote& note)
{
    // An invalid tax date is passed on as empty text.
    detail.SetTaxLine(note.TaxNo, note.TaxDate.isValid() ? isoDayOf(note.TaxDate) : QString(), note.TaxRate,
                      note.SumofBeforeTax, note.SumOfExceptTax, note.SumOfTaxAmount, AppText("CN_TAX_DESCRIPTION"),
                      QString(), note.SumOfZeroTax);
}

void addNoteText(CMakeSQLScript& row, const char* column, const QString& value)
{
    row.AddFieldForSave(QLatin1String(column), value, kFieldText);
}
void addNoteValue(CMakeSQLScript& row, const char* column, const QVariant& value)
{
    row.AddFieldValue(QLatin1String(column), value);
}

// Writes one note, once, inside a transaction the caller has opened. It changes the note and the
// detail lists as it goes and puts nothing back on failure; SaveGoodsReturn does that.
class CReturnWriter {
public:
    CReturnWriter(CZDataSource& db, CGoodsReturnNote& note, CDocumentDetail& detail,
                  const CGoodsReturnSettings& settings, QString* error)
        : m_db(db), m_note(note), m_detail(detail), m_settings(settings), m_error(error)
    {
    }

    // The order is fixed: locks, then checks on what the locks hold still, then the undo of the
    // former version, then the new rows, and last the sale's figures and the points, which depend
    // on those rows.
    bool write()
    {
        if (m_note.DocNo.trimmed().isEmpty())
            return refused(m_error, kReturnNoDocNo);
        if (!m_note.DocDate.isValid())
            return refused(m_error, kReturnNoDate);
        // Done before the checks and totals, so that they see the same lines that are written.
        DropUnreturnedLines(m_note, m_settings);
        const QString former = m_note.FormerDocNo;
        const QString docNo = m_note.DocNo;
        // Under the sale's lock what the other notes took back is final until the commit.
        if (!LockLiveSale(m_db, m_note.SourceBillNo))
            return refused(m_error, kReturnSaleNotLive, m_note.SourceBillNo);
        // Then the stored note, before any of its rows or the member's: in the order every
        // writer of a sale takes them.
        if (!m_note.isNew() && !LockReturnsWhere(m_db, QStringLiteral("DocNo = ?"), {m_note.FormerDocNo}))
            return writeFailed(m_db, m_error, "the stored goods return");
        // ConfirmSaveData made this check without a lock; another note may have taken back the
        // same goods since.
        const CGoodsReturnCheck quantities = CheckReturnableQty(m_db, m_note);
        if (!quantities.ok())
            return ReturnFailed(m_error, GoodsReturnRefusalText(quantities));
        // The other notes as they stand now decide the open discount and this note's share
        // of the sale's figures.
        if (!ReadEarlierReturns(m_db, m_note))
            return refused(m_error, kReturnUnreadable);
        // The totals rest on the earlier returns just read, and the credit check below rests on
        // the totals.
        RecalcTotals(m_note, m_settings);
        if (const CGoodsReturnCheck credit = CheckReturnCredit(m_note, m_settings); !credit.ok())
            return ReturnFailed(m_error, GoodsReturnRefusalText(credit));
        // The VAT row may hold the figures from before the recalculation, so it is set again.
        if (!m_detail.TaxLines.empty())
            setNoteTaxLine(m_detail, m_note);
        // Also fills m_stored, which queueStock and the refresh of the former sale need further
        // down.
        if (!m_note.isNew() && !undoFormer())
            return false;
        // Must precede writeHeader, which stores the format in the note's GLFormat column.
        if (m_detail.GLFormatCode.isEmpty())
            m_detail.GLFormatCode = GetGLFormatOfGroup(m_db, kReturnFormatGroup);
        if (!writeHeader())
            return false;
        if (!writeLines() || !writeLink())
            return false;
        // These take the former number next to the new one, because a re-saved note may have been
        // renumbered.
        if (!m_detail.SaveSerialLines(kReturnSaveFrom, former, docNo, m_note.DocDate, m_note.CustomerCode) ||
            !m_detail.SaveLotLines(kReturnSaveFrom, former, docNo, m_note.DocDate) ||
            !m_detail.SaveOutputTaxLines(kReturnSaveFrom, former, docNo, m_note.DocDate, m_note.CustomerCode,
                                         kReturnTaxProcess, kReturnSource) ||
            !m_detail.SaveARWTaxLines(kReturnSaveFrom, former, docNo, m_note.DocDate, m_note.CustomerCode))
            return ReturnFailed(m_error, m_detail.LastError);
        if (!WriteReturnCoupon(m_db, m_note, kCouponWrite))
            return writeFailed(m_db, m_error, "the return coupon");
        if (!queueStock())
            return false;
        // Just a voucher keyed by hand is written with the note; otherwise posting is left to
        // PostReturnGL after the commit.
        if (m_detail.ManualGL == 1 && !m_detail.SaveManualGLLines(former, docNo, m_note.DocDate, kReturnSource))
            return ReturnFailed(m_error, m_detail.LastError);
        // Runs once the new lines and link stand, since the balance is computed from the returns
        // as stored.
        if (!refreshSale(m_note.SourceBillNo))
            return false;
        // A note moved to another sale gives the first one back what it took.
        if (!m_note.isNew() && !m_stored.InvoiceNo.isEmpty() && m_stored.InvoiceNo != m_note.SourceBillNo &&
            !refreshSale(m_stored.InvoiceNo))
            return false;
        // For a re-saved note this follows the give-back in undoFormer, so the points are taken
        // once for the version now stored.
        if (!TakeNotePoints(m_db, {m_note.DocNo, m_note.SourceBillNo, m_note.CustomerCode, m_note.DocDate},
                            PointLinesOf(m_note), m_settings))
            return writeFailed(m_db, m_error, "the member's points");
        return reloadDetail();
    }

private:
    // The sale's balance and its returned-in-full mark from its live returns.
    bool refreshSale(const QString& saleDocNo)
    {
        // writeFailed answers false, so the whole expression is true just when both steps worked,
        // and the error is set otherwise.
        return (RecomputeSaleBalance(m_db, saleDocNo, m_settings.AmountPoint) &&
                RefreshSaleReturnedMark(m_db, saleDocNo)) ||
               writeFailed(m_db, m_error, "the sale's balance");
    }

    // The sub-lists as stored now, so that the next save updates the rows written here
    // instead of adding them again.
    bool reloadDetail()
    {
        // The lists are emptied before loading, so that the rows just saved do not stand beside
        // their reloaded copies.
        const QString& docNo = m_note.DocNo;
        m_detail.ClearTaxLines();
        m_detail.ClearWTaxLines();
        m_detail.ClearSerialLines();
        m_detail.ClearLotLines();
        m_detail.TaxLineCount = 0;
        return (m_detail.LoadOutputTaxLines(kReturnSaveFrom, docNo, kReturnSource) &&
                m_detail.LoadARWTaxLines(kReturnSaveFrom, docNo) && m_detail.LoadSerialLines(kReturnSaveFrom, docNo) &&
                m_detail.LoadLotLines(kReturnSaveFrom, docNo)) ||
               ReturnFailed(m_error, m_detail.LastError);
    }

    // What the stored version did is undone before the new one is written: its points go
    // back to the member, its sale lines are looked at again, its lines and link go.
    bool undoFormer()
    {
        bool found = false;
        // Read by the former number, since the note in hand may already carry a new one.
        if (!ReadStoredReturn(m_db, m_note.FormerDocNo, m_stored, &found))
            return writeFailed(m_db, m_error, "the stored goods return");
        if (!found)
            return refused(m_error, kReturnNotStored, m_note.FormerDocNo);
        // The flags are tested on the row as stored now, not on the note in memory: it may have
        // been posted, confirmed or cancelled after it was loaded.
        if (const CGoodsReturnCheck state = CheckStoredReturn(m_stored); !state.ok())
            return ReturnFailed(m_error, GoodsReturnRefusalText(state));
        if (const CGoodsReturnCheck coupon = CheckSpentCoupon(m_db, m_note, false); !coupon.ok())
            return ReturnFailed(m_error, GoodsReturnRefusalText(coupon));
        // Before the deletes below, because the points are worked out from rows that are about to
        // go.
        if (!GiveBackReturnPoints(m_db, m_stored, m_settings))
            return writeFailed(m_db, m_error, "the former points");
        // Reopening comes first: it finds the sale's lines through the note's lines, which the
        // first delete removes. A count of 0 deleted rows is accepted; a negative one is a
        // failure.
        if (!ReopenCreditedLines(m_db, m_stored.DocNo) ||
            m_db.Execute(QStringLiteral("DELETE FROM KXCreditNoteSub WHERE DocNo = ? AND IsPos = 1"),
                         {m_stored.DocNo}) < 0 ||
            m_db.Execute(QStringLiteral("DELETE FROM KXInvCreditNote WHERE CreditNoteNo = ?"), {m_stored.DocNo}) < 0)
            return writeFailed(m_db, m_error, "the former lines");
        // A renumbered note's voucher and stock job row stay under the former number
        // otherwise: the voucher is posted anew under the new one.
        if (m_note.DocNo != m_stored.DocNo) {
            if (m_db.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo = ? AND DocType = ?"),
                             {m_stored.DocNo, kReturnProcessDoc}) < 0)
                return writeFailed(m_db, m_error, "the former stock job row");
            // A voucher keyed by hand is left to SaveManualGLLines in write(), which is given the
            // former number.
            if (m_detail.ManualGL != 1 && !m_detail.DeleteGLVoucher(m_stored.DocNo, kReturnSource))
                return ReturnFailed(m_error, m_detail.LastError);
        }
        return true;
    }

    // Inserts the header of a new note, or updates the stored one found by its former number,
    // which is also how a note gets renumbered.
    bool writeHeader()
    {
        const CGoodsReturnNote& n = m_note;
        CMakeSQLScript row;
        row.ClearFieldDataTemp();
        addNoteText(row, "DocNo", n.DocNo);
        addNoteText(row, "TaxNo", n.TaxNo);
        addNoteValue(row, "TaxDate", n.TaxDate);
        addNoteValue(row, "DocDate", n.DocDate);
        row.AddFieldForSave(QStringLiteral("TaxType"), n.TaxType);
        addNoteText(row, "ArCode", n.CustomerCode);
        addNoteText(row, "DepartCode", n.DepartCode);
        addNoteText(row, "SaleCode", n.SaleCode);
        addNoteValue(row, "TaxRate", n.TaxRate);
        addNoteText(row, "MyDescription", n.MyDescription);
        addNoteValue(row, "SumOldAmount", n.SumOldAmount);
        addNoteValue(row, "SumTrueAmount", n.SumTrueAmount);
        addNoteValue(row, "SumofDiffAmount", n.SumofDiffAmount);
        addNoteValue(row, "DiscountAmount", n.DiscountAmount);
        addNoteValue(row, "SumofBeforeTax", n.SumofBeforeTax);
        addNoteValue(row, "SumOfTaxAmount", n.SumOfTaxAmount);
        addNoteValue(row, "SumOfTotalTax", n.SumOfTotalTax);
        addNoteValue(row, "SumOfZeroTax", n.SumOfZeroTax);
        addNoteValue(row, "SumOfExceptTax", n.SumOfExceptTax);
        addNoteValue(row, "NetDebtAmount", n.NetDebtAmount);
        addNoteText(row, "CurrencyCode", n.CurrencyCode);
        addNoteValue(row, "ExchangeRate", n.ExchangeRate);
        // The format settled in write() is stored, so a default taken from the group is kept with
        // the note.
        addNoteText(row, "GLFormat", m_detail.GLFormatCode);
        row.AddFieldForSave(QStringLiteral("GLTransData"), m_detail.ManualGL);
        row.AddFieldForSave(QStringLiteral("ReturnMoney"), 1);
        row.AddFieldForSave(QStringLiteral("IsPos"), 1);
        addNoteText(row, "PosDocNo", n.SourceNo);
        addNoteText(row, "AllocateCode", n.AllocateCode);
        addNoteText(row, "ProjectCode", n.ProjectCode);
        addNoteText(row, "BillGroup", n.BillGroup);
        addNoteText(row, "CouponCode", n.CouponCode);
        // Without a coupon code the amount is stored as 0, whatever the note still holds.
        addNoteValue(row, "CouponAmount", n.CouponCode.isEmpty() ? 0.0 : n.CouponAmount);
        addNoteText(row, "ArName", n.CustomerName);
        addNoteText(row, "ArAddress", n.CustomerAddress);
        const QDateTime now = CurrentDateTime();
        // A re-save touches the editor columns and leaves the creator and the creation time as
        // they were.
        addNoteText(row, n.isNew() ? "CreatorCode" : "LastEditorCode", m_settings.UserCode);
        addNoteValue(row, n.isNew() ? "CreateDateTime" : "LastEditDateT", now);
        // The note is whole once this transaction commits; its stock job mark is for the
        // lines written now, not for those of an earlier save.
        row.AddFieldForSave(QStringLiteral("IsCompleteSave"), 1);
        row.AddFieldForSave(QStringLiteral("GLStartPosting"), 0);
        if (n.isNew()) {
            if (!row.InsertDB(m_db, QStringLiteral("KXCreditNote")))
                return ReturnFailed(m_error, row.lastError());
            return true;
        }
        // Exactly one row must change. If none did and there is no database error, the note is no
        // longer stored under its former number, and that is what the user is told.
        if (row.UpdateDB(m_db, QStringLiteral("KXCreditNote"), QStringLiteral("DocNo = ?"), {n.FormerDocNo}) != 1)
            return row.lastError().isEmpty() ? refused(m_error, kReturnNotStored, n.FormerDocNo)
                                             : ReturnFailed(m_error, row.lastError());
        return true;
    }

    // Writes the note's lines afresh; for a re-saved note undoFormer has already deleted the
    // former ones, so nothing is updated in place.
    bool writeLines()
    {
        const CGoodsReturnNote& n = m_note;
        const int amountPoint = m_settings.AmountPoint;
        // Read once, so that the lines of a new note share one behindindex; those of a re-saved
        // note keep the value they carry.
        const qint64 savedAt = n.isNew() ? GetServerTime() : 0;
        // The items' packing rates are read for the whole note and its lines written in one
        // statement: a save's round trips do not grow with its lines.
        QStringList itemCodes;
        // Text lines are left out, having no packing rates to read.
        for (const CGoodsReturnLine& line : n.Lines)
            if (!isTextLine(line.ItemCode))
                itemCodes << line.ItemCode;
        CSaleLineItems items;
        if (!items.Read(m_db, itemCodes))
            return writeFailed(m_db, m_error, "the items' packing rates");
        CInsertBatch lines(QStringLiteral("KXCreditNoteSub"));
        CMakeSQLScript row;
        for (size_t i = 0; i < n.Lines.size(); ++i) {
            const CGoodsReturnLine& line = n.Lines[i];
            // Quantity, price and amount are rounded first and the other figures derived from the
            // rounded values, so the stored columns agree with each other.
            const double qty = XRound(line.Qty, m_settings.QtyPoint);
            const double price = XRound(line.Price, m_settings.PricePoint);
            // The net below takes the VAT out of this rounded amount: 107.00 at a rate of 7 gives
            // 107 * 100 / 107 = 100.00, while a line that is not taxable keeps 107.00.
            const double amount = XRound(line.Amount, amountPoint);
            // Only a taxable line carries VAT to take out.
            const double net =
                line.ExceptTax == kLineTaxable ? XRound(amount * 100.0 / (n.TaxRate + 100.0), amountPoint) : amount;
            row.ClearFieldDataTemp();
            addNoteText(row, "DocNo", n.DocNo);
            addNoteText(row, "TaxNo", n.TaxNo);
            addNoteValue(row, "DocDate", n.DocDate);
            addNoteText(row, "ArCode", n.CustomerCode);
            addNoteText(row, "SaleCode", n.SaleCode);
            addNoteText(row, "ItemCode", line.ItemCode);
            addNoteText(row, "InvoiceNo", n.SourceBillNo);
            addNoteText(row, "UnitCode", line.UnitCode);
            addNoteValue(row, "DiscQty", qty);
            addNoteValue(row, "TempQty", qty);
            addNoteValue(row, "Price", price);
            addNoteText(row, "DiscountWord", line.ReturnDiscountWord);
            addNoteValue(row, "Amount", amount);
            // What separates the full price from the credited amount: 3 pieces at 100.00 credited
            // with 270.00 store a discount of 30.00.
            addNoteValue(row, "DiscountAmount", XRound(price * qty - amount, amountPoint));
            row.AddFieldForSave(QStringLiteral("ItemType"), line.ItemType);
            addNoteText(row, "MyDescription", line.MyDescription);
            addNoteText(row, "ProjectCode", line.ProjectCode);
            addNoteText(row, "AllocateCode", line.AllocateCode);
            addNoteValue(row, "OppositeQty", line.OppositeQty);
            addNoteText(row, "OppositeUnit", line.OppositeUnit);
            row.AddFieldForSave(QStringLiteral("ExceptTax"), line.ExceptTax);
            addNoteText(row, "BarCode", line.BarCode);
            addNoteText(row, "CategoryCode", line.CategoryCode);
            addNoteText(row, "GroupCode", line.GroupCode);
            addNoteText(row, "BrandCode", line.BrandCode);
            addNoteText(row, "TypeCode", line.TypeCode);
            addNoteText(row, "FormatCode", line.FormatCode);
            addNoteText(row, "WHCode", line.WHCode);
            addNoteText(row, "ShelfCode", line.ShelfCode);
            addNoteValue(row, "NetAmount", net);
            // The net in home currency: 100.00 at an exchange rate of 35 is stored as 3500.00.
            addNoteValue(row, "HomeAmount", XRound(net * n.ExchangeRate, amountPoint));
            addNoteValue(row, "BillQty", line.BillQty);
            // A department or currency the line lacks is taken from the note.
            addNoteText(row, "DepartCode", line.DepartCode.isEmpty() ? n.DepartCode : line.DepartCode);
            addNoteText(row, "CurrencyCode", line.CurrencyCode.isEmpty() ? n.CurrencyCode : line.CurrencyCode);
            addNoteValue(row, "ExchangeRate", line.ExchangeRate < 1 ? n.ExchangeRate : line.ExchangeRate);
            // Counted from 0 over the lines that are left, so three lines get 0, 1 and 2.
            // RefLineNumber is the sale's line number and is what ReopenCreditedLines matches on.
            row.AddFieldForSave(QStringLiteral("LineNumber"), int(i));
            row.AddFieldForSave(QStringLiteral("TransState"), 0);
            row.AddFieldForSave(QStringLiteral("IsPos"), 1);
            addNoteText(row, "SaleDiscWord", line.SaleDiscountWord);
            addNoteValue(row, "SaleDiscAmount", line.SaleDiscountAmount);
            addNoteText(row, "ReturnCode", line.ReturnCode);
            addNoteValue(row, "OLDAMOUNT", line.OldAmount);
            row.AddFieldForSave(QStringLiteral("RefLineNumber"), line.RefLineNumber);
            // A single-unit item's rates are 1; a unit without a packing row leaves them unset.
            if (const SaleLineItem item = items.Of(line.ItemCode, line.UnitCode);
                !isTextLine(line.ItemCode) && !item.packingMissing) {
                addNoteValue(row, "PackingRate1", item.packingRate1);
                addNoteValue(row, "PackingRate2", item.packingRate2);
            }
            row.AddFieldForSave(QStringLiteral("IsProcess"), n.isNew() ? 0 : 1);
            addNoteValue(row, "behindindex", n.isNew() || line.behindindex == 0 ? savedAt : line.behindindex);
            if (!lines.Add(row, m_db.yearType()))
                return ReturnFailed(m_error, lines.lastError());
        }
        // Add collects the rows and Flush sends them, so without this call the step below would
        // find no lines of the note.
        if (!lines.Flush(m_db))
            return ReturnFailed(m_error, lines.lastError());
        // The sale's credited lines are looked at again by the stock job.
        if (!ReopenCreditedLines(m_db, n.DocNo))
            return writeFailed(m_db, m_error, "the sale's lines");
        return true;
    }

    // Stores the row that ties the note to its sale; ReadStoredReturn gets the sale's number back
    // from it. A plain insert is enough, because undoFormer has removed the former link.
    bool writeLink()
    {
        const CGoodsReturnNote& n = m_note;
        CMakeSQLScript row;
        row.ClearFieldDataTemp();
        addNoteValue(row, "DocDate", n.DocDate);
        addNoteText(row, "ArCode", n.CustomerCode);
        addNoteText(row, "CreditNoteNo", n.DocNo);
        row.AddFieldForSave(QStringLiteral("ReturnMoney"), 1);
        row.AddFieldForSave(QStringLiteral("ReturnStatus"), 1);
        addNoteText(row, "InvoiceNo", n.SourceBillNo);
        // Old and new rate are the same, which is why ExchangeProfit is written as 0 below.
        addNoteValue(row, "InvExchangeRate", n.ExchangeRate);
        addNoteValue(row, "NewExchangeRate", n.ExchangeRate);
        addNoteValue(row, "OldAmount", n.SumOldAmount);
        addNoteValue(row, "DiffAmount", n.SumofDiffAmount);
        addNoteValue(row, "TrueAmount", n.SumofDiffAmount);
        addNoteValue(row, "HomeAmount1", n.SumofDiffAmount);
        addNoteValue(row, "HomeAmount2", n.SumofDiffAmount);
        addNoteValue(row, "ExchangeProfit", 0.0);
        row.AddFieldForSave(QStringLiteral("BillType"), 0);
        if (!row.InsertDB(m_db, QStringLiteral("KXInvCreditNote")))
            return ReturnFailed(m_error, row.lastError());
        return true;
    }

    // The items of both versions are queued; a version that moved to another date also
    // has its former items rebuilt from the former date, which the lines left.
    bool queueStock()
    {
        // Repeated codes and text lines may go in here; QueueReturnItems drops them.
        QStringList items;
        for (const CGoodsReturnLine& line : m_note.Lines)
            items << line.ItemCode;
        const int processCase = m_note.isNew() ? kStockCaseNew : kStockCaseResave;
        bool ok = true;
        if (!m_note.isNew()) {
            // A note moved from the 3rd to the 5th queues its former items from the 3rd and its
            // present ones from the 5th. On an unchanged date both lists go out as one, so an item
            // taken off the note is still looked at. The former codes come from m_stored, as their
            // rows are already deleted.
            if (m_stored.DocDate.isValid() && m_stored.DocDate != m_note.DocDate)
                ok = QueueReturnItems(m_db, m_stored.ItemCodes, m_stored.DocDate, processCase);
            else
                items = m_stored.ItemCodes + items;
        }
        // Nothing more is queued once a step has failed. The last insert hands the note to the
        // stock job and must add exactly one row.
        ok = ok && QueueReturnItems(m_db, items, m_note.DocDate, processCase) &&
             m_db.Execute(QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, ?)"),
                          {m_note.DocNo, kReturnProcessDoc}) == 1;
        return ok || writeFailed(m_db, m_error, "the stock requests");
    }

    CZDataSource& m_db;
    // Changed in place: lines are dropped and totals recalculated here.
    CGoodsReturnNote& m_note;
    CDocumentDetail& m_detail;
    const CGoodsReturnSettings& m_settings;
    // May be null; the text is then not kept, but the failure is still returned.
    QString* m_error;
    // Filled by undoFormer and therefore empty for a new note; code that reads it tests isNew()
    // first.
    CStoredReturn m_stored;
};

}  // namespace

// Turns a refusal into the user's text, empty when there is none. The check's ItemCode fills the
// placeholder and, depending on the refusal, holds an item, coupon, sale or note code. The
// deleting flag changes the wording for the refusals that a delete shares with a save.
QString GoodsReturnRefusalText(const CGoodsReturnCheck& check, bool deleting)
{
    switch (check.Refusal) {
    case kReturnOk:
        return {};
    case kReturnPostedGL:
        return AppText(deleting ? "MSG_CN_POSTED_NO_DELETE" : "MSG_CN_POSTED_NO_EDIT");
    case kReturnConfirmed:
        return AppText(deleting ? "MSG_CN_CONFIRMED_NO_DELETE" : "MSG_CN_CONFIRMED_NO_EDIT");
    case kReturnCancelled:
        return AppText(deleting ? "MSG_CN_CANCELLED_NO_DELETE" : "MSG_CN_CANCELLED_NO_EDIT");
    case kReturnNoDocNo:
        return AppText(deleting ? "MESS_ERROR_CREDITNOTE_01" : "CANNOT_SAVE_NOTDOCNO");
    case kReturnNoDate:
        return AppText("MESS_OPENWORD_04");
    case kReturnNoCustomer:
        return AppText("MSG_CN_NO_CUSTOMER");
    case kReturnNoAddress:
        return AppText("MSG_CN_NO_ADDRESS");
    case kReturnNoRefund:
        return AppText("MESS_COUPON_ERROR");
    case kReturnCouponTaken:
        return AppText("MSG_CN_COUPON_CODE_TAKEN").arg(check.ItemCode);
    case kReturnLineNoUnit:
    case kReturnLineNoShelf:
    case kReturnLineNoWarehouse: {
        // The three cases share one sentence: the general text, the item's code and then what is
        // missing on it.
        const char* what = check.Refusal == kReturnLineNoUnit    ? "NOT_SET_UNITCODE"
                           : check.Refusal == kReturnLineNoShelf ? "NOT_SET_SHELFCODE"
                                                                 : "NOT_SET_WHCODE";
        return AppText("NOT_SAVE_FORMITEM") + QStringLiteral("  ") + check.ItemCode + QStringLiteral("  ") +
               AppText(what);
    }
    case kReturnVoucherConfirmed:
        return AppText("MSG_CN_VOUCHER_CONFIRMED_NO_CANCEL");
    case kReturnQtyOver:
        return AppText("MSG_CN_QTY_OVER").arg(check.ItemCode);
    case kReturnUnreadable:
        return AppText("MSG_CN_RETURNS_UNREAD");
    case kReturnNothingTaken:
        return AppText("MSG_CN_NOTHING_TAKEN");
    case kReturnDiscountOver:
        return AppText("MSG_CN_DISCOUNT_OVER").arg(check.ItemCode);
    case kReturnCreditOutOfRange:
        return AppText("MSG_CN_CREDIT_OUT_OF_RANGE").arg(check.ItemCode);
    case kReturnCreditOverSale:
        return AppText("MSG_CN_CREDIT_OVER_SALE").arg(check.ItemCode);
    case kReturnSaleNotLive:
        return AppText("MSG_CN_SALE_NOT_LIVE").arg(check.ItemCode);
    case kReturnNotStored:
        return AppText("MSG_CN_NOT_STORED").arg(check.ItemCode);
    case kReturnCancelledAlready:
        return AppText("MSG_CN_CANCELLED_NO_CANCEL");
    case kReturnCouponSpent:
        return AppText("MSG_CN_COUPON_SPENT").arg(check.ItemCode);
    case kReturnFiguresUnsound:
        return AppText("MSG_CN_FIGURES_UNSOUND").arg(check.ItemCode);
    case kReturnDiscountUnplaced:
        return AppText("MSG_CN_DISCOUNT_UNPLACED").arg(check.ItemCode, check.Most);
    }
    return {};
}

// The name is tested first, so a note lacking both reports the customer. Spaces around the name
// and letter case make no difference.
GoodsReturnRefusal MissingNameOrAddress(const CGoodsReturnNote& note)
{
    const QString name = note.CustomerName.trimmed();
    if (name.isEmpty() || name.compare(QString::fromUtf8(kWalkInCustomer), Qt::CaseInsensitive) == 0)
        return kReturnNoCustomer;
    if (note.CustomerAddress.trimmed().isEmpty())
        return kReturnNoAddress;
    return kReturnOk;
}

// Stops at the first refusal, with the tests on the note itself ahead of most database reads. It
// holds no lock, so its answer on quantities can be out of date by the time of the save;
// CReturnWriter::write asks again. When it passes, the detail lists hold the note's VAT row.
CGoodsReturnCheck ConfirmSaveData(CZDataSource& db, CGoodsReturnNote& note, CDocumentDetail& detail,
                                  const CGoodsReturnSettings& settings)
{
    const auto refuse = [](GoodsReturnRefusal refusal, const QString& detailText = {}) {
        return CGoodsReturnCheck{refusal, detailText};
    };
    if (note.IsPostGL == 1)
        return refuse(kReturnPostedGL);
    if (note.IsConfirm == 1)
        return refuse(kReturnConfirmed);
    if (note.IsCancel == 1)
        return refuse(kReturnCancelled);
    if (note.DocNo.trimmed().isEmpty())
        return refuse(kReturnNoDocNo);
    if (!note.DocDate.isValid())
        return refuse(kReturnNoDate);
    if (const GoodsReturnRefusal missing = MissingNameOrAddress(note); missing != kReturnOk)
        return refuse(missing);
    // With pay type 0 a coupon code is required, with 2 a chosen kind of refund; other pay types
    // ask for nothing here.
    if ((settings.CnPayType == 0 && note.CouponCode.isEmpty()) ||
        (settings.CnPayType == 2 && note.RefundType == kRefundNotChosen))
        return refuse(kReturnNoRefund);
    // The former code goes along so that a re-saved note can be told apart from another owner of
    // its coupon.
    if (ReturnCouponCodeTaken(db, note.CouponCode, note.FormerCouponCode))
        return refuse(kReturnCouponTaken, note.CouponCode);
    for (const CGoodsReturnLine& line : note.Lines) {
        note.ItemCodes << line.ItemCode;
        // Lines of item type 1 and text lines need no unit, shelf or warehouse.
        if (line.ItemType == 1 || isTextLine(line.ItemCode))
            continue;
        if (line.UnitCode.isEmpty())
            return refuse(kReturnLineNoUnit, line.ItemCode);
        if (line.ShelfCode.isEmpty())
            return refuse(kReturnLineNoShelf, line.ItemCode);
        if (line.WHCode.isEmpty())
            return refuse(kReturnLineNoWarehouse, line.ItemCode);
    }
    // A note whose lines credit nothing is refused here, before the writer drops such lines.
    if (std::none_of(note.Lines.begin(), note.Lines.end(),
                     [&settings](const CGoodsReturnLine& line) { return TakesSomethingBack(line, settings); }))
        return refuse(kReturnNothingTaken);
    if (const CGoodsReturnCheck quantities = CheckReturnableQty(db, note); !quantities.ok())
        return quantities;
    if (const CGoodsReturnCheck credit = CheckReturnCredit(note, settings); !credit.ok())
        return credit;
    // A stored note loaded without its VAT rows would get a second row beside the stored
    // one, which kept the figures of the earlier save: the figures go onto the stored row.
    const bool holdsStoredRow = std::any_of(detail.TaxLines.begin(), detail.TaxLines.end(),
                                            [](const _MULTITAX_LIST& row) { return row.RowOrder != -1; });
    // A RowOrder of -1 marks a VAT row that is not stored yet; with any other value in the list
    // the stored row is already there.
    if (!note.isNew() && !holdsStoredRow) {
        // The unsaved rows are set aside and put back behind the loaded ones, so the stored row
        // comes first when the figures are set.
        const auto unsaved = detail.TaxLines;
        detail.ClearTaxLines();
        if (!detail.LoadOutputTaxLines(kReturnSaveFrom, note.FormerDocNo, kReturnSource))
            return refuse(kReturnUnreadable);
        detail.TaxLines.insert(detail.TaxLines.end(), unsaved.begin(), unsaved.end());
    }
    setNoteTaxLine(detail, note);
    return {};
}

// Needs an open transaction around it, and leaves the note half changed when it fails.
bool WriteGoodsReturn(CZDataSource& db, CGoodsReturnNote& note, CDocumentDetail& detail,
                      const CGoodsReturnSettings& settings, QString* error)
{
    if (!CReturnWriter(db, note, detail, settings, error).write())
        return false;
    // From here on the note counts as stored under this number: the next save finds its header by
    // FormerDocNo and compares its coupon with FormerCouponCode.
    note.FormerDocNo = note.DocNo;
    note.FormerCouponCode = note.CouponCode;
    note.IsCompleteSave = 1;
    return true;
}

// Runs the write and its log entry as one unit that may be tried several times. Either both are
// committed, or the note and the lists end up as the caller passed them.
bool SaveGoodsReturn(CZDataSource& db, CGoodsReturnNote& note, CDocumentDetail& detail,
                     const CGoodsReturnSettings& settings, QString* error)
{
    // What a failed save must leave as it found: the note and the detail lists.
    const CGoodsReturnNote before = note;
    // KeepLists hands back a function that restores the lists; it may run after each failed try.
    const std::function<void()> restoreLists = detail.KeepLists();
    const auto restore = [&] {
        note = before;
        restoreLists();
    };
    // Decided before the write, which turns a new note into a stored one.
    const int work = note.isNew() ? 0 : 1;
    // With the log book off this counts as done. Otherwise one log row must be written, or the
    // save is undone with it.
    const auto logged = [&] {
        return settings.LogBookUse == 0 ||
               WriteUserLog(db, settings.LogBookUse, settings.UserCode, AppText("34000"), 0, work, kCmdGoodsReturn,
                            isoDayOf(note.DocDate), note.DocNo, int(note.Lines.size())) == 1;
    };
    // Each try starts from the note and the lists as they were given.
    const UnitRun run = RunRetryingConflicts(db, [&] {
        CZTransaction transaction(db);
        if (!transaction.StartTransaction())
            return ReturnFailed(error, db.lastError());
        // Logged inside the transaction, so a save that is rolled back leaves no log entry behind.
        if (!WriteGoodsReturn(db, note, detail, settings, error) || !logged()) {
            transaction.Abort();
            restore();
            return false;
        }
        // A failed commit needs the restore too, as WriteGoodsReturn has already moved the former
        // number and coupon code on.
        if (!transaction.Commit()) {
            restore();
            return ReturnFailed(error, transaction.lastError());
        }
        return true;
    }, error);
    // The conflict message replaces the database's own text once the retries have run out.
    if (run == UnitRun::Conflicted)
        return ReturnFailed(error, AppText("MSG_UNIT_CONFLICT").arg(before.DocNo));
    if (run != UnitRun::Done)
        return false;
    // Sent after the commit, when the queued requests can be seen by other connections.
    SignalStockQueued();
    return true;
}

// Posts the voucher of a note that is already saved and committed. A failure here leaves the saved
// note standing, so the result is separate from that of the save.
GoodsReturnPost PostReturnGL(CZDataSource& db, const CGoodsReturnNote& note, CDocumentDetail& detail,
                             CGLStartWaiter& waiter, int maxLooks, QString* error)
{
    // A voucher keyed by hand was written with the note; the stock job refreshes the sale.
    if (detail.ManualGL == 1)
        return kReturnPosted;
    // The wait comes before the transaction is opened, so this function holds no locks while it
    // looks for the mark.
    switch (WaitForGLStart(db, note.DocNo, true, waiter, maxLooks)) {
    case GLStartWait::Marked:
        break;
    case GLStartWait::NotMarked:
        return kReturnNotMarked;
    case GLStartWait::Cancelled:
        return kReturnWaitCancelled;
    }
    // The engine belongs to detail and may hold another document's settings, so the ones used here
    // are set anew: one document, no range.
    CGLPosting& engine = detail.GLEngine;
    engine.IsRange = 0;
    engine.Source = kReturnSource;
    engine.GLDocType = kReturnSource;
    engine.VoucherDocNo = note.DocNo;
    engine.DocNo = note.DocNo;
    engine.DocDate = note.DocDate;
    engine.SetStartWaiter(&waiter);
    engine.SetStartMaxLooks(maxLooks);

    const UnitRun run = RunRetryingConflicts(db, [&] {
        CZTransaction transaction(db);
        if (!transaction.StartTransaction())
            return ReturnFailed(error, db.lastError());
        // The sale, then the note, before the voucher: in the order every writer takes them.
        const bool posted = LockReturnAndItsSale(db, note.DocNo) && detail.PostDocumentGL() &&
                            RefreshSaleReturnedMark(db, note.SourceBillNo);
        if (!posted) {
            // The error text is taken before Abort, which could replace the data source's last
            // error.
            ReturnFailed(error, detail.LastError.isEmpty() ? db.lastError() : detail.LastError);
            transaction.Abort();
            return false;
        }
        return transaction.Commit() || ReturnFailed(error, transaction.lastError());
    }, error);
    // The waiter is the caller's while the engine lives on in detail, so the pointer is taken back
    // whatever the outcome was.
    engine.SetStartWaiter(nullptr);
    if (run == UnitRun::Conflicted)
        ReturnFailed(error, AppText("MSG_UNIT_CONFLICT").arg(note.DocNo));
    // A conflict that outlasted the retries is reported as a failed posting as well; the error
    // text tells them apart.
    return run == UnitRun::Done ? kReturnPosted : kReturnPostFailed;
}

// An empty text means that the voucher is posted.
QString GoodsReturnPostText(GoodsReturnPost result)
{
    switch (result) {
    case kReturnPosted:
        return {};
    case kReturnNotMarked:
        return AppText("MSG_CN_NOT_MARKED");
    case kReturnWaitCancelled:
        return AppText("MSG_CN_WAIT_CANCELLED");
    case kReturnPostFailed:
        return AppText("MSG_CN_POST_FAILED");
    }
    return {};
}

// The order decides what is reported: a note both posted and cancelled is refused as posted.
CGoodsReturnCheck CheckStoredReturn(const CStoredReturn& stored)
{
    if (stored.IsPostGL != 0)
        return {kReturnPostedGL, {}};
    if (stored.IsConfirm != 0)
        return {kReturnConfirmed, {}};
    if (stored.IsCancel != 0)
        return {kReturnCancelled, {}};
    return {};
}

// Both end days count: a membership from the 1st to the 31st holds on the 1st and on the 31st. A
// null begin or expiry date matches no day, a blank MemberID is no member, and a failed read
// answers false too.
bool IsValidMember(CZDataSource& db, const QString& customerCode, const QDate& date)
{
    if (customerCode.isEmpty() || !date.isValid())
        return false;
    CZRowset row(&db);
    return row.Open(QStringLiteral("SELECT MemberID FROM KXAr WHERE Code = ? AND BeginDate <= ? AND ExpireDate >= ?"),
                    {customerCode, date, date}) &&
           !row.IsEOF() && !row.GetFieldValue(1).trimmed().isEmpty();
}
