/*
 * One entry field that shows either a line edit or a combo box, depending on its kind, with a
 * search button beside it. An Initial call sets the kind and clears the line edit, so it has to
 * come before the data; reading, writing and normalizing then branch on that kind. Text is
 * rewritten in the field's own form when the program sets it and when the focus leaves. Lists are
 * filled from fixed entries or from a query that is kept, so that a filter can run it again later.
 */
#include "platform/ui/merge_edit.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSignalBlocker>
#include <QTime>
#include <QToolButton>
#include <functional>
#include <utility>

#include "platform/core/number_text.h"
#include "platform/core/typed_number.h"
#include "platform/core/typed_text.h"
#include "platform/db/dates.h"
#include "platform/db/schema_names.h"
#include "platform/db/zoledb.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/combo_rows.h"

namespace {

// Shared by all fields and looked up at each date conversion: a change alters how dates are read
// and written from then on, but does not rewrite text already shown.
int g_companyYearType = dates::kYearBuddhist;

// A combo box that tells before its list drops down, so the owner can narrow it.
class NotifyingCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    void showPopup() override
    {
        // The callback runs before the base class opens the list, so rows it replaces are already
        // the new ones when the list drops down.
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// "H:MM" or "HH:MM" with a real hour and minute, written HH:MM; others unchanged.
QString NormalizedTime(const QString& text)
{
    // "9:05" becomes "09:05", while "25:00" is no valid time and comes back as it was.
    const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : text;
}

}  // namespace

CKMergeEdit::CKMergeEdit(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("..."));
    // Without focus of its own, a click on the button does not take the focus from the input, so
    // no focusLost goes out before the search.
    m_button->setFocusPolicy(Qt::NoFocus);
    auto* combo = new NotifyingCombo(this);
    combo->beforePopup = [this] { emit listAboutToOpen(); };
    m_combo = combo;
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_combo, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);

    m_edit->installEventFilter(this);
    m_combo->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &CKMergeEdit::RequestSearch);
    // The combo's activated signal comes from the user's picks only, so setting the index from the
    // program does not raise choiceChanged.
    connect(m_combo, &QComboBox::activated, this, &CKMergeEdit::choiceChanged);
    SetKind(Kind::Text);
}

void CKMergeEdit::SetCompanyYearType(int yearType) { g_companyYearType = yearType; }

int CKMergeEdit::CompanyYearType() { return g_companyYearType; }

void CKMergeEdit::SetKind(Kind kind)
{
    // Only the line edit is emptied here; combo rows and the settings of an earlier kind stay
    // until an Initial call replaces them.
    m_kind = kind;
    const bool list = kind == Kind::List;
    m_edit->setVisible(!list);
    m_combo->setVisible(list);
    m_button->setVisible(kind == Kind::Link);
    setFocusProxy(list ? static_cast<QWidget*>(m_combo) : m_edit);
    m_edit->setAlignment(kind == Kind::Number ? Qt::AlignRight : Qt::AlignLeft);
    // Five characters hold HH:MM; 32767 is the line edit's usual limit, put back when the kind
    // changes.
    m_edit->setMaxLength(kind == Kind::Time ? 5 : 32767);
    m_edit->clear();
}

void CKMergeEdit::InitialNumber(int decimals, bool thousands)
{
    SetKind(Kind::Number);
    m_decimals = decimals;
    m_thousands = thousands;
}

void CKMergeEdit::InitialDate(int style)
{
    SetKind(Kind::Date);
    m_dateStyle = style;
}

void CKMergeEdit::InitialTime() { SetKind(Kind::Time); }

void CKMergeEdit::InitialLink(CZDataSource* source, const QString& table, const QString& keyColumn,
                              const QString& columns)
{
    // No query runs here; the table is first read when the user searches.
    SetKind(Kind::Link);
    m_source = source;
    m_linkTable = table;
    m_linkKey = keyColumn;
    m_columns = ParseListColumns(columns);
}

void CKMergeEdit::InitialCombo(const QStringList& entries, const QString& header)
{
    SetKind(Kind::List);
    QList<ComboEntry> list;
    for (const QString& entry : entries) {
        // Only the first bar splits: "1|Cash" gives the value 1 and the text Cash, and an entry
        // without a bar serves as both.
        const int bar = entry.indexOf(u'|');
        list << (bar < 0 ? ComboEntry{entry, {entry}} : ComboEntry{entry.left(bar), {entry.mid(bar + 1)}});
    }
    m_columns = {ParseListColumns(header).value(0)};
    ShowComboEntries(m_combo, m_columns, list);
}

bool CKMergeEdit::InitialComboTable(CZDataSource* source, const QString& sql, const QString& columns,
                                    const QVariantList& values)
{
    SetKind(Kind::List);
    m_source = source;
    // Query and values are kept because SetComboFilter builds its narrowed query from them.
    m_sql = sql;
    m_sqlValues = values;
    m_columns = ParseListColumns(columns);
    return FillQueryList(QString(), {});
}

