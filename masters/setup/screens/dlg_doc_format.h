#pragma once
// The documents page of the transaction configuration: the document groups of a
// transaction and the format of its document numbers.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "masters/setup/core/trans_config.h"

class CKInputListWnd;
class QLineEdit;

class CDlgDocFormat : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgDocFormat(QWidget* parent = nullptr);

    // The page operations of the form.
    void LoadConfig(const QString& key);
    bool SaveConfig(const QString& key);
    void ClearConfig();

    CDocFormatConfig Config() const;
    QLineEdit* FormatField() const { return m_Format; }
    CKInputListWnd* Grid() const { return m_Grid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show(const CDocFormatConfig& config);

    CKInputListWnd* m_Grid;
    QLineEdit* m_Format;
};
