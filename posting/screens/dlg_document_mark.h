#pragma once
// What the cancel and the confirm dialog share: the document number, a warning naming the
// word to choose, and a no/yes drop-down on which nothing is chosen at first. OK acts only
// when yes is chosen; the dialog then marks the document's header row and ends, or stays
// open when no row was marked (with the reason when the write failed).

#include <QString>

#include "framework/forms/my_base_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgDocumentMark : public CMyBaseDialog {
    Q_OBJECT
public:
    bool OnInitDialog() override;

    // Button 10056: checks the drop-down, then Mark().
    void OnOK();

    QString Table;  // the table of the document's header row
    QString DocNo;  // the value of its key column

    QLineEdit* NumberEdit;   // control 10302, read-only
    QComboBox* AnswerCombo;  // control 10206: no, yes
    QPushButton* OkButton;   // control 10056
    QPushButton* CancelButton;

protected:
    // Keys of the caption, the warning and the two labels.
    struct Texts {
        const char* caption;
        const char* warning;
        const char* numberLabel;
        const char* questionLabel;
    };
    CDlgDocumentMark(int templateId, const Texts& texts, QWidget* parent);

    // Marks the row; true when it was marked, else false with error set when the write
    // failed (empty when no row matched).
    virtual bool Mark(QString& error) = 0;
    // The dialog's result after a mark.
    virtual int MarkedResult() const = 0;

private:
    Texts m_texts;
    QLabel* m_warning;
    QLabel* m_numberLabel;
    QLabel* m_questionLabel;
};
