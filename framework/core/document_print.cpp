/*
 * Runs the print command against a host that supplies the layouts, rows, dialog and printer.
 * PrintDocument asks the user what to print and calls PrintDocumentKind once for each chosen kind:
 * document, slip, then tax form. Each call loads a layout, opens the host's rowset on the range,
 * registers every document that has pages, and starts one job. The host's CDocumentPrintMembers
 * carry the mode, the page total and the remembered choices between these steps, so the mode must
 * be set before the rowset is opened. The first kind that fails ends the command.
 */
#include "framework/core/document_print.h"

#include "platform/db/zoledb.h"

namespace {

// The message of a layout that does not load, by kind.
constexpr const char* kCannotLoadKeys[] = {kMsgCannotLoadForm, kMsgCannotLoadSlipForm, kMsgCannotLoadTaxForm};

QString layoutOf(CDocumentPrintHost& host, int kind)
{
    switch (kind) {
    case kPrintDocumentForm:
        return host.currentFormFile();
    case kPrintSlipForm:
        return host.slipFormFile();
    // Any kind other than the first two is treated as the tax form.
    default:
        return host.taxFormFile();
    }
}

bool loadKindLayout(CDocumentPrintHost& host, int kind, const QString& file)
{
    QString why;
    if (host.loadLayout(file, &why))
        return true;
    // The kind is used directly as an index, so the key array must keep the order of
    // PrintFormKind, and kind must be 0, 1 or 2.
    QString message = host.text(kCannotLoadKeys[kind]);
    if (!why.isEmpty())
        message += QLatin1Char('\n') + why;
    host.showMessage(message);
    return false;
}

int rowOrderOf(const CZRowset& rowset)
{
    QString text = rowset.GetFieldValue(QStringLiteral("RowOrder"));
    // The field arrives as text that may hold thousands separators: "1,234" gives 1234. Text that
    // is not a number gives 0.
    return text.remove(QLatin1Char(',')).trimmed().toInt();
}

}  // namespace

bool SelectFormMayPreview(const CSelectFormData& data)
{
    // Each flag counts as 0 or 1, so document plus slip gives 2 and refuses the preview.
    return int(data.document) + int(data.slip) + int(data.taxForm) == 1;
}

bool SelectFormMayPrint(const CSelectFormData& data) { return data.document || data.slip || data.taxForm; }

int PagesForDocument(int detailCount, int itemsPerPage)
{
    // Zero pages tells PrintDocumentKind to skip the document; the test also keeps the division
    // below from dividing by zero.
    if (detailCount <= 0 || itemsPerPage <= 0)
        return 0;
    // 25 lines at 10 a page give 2 + 1 = 3 pages, and 20 lines give exactly 2.
    return detailCount / itemsPerPage + (detailCount % itemsPerPage ? 1 : 0);
}

