#pragma once
// The editor of the fourteen code-and-name tables: a table chosen from the list is loaded
// into the grid, edited and saved (F11); its rows go to and come from a tab-separated text
// file, print through the "mstfom.kfm" layout, and F5 replaces every code table by the
// sample rows. F2 fills the selected line from the line above with the next code.

#include <QString>
#include <QStringList>
#include <functional>

#include "framework/forms/my_base_form_view.h"
#include "platform/printform/kx_ob_form.h"

class CDlgImportExport;
class CKInputListWnd;
class CKXTableItem;
class QComboBox;
class QDialog;

// Controls of the form.
enum BaseMasterControl {
    kBaseMasterImportExport = 10554,
    kBaseMasterExamples = 10556,
    kBaseMasterSave = 10557,
    kBaseMasterClose = 10560,
    kBaseMasterTableList = 10563,
    kBaseMasterPrint = 10564,
};

class CMyFrmBaseMaster : public CMyBaseFormView {
    Q_OBJECT
public:
    // Runs a dialog modally and answers its result (exec() unless a test answers).
    using DialogRunner = std::function<int(QDialog& dialog)>;

    // sampleFolder: where F5 takes the sample rows (the shipped ones unless a test gives its own).
    explicit CMyFrmBaseMaster(QWidget* parent = nullptr, const QString& sampleFolder = {});

    void OnInitialUpdate() override;
    bool onCommand(int id) override;

    void AddTable(const QString& text, const QString& table);
    void OnTableChanged();
    void LoadTable();
    // True when the grid was saved, or there was nothing to save.
    bool SaveTable();
    void OnImportExport();
    void ExportText(const QString& path);
    void ImportText(const QString& path);
    void LoadExamples();
    // F2: the selected line takes the line above's name and its code stepped.
    void OnCopyLineAbove();
    // The Print button and the preview command show the grid through the layout; the print
    // commands send it to the printer.
    void OnPrint(bool toPrinter = false);
    void OnCloseButton();

    // What the layout's fields and table print.
    QString GetPrintVariable(const QString& name) const;
    int FillPrintTable(CKXTableItem* table) const;

    void SetDialogRunner(DialogRunner runner) { m_Runner = std::move(runner); }
    CKInputListWnd* Grid() const { return m_Grid; }
    QComboBox* TableList() const { return m_TableList; }
    const QString& CurrentTable() const { return m_CurrentTable; }
    bool IsModified() const { return m_Modified; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Handles the form's own keys; true when the key was one of them.
    bool OnFormKey(int key);
    // Asks about unsaved changes; false when they were to be saved and the save refused.
    bool SaveChangesFirst();
    void ShowTableChoice(const QString& table);
    int RunDialog(QDialog& dialog);

    QString m_SampleFolder;
    DialogRunner m_Runner;
    CKInputListWnd* m_Grid = nullptr;
    QComboBox* m_TableList = nullptr;
    QStringList m_TableNames;
    QString m_CurrentTable;
    bool m_Modified = false;
    CKXObForm m_PrintForm;
};
