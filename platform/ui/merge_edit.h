#pragma once
// One field of a form in the kind its Initial... call gives it: text (the default),
// number, date, time, a code with a look-up button, or a list (fixed entries or the rows
// of a query). Every kind is read and written as text (GetData, SetData), so forms treat
// all fields alike; numbers, dates and lists also have typed access.
//
// Notifications to the owner (the codes the forms know them by):
//   searchRequested  1354  the look-up button or F2 of a code field
//   choiceChanged    1357  the user chose a list entry
//   listAboutToOpen  1358  a list is about to drop down (the owner may narrow it first)
//   focusLost         512  the field lost the keyboard focus
//   codeEntered            Enter in a code or text field: the owner takes the typed code
//                          or number as the look-up's choice (a field nobody listens to
//                          leaves Enter be)

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include "platform/core/list_columns.h"

class CZDataSource;
class QComboBox;
class QLineEdit;
class QToolButton;

// Date styles of InitialDate.
constexpr int kDateStyleCompany = 2;   // the year type set with SetCompanyYearType
constexpr int kDateStyleBuddhist = 8;  // dd/mm/yyyy, Buddhist-era year
constexpr int kDateStyleCommon = 9;    // dd/mm/yyyy, Common-era year

// Modes of GetComboData and SetComboData.
constexpr int kComboByValue = 0;
constexpr int kComboByPosition = 1;

class CKMergeEdit : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Text, Number, Date, Time, Link, List };

    explicit CKMergeEdit(QWidget* parent = nullptr);

    // The year type of date fields of style kDateStyleCompany: 0 Buddhist era, 1 Common
    // era. The application sets it from the company's settings at log-on.
    static void SetCompanyYearType(int yearType);
    static int CompanyYearType();

    Kind kind() const { return m_kind; }

    // A number field: shown with the decimals (kFreeDecimals: as many as needed) and,
    // when thousands is set, "," between thousands; typed figures are formatted when
    // the field loses the focus.
    void InitialNumber(int decimals, bool thousands = true);
    // The decimals a number field keeps; more typed by the user are left as typed, for the
    // reading to refuse.
    int NumberDecimals() const { return m_decimals; }
    // A number field of figures that are never below zero (money received, a float): the
    // reading refuses a negative one.
    void SetNotNegative(bool notNegative = true) { m_notNegative = notNegative; }
    bool NotNegative() const { return m_notNegative; }
    // A date field shown dd/mm/yyyy in the style's era; a typed date is written out in
    // full (1/2/2567 becomes 01/02/2567) when the field loses the focus.
    void InitialDate(int style);
    // A time field, HH:MM.
    void InitialTime();
    // A code field with a look-up button. When the owner listens to searchRequested it
    // does the look-up; otherwise a field given a data source and a table of the company
    // schema browses that table itself (columns as in list_columns.h, ordered by the key
    // column) and takes the chosen row's key column.
    void InitialLink(CZDataSource* source, const QString& table, const QString& keyColumn, const QString& columns);
    // A fixed list. Each entry is "value|text" or a text that is its own value; header
    // is a column description (its caption heads the pop-up).
    void InitialCombo(const QStringList& entries, const QString& header = QString());
    // A list of the rows of a query on the data source (values bound), shown in the
    // described columns (empty: Code and name); the value of an entry is its first
    // column. False when the query fails (the list is then empty).
    bool InitialComboTable(CZDataSource* source, const QString& sql, const QString& columns,
                           const QVariantList& values = {});
    // Narrows a query list to the rows meeting the condition (an SQL expression on the
    // query's columns with its values bound); an empty condition shows every row again.
    // The chosen entry is kept when it is still listed.
    bool SetComboFilter(const QString& condition, const QVariantList& values = {});
    // A list that also offers the look-up button (and F2): the owner listens to
    // searchRequested and chooses the entry of the row picked.
    void ShowSearchButton();

    // The text of the field: what is typed, or the text of the chosen list entry; without
    // control characters, which a paste can bring and no field keeps (TypedText).
    QString GetData() const;
    // Sets the text: a number field formats it, a date field writes a readable date out
    // in full, a list chooses the entry with that value or text (none when no entry has it).
    void SetData(const QString& text);
    void SetData(double number);  // a number field formats it; other kinds show its figures
    // The number the text holds, read as typed numbers are (platform/core/typed_number.h);
    // 0 when it holds none or no number.
    double GetDouble() const;
    // The same into number; false (number 0) when the text holds no number.
    bool GetDouble(double& number) const;
    // The date a date field shows; invalid when it shows none.
    QDate GetDate() const;
    void SetDate(const QDate& date);
    // Whether a date or time field's text is a date or time that exists, or empty; a field
    // of another kind always reads. (A date that does not exist reads as none, and would
    // be kept as none.)
    bool ReadsAsItsKind() const;

    // The chosen list entry: its value (kComboByValue) or its position written as a
    // number (kComboByPosition); empty when none is chosen.
    QString GetComboData(int mode = kComboByValue) const;
    // Chooses the entry by value, or by position given as text; none when not found.
    void SetComboData(const QString& data, int mode = kComboByValue);
    // Chooses the entry at the position; -1 chooses none.
    void SetComboData(int position, int mode);
    int ComboCount() const;

    void ClearData();
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    // Marks a field the dialog's check demands (for the dialog to test and for styles,
    // as the property "required").
    void SetRequired(bool required);
    bool IsRequired() const { return m_required; }

    // Starts a look-up as the button does (for keys and tests).
    void RequestSearch();

signals:
    void searchRequested();
    void choiceChanged();
    void listAboutToOpen();
    void focusLost();
    void codeEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetKind(Kind kind);
    void Normalize(bool typed);
    int YearType() const;
    bool FillQueryList(const QString& condition, const QVariantList& conditionValues);
    void BrowseLink();

    Kind m_kind = Kind::Text;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QComboBox* m_combo = nullptr;

    int m_decimals = 2;
    bool m_thousands = true;
    bool m_notNegative = false;
    int m_dateStyle = kDateStyleCompany;
    bool m_required = false;

    CZDataSource* m_source = nullptr;
    QString m_linkTable;
    QString m_linkKey;
    QList<ListColumn> m_columns;
    QString m_sql;
    QVariantList m_sqlValues;
};
