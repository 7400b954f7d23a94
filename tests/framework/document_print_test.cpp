// Printing a form's documents: which kinds print, in which order, with which pauses for
// the paper, how many pages each document takes, and what the Select Form dialog allows.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "company_app_fixture.h"
#include "form_test_app.h"
#include "framework/core/document_print.h"
#include "framework/forms/dlg_select_form.h"

namespace {

// A form that prints three documents in every kind: RowOrder 7 with 25 lines, 8 with 20
// and 9 with none. Everything it is asked to do goes to `log`.
class FakePrintHost : public CDocumentPrintHost {
public:
    explicit FakePrintHost(CZDataSource& source) : m_rows(&source) {}

    // Outlives a single PrintDocument call, so a test can print twice on one host and see what was
    // remembered.
    CDocumentPrintMembers members;
    QStringList forms{"A.kfm", "B.kfm"};
    QString slip = "SLIP.kfm";
    QString tax = "TAX.kfm";
    QString current = "before.kfm";
    std::function<void(CSelectFormData&)> user;  // what the user does in the dialog
    int answer = kPrintChoicePrint;
    QSet<QString> brokenLayouts;
    QSet<int> kindsWithoutRows;
    bool printerFails = false;
    QStringList log;
    CSelectFormData shownInDialog;

