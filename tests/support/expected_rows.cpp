/*
 * Reads expected rows from tab-separated files and checks actual rows against them.
 * ReadCaseRecords cuts a file into fields, ReadExpectedRow gives each value a type from its kind,
 * and ExpectRow chooses the comparison by that type. An unreadable file or malformed record is
 * raised as a test failure, and the caller still gets whatever could be read.
 */
#include "support/expected_rows.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/dates.h"

namespace testsupport {

QList<QStringList> ReadCaseRecords(const QString& path)
{
    QList<QStringList> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return records;
    }
    for (const QByteArray& raw : file.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw);
        // In a file with CRLF line ends the return would otherwise stay in the last field, and a
        // blank line would not count as empty.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The split keeps empty fields, so a text record that ends at its second tab still has
        // three, the last one empty.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            records << line.split(QLatin1Char('\t'));
    }
    return records;
}

ExpectedRow ReadExpectedRow(const QString& path)
{
    ExpectedRow row;
    for (const QStringList& record : ReadCaseRecords(path)) {
        if (record.size() != 3) {
            ADD_FAILURE() << path.toStdString() << ": not column, kind, value: " << record.join('|').toStdString();
            continue;
        }
        const QString& kind = record[1];
        const QString& text = record[2];
        QVariant value;
        if (kind == QLatin1String("number"))
            value = text.toDouble();
        else if (kind == QLatin1String("date"))
            value = QDate::fromString(text, Qt::ISODate);
        else if (kind == QLatin1String("datetime"))
            value = QDateTime::fromString(text, Qt::ISODate);
        else if (kind == QLatin1String("text"))
            value = text;
        else
            ADD_FAILURE() << path.toStdString() << ": unknown kind " << kind.toStdString();
        // After an unknown kind the value is still invalid, and ExpectRow compares it as empty
        // text.
        row.emplace_back(record[0], value);
    }
    return row;
}

void ExpectRow(const std::map<QString, QVariant>& row, const ExpectedRow& expected)
{
    ASSERT_FALSE(row.empty()) << "no row";
    for (const auto& [column, want] : expected) {
        SCOPED_TRACE(column.toStdString());
        const auto found = row.find(column.toLower());
        // A missing column ends the check here; a wrong value below is noted and the next column
        // follows.
        ASSERT_NE(found, row.end());
        const QVariant& got = found->second;
        switch (want.typeId()) {
        case QMetaType::Double:
        case QMetaType::Int:
            // Against 100, a value of 100.0005 passes and 100.01 fails.
            EXPECT_NEAR(got.toDouble(), want.toDouble(), 0.001) << got.toString().toStdString();
            break;
        case QMetaType::QDate:
            EXPECT_EQ(got.toDate(), want.toDate()) << got.toString().toStdString();
            break;
        case QMetaType::QDateTime:
            EXPECT_EQ(got.typeId() == QMetaType::QDateTime ? got.toDateTime() : dates::fromIsoDateTime(got.toString()),
                      want.toDateTime());
            break;
        default:
            EXPECT_EQ(got.toString().toStdString(), want.toString().toStdString());
        }
    }
}

}  // namespace testsupport
