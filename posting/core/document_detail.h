#pragma once
// What an accounting document keeps beside its own header and lines: its VAT rows,
// withholding-tax rows, hand-keyed ledger lines, serial numbers and lots (and the deposit
// and money lists that no document fills yet), its GL format and the flag that says its
// voucher is keyed by hand. The document form derives from this class (CMyEspeciallyFormView)
// and calls the operations below from its own load, save, delete and cancel.
//
// Every load, save, delete and cancel answers whether all of its statements ran; the
// first failure stops it and leaves the reason in LastError. None of them opens a
// transaction: they run inside the caller's, so a failure rolls the document's whole save
// back (CBaseDBFormView::RunRecordWork).
//
// keyDocNo is the number the rows are stored under now (the conditions of updates and
// deletes), docNo the number written into them: a document saved under a new number
// passes the number it loaded and the number it saves.
//
// Document codes the callers pass: saveFrom (VAT, withholding-tax and serial rows: 5 goods
// return, -1 POS bill), transType (lot rows: 0 to 3 documents that create lots, kept in
// KXLotMaster; 4 to 10 documents that consume them, kept in KXLotOut; any other value
// touches nothing), source (voucher and VAT rows: 7 goods return, -1 POS bill) and process
// (VAT rows: 2 goods return).

#include <QDate>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <vector>

#include "posting/core/document_rows.h"
#include "posting/gl/gl_posting.h"

class CMakeSQLScript;
class CZDataSource;
class CZRowset;

// What a document holds beside its header and lines, in memory: its lists and their marks.
// A unit that runs again after a conflict starts from a copy taken before its first try
// (CDocumentDetail::KeepLists), so everything kept here is put back alike.
struct CDocumentLists {
    std::vector<_MULTITAX_LIST> TaxLines;
    std::vector<_WTAX_LIST> WTaxLines;
    std::vector<_MONEYREC_LIST> MoneyLines;   // no document fills it yet
    std::vector<_DEPOSIT_LIST> DepositLines;  // no document fills it yet
    std::vector<_ACCOUNT_LIST> GLLines;
    std::vector<_SERIAL_LIST> SerialLines;
    std::vector<_LOTITEM_LIST> LotLines;
    std::array<double, 13> MoneySummary{};  // totals that belong with MoneyLines
    double GLDebitTotal = 0;                // of GLLines, as the GL lines dialog last summed them
    double GLCreditTotal = 0;
    int ManualGL = 0;      // 1: the voucher is written from GLLines, not by the posting engine
    QString GLFormatCode;  // a KXGLFormat code: its book is the voucher's (and the VAT rows')
    int TaxLineCount = 0;  // VAT rows last loaded, or rows with a tax number last keyed
    QString TaxBookCode;   // written into VAT rows; a POS bill's rows are deleted or cancelled by it
};

class CDocumentDetail : public CDocumentLists {
public:
    // The rows are read from and written to db (the company database by default).
    explicit CDocumentDetail(CZDataSource* db = nullptr);
    virtual ~CDocumentDetail() = default;

    CZDataSource& detailSource() const { return *m_db; }

    // The posting engine; the document form sets its selection (VoucherDocNo, DocNo,
    // DocDate, Source, GLDocType) before PostDocumentGL.
    CGLPosting GLEngine;
    // With ManualGL 1: SaveManualGLLines under the engine's voucher number, document
    // number, date and Source, whatever GLDocType says. Otherwise the engine's routine of
    // GLDocType (an index without a routine posts nothing). False when a write failed.
    bool PostDocumentGL();

    // Why the last operation failed; empty after a success.
    QString LastError;

