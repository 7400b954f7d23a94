#pragma once
// Barcode label sheets: the user lists barcodes with how many labels each; the form fills
// in the item's names, unit and a price of the chosen list and level, and prints the
// labels through a label layout whose fields are numbered by their place on the page.
// Every preview and print prepares the labels afresh from the grid.

#include <functional>

#include "framework/forms/my_base_form_view.h"
#include "masters/setup/core/barcode_labels.h"
#include "masters/setup/core/label_lookup.h"
#include "platform/printform/kx_ob_form.h"

class CKInputListWnd;
class CMFCXToolBar;
class QDialog;
class QLineEdit;
class QPushButton;

// Columns of the label grid.
enum LabelGridColumn {
    kLabelBarcodeColumn = 0,
    kLabelQuantityColumn = 1,
    kLabelNameColumn = 2,
    kLabelShortNameColumn = 3,
    kLabelPriceColumn = 4,
    kLabelUnitColumn = 5,
};

class CKXFrmBarCodeView : public CMyBaseFormView {
    Q_OBJECT
public:
    // Runs a dialog modally and answers its result (exec() unless a test answers).
    using DialogRunner = std::function<int(QDialog& dialog)>;

    explicit CKXFrmBarCodeView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // The layout file, chosen in the file dialog.
    void OnOpenForm();
    // The price list and level, chosen in the price dialog.
    void OnChoosePrice();
    // The barcode list for the row's barcode cell; a picked barcode fills the row.
    void OnFindBarcode(int column, int row);
    // A barcode typed into the row: the row is filled, or the user is told it is unknown.
    void OnBarcodeEntered(int row);
    // The price of the item and unit into the row; a price list without a row for them
    // leaves the cell as it is.
    void FillPrice(const QString& itemCode, const QString& unitCode, int row);
    // Prepare the labels and show them in the preview, or print them.
    void PreviewLabels();
    void PrintLabels(bool askPrinter = true);

    // The text of a layout field on a page (from 0) of the prepared labels.
    QString LabelVariable(const QString& name, unsigned page) const { return m_Run.FieldText(name, page); }

    const CBarcodeLabelRun& Run() const { return m_Run; }
    CLabelPriceChoice PriceChoice() const { return m_Price; }
    void SetDialogRunner(DialogRunner runner) { m_Runner = std::move(runner); }

    CKInputListWnd* Grid() const { return m_Grid; }
    QLineEdit* PerPageField() const { return m_PerPage; }
    QLineEdit* FormFileField() const { return m_FormFile; }
    CMFCXToolBar* ToolBar() const { return m_ToolBar; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void SetUpColumns();
    void OnGridNotify(int code, int column, int row);
    // Fills the row from the barcode's item: one label, names, price and unit name.
    void FillLabelRow(const CLabelBarcode& barcode, int row);
    // Reads the form's fields and grid into the label lists and loads the layout; false,
    // the user told why, when something is missing or wrong.
    bool PrepareLabels();
    void RunJob(bool preview, bool askPrinter);

    CMFCXToolBar* m_ToolBar = nullptr;
    QLineEdit* m_PerPage = nullptr;
    QLineEdit* m_FormFile = nullptr;
    CKInputListWnd* m_Grid = nullptr;
    CKXObForm m_Form;
    CBarcodeLabelRun m_Run;
    CLabelPriceChoice m_Price;
    DialogRunner m_Runner;
    bool m_BarcodeTyped = false;  // the user changed a barcode cell whose edit has not ended
};