bool PrintDocumentKind(CDocumentPrintHost& host, int kind, const QString& keyField, const QString& from,
                       const QString& to, int printChoice, bool askPrinter)
{
    // Both references point at the host's own objects, so what OpenFormRowset does to the print
    // rowset is seen through rows.
    CDocumentPrintMembers& m = host.printMembers();
    CZRowset& rows = host.printRowset();
    int itemsPerPage = 0;
    if (kind == kPrintDocumentForm) {
        // The document form's layout must load before anything else: it is the one the user chose.
        m.PrintPageTotal = 0;
        // OpenFormRowset reads the current PrintMode to choose its rows, so both branches set it
        // before opening.
        m.PrintMode = kind;
        if (!loadKindLayout(host, kind, layoutOf(host, kind)))
            return false;
        // The lines per page belong to the layout just loaded, so they can be asked for only after
        // loadKindLayout succeeds.
        itemsPerPage = host.GetItemPerPage();
        rows.Close();
        if (!host.OpenFormRowset(keyField, from, to))
            return true;
    } else {
        // A slip or tax form loads its layout only when the range has something for it.
        rows.Close();
        m.PrintMode = kind;
        // An empty range ends here as a success, before a missing slip or tax layout could raise a
        // message.
        if (!host.OpenFormRowset(keyField, from, to) || !rows.IsOpen() || rows.IsEOF())
            return true;
        m.PrintPageTotal = 0;
        if (!loadKindLayout(host, kind, layoutOf(host, kind)))
            return false;
        itemsPerPage = host.GetItemPerPage();
    }
    // The document branch has not tested for an empty rowset, so the loop does; with no rows the
    // total stays 0 and the job is dropped below.
    for (rows.MoveFirst(); rows.IsOpen() && !rows.IsEOF(); rows.FetchRow()) {
        const int detailCount = host.GetPrintDetailCount(m.PrintMode, &rows);
        const int pages = PagesForDocument(detailCount, itemsPerPage);
        if (pages == 0)
            continue;
        host.AddDocProperty(pages, rowOrderOf(rows), detailCount);
        m.PrintPageTotal += pages;
    }
    // A job without a page has nothing to show: no print dialog and no empty preview.
    if (m.PrintPageTotal == 0)
        return true;
    if (host.runPrintJob(printChoice, askPrinter))
        return true;
    host.showMessage(host.text(kMsgPrintFailed));
    return false;
}

bool PrintDocument(CDocumentPrintHost& host)
{
    // These refusals come before the dialog and show no message.
    const QStringList forms = host.formFiles();
    if (!host.mayPrintDocuments() || forms.isEmpty())
        return false;
    QString keyField;
    QString docNo;
    if (!host.GetPrepareFormData(keyField, docNo))
        return false;

    CDocumentPrintMembers& m = host.printMembers();
    CSelectFormData data;
    data.forms = forms;
    // The range starts as the single current document; the dialog may change both ends.
    data.from = docNo;
    data.to = docNo;
    data.slipProposed = m.PrintSlipEnabled && !host.slipFormFile().isEmpty();
    // A kind is ticked in advance only when it is also offered, so a default without a layout file
    // has no effect.
    data.slip = data.slipProposed && m.SlipFormDefault;
    data.taxProposed = !host.taxFormFile().isEmpty();
    data.taxForm = data.taxProposed && m.TaxFormDefault;
    data.document = m.DocFormChecked;
    m.PrintChoice = host.runSelectForm(data);
    // The answer is stored even when the dialog was closed, but the chosen layout and the document
    // tick are remembered only past this point.
    if (m.PrintChoice != kPrintChoicePrint && m.PrintChoice != kPrintChoicePreview)
        return false;
    host.setCurrentFormFile(data.chosenForm);
    m.DocFormChecked = data.document;

    // One job per kind in a fixed order; between two jobs the user may change the paper.
    const bool askPrinter = m.PrintChoice == kPrintChoicePrint;
    if (data.document &&
        !PrintDocumentKind(host, kPrintDocumentForm, keyField, data.from, data.to, m.PrintChoice, askPrinter))
        return false;
    // The offer is tested again because the dialog fills in the same structure and could hand back
    // a tick for a kind that was not proposed.
    if (data.slipProposed && data.slip) {
        if (data.document)
            host.showMessage(host.text(kMsgClickEnterPrintSlip));
        if (!PrintDocumentKind(host, kPrintSlipForm, keyField, data.from, data.to, m.PrintChoice, askPrinter))
            return false;
    }
    if (data.taxProposed && data.taxForm) {
        // The pause depends on an earlier kind having been chosen, not on whether it produced
        // pages. A tax form printed alone needs no change of paper and shows no message.
        if (data.document || (data.slipProposed && data.slip))
            host.showMessage(host.text(kMsgClickEnterPrintTax));
        if (!PrintDocumentKind(host, kPrintTaxForm, keyField, data.from, data.to, m.PrintChoice, askPrinter))
            return false;
    }
    return true;
}
