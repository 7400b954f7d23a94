#pragma once
// A document date as callers hold it, ready to be bound to a statement.

#include <QDate>
#include <QString>

// The date of text shown on screen (dd/mm/yyyy in the company's year type) or written in
// the stored form (yyyy-mm-dd or yyyy/mm/dd); invalid for an empty or unreadable text.
QDate DocumentDateFromText(const QString& text);
