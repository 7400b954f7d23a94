#pragma once
// The transaction configuration: a transaction chosen in the list on the left shows its
// find list, printed forms and document numbering on three pages. F11 (or Save) stores
// the three pages together and shows them again as stored; Clear blanks them; Template
// restores the shipped configuration of the transactions of the list.

#include <QString>

#include "framework/forms/my_base_form_view.h"

class CDlgDocFormat;
class CDlgFindConfig;
class CDlgFormFiles;
class QTabWidget;
class QTableWidget;

// Buttons of the form.
enum TransConfigButton {
    kTransTemplate = 10720,
    kTransClear = 10221,
    kTransSave = 10635,
    kTransClose = 10733,
};

class CMyFrmTransConfig : public CMyBaseFormView {
    Q_OBJECT
public:
    explicit CMyFrmTransConfig(QWidget* parent = nullptr);

    bool onCommand(int id) override;

    // A click on a row of the list (-1: beside the rows) chooses its transaction, none
    // for a heading, and shows it.
    void OnTransactionClick(int row);
    // Shows the key's stored configuration; blank pages for no key.
    void LoadPages(const QString& key);
    void SavePages();
    void ClearPages();
    void LoadTemplate();

    QString CurrentKey() const { return m_CurrentKey; }
    QTableWidget* TransactionList() const { return m_List; }
    QTabWidget* Tabs() const { return m_Tabs; }
    CDlgFindConfig* FindPage() const { return m_FindPage; }
    CDlgFormFiles* FormsPage() const { return m_FormsPage; }
    CDlgDocFormat* DocsPage() const { return m_DocsPage; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillTransactionList();

    QTableWidget* m_List;
    QTabWidget* m_Tabs;
    CDlgFindConfig* m_FindPage;
    CDlgFormFiles* m_FormsPage;
    CDlgDocFormat* m_DocsPage;
    QString m_CurrentKey;
    QString m_CurrentName;  // as the list shows it
};
