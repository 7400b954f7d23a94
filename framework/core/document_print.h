#pragma once
// Printing a form's documents through printed-form layouts: which kinds of form the user
// is offered (the document form, the GL slip, the withholding-tax form), the order they
// print in with a pause for the paper between them, and the pages each document takes.
// The form answers through CDocumentPrintHost, so the rules run without a window.

#include <QString>
#include <QStringList>

class CZRowset;

// Text keys of printing's messages.
inline constexpr char kMsgClickEnterPrintSlip[] = "CLICK_ENTER_PRINT_SLIP";
inline constexpr char kMsgClickEnterPrintTax[] = "CLICK_ENTER_PRINTFROM_TAX";
inline constexpr char kMsgCannotLoadForm[] = "CANNOT_LOADFORM";
inline constexpr char kMsgCannotLoadSlipForm[] = "CANNOT_LOADFORM_SLIP";
inline constexpr char kMsgCannotLoadTaxForm[] = "CANNOT_LOADFORM_WTAX";
inline constexpr char kMsgPrintFailed[] = "MSG_PRINT_FAILED";

// The kinds of form, as PrintMode counts them.
enum PrintFormKind { kPrintDocumentForm = 0, kPrintSlipForm = 1, kPrintTaxForm = 2 };
// What the Select Form dialog answers.
enum PrintChoiceCode { kPrintChoicePrint = 5, kPrintChoicePreview = 6, kPrintChoiceClosed = 7 };

// The printing state every database form keeps.
struct CDocumentPrintMembers {
    int PrintChoice = 0;     // the dialog's last answer
    int PrintPageTotal = 0;  // pages of the job being printed
    int PrintMode = kPrintDocumentForm;
    int PrintSource = -1;  // Source of the GL voucher rows a slip prints; -1 not set
    bool PrintSlipEnabled = false;
    bool TaxFormDefault = false;   // proposed when printing
    bool SlipFormDefault = false;  // proposed when printing
    bool DocFormChecked = true;    // kept from one print to the next
};

// What the Select Form dialog shows and what it answers.
struct CSelectFormData {
    QStringList forms;     // the layouts of the document form
    int selectedForm = 0;  // the one preselected
    QString chosenForm;    // the answer
    QString from, to;      // the range of document numbers
    bool slipProposed = false;
    bool taxProposed = false;
    bool document = true;
    bool slip = false;
    bool taxForm = false;
    bool doFormEnabled = false;  // never for a document print
    QString doFormText;
};

// Checks as the dialog enables its buttons: Preview with exactly one kind, Print with any.
bool SelectFormMayPreview(const CSelectFormData& data);
bool SelectFormMayPrint(const CSelectFormData& data);

// What printing asks of the form that prints.
class CDocumentPrintHost {
public:
    virtual ~CDocumentPrintHost() = default;
    virtual CDocumentPrintMembers& printMembers() = 0;
    // Printable, and the user may print documents.
    virtual bool mayPrintDocuments() const = 0;
    virtual QStringList formFiles() const = 0;
    virtual QString slipFormFile() const = 0;
    virtual QString taxFormFile() const = 0;
    virtual QString currentFormFile() const = 0;
    virtual void setCurrentFormFile(const QString& file) = 0;
    virtual int GetPrepareFormData(QString& keyField, QString& docNo) = 0;
    // Shows the Select Form dialog; the answer (5, 6 or 7).
    virtual int runSelectForm(CSelectFormData& data) = 0;
    // Empties the engine and loads the layout file from the form folder; false with the
    // reason (the file and the line) when it does not load.
    virtual bool loadLayout(const QString& file, QString* why) = 0;
    virtual int GetItemPerPage() const = 0;
    virtual void AddDocProperty(int pages, int rowOrder, int detailCount) = 0;
    // Opens the print rowset on the range for the current PrintMode; nonzero when it opened.
    virtual int OpenFormRowset(const QString& keyField, const QString& from, const QString& to) = 0;
    virtual CZRowset& printRowset() = 0;
    virtual int GetPrintDetailCount(int printMode, CZRowset* rowset) = 0;
    // Prints the registered documents (with the print dialog when askPrinter) or previews
    // them; false when the printer failed. A print the user cancelled is no failure.
    virtual bool runPrintJob(int printChoice, bool askPrinter) = 0;
    virtual void showMessage(const QString& text) = 0;
    virtual QString text(const char* key) const = 0;
};

// Pages a document of detailCount lines takes at itemsPerPage lines a page (rounded up).
int PagesForDocument(int detailCount, int itemsPerPage);

// The print command's work: the dialog, then each chosen kind in the fixed order. False
// when nothing was printed because of a refusal, a cancel or a failure.
bool PrintDocument(CDocumentPrintHost& host);
// One kind for the documents from..to, printed (askPrinter: through the print dialog) or
// previewed. False when its layout did not load or the printer failed (the message is
// shown); a range without a document to print is no failure.
bool PrintDocumentKind(CDocumentPrintHost& host, int kind, const QString& keyField, const QString& from,
                       const QString& to, int printChoice, bool askPrinter);
