#pragma once
// The language texts of the running program, loaded once from the text database into
// two sorted tables: every text by its key, and the texts of menu items and captions by
// their numeric id. Every lookup is a binary search; nothing is read after loading.
//
// Captions in menus are written "id$default text"; a translated menu text may hold
// "@" between the item text and the accelerator text shown at the right.

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

class CZDataSource;

class TextTables {
public:
    // Number of languages the text database carries: thaires, engres, userres1..9.
    static constexpr int kLanguageCount = 11;
    // The column of the language index; empty for an index outside 0..10.
    static QString LanguageColumn(int languageIndex);

    // Replaces both tables from the text database's table myresource. With a language
    // index outside 0..10 every text is empty (keys and ids are still loaded). A table
    // whose query fails stays empty; false when either query failed.
    bool Load(CZDataSource& textDatabase, int languageIndex);
    void Clear();
    int keyTextCount() const { return int(m_keyTexts.size()); }
    int menuTextCount() const { return int(m_menuTexts.size()); }

    // The text of a key, found without regard to letter case; empty when unknown. A key
    // beginning with "!" never gets a colon. With appendColon, "::" becomes ":" and a
    // colon is appended when the text holds none. A text holding the pair backslash-n
    // turns that pair and every "^" into line breaks.
    QString GetText(const QString& key, bool appendColon = false) const;
    // The text of a numeric id (ids within 0.0001 are equal) exactly as stored; "*" and
    // the id when no text has it (a non-numeric id included).
    QString GetTextById(const QString& id) const;

    // The text a menu item with this "id$default" caption shows: the id's text, with
    // "@" turned into a tab before the accelerator text. A caption without "$" shows
    // behind "*"; an empty caption and one with an empty id stay as they are.
    QString TranslateMenuText(const QString& caption) const;
    bool HasMenuTexts() const { return !m_menuTexts.empty(); }

private:
    struct TextRecord {
        QByteArray keycode;  // upper case, UTF-8
        QString text;
        double menuid = 0;
    };

    const TextRecord* findKey(const QByteArray& upperKey) const;
    const TextRecord* findMenuId(double id) const;

    std::vector<TextRecord> m_keyTexts;   // sorted by keycode, byte by byte
    std::vector<TextRecord> m_menuTexts;  // menuid > 0, sorted by menuid
};
