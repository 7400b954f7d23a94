/*
 * Stores a window's help texts in TipsHelp and turns them into a page or tool tips. SaveHelpEntry
 * writes the general row and one field row together; LoadHelpPage reads all rows of the key back
 * and separates the general one by its control id. HelpPageHtml and HelpTips both work on that
 * loaded page without touching the database, and both choose their texts through inLanguage, which
 * falls back to the other language.
 */
#include "help_texts.h"

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"

namespace {

// Empty texts are stored as NULL; the reader folds NULL back to an empty text.
QVariant stored(const QString& text) { return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : text; }

// Returns a reference to one of its two arguments, so both must outlive the result; passing a
// temporary and keeping the reference would leave it dangling. The result is empty only when both
// languages are.
const QString& inLanguage(const QString& thai, const QString& english, bool wantEnglish)
{
    if (wantEnglish)
        return english.isEmpty() ? thai : english;
    return thai.isEmpty() ? english : thai;
}

}  // namespace

bool SaveHelpEntry(CZDataSource& local, const QString& helpKey, const HelpEntry& entry, QString* error)
{
    const HelpField& field = entry.field;
    CZTransaction transaction(local);
    // Each step below runs only while ok holds, so the first failure skips all the rest, the
    // commit included.
    bool ok = transaction.StartTransaction();
    // The rows are deleted and inserted afresh rather than updated, which serves a first save and
    // a later one alike. Deleting no row is fine, hence >= 0, while each insert must write exactly
    // one.
    ok = ok && transaction.Execute(QStringLiteral("DELETE FROM TipsHelp WHERE HelpKey = ? AND ControlID = ?"),
                                   {helpKey, field.controlId}) >= 0;
    ok = ok && transaction.Execute(QStringLiteral("DELETE FROM TipsHelp WHERE HelpKey = ? AND ControlID = ?"),
                                   {helpKey, kHelpGeneralControlId}) >= 0;
    ok = ok && transaction.Execute(QStringLiteral("INSERT INTO TipsHelp (HelpKey, ControlID, FieldName, Description,"
                                                  " Description_eng) VALUES (?, ?, ?, ?, ?)"),
                                   {helpKey, kHelpGeneralControlId, QString::fromLatin1(kHelpSubject),
                                    stored(entry.purpose), stored(entry.purposeEng)}) == 1;
    ok = ok && transaction.Execute(QStringLiteral("INSERT INTO TipsHelp (HelpKey, ControlID, FieldName, Description,"
                                                  " FieldName_eng, Description_eng) VALUES (?, ?, ?, ?, ?, ?)"),
                                   {helpKey, field.controlId, stored(field.fieldName), stored(field.description),
                                    stored(field.fieldNameEng), stored(field.descriptionEng)}) == 1;
    if (ok && transaction.Commit())
        return true;
    // Read while the transaction object still exists, as the message comes from it.
    if (error)
        *error = transaction.lastError();
    return false;  // the transaction rolls back as it ends
}

HelpPage LoadHelpPage(CZDataSource& local, const QString& helpKey)
{
    HelpPage page;
    CZRowset rows(&local);
    // COALESCE folds the NULLs that stored() writes back to empty texts, and the ORDER BY is what
    // puts page.fields in control id order.
    if (!rows.Open(QStringLiteral("SELECT ControlID, COALESCE(FieldName, '') AS FieldName,"
                                  " COALESCE(Description, '') AS Description,"
                                  " COALESCE(FieldName_eng, '') AS FieldName_eng,"
                                  " COALESCE(Description_eng, '') AS Description_eng"
                                  " FROM TipsHelp WHERE HelpKey = ? ORDER BY ControlID"),
                   {helpKey}))
        return page;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        HelpField field;
        field.controlId = rows.GetFieldValue(QStringLiteral("ControlID")).toInt();
        field.fieldName = rows.GetFieldValue(QStringLiteral("FieldName"));
        field.description = rows.GetFieldValue(QStringLiteral("Description"));
        field.fieldNameEng = rows.GetFieldValue(QStringLiteral("FieldName_eng"));
        field.descriptionEng = rows.GetFieldValue(QStringLiteral("Description_eng"));
        // The general row gives only its two descriptions to the page; its FieldName is a fixed
        // title and is dropped here.
        if (field.controlId == kHelpGeneralControlId) {
            page.purpose = field.description;
            page.purposeEng = field.descriptionEng;
        } else {
            page.fields << field;
        }
    }
    return page;
}

QString HelpPageHtml(const HelpPage& page, bool english)
{
    // Escaping comes before the line breaks are replaced: the other way round, the inserted br
    // tags would be escaped and shown as text.
    const auto paragraphs = [](const QString& text) {
        return QStringLiteral("<p>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
               QStringLiteral("</p>");
    };
    // A page with no texts at all shows a notice instead of an empty window.
    if (page.isEmpty())
        return QStringLiteral("<html><body>") + paragraphs(AppText("HELP_NOT_WRITTEN")) +
               QStringLiteral("</body></html>");
    QString html = QStringLiteral("<html><body>");
    const QString& purpose = inLanguage(page.purpose, page.purposeEng, english);
    // A heading is written only when something stands under it, so a page with fields but no
    // purpose starts at the field list.
    if (!purpose.isEmpty())
        html += QStringLiteral("<h2>") + AppText("HELP_PURPOSE").toHtmlEscaped() + QStringLiteral("</h2>") +
                paragraphs(purpose);
    if (!page.fields.isEmpty()) {
        html += QStringLiteral("<h2>") + AppText("HELP_FIELDS").toHtmlEscaped() + QStringLiteral("</h2><dl>");
        for (const HelpField& field : page.fields) {
            html += QStringLiteral("<dt><b>") +
                    inLanguage(field.fieldName, field.fieldNameEng, english).toHtmlEscaped() +
                    QStringLiteral("</b></dt><dd>") +
                    paragraphs(inLanguage(field.description, field.descriptionEng, english)) + QStringLiteral("</dd>");
        }
        html += QStringLiteral("</dl>");
    }
    return html + QStringLiteral("</body></html>");
}

// Builds the tips by control id. Since the id is the hash key, a later field with the same id
// replaces the earlier one's tip.
QHash<int, QString> HelpTips(const HelpPage& page, bool english)
{
    QHash<int, QString> tips;
    for (const HelpField& field : page.fields) {
        QStringList parts{inLanguage(field.fieldName, field.fieldNameEng, english),
                          inLanguage(field.description, field.descriptionEng, english)};
        // A null QString equals an empty one, so this drops whichever of title and description is
        // empty. A title "Code" without description gives "Code" with no trailing line break, and
        // a field with neither gets no tip.
        parts.removeAll(QString());
        if (!parts.isEmpty())
            tips.insert(field.controlId, parts.join(QLatin1Char('\n')));
    }
    return tips;
}

// Writes *controlId in every case, so it must not be null: " 12 " gives 12, while "1.5" gives
// false and leaves 0, because toInt returns 0 on failure.
bool ParseHelpControlId(const QString& text, int* controlId)
{
    const QString trimmed = text.trimmed();
    bool ok = true;
    *controlId = trimmed.isEmpty() ? 0 : trimmed.toInt(&ok);
    return ok;
}
