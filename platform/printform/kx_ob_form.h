#pragma once
// The printed-form engine: a layout file (see resources/forms/README.md) drawn page by page
// for a job of documents. The owner form answers the layout's variables and fills its
// tables through callbacks, so the engine knows nothing about bills or vouchers.
//
// A job: DeleteContents, GetFileData(layout), then AddDocProperty once per document (its
// pages, the RowOrder that finds it again, its detail count), then PrintJob on a paged
// device (QPrinter for paper and preview, QPdfWriter for PDF: one code path, so they page
// alike). For each document the engine calls the next-document callback with its RowOrder,
// fills every table of the layout through the table callback, then draws the document's
// pages, asking the variable callback for every field with the page within the document.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
struct CFormLayout;
struct FormItem;

// A named table of a layout (for example "MAIN_DETAIL"): its columns carry variable names;
// the owner fills rows with InsertData and AddNewRow, the engine spreads them over pages.
class CKXTableItem {
public:
    explicit CKXTableItem(const QString& name, QStringList columnVariables);
    const QString& name() const { return m_name; }
    int GetColSize() const { return int(m_columns.size()); }
    QString GetColVariable(int column) const;  // empty outside 0..GetColSize()-1
    // Gives the current row a value; a variable given twice in one row keeps the last value.
    void InsertData(const QString& variable, const QString& value);
    // Closes the current row and begins the next.
    void AddNewRow();

    // What was filled: rows closed by AddNewRow (a row never closed is not printed).
    int rowCount() const { return int(m_rows.size()); }
    QString value(int row, const QString& variable) const;  // empty when not given
    void clearRows();

private:
    QString m_name;
    QStringList m_columns;
    std::vector<std::vector<std::pair<QString, QString>>> m_rows;
    std::vector<std::pair<QString, QString>> m_current;
};

// The callbacks of PrintForm/PrintJob; owner is what the caller passed.
// The text of a field: name as written in the layout, page counted from 0 within the document.
using FormVariableCallback = std::function<QString(void* owner, const QString& name, unsigned page)>;
// Fills one table of the layout for the current document; the result is the owner's own.
using FormTableCallback = std::function<int(void* owner, CKXTableItem* table, const QString& tableName)>;
// Moves the owner to the document registered with rowOrder; 0 when it is gone (the
// document is then skipped).
using FormNextDocCallback = std::function<int(void* owner, int rowOrder)>;

class CKXObForm {
public:
    CKXObForm();
    ~CKXObForm();
    CKXObForm(const CKXObForm&) = delete;
    CKXObForm& operator=(const CKXObForm&) = delete;

    // Forgets the layout and the registered documents.
    void DeleteContents();
    // Loads a layout file; false when it cannot be read or parsed, with LastError() naming
    // the file and the line.
    bool GetFileData(const QString& path);
    QString LastError() const { return m_lastError; }
    const CFormLayout* layout() const { return m_layout.get(); }

    // Detail lines that fit on one page: the items per page of the layout's first table
    // ("MAIN_DETAIL" when there is one); 0 without a layout or a table.
    int GetItemPerPage() const;
    // Registers one document of the job.
    void AddDocProperty(int pages, int rowOrder, int detailCount);
    int documentCount() const { return int(m_docs.size()); }
    int PageTotal() const;  // pages of all registered documents

    // Before a job: back to the first document.
    void OnPrepareFormPrinting();
    // While a page is drawn: the current document's page count and detail count (its item
    // maximum), and whether the page is its last.
    int CurDocPageCount() const;
    int CurDocItemMax() const;
    bool IsEndPageOfCurDoc() const;

    // Draws page jobPage (0-based over the whole job) onto painter, whose device has the
    // layout's page size; calls the next-document and table callbacks when the page is the
    // first of a document. False when the page lies outside the job.
    bool PrintForm(QPainter& painter, int jobPage, void* owner, const FormVariableCallback& variable,
                   const FormTableCallback& table, const FormNextDocCallback& nextDoc);
    // The whole job (or pages fromPage..toPage, 1-based, 0 for all) onto a paged device,
    // page size and orientation from the layout. False, with LastError(), when the device
    // fails to begin or to start a new page: a failed printer is never counted as printed.
    bool PrintJob(QPagedPaintDevice& device, void* owner, const FormVariableCallback& variable,
                  const FormTableCallback& table, const FormNextDocCallback& nextDoc, int fromPage = 0, int toPage = 0);
    // Asks for the text of every barcode of the job, as a print would, and checks that its
    // symbology can draw it: false, with LastError() naming the field, the page and the
    // text, at the first that cannot. Run before a job, so a sheet never prints half its bars.
    bool CheckBarcodes(void* owner, const FormVariableCallback& variable, const FormTableCallback& table,
                       const FormNextDocCallback& nextDoc);
    // Gives device the layout's paper, orientation and margins (a printer that cannot keep
    // the margins keeps its own; the drawing moves so the page still looks the same).
    // False without a layout.
    bool ApplyPageLayout(QPagedPaintDevice& device) const;

private:
    struct Doc {
        int pages;
        int rowOrder;
        int detailCount;
    };
    // The document of a job page and the page within it; false outside the job.
    bool locatePage(int jobPage, int* doc, int* page) const;
    // Makes doc the current document: moves the owner to it and fills the tables.
    void enterDocument(int doc, void* owner, const FormTableCallback& table, const FormNextDocCallback& nextDoc);
    void drawPage(QPainter& painter, int page, void* owner, const FormVariableCallback& variable);
    // Whether the item shows on the current page of the current document.
    bool isShown(const FormItem& item) const;
    // What an item prints on the current page: a field's answer, a text as written.
    QString itemText(const FormItem& item, void* owner, const FormVariableCallback& variable) const;

    std::unique_ptr<CFormLayout> m_layout;
    std::vector<std::unique_ptr<CKXTableItem>> m_tables;
    std::vector<Doc> m_docs;
    QString m_lastError;
    int m_curDoc = -1;           // index into m_docs of the document being drawn
    int m_curPage = 0;           // page within that document
    bool m_curDocFound = false;  // the owner found the current document
};
