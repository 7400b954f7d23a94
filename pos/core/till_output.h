#pragma once
// What the till's logic shows and plays outside the bill itself: the status line, the
// customer display, the item sound queue and the item picture. The till session
// implements it with its view and devices; tests record the calls. Beeps go through
// UiServices and message boxes through the message service, as everywhere else.

#include <QByteArray>
#include <QString>

class CTillOutput {
public:
    virtual ~CTillOutput() = default;

    // The one-line status and error text of the sale screen.
    virtual void ShowStatus(const QString& text) = 0;

    // Raw bytes to the customer display (form feed 12, carriage return 13, ...). Called
    // only when the till's DisplayMode is 1.
    virtual void WriteDisplay(const QByteArray& bytes) = 0;
    // A label at the left and a value at the right of one display line.
    virtual void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode) = 0;

    // The sale screen's sound queue of the items entered: emptied before an entry, then
    // given the item's word, its quantity with the unit's word and its amount.
    virtual void ClearItemSounds() = 0;
    virtual void QueueItemWord(const QString& word) = 0;
    virtual void QueueItemAmountAndWord(double amount, const QString& word) = 0;
    virtual void QueueItemAmount(double amount) = 0;

    // The picture of the item last found; an empty path shows none.
    virtual void ShowItemPicture(const QString& path) = 0;
};