    // VAT rows. table: "KXOutputTax" or "KXInputTax"; saveFrom takes no part in a load.
    // A load appends to TaxLines (it does not empty it) and counts into TaxLineCount.
    bool LoadTaxLines(const QString& table, int saveFrom, const QString& docNo, int source);
    bool LoadOutputTaxLines(int saveFrom, const QString& docNo, int source);
    // Writes TaxLines to KXInputTax (isPurchase not 0) or KXOutputTax: a stored row without
    // tax number or date is deleted, a new one skipped, the others written and numbered
    // (LineNumber) from 0.
    bool SaveTaxLines(int isPurchase, int saveFrom, const QString& keyDocNo, const QString& docNo, const QDate& docDate,
                      const QString& arApCode, int process, int source);
    bool SaveOutputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QDate& docDate,
                            const QString& arCode, int process, int source);
    // The document's KXOutputTax rows; for a POS bill (saveFrom -1) only those of TaxBookCode.
    bool DeleteTaxLines(int saveFrom, const QString& docNo, int source);
    bool CancelTaxLines(int saveFrom, const QString& docNo, int source);

    // Withholding-tax rows (KXARWTaxList, or KXAPWTaxList when isPurchase is not 0).
    bool LoadWTaxLines(const QString& table, int saveFrom, const QString& docNo);
    bool LoadARWTaxLines(int saveFrom, const QString& docNo);
    bool SaveWTaxLines(int isPurchase, int saveFrom, const QString& keyDocNo, const QString& docNo,
                       const QDate& docDate, const QString& arApCode);
    bool SaveARWTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QDate& docDate,
                         const QString& arCode);

    // The voucher in the book of GLFormatCode.
    bool LoadGLLines(const QString& docNo, int source);
    // Replaces the voucher stored under keyDocNo by one written from GLLines under docNo:
    // lines with an account (numbered from 0, IsManualKey 1), then the header (Amount the
    // sum of their debits, MyDescription "POS"), even when there is no line.
    bool SaveManualGLLines(const QString& keyDocNo, const QString& docNo, const QDate& docDate, int source);
    // The stored document's voucher (its number and source, in whatever book): deleted, or
    // marked cancelled with its reversal added: each line again with debit and credit
    // exchanged, numbered from 100, IsCancel 1.
    bool DeleteGLVoucher(const QString& docNo, int source);
    bool CancelGLVoucher(const QString& docNo, int source);

    // Serial numbers; each does nothing (and succeeds) unless the company keeps serials
    // (SerialItem). What a save or a delete does to KXSerialMaster depends on saveFrom:
    //   1-3 bring serials in: save writes the master row, delete removes it;
    //   4, 6, 7 issue them: save sets StockStatus 2, delete 0; 8 likewise with 1;
    //   5, 9 take them back: save sets StockStatus 0, delete 2.
    // A serial replaced in a stored row first has the delete effect applied to the
    // replaced number, then the save effect to the new one.
    bool LoadSerialLines(int saveFrom, const QString& docNo);
    bool SaveSerialLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QDate& docDate,
                         const QString& apCode);
    bool DeleteSerialLines(int saveFrom, const QString& docNo);

    // Lots by transType (see above).
    bool LoadLotLines(int transType, const QString& docNo);
    bool SaveLotLines(int transType, const QString& keyDocNo, const QString& docNo, const QDate& docDate);
    bool DeleteLotLines(int transType, const QString& docNo);

    // Keeps a document with a single VAT row in step with its header: nothing without a
    // tax number and date; else the first row takes the values (its own description is
    // kept when it has one), or a new row is added when there is none. Each of the before-tax,
    // exempt, VAT and zero-rated figures goes in its own column.
    void SetTaxLine(const QString& taxNo, const QString& taxDate, double taxRate, double beforeTaxAmount,
                    double exceptTaxAmount, double taxAmount, const QString& shortTaxDesc, const QString& taxGroup,
                    double zeroTaxAmount = 0);
    void AddGLLine(const QString& accountCode, const QString& description, const QString& departCode,
                   const QString& projectCode, const QString& allocateCode, double debit, double credit, int rowOrder);

    // The lists as they stand now, put back by the function answered: what a save, delete or
    // cancel runs again from when the server aborted a try that had read back rows it stored.
    std::function<void()> KeepLists();
    // Every row held taken as one never stored (RowOrder -1): the next save inserts them all,
    // as for a new document keyed in from one that is no longer stored.
    void ForgetStoredRows();

    void ClearTaxLines() { TaxLines.clear(); }
    void ClearWTaxLines() { WTaxLines.clear(); }
    void ClearMoneyLines();
    void ClearDepositLines() { DepositLines.clear(); }
    void ClearGLLines() { GLLines.clear(); }
    void ClearSerialLines() { SerialLines.clear(); }
    void ClearLotLines() { LotLines.clear(); }
    // Every list emptied; the format, the manual flag and the tax book stay.
    void ClearAllLines();

private:
    bool fail(const QString& why);
    bool execute(const QString& sql, const QVariantList& values);
    bool open(CZRowset& rowset, const QString& sql, const QVariantList& values);
    // A line's stored row is found by storedRow: the key values, then the line's RowOrder
    // (-1 for a line not stored yet). A line left blank drops its stored row; a filled one
    // rewrites its stored row in place or adds a new one.
    bool dropStoredRow(const QString& table, const QString& storedRow, const QVariantList& key, int rowOrder);
    bool writeLineRow(CMakeSQLScript& script, const QString& table, const QString& storedRow, const QVariantList& key,
                      int rowOrder);
    QString voucherBook();
    bool serialDeleteEffect(int saveFrom, const QString& ctrlNo);
    bool serialSaveEffect(int saveFrom, const _SERIAL_LIST& row, const QString& docNo, const QDate& docDate,
                          const QString& apCode);
    bool readLotMasterOf(_LOTITEM_LIST& row);

    CZDataSource* m_db;
};