bool CKMergeEdit::SetComboFilter(const QString& condition, const QVariantList& values)
{
    if (m_sql.isEmpty())
        return false;
    // The choice is remembered by value because positions shift when the rows change; a value no
    // longer listed leaves nothing chosen.
    const QString chosen = GetComboData(kComboByValue);
    const bool filled = FillQueryList(condition, values);
    if (!chosen.isEmpty())
        SetComboData(chosen, kComboByValue);
    return filled;
}

bool CKMergeEdit::FillQueryList(const QString& condition, const QVariantList& conditionValues)
{
    QList<ComboEntry> entries;
    bool opened = false;
    // Works on a copy, so default columns taken from one result are not stored as the field's own.
    QList<ListColumn> columns = m_columns;
    if (m_source) {
        CZRowset rows(m_source);
        // The condition is put around the whole query, so it names the query's result columns. The
        // query's values come before the condition's, matching the order of their places in the
        // SQL. Both texts go into one arg call, so a %2 inside the query itself is not replaced.
        opened = condition.trimmed().isEmpty()
                     ? rows.Open(m_sql, m_sqlValues)
                     : rows.Open(QStringLiteral("SELECT * FROM (%1) listed WHERE %2").arg(m_sql, condition),
                                 m_sqlValues + conditionValues);
        if (opened) {
            if (columns.isEmpty())
                columns = DefaultComboColumns(rows);
            entries = ReadComboEntries(rows, columns);
        }
    }
    // A failed query arrives here with no entries, so the list is shown empty. The blocker keeps
    // the combo's index signals from going out during the refill.
    const QSignalBlocker blocker(m_combo);
    ShowComboEntries(m_combo, columns, entries);
    return opened;
}

int CKMergeEdit::YearType() const
{
    // A style that names a year type wins over the company's; any other style follows the
    // company's.
    if (m_dateStyle == kDateStyleBuddhist)
        return dates::kYearBuddhist;
    if (m_dateStyle == kDateStyleCommon)
        return dates::kYearCommon;
    return CompanyYearType();
}

QString CKMergeEdit::GetData() const
{
    // For a list this is the shown text, not the stored value, which GetComboData gives.
    return TypedText(m_kind == Kind::List ? m_combo->currentText() : m_edit->text());
}

void CKMergeEdit::SetData(const QString& text)
{
    if (m_kind == Kind::List) {
        // The value is tried before the shown text, so with the entry "1|Cash" both "1" and "Cash"
        // choose it; a text matching neither clears the choice.
        int position = FindComboValue(m_combo, text);
        if (position < 0)
            position = m_combo->findText(text);
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(position);
        return;
    }
    m_edit->setText(text);
    Normalize(false);
}

void CKMergeEdit::SetData(double number)
{
    // A number field is formatted directly; other kinds get the figure as plain text, which a list
    // then looks up like any other.
    if (m_kind == Kind::Number)
        m_edit->setText(FormatNumber(number, m_decimals, m_thousands));
    else
        SetData(FormatNumber(number, kFreeDecimals, false));
}

// Gives no sign of an unreadable text; the overload below does.
double CKMergeEdit::GetDouble() const { return ReadTypedNumber(GetData()).value; }

bool CKMergeEdit::GetDouble(double& number) const
{
    // The number is written even when the answer is false, so callers should test the answer
    // before using it.
    const TypedNumber typed = ReadTypedNumber(GetData());
    number = typed.value;
    return typed.ok();
}

void CKMergeEdit::SetRequired(bool required)
{
    m_required = required;
    setProperty("required", required);
}

QDate CKMergeEdit::GetDate() const { return dates::fromDisplay(m_edit->text(), YearType()); }

void CKMergeEdit::SetDate(const QDate& date) { m_edit->setText(dates::toDisplay(date, YearType())); }

bool CKMergeEdit::ReadsAsItsKind() const
{
    // An empty field passes. Only dates and times are judged here; whether a figure reads is told
    // by GetDouble's answer.
    const QString text = m_edit->text().trimmed();
    if (text.isEmpty())
        return true;
    switch (m_kind) {
    case Kind::Date:
        return GetDate().isValid();
    case Kind::Time:
        return QTime::fromString(text, QStringLiteral("H:mm")).isValid();
    default:
        return true;
    }
}

// Writes what was typed in the field's own form; text that does not read as the
// field's kind is left as typed, for the form to judge.
void CKMergeEdit::Normalize(bool typed)
{
    const QString text = m_edit->text();
    // A blank field stays blank instead of turning into a zero or a date.
    if (text.trimmed().isEmpty())
        return;
    switch (m_kind) {
    case Kind::Number: {
        // A figure the program shows is rounded to the field; one the user typed is kept
        // for the reading to refuse.
        const TypedNumber number = ReadTypedNumber(text, typed ? m_decimals : kFreeDecimals);
        // With 2 decimals, 1.239 set by the program becomes 1.24, while a typed 1.239 does not
        // read and stays as typed.
        if (number.ok())
            m_edit->setText(FormatNumber(number.value, m_decimals, m_thousands));
        break;
    }
    case Kind::Date: {
        // Reading and writing use the same year type, so the date itself is kept and only its form
        // changes.
        const QDate date = GetDate();
        if (date.isValid())
            SetDate(date);
        break;
    }
    case Kind::Time:
        m_edit->setText(NormalizedTime(text));
        break;
    default:
        break;
    }
}

