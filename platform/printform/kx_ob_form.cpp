/*
 * Drives a print job over the registered documents and leaves the drawing of single items and
 * tables to the form painter functions. A job page is resolved to a document and a page within it;
 * when the document changes, the owner is moved to it and the tables are refilled before drawing.
 * The current document, its page and whether it was found are shared state that the visibility and
 * text helpers read, so they must be set first.
 */
#include "platform/printform/kx_ob_form.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "platform/core/ui_texts.h"
#include "platform/printform/form_layout.h"
#include "platform/printform/form_painter.h"

CKXObForm::CKXObForm() = default;
CKXObForm::~CKXObForm() = default;

void CKXObForm::DeleteContents()
{
    m_layout.reset();
    m_tables.clear();
    m_docs.clear();
    m_lastError.clear();
    // The position is reset together with m_docs, because m_curDoc indexes that list and would
    // otherwise point into an empty one.
    OnPrepareFormPrinting();
}

bool CKXObForm::GetFileData(const QString& path)
{
    // A layout that does not load leaves none behind: nothing prints from half of it.
    m_tables.clear();
    m_layout = ReadFormLayout(path, &m_lastError);
    if (!m_layout)
        return false;
    m_lastError.clear();
    // One table item per layout table, in the same order: drawPage pairs the two lists by index.
    for (const FormTable& table : m_layout->tables)
        m_tables.push_back(std::make_unique<CKXTableItem>(table.name, table.variables()));
    return true;
}

int CKXObForm::GetItemPerPage() const
{
    if (!m_layout || m_layout->tables.empty())
        return 0;
    const auto& tables = m_layout->tables;
    const auto main = std::find_if(tables.begin(), tables.end(),
                                   [](const FormTable& table) { return table.name == QLatin1String("MAIN_DETAIL"); });
    return (main != tables.end() ? *main : tables.front()).itemsPerPage;
}

void CKXObForm::AddDocProperty(int pages, int rowOrder, int detailCount)
{
    // A negative count is held to 0, since it would make the running page totals go backwards.
    m_docs.push_back({std::max(pages, 0), rowOrder, detailCount});
}

int CKXObForm::PageTotal() const
{
    int total = 0;
    for (const Doc& doc : m_docs)
        total += doc.pages;
    return total;
}

void CKXObForm::OnPrepareFormPrinting()
{
    m_curDoc = -1;
    m_curPage = 0;
    m_curDocFound = false;
}

int CKXObForm::CurDocPageCount() const { return m_curDoc >= 0 ? m_docs[size_t(m_curDoc)].pages : 0; }

int CKXObForm::CurDocItemMax() const { return m_curDoc >= 0 ? m_docs[size_t(m_curDoc)].detailCount : 0; }

bool CKXObForm::IsEndPageOfCurDoc() const { return m_curDoc >= 0 && m_curPage == m_docs[size_t(m_curDoc)].pages - 1; }

bool CKXObForm::locatePage(int jobPage, int* doc, int* page) const
{
    if (jobPage < 0)
        return false;
    int first = 0;
    // first is the job page where document d begins. With documents of 2, 0 and 3 pages, job page
    // 3 passes the first two and lands in the third at page 1; a document without pages never
    // matches.
    for (size_t d = 0; d < m_docs.size(); ++d) {
        if (jobPage < first + m_docs[d].pages) {
            *doc = int(d);
            *page = jobPage - first;
            return true;
        }
        first += m_docs[d].pages;
    }
    return false;
}

void CKXObForm::enterDocument(int doc, void* owner, const FormTableCallback& table, const FormNextDocCallback& nextDoc)
{
    m_curDoc = doc;
    m_curPage = 0;
    // The same table objects serve every document, so rows left from the previous one would print
    // with the new ones.
    for (const auto& item : m_tables)
        item->clearRows();
    m_curDocFound = !nextDoc || nextDoc(owner, m_docs[size_t(doc)].rowOrder) != 0;
    if (!m_curDocFound || !table)
        return;
    for (const auto& item : m_tables)
        table(owner, item.get(), item->name());
}

bool CKXObForm::isShown(const FormItem& item) const
{
    const bool first = m_curPage == 0;
    const bool last = IsEndPageOfCurDoc();
    // On a one-page document page 0 is both first and last, so First and Last items show and
    // NotLast ones do not.
    return item.pages == FormPages::All || (item.pages == FormPages::First && first) ||
           (item.pages == FormPages::Last && last) || (item.pages == FormPages::NotLast && !last);
}

QString CKXObForm::itemText(const FormItem& item, void* owner, const FormVariableCallback& variable) const
{
    if (item.kind != FormItemKind::Field)
        return item.text;
    // CheckBarcodes and drawPage both take their text from here, so a barcode is checked with the
    // same number formatting it is drawn with.
    return FormatFormNumber(variable ? variable(owner, item.text, unsigned(m_curPage)) : QString(), item.decimals);
}

