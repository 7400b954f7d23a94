#pragma once
// A condition built in parts joined by AND, with the values of its placeholders in order,
// so typed codes and dates are bound and never pasted into the statement.
//
// Ranges follow the rule of every range pair on the screens: a from value alone selects
// that value, a from and a to select the values between them (both included), and a to
// value alone, like no value, adds nothing.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class CBoundCondition {
public:
    void Add(const QString& part, const QVariantList& values = {});
    // Answers whether a part was added; codes are trimmed first.
    bool AddRange(const QString& column, const QString& from, const QString& to);
    bool AddRange(const QString& column, const QDate& from, const QDate& to);

    bool IsEmpty() const { return m_parts.isEmpty(); }
    // " WHERE a AND b", or nothing without parts.
    QString Where() const;
    // " AND a AND b", or nothing without parts: for a statement that has its own WHERE.
    QString And() const;
    const QVariantList& Values() const { return m_values; }

private:
    QStringList m_parts;
    QVariantList m_values;
};
