#pragma once
// The base of every modal dialog: its help key, the data source it works on, the local
// database of its tool tips, the data folder, and the same field collection as the forms.

#include <QDialog>
#include <QString>

#include "platform/ui/record_fields.h"

class CZDataSource;
class QShowEvent;

class CBaseDialog : public QDialog, public CRecordFields {
    Q_OBJECT
public:
    explicit CBaseDialog(int templateId = 0, QWidget* parent = nullptr);
    ~CBaseDialog() override;

    void SetFolder(const QString& folder) { m_folder = folder; }
    const QString& folder() const { return m_folder; }

    // Runs once, the first time the dialog is shown (exec() shows it), after the dialog
    // built its controls. Dialogs that override it call the base first.
    virtual bool OnInitDialog();
    // Runs OnInitDialog now unless it ran: a dialog shown as a page of a form has its
    // captions before it is first shown, so the form is laid out for them.
    void InitDialogOnce();

    QString HelpKey;  // the help text of the dialog; empty: no help

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_folder;
    bool m_initDone = false;
};