void CKXObForm::drawPage(QPainter& painter, int page, void* owner, const FormVariableCallback& variable)
{
    m_curPage = page;
    const CFormLayout& layout = *m_layout;
    const FormPageScale scale = FormPageScale::of(painter, layout);
    for (const FormItem& item : layout.items)
        if (isShown(item))
            DrawFormItem(painter, scale, item, itemText(item, owner, variable));
    for (size_t t = 0; t < layout.tables.size(); ++t)
        DrawFormTable(painter, scale, layout.tables[t], *m_tables[t], page * layout.tables[t].itemsPerPage);
}

bool CKXObForm::PrintForm(QPainter& painter, int jobPage, void* owner, const FormVariableCallback& variable,
                          const FormTableCallback& table, const FormNextDocCallback& nextDoc)
{
    int doc = 0;
    int page = 0;
    if (!m_layout || !locatePage(jobPage, &doc, &page))
        return false;
    // The callbacks run only when the document changes; its further pages reuse the rows already
    // filled.
    if (doc != m_curDoc)
        enterDocument(doc, owner, table, nextDoc);
    // A document the owner no longer finds leaves its pages blank.
    if (m_curDocFound)
        drawPage(painter, page, owner, variable);
    return true;
}

bool CKXObForm::CheckBarcodes(void* owner, const FormVariableCallback& variable, const FormTableCallback& table,
                              const FormNextDocCallback& nextDoc)
{
    if (!m_layout) {
        m_lastError = UiText(QStringLiteral("FORM_NO_LAYOUT"), QStringLiteral("No form layout is loaded"));
        return false;
    }
    OnPrepareFormPrinting();
    bool sound = true;
    const int total = PageTotal();
    for (int jobPage = 0; jobPage < total && sound; ++jobPage) {
        int doc = 0;
        locatePage(jobPage, &doc, &m_curPage);
        if (doc != m_curDoc) {
            // enterDocument resets m_curPage to 0, so the page just located is kept and put back
            // for isShown and itemText.
            const int page = m_curPage;
            enterDocument(doc, owner, table, nextDoc);
            m_curPage = page;
        }
        for (const FormItem& item : m_layout->items) {
            if (!m_curDocFound || item.barcode == FormBarcode::None || !isShown(item))
                continue;
            const QString text = itemText(item, owner, variable);
            const QString why = FormBarcodeFault(item.barcode, text);
            if (why.isEmpty())
                continue;
            m_lastError = UiText(QStringLiteral("FORM_BARCODE_FAULT"),
                                 QStringLiteral("%1 on page %2: \"%3\" cannot be printed as a barcode (%4)"))
                              .arg(item.text, QString::number(jobPage + 1), text, why);
            sound = false;
            break;
        }
    }
    // Leaves no current document, so the print that follows enters the first one afresh and fills
    // its tables again.
    OnPrepareFormPrinting();
    return sound;
}

bool CKXObForm::ApplyPageLayout(QPagedPaintDevice& device) const
{
    if (!m_layout)
        return false;
    // When the device refuses the whole layout, margins included, size and orientation are set on
    // their own and the device keeps its margins, which FormPageScale::of makes up for.
    if (!device.setPageLayout(m_layout->pageLayout())) {
        device.setPageSize(m_layout->pageSize);
        device.setPageOrientation(m_layout->orientation);
    }
    return true;
}

bool CKXObForm::PrintJob(QPagedPaintDevice& device, void* owner, const FormVariableCallback& variable,
                         const FormTableCallback& table, const FormNextDocCallback& nextDoc, int fromPage, int toPage)
{
    if (!m_layout) {
        m_lastError = UiText(QStringLiteral("FORM_NO_LAYOUT"), QStringLiteral("No form layout is loaded"));
        return false;
    }
    const int total = PageTotal();
    // Turns the 1-based inclusive range into a 0-based half-open one: pages 2 to 3 give from 1 and
    // to 3, which covers job pages 1 and 2.
    const int from = fromPage > 0 ? fromPage - 1 : 0;
    const int to = toPage > 0 ? std::min(toPage, total) : total;  // one past the last job page
    const QString failed = UiText(QStringLiteral("FORM_PRINT_FAILED"), QStringLiteral("The printer stopped the job"));

    ApplyPageLayout(device);
    QPainter painter;
    if (!painter.begin(&device)) {
        m_lastError = failed;
        return false;
    }
    OnPrepareFormPrinting();
    bool pageOpen = true;  // the device begins with a page of its own
    for (int jobPage = from; jobPage < to; ++jobPage) {
        int doc = 0;
        int page = 0;
        locatePage(jobPage, &doc, &page);
        if (doc != m_curDoc)
            enterDocument(doc, owner, table, nextDoc);
        if (!m_curDocFound)
            continue;
        // A page is opened only when there is something to draw on it, so a skipped document
        // leaves no blank sheet and the first drawn page uses the one the device began with.
        if (!pageOpen && !device.newPage()) {
            m_lastError = failed;
            painter.end();
            return false;
        }
        pageOpen = false;
        drawPage(painter, page, owner, variable);
    }
    // Finishing the job can fail as well, so success is reported only after end.
    if (!painter.end()) {
        m_lastError = failed;
        return false;
    }
    return true;
}
