#pragma once
// A listed document's state as its list shows it: the colour of its row's text and the
// audit line of who created, last edited and confirmed it.

#include <QColor>
#include <QString>

class CZRowset;

struct DocumentStatusRow {
    QString IsCancel;
    QString IsConfirm;
    QString BillBalance;
    QString CreatorCode;
    QString CreateDateTime;
    QString LastEditorCode;
    QString LastEditDateT;
    QString ConfirmCode;
    QString ConfirmDateTime;
};

// The columns of the rowset's current row; a column the rowset lacks reads empty.
DocumentStatusRow ReadDocumentStatus(const CZRowset& rowset);

// The row's text colour: red when cancelled (first), grey when the balance is exactly 0,
// teal when confirmed, else the list's own colour.
QColor DocumentStatusColour(const DocumentStatusRow& row, const QColor& listColour);
// The background of row (from 0): the list's alternate colour on odd rows, white on even.
QColor DocumentRowBackground(int row, const QColor& alternateColour);
// "Create:%s DateTime:%s Editor:%s DateTime:%s Confirm:%s DateTime:%s".
QString DocumentStatusLine(const DocumentStatusRow& row);
