#pragma once
// What a form and a dialog share for writing a record: the form template they were built
// on, the data source they write to, the local database of their help texts, and the
// field collection that turns one row into one bound INSERT or UPDATE.

#include <QString>
#include <QVariantList>

#include "platform/db/make_sql_script.h"

class CZDataSource;

class CRecordFields {
public:
    explicit CRecordFields(int templateId) : m_templateId(templateId) {}

    int templateId() const { return m_templateId; }
    void SetDataSource(CZDataSource* source) { m_source = source; }
    CZDataSource* dataSource() const { return m_source; }
    // The local database whose help texts serve the tool tips.
    void SetTipsSet(CZDataSource* localDatabase) { m_tipsSet = localDatabase; }
    CZDataSource* tipsSet() const { return m_tipsSet; }

    // The field collection: one row at a time, written on the data source.
    void ClearFieldDataTemp() { m_script.ClearFieldDataTemp(); }
    void AddFieldForSave(const QString& column, const QString& value, int kind)
    {
        m_script.AddFieldForSave(column, value, kind);
    }
    void AddFieldForSave(const QString& column, int value) { m_script.AddFieldForSave(column, value); }
    void AddFieldForSave(const QString& column, double value, int decimals)
    {
        m_script.AddFieldForSave(column, value, decimals);
    }
    bool InsertDB(const QString& table);
    int UpdateDB(const QString& table, const QString& condition, const QVariantList& conditionValues = {});
    SqlScript GetScriptSQL(const QString& table, int kind) const;

private:
    int m_templateId;
    CZDataSource* m_source = nullptr;
    CZDataSource* m_tipsSet = nullptr;
    CMakeSQLScript m_script;
};