    CDocumentPrintMembers& printMembers() override { return members; }
    bool mayPrintDocuments() const override { return true; }
    QStringList formFiles() const override { return forms; }
    QString slipFormFile() const override { return slip; }
    QString taxFormFile() const override { return tax; }
    QString currentFormFile() const override { return current; }
    void setCurrentFormFile(const QString& file) override { current = file; }
    int GetPrepareFormData(QString& keyField, QString& docNo) override
    {
        keyField = "KXDoc.DocNo";
        docNo = "D001";
        return 1;
    }
    int runSelectForm(CSelectFormData& data) override
    {
        // Copied before the user's changes, so shownInDialog holds what the printing code
        // proposed. The second layout, B.kfm, is then chosen by default, and user may still change
        // any of the data.
        shownInDialog = data;
        data.chosenForm = data.forms.value(1);
        if (user)
            user(data);
        log << "dialog";
        return answer;
    }
    bool loadLayout(const QString& file, QString* why) override
    {
        // The reason is filled in even when the load succeeds, so an expected log without it also
        // shows that it is reported for failures alone.
        log << "load " + file;
        *why = file + " line 3";
        return !brokenLayouts.contains(file);
    }
    // With ten lines to a page, the 25, 20 and 0 lines below make 3, 2 and 0 pages.
    int GetItemPerPage() const override { return 10; }
    void AddDocProperty(int pages, int rowOrder, int detailCount) override
    {
        log << QStringLiteral("doc %1 pages %2 lines %3").arg(rowOrder).arg(pages).arg(detailCount);
    }
    int OpenFormRowset(const QString& keyField, const QString& from, const QString& to) override
    {
        // The kind is read from members.PrintMode, so the printing code must set it before it
        // opens the rows; the log makes a wrong or late value visible.
        log << QStringLiteral("open %1 %2 %3..%4").arg(members.PrintMode).arg(keyField, from, to);
        const bool none = kindsWithoutRows.contains(members.PrintMode);
        // The rows are constants in the query, so no document table has to be filled. The
        // condition r < 0 turns the same query into an empty range.
        m_rows.Open(
            QStringLiteral("SELECT r AS RowOrder FROM (SELECT 7 AS r UNION ALL SELECT 8 UNION ALL SELECT 9) t") +
            (none ? " WHERE r < 0" : "") + " ORDER BY r");
        return !none;
    }
    CZRowset& printRowset() override { return m_rows; }
    int GetPrintDetailCount(int, CZRowset* rowset) override
    {
        // Relies on the rowset standing on the document being counted, as it looks the count up by
        // the current RowOrder.
        return QHash<int, int>{{7, 25}, {8, 20}, {9, 0}}.value(rowset->GetFieldValueInt("RowOrder"));
    }
    bool runPrintJob(int printChoice, bool askPrinter) override
    {
        log << QStringLiteral("job %1 %2 pages %3")
                   .arg(printChoice == kPrintChoicePrint ? "print" : "preview", askPrinter ? "asking" : "direct")
                   .arg(members.PrintPageTotal);
        // The job is logged before the failure is returned, so a failing printer still leaves its
        // job line in the log.
        return !printerFails;
    }
    void showMessage(const QString& text) override { log << text; }
    // The key in brackets stands for the text, so the log shows which message was asked for.
    QString text(const char* key) const override { return QStringLiteral("[%1]").arg(key); }

private:
    CZRowset m_rows;
};

using DocumentPrintTest = CompanyAppTest;

// Each kind's part of the log when it prints the three documents.
QStringList kindPrinted(int kind, const QString& layout, const QString& job = "job print asking pages 5")
{
    const QString open = QStringLiteral("open %1 KXDoc.DocNo D001..D001").arg(kind);
    const QString load = "load " + layout;
    // The document kind loads its layout before opening its rows, the slip and tax kinds after.
    // That is why an empty slip range leaves no load line. RowOrder 9 has no lines and so no entry
    // here, and the job total is 3 + 2 = 5 pages.
    QStringList steps = kind == kPrintDocumentForm ? QStringList{load, open} : QStringList{open, load};
    return steps << "doc 7 pages 3 lines 25"
                 << "doc 8 pages 2 lines 20" << job;
}

TEST_P(DocumentPrintTest, KindsPrintInTheirOrderWithAPauseForThePaperBetweenThem)
{
    const auto check = [](bool doc, bool slip, bool tax) {
        // Captures by value, because the returned function runs later, inside PrintDocument, when
        // the parameters of check are gone.
        return [=](CSelectFormData& d) {
            d.document = doc;
            d.slip = slip;
            d.taxForm = tax;
        };
    };
    const QStringList docKind = kindPrinted(kPrintDocumentForm, "B.kfm");
    const QStringList slipKind = kindPrinted(kPrintSlipForm, "SLIP.kfm");
    const QStringList taxKind = kindPrinted(kPrintTaxForm, "TAX.kfm");
    struct Case {
        const char* what;
        std::function<void(FakePrintHost&)> setUp;
        QStringList expected;
    };
    // The complete log is compared, so each case also shows what must not happen. A pause message
    // stands between two kinds and never before the first one.
    const Case cases[] = {
        {"document only", [&](FakePrintHost& h) { h.user = check(true, false, false); },
         QStringList{"dialog"} + docKind},
        {"document and slip", [&](FakePrintHost& h) { h.user = check(true, true, false); },
         QStringList{"dialog"} + docKind + QStringList{"[CLICK_ENTER_PRINT_SLIP]"} + slipKind},
        {"slip alone: no pause before the first kind", [&](FakePrintHost& h) { h.user = check(false, true, false); },
         QStringList{"dialog"} + slipKind},
        {"slip and tax form", [&](FakePrintHost& h) { h.user = check(false, true, true); },
         QStringList{"dialog"} + slipKind + QStringList{"[CLICK_ENTER_PRINTFROM_TAX]"} + taxKind},
        {"all three", [&](FakePrintHost& h) { h.user = check(true, true, true); },
         QStringList{"dialog"} + docKind + QStringList{"[CLICK_ENTER_PRINT_SLIP]"} + slipKind +
             QStringList{"[CLICK_ENTER_PRINTFROM_TAX]"} + taxKind},
        {"a slip range without vouchers loads no layout and goes on",
         [&](FakePrintHost& h) {
             h.user = check(false, true, true);
             // The slip rows are opened and found empty; the pause and the tax form still follow.
             h.kindsWithoutRows = {kPrintSlipForm};
         },
         QStringList{"dialog", "open 1 KXDoc.DocNo D001..D001", "[CLICK_ENTER_PRINTFROM_TAX]"} + taxKind},
        {"preview",
         [&](FakePrintHost& h) {
             // A preview differs from a print in its job line alone: it does not ask for a
             // printer.
             h.user = check(true, false, false);
             h.answer = kPrintChoicePreview;
         },
         QStringList{"dialog"} + kindPrinted(kPrintDocumentForm, "B.kfm", "job preview direct pages 5")},
        {"a layout that does not load ends the whole job",
         [&](FakePrintHost& h) {
             // The slip is ticked too, and the log must end at the error without reaching it.
             h.user = check(true, true, false);
             h.brokenLayouts = {"B.kfm"};
         },
         {"dialog", "load B.kfm", "[CANNOT_LOADFORM]\nB.kfm line 3"}},
        {"a broken slip layout names its own kind",
         [&](FakePrintHost& h) {
             // The slip rows are already open when its layout fails. The message key differs from
             // that of the document kind, and the ticked tax form is not started.
             h.user = check(false, true, true);
             h.brokenLayouts = {"SLIP.kfm"};
         },
         {"dialog", "open 1 KXDoc.DocNo D001..D001", "load SLIP.kfm", "[CANNOT_LOADFORM_SLIP]\nSLIP.kfm line 3"}},
        {"a printer that fails is reported and stops the next kind",
         [&](FakePrintHost& h) {
             // The slip is ticked as well; neither its pause nor its rows may show up after the
             // failure.
             h.user = check(true, true, false);
             h.printerFails = true;
         },
         QStringList{"dialog"} + docKind + QStringList{"[MSG_PRINT_FAILED]"}},
        {"cancel prints nothing", [&](FakePrintHost& h) { h.answer = kPrintChoiceClosed; }, {"dialog"}},
    };
    for (const Case& c : cases) {
        // A new host for each case, since log, members and the current layout would otherwise
        // carry over.
        FakePrintHost host(app.MainDataSource);
        // Set for all cases, so whether a slip prints depends only on the dialog's ticks and the
        // case's own setup.
        host.members.PrintSlipEnabled = true;
        c.setUp(host);
        PrintDocument(host);
        EXPECT_EQ(host.log, c.expected) << c.what;
    }
}

TEST_P(DocumentPrintTest, TheDialogProposesOnlyWhatTheFormOffersAndKeepsTheDocumentCheck)
{
    FakePrintHost host(app.MainDataSource);
    host.members.SlipFormDefault = true;
    host.members.TaxFormDefault = true;
    host.slip.clear();  // no slip layout: never proposed, whatever the default
    // The user clears the document tick and then cancels, so the checks below can tell whether a
    // cancelled dialog changes anything.
    host.user = [](CSelectFormData& d) { d.document = false; };
    host.answer = kPrintChoiceClosed;
    PrintDocument(host);
    // Both ends of the range start at the number GetPrepareFormData gave.
    EXPECT_EQ(host.shownInDialog.from, "D001");
    EXPECT_EQ(host.shownInDialog.to, "D001");
    EXPECT_FALSE(host.shownInDialog.slipProposed);
    EXPECT_FALSE(host.shownInDialog.slip);
    // The tax form has a layout and its default is on, so it is proposed and ticked; the slip
    // lacks the layout and is neither.
    EXPECT_TRUE(host.shownInDialog.taxProposed);
    EXPECT_TRUE(host.shownInDialog.taxForm);
    // Cancelled: the chosen layout and the document check stay as they were.
    EXPECT_EQ(host.current, "before.kfm");
    EXPECT_TRUE(host.members.DocFormChecked);

    host.answer = kPrintChoicePrint;
    host.user = [](CSelectFormData& d) {
        d.document = false;
        d.taxForm = true;
    };
    PrintDocument(host);
    // This time the dialog was answered with Print, so the chosen layout and the cleared document
    // tick are kept.
    EXPECT_EQ(host.current, "B.kfm");
    EXPECT_FALSE(host.members.DocFormChecked);
    PrintDocument(host);
    // shownInDialog is copied before the user function runs, so this false comes from the
    // remembered DocFormChecked and not from the function clearing the tick again.
    EXPECT_FALSE(host.shownInDialog.document);  // the next print starts unchecked
}

INSTANTIATE_ON_ENGINES(DocumentPrintTest);

// A started page counts as a whole one: 25 lines at 10 a page need 3, while 20 fit exactly into 2.
// A document without lines takes no page, and zero lines per page gives 0 instead of a division by
// zero.
TEST(DocumentPages, RoundUpAndSkipEmptyDocuments)
{
    struct Case {
        int lines, perPage, pages;
    };
    for (const Case& c : {Case{25, 10, 3}, Case{20, 10, 2}, Case{1, 10, 1}, Case{0, 10, 0}, Case{5, 0, 0}})
        EXPECT_EQ(PagesForDocument(c.lines, c.perPage), c.pages) << c.lines << "/" << c.perPage;
}

// The dialog as the user meets it: what it enables for each choice of kinds, and what it answers.
TEST(SelectFormDialog, EnablesPreviewForOneKindAndPrintForAny)
{
    FormTestApp test;
    CDlgSelectForm dialog;
    dialog.Data.forms = {"A.kfm", "B.kfm"};
    dialog.Data.selectedForm = 5;  // beyond the list: the first is preselected
    // Data has to be complete before show(), which sets up the controls from it.
    dialog.Data.from = dialog.Data.to = "D001";
    dialog.Data.slipProposed = true;
    dialog.show();
    // The cast is unchecked, so box() may be used only with the ids of check boxes.
    const auto box = [&](int id) { return static_cast<QCheckBox*>(dialog.Control(id)); };
    const auto enabled = [&](int id) { return dialog.Control(id)->isEnabled(); };
    EXPECT_FALSE(enabled(kSelectFormTax));  // not proposed
    EXPECT_TRUE(enabled(kSelectFormSlip));
    EXPECT_FALSE(enabled(kSelectFormPrinterSetup));
    EXPECT_FALSE(enabled(kSelectFormPrintDo));
    EXPECT_FALSE(enabled(kSelectFormDoEdit));

    struct Case {
        bool doc, slip, preview, print;
    };
    // Preview needs exactly one ticked kind and Print at least one: both ticked gives Print
    // without Preview, none gives neither. The cases run on one dialog, so the buttons must follow
    // each change in both directions.
    for (const Case& c : {Case{true, false, true, true}, Case{true, true, false, true}, Case{false, true, true, true},
                          Case{false, false, false, false}}) {
        box(kSelectFormDocument)->setChecked(c.doc);
        box(kSelectFormSlip)->setChecked(c.slip);
        EXPECT_EQ(enabled(kSelectFormPreview), c.preview) << c.doc << c.slip;
        EXPECT_EQ(enabled(kSelectFormPrint), c.print) << c.doc << c.slip;
    }

    // The last case left both boxes clear, so the slip is ticked again to make Print clickable.
    box(kSelectFormSlip)->setChecked(true);
    static_cast<QLineEdit*>(dialog.Control(kSelectFormTo))->setText("D009");
    static_cast<QPushButton*>(dialog.Control(kSelectFormPrint))->click();
    EXPECT_EQ(dialog.result(), kPrintChoicePrint);
    // The out-of-range selection 5 fell back to the first layout, and the click copied it into
    // Data together with the edited range and the ticks.
    EXPECT_EQ(dialog.Data.chosenForm, "A.kfm");
    EXPECT_EQ(dialog.Data.to, "D009");
    EXPECT_TRUE(dialog.Data.slip);
    EXPECT_FALSE(dialog.Data.document);

    CDlgSelectForm cancelled;
    cancelled.Data.forms = {"A.kfm"};
    cancelled.show();
    static_cast<QPushButton*>(cancelled.Control(2))->click();
    // Leaving by this button gives the same answer that makes PrintDocument print nothing.
    EXPECT_EQ(cancelled.result(), kPrintChoiceClosed);
}

}  // namespace
