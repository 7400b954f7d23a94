#pragma once
// The name a user sees of a record named in two languages (Name1 Thai, Name2 the second
// language): items and customers on the screens. What is stored and printed keeps the
// name the company chose.

#include <QString>

// The company's name, or, to a user working in a language other than Thai, the second
// name where the record has one.
QString ShownName(const QString& name, const QString& secondName);
