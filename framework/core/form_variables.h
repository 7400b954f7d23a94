#pragma once
// What a printed form's fields print: the common variables (company, customer, supplier,
// GL book, amounts and dates in words, pages, slip totals), formulas ("#" lookups and "="
// calculations, statements, lists, words, lengths), then the form's own variables, then
// the document's column of that name. Statements of a layout run read-only with every
// "@NAME" bound as a value, never pasted into the SQL text.

#include <QString>

class CZDataSource;
class CZRowset;

// What the resolver needs from the form that prints.
class CFormVariableHost {
public:
    virtual ~CFormVariableHost() = default;
    // The current document (the form's PrintRowset, on its current row); may be closed.
    // It reads through dataSource(), whose decimals give its numbers' text.
    virtual const CZRowset& printRowset() const = 0;
    // The data source the layout's statements and lookups read.
    virtual CZDataSource& dataSource() const = 0;
    // The form's own variables: true when it knows name, having replaced it by the value.
    virtual bool GetCustomFormVariable(QString& name, bool lastPageOfDocument) = 0;
    // The engine's state for the page being drawn.
    virtual bool IsEndPageOfCurDoc() const = 0;
    virtual int CurDocPageCount() const = 0;
    virtual int CurDocItemMax() const = 0;
    // Source of the GL voucher lines the slip prints; -1 when not set.
    virtual int PrintSource() const = 0;
};

// The text of one field (name as written in the layout, page counted from 0 within the
// document). While Ctrl is held it is the name itself, so a shop can check a layout.
QString GetFormVariable(CFormVariableHost& host, const QString& name, unsigned page);
// The value of a formula beginning with "#" or "="; "#ERR" for any other text.
QString EvaluateFormFormula(CFormVariableHost& host, const QString& formula);
