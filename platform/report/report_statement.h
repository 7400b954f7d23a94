#pragma once
// A report's statement as its parameter dialog builds it: the text with '?' placeholders
// and the values bound to them, in order. The values never enter the text that runs.

#include <QString>
#include <QVariantList>

struct CReportStatement {
    QString sql;
    QVariantList values;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
    bool operator==(const CReportStatement&) const = default;
};

// The statement with its values written in place of the placeholders, for a person to
// read (texts quoted with inner quotes doubled, dates and times in ISO form, NULL for a
// null); a '?' inside a quoted text or a quoted name stays. Never run this text.
QString StatementForReading(const CReportStatement& statement);
