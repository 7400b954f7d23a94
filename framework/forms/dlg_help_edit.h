#pragma once
// The help editor of a window: its general purpose and, one field at a time, a field's
// title and description, in Thai and English. It opens with what is stored for the key,
// and choosing a stored field id brings that field's texts back. Saving (the OK button,
// Enter in a one-line box, F11) keeps the dialog open; Escape closes it.

#include <QDialog>
#include <QString>

class CZDataSource;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CDlgHelpEdit : public QDialog {
    Q_OBJECT
public:
    // The help is read from and written to local (the local configuration database by default).
    explicit CDlgHelpEdit(QWidget* parent = nullptr, CZDataSource* local = nullptr);

    QString HelpKey;  // set before the dialog runs

    // Writes the purpose and the field. After a successful save the field's Thai title and
    // description are emptied for the next field; after a failure, shown in a message,
    // every text stays as typed.
    bool OnSave();

    QPlainTextEdit* purposeEdit() const { return m_purpose; }
    QPlainTextEdit* purposeEngEdit() const { return m_purposeEng; }
    QComboBox* controlIdBox() const { return m_controlId; }
    QLineEdit* fieldNameEdit() const { return m_fieldName; }
    QLineEdit* fieldNameEngEdit() const { return m_fieldNameEng; }
    QPlainTextEdit* descriptionEdit() const { return m_description; }
    QPlainTextEdit* descriptionEngEdit() const { return m_descriptionEng; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadStored();
    void addStoredId(int controlId);
    void showStoredField(const QString& idText);

    CZDataSource* m_local;
    bool m_loaded = false;
    QPlainTextEdit* m_purpose;
    QPlainTextEdit* m_purposeEng;
    QComboBox* m_controlId;
    QLineEdit* m_fieldName;
    QLineEdit* m_fieldNameEng;
    QPlainTextEdit* m_description;
    QPlainTextEdit* m_descriptionEng;
};