QString CKMergeEdit::GetComboData(int mode) const
{
    const int position = m_combo->currentIndex();
    if (m_kind != Kind::List || position < 0)
        return QString();
    // Any mode other than by position answers the stored value.
    if (mode == kComboByPosition)
        return QString::number(position);
    return m_combo->itemData(position, Qt::UserRole).toString();
}

void CKMergeEdit::SetComboData(const QString& data, int mode)
{
    // The two overloads pass to each other only the mode the other one finishes itself, so they
    // cannot loop. Text that is no number, such as "abc", becomes -1 and clears the choice.
    if (mode == kComboByPosition) {
        bool ok = false;
        const int position = data.trimmed().toInt(&ok);
        SetComboData(ok ? position : -1, kComboByPosition);
        return;
    }
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(FindComboValue(m_combo, data));
}

void CKMergeEdit::SetComboData(int position, int mode)
{
    if (mode != kComboByPosition) {
        SetComboData(QString::number(position), mode);
        return;
    }
    const QSignalBlocker blocker(m_combo);
    // A position outside the list clears the choice: 3 in a list of three rows gives -1.
    m_combo->setCurrentIndex(position >= 0 && position < m_combo->count() ? position : -1);
}

int CKMergeEdit::ComboCount() const { return m_combo->count(); }

void CKMergeEdit::ClearData()
{
    // Both inputs are emptied whatever the kind; the list keeps its rows.
    m_edit->clear();
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(-1);
}

void CKMergeEdit::SetReadOnly(bool readOnly)
{
    // A combo box has no read-only state for picking, so it is disabled, while the line edit still
    // lets its text be selected and copied. The line edit's flag is set for lists too, which is
    // why IsReadOnly can ask it alone.
    m_edit->setReadOnly(readOnly);
    m_combo->setEnabled(!readOnly);
    m_button->setEnabled(!readOnly);
}

bool CKMergeEdit::IsReadOnly() const { return m_edit->isReadOnly(); }

void CKMergeEdit::ShowSearchButton()
{
    // Call this after the list is set up, since SetKind hides the button again. Installing the
    // same filter twice does not deliver events twice.
    if (m_kind == Kind::List) {
        m_button->setVisible(true);
        m_combo->installEventFilter(this);
    }
}

void CKMergeEdit::RequestSearch()
{
    if (m_kind == Kind::List && m_button->isVisible()) {
        emit searchRequested();
        return;
    }
    if (m_kind != Kind::Link)
        return;
    // An owner that listens for searchRequested replaces the built-in look-up; only without a
    // listener does the field browse the table itself.
    if (isSignalConnected(QMetaMethod::fromSignal(&CKMergeEdit::searchRequested)))
        emit searchRequested();
    else
        BrowseLink();
}

// The field's own look-up: every row of the linked table, the chosen key into the field.
void CKMergeEdit::BrowseLink()
{
    // Table and column names cannot be bound like values and go into the SQL as text, so nothing
    // is opened unless the schema knows them.
    if (!m_source || !IsSchemaColumn(m_linkTable, m_linkKey))
        return;
    QList<ListColumn> columns;
    for (const ListColumn& column : m_columns) {
        if (IsSchemaColumn(m_linkTable, column.field))
            columns << column;
    }
    // When none of the described columns belongs to the table, the key alone is listed.
    if (columns.isEmpty())
        columns << ListColumn{m_linkKey, m_linkKey, 100, Qt::AlignLeft};
    CZRowset rows(m_source);
    if (!rows.Open(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(m_linkTable, m_linkKey)))
        return;
    CExZList list(this);
    // The key is read from the rowset's current row, so this relies on the browse leaving it on
    // the chosen one; a browse that answers false leaves the field unchanged.
    if (list.BrowseRowset(&rows, columns, m_linkTable))
        SetData(rows.GetFieldValue(m_linkKey));
}

bool CKMergeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Normalizing comes before focusLost, so listeners read the finished text. The event is
        // still passed on, as the input needs it for its own focus handling.
        if (watched == m_edit)
            Normalize(true);
        emit focusLost();
    } else if (event->type() == QEvent::KeyPress && (watched == m_edit || watched == m_combo) &&
               m_button->isVisible() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        RequestSearch();
        // Answering true keeps the key from the input itself.
        return true;
    } else if (event->type() == QEvent::KeyPress && watched == m_edit &&
               (m_kind == Kind::Link || m_kind == Kind::Text) &&
               isSignalConnected(QMetaMethod::fromSignal(&CKMergeEdit::codeEntered))) {
        // Enter is taken only while someone listens for codeEntered; otherwise it goes on to the
        // line edit and may reach a dialog's default button. Key_Enter is the one on the number
        // pad.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Normalize(true);
            emit codeEntered();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
