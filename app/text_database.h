#pragma once
// The text database "RUVARUVA.db" in the data folder, built from the text source that
// ships inside the program (":/texts/*.tsv") and rebuilt whenever that source differs
// from the one the file was built from; and the loading of the texts at start-up.
//
// Text source: tab-separated files whose first line names the columns keycode, menuid,
// thaires and engres. A key is unique without regard to letter case and at most 49
// characters; menuid is 0 (or empty) for texts without a numeric id; a text holds at
// most 1005 characters and writes a line break as the two characters backslash-n.

#include <QString>

class CZDataSource;
class TextTables;

inline constexpr char kTextDatabaseFile[] = "RUVARUVA.db";
inline constexpr char kShippedTextSource[] = ":/texts";

struct TextDatabaseBuild {
    QString path;   // the text database file
    QString error;  // empty when the file is ready
};
// Builds the text database of the data folder from every *.tsv file of the source
// folder, unless the file was built from the same source already. The rebuild runs in
// one transaction: a faulty source leaves the previous texts in place.
TextDatabaseBuild BuildTextDatabase(const QString& dataFolder,
                                    const QString& sourceFolder = QString::fromLatin1(kShippedTextSource));

struct LoadTextsResult {
    bool textsLoaded = false;    // false: the text database could not be opened
    QString localDatabaseError;  // not empty: the local database cannot be used and the
                                 // program must stop with this message
};
// Start-up's loading of texts and local configuration: builds and reads the text
// database into the tables in the language of the index, opens the local database
// (installing its upgrade script into the configuration folder when missing) and brings
// its schema up to date. A text database that cannot be opened shows "Can't open
// resource file " and its path and leaves the tables empty.
LoadTextsResult LoadTexts(TextTables& texts, CZDataSource& localDatabase, const QString& dataFolder,
                          const QString& configFolder, int languageIndex);
