#pragma once
// The working-date dialog: after log-on and on the working-date command the user
// chooses the date new documents and report ranges start from. Enter keeps the date
// typed (an empty box chooses none); Esc leaves the working date as it was.

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>

class CAppContext;
class CKMergeEdit;

class CDlgWorkDate : public QDialog {
    Q_OBJECT
public:
    // How the dialog runs modally; tests script it.
    using Runner = std::function<int(CDlgWorkDate& dialog)>;

    // The box starts with the date shown (today by the clock when it is invalid).
    explicit CDlgWorkDate(const QDate& shown, QWidget* parent = nullptr);

    CKMergeEdit* DateEdit() const { return m_dateEdit; }
    // "Enter=Ok": takes the box's text into m_WorkDate and closes, unless the text is
    // not a date (the dialog then says so and stays open).
    void OnOK();
    // The chosen date; invalid when the box was left empty.
    QDate WorkDate() const;

    // Runs the dialog modally through the installed runner (exec() when none).
    int Run();
    static void SetRunner(Runner runner);

    QString m_WorkDate;

private:
    CKMergeEdit* m_dateEdit;
};

// Asks the working date; on OK it becomes the application's working date, on Esc the
// working date stays as it was. True when the user chose OK.
bool AskWorkingDate(CAppContext& app, QWidget* parent);
