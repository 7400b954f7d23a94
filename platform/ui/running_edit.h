#pragma once
// A document-number field that offers the next number of its table: SetOption names the
// table, the column and the transaction's number format (running_number.h; without one
// the highest stored code stepped); ClearData empties the field and puts the next number
// of the run date in, which the user may overwrite. While the duplicate check is on (a
// new document) IsDuplicate says whether the shown number is stored already and
// RefuseDuplicate tells the user so; a loaded document turns it off.

#include <QDate>
#include <QStringList>

#include "platform/ui/merge_edit.h"

class CZDataSource;

class CKRunningEdit : public CKMergeEdit {
    Q_OBJECT
public:
    explicit CKRunningEdit(QWidget* parent = nullptr);

    // The groups are the transaction's document groups; the first fills the format's '@'.
    void SetOption(CZDataSource* source, const QString& table, const QString& format, const QStringList& groups,
                   const QString& column);
    // The date whose number is offered; invalid (the default): today by the clock.
    void SetRunDate(const QDate& date) { m_runDate = date; }

    // Offers the next number and turns the duplicate check on.
    void ClearData();
    QString NextNumber() const;

    void SetDuplicate(bool check) { m_checkDuplicate = check; }
    bool IsDuplicate() const;
    // True, after showing "This code is already used." and taking the focus, when the
    // shown number is a duplicate; the caller then refuses it.
    bool RefuseDuplicate();

private:
    CZDataSource* m_source = nullptr;
    QString m_table;
    QString m_column;
    QString m_format;
    QStringList m_groups;
    QDate m_runDate;
    bool m_checkDuplicate = true;
};
