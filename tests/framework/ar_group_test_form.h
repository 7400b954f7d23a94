/*
 * Copies one customer group between its database row and two edit boxes, through the hooks that
 * the base form calls to load, clear, save and delete. The constructor names the table, query,
 * order and command that the base works with. The code last loaded or saved is kept apart from the
 * edit box, because the user may retype it before saving and the row must still be found under the
 * old one.
 */
#pragma once
// The smallest database form: the customer groups (KXARGroup), one code and one name,
// saved through the field collection and opened by the code-table command.

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/core/command_ids.h"
#include "framework/forms/my_base_db_form_view.h"
#include "platform/db/zoledb.h"

class CArGroupTestForm : public CMyBaseDBFormView {
public:
    CArGroupTestForm()
    {
        FormTitle = QStringLiteral("Customer groups");
        HelpKey = QStringLiteral("ArGroupHlp");
        MainTable = QStringLiteral("KXARGroup");
        FormQuery = QStringLiteral("SELECT * FROM KXARGroup");
        FormOrder = QStringLiteral("Code");
        SetFormCommand(kCmdCodeTables);
        auto* layout = new QVBoxLayout(formBody());
        // The part before "$" is the key of the caption's translation. A leading "!", as on the
        // name label, leaves out the colon after it.
        codeLabel = new QLabel(QStringLiteral("CODE$Code"), formBody());
        code = new QLineEdit(formBody());
        nameLabel = new QLabel(QStringLiteral("!NAME$Name"), formBody());
        name = new QLineEdit(formBody());
        for (QWidget* widget : {static_cast<QWidget*>(codeLabel), static_cast<QWidget*>(code),
                                static_cast<QWidget*>(nameLabel), static_cast<QWidget*>(name)})
            layout->addWidget(widget);
    }

    bool OnLoadData(CZRowset* rowset) override
    {
        code->setText(rowset->GetFieldValue(QStringLiteral("Code")));
        name->setText(rowset->GetFieldValue(QStringLiteral("Name")));
        m_storedCode = code->text();
        return true;
    }
    void OnClearData() override
    {
        code->clear();
        name->clear();
    }
    bool OnSaveData() override
    {
        // Start with an empty collection, so that a repeated save carries only the two fields
        // added below.
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("Code"), code->text(), kFieldText);
        AddFieldForSave(QStringLiteral("Name"), name->text(), kFieldText);
        if (NewRecord)
            return InsertDB(QStringLiteral("KXARGroup"));
        // Exactly one row must change. When G01 is retyped as G02, the WHERE still looks for G01;
        // if that row is gone, no row changes and the save fails.
        return UpdateDB(QStringLiteral("KXARGroup"), QStringLiteral("Code = ?"), {m_storedCode}) == 1;
    }
    bool OnDeleteData() override
    {
        return dataSource()->Execute(QStringLiteral("DELETE FROM KXARGroup WHERE Code = ?"), {m_storedCode}) == 1;
    }
    int GetPrepareFormData(QString& keyField, QString& docNo) override
    {
        keyField = QStringLiteral("Code");
        docNo = code->text();
        return 1;
    }

    QLabel* codeLabel;
    QLineEdit* code;
    QLabel* nameLabel;
    QLineEdit* name;

protected:
    // The stored code moves on only after the commit, so a save that fails can be tried again
    // against the row as it still stands.
    void OnSaveCommitted() override { m_storedCode = code->text(); }

private:
    QString m_storedCode;
};
