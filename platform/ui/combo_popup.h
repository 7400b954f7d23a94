#pragma once
// A small pop-up list of texts from which the user picks one, placed where the caller
// says (beside the cell or field that asked for it). Tests and scripted runs install a
// chooser that answers in place of the user.

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <functional>

class QListWidget;

class CKComboPopup : public QDialog {
    Q_OBJECT
public:
    // columns is a column description ("Menu,X,150"): its caption heads the list and its
    // width sets the list's width.
    explicit CKComboPopup(const QString& columns, QWidget* parent = nullptr);

    void AddEntry(const QString& text);
    void SetEntries(const QStringList& texts);
    QStringList Entries() const;
    QString Caption() const;

    // Shows the list with its top left corner at the screen point (placed there also for
    // a chooser); the chosen position, or -1 when the user closed it without a choice.
    int Popup(const QPoint& topLeft);
    // The text of the last choice; empty after a closing without one.
    QString ChosenText() const { return m_chosenText; }

    using Chooser = std::function<int(const CKComboPopup& popup)>;
    static void SetChooser(Chooser chooser);

private:
    QListWidget* m_list = nullptr;
    QString m_caption;
    QString m_chosenText;
};
