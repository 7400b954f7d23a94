#pragma once
// The base of every modal dialog: the data source it works on, the local database of its
// tool tips, the data folder, and the same field collection as the forms.

#include <QDialog>
#include <QString>

#include "platform/ui/make_sql_script.h"

class CZDataSource;
class QShowEvent;

class CBaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit CBaseDialog(int templateId = 0, QWidget* parent = nullptr);
    ~CBaseDialog() override;

    int templateId() const { return m_templateId; }
    void SetDataSource(CZDataSource* source) { m_source = source; }
    CZDataSource* dataSource() const { return m_source; }
    void SetTipsSet(CZDataSource* localDatabase) { m_tipsSet = localDatabase; }
    CZDataSource* tipsSet() const { return m_tipsSet; }
    void SetFolder(const QString& folder) { m_folder = folder; }
    const QString& folder() const { return m_folder; }

    // Runs once, the first time the dialog is shown (exec() shows it), after the dialog
    // built its controls. Dialogs that override it call the base first.
    virtual bool OnInitDialog();
    bool initDialogDone() const { return m_initDone; }

    void ClearFieldDataTemp() { m_script.ClearFieldDataTemp(); }
    void AddFieldForSave(const QString& column, const QString& value, int kind) { m_script.AddFieldForSave(column, value, kind); }
    void AddFieldForSave(const QString& column, int value) { m_script.AddFieldForSave(column, value); }
    void AddFieldForSave(const QString& column, double value, int decimals) { m_script.AddFieldForSave(column, value, decimals); }
    bool InsertDB(const QString& table);
    int UpdateDB(const QString& table, const QString& condition, const QVariantList& conditionValues = {});
    SqlScript GetScriptSQL(const QString& table, int kind) const;
    const CMakeSQLScript& fieldScript() const { return m_script; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_templateId;
    CZDataSource* m_source = nullptr;
    CZDataSource* m_tipsSet = nullptr;
    QString m_folder;
    CMakeSQLScript m_script;
    bool m_initDone = false;
};
