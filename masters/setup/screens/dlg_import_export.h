#pragma once
// Asks where a code table's text file is and whether it is read into the grid or the grid
// written to it.

#include <QString>

#include "framework/forms/my_base_dialog.h"

class QLineEdit;
class QRadioButton;

// Controls of the dialog.
enum ImportExportControl {
    kImportExportPath = 10328,
    kImportExportBrowse = 10565,
    kImportExportImport = 10562,
    kImportExportExport = 10561,
    kImportExportOk = 10112,
};

class CDlgImportExport : public CMyBaseDialog {
    Q_OBJECT
public:
    enum Direction { Import = 0, Export = 1 };

    explicit CDlgImportExport(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The "..." button: the file dialog's choice goes into the path.
    void OnBrowse();

    QString Path() const;
    Direction Chosen() const;
    void SetPath(const QString& path);
    void SetChosen(Direction direction);

private:
    QLineEdit* m_path = nullptr;
    QRadioButton* m_import = nullptr;
    QRadioButton* m_export = nullptr;
};
