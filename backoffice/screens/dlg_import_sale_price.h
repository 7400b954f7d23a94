#pragma once
// Copies the accounting product's sale prices into the till's price tables: every price
// anew, the items whose prices changed in a date range, or the items of chosen ranges.
// The start button imports set by set and stays open; F11 imports item by item, logs the
// run and closes. A run shows its progress, can be cancelled, and is stored whole or not
// at all.

#include <QMap>

#include "backoffice/core/sale_price_import.h"
#include "backoffice/screens/captioned_fields.h"
#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;
class QProgressBar;
class QRadioButton;

class CDlgImportSalePrice : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgImportSalePrice(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnModeAll();
    void OnModeChanged();
    void OnModeCustom();
    // The start button: asks, then imports set by set; the dialog stays open.
    void OnBeginTransfer();
    // F11: asks, then imports item by item, logs the run and closes.
    void OnOK();
    CPriceImportChoice TakeChoice() const;

    QRadioButton* ModeButton(int id) const { return m_modes.value(id); }
    RangeFields Range(int fromId) const { return m_ranges.value(fromId); }
    CKMergeEdit* TaxTypeField() const { return m_taxType; }
    CKMergeEdit* ThresholdField() const { return m_threshold; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enableFields(bool changeDates, bool ranges);
    // Runs one import with the progress bar and Cancel; true when it was stored.
    bool runImport(const char* doneKey,
                   CPriceImportResult (*import)(CZDataSource&, const CPriceImportChoice&, const CPriceImportSettings&,
                                                const PriceImportProgress&),
                   QProgressBar* bar);
    void OnCancel();

    QMap<int, QRadioButton*> m_modes;
    QMap<int, RangeFields> m_ranges;
    CKMergeEdit* m_taxType = nullptr;
    CKMergeEdit* m_threshold = nullptr;
    QProgressBar* m_rowProgress = nullptr;
    QProgressBar* m_itemProgress = nullptr;
    bool m_running = false;
    bool m_cancelled = false;
};
