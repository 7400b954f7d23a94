#include "app/qt_texts_translator.h"

#include <QCoreApplication>
#include <cstring>

#include "framework/core/text_tables.h"

namespace {

constexpr int kEnglish = 1;

// Qt's translation context and source text, and the key of our text for it. GNOME's theme
// writes some standard buttons with mnemonics of its own.
struct QtText {
    const char* context;
    const char* source;
    const char* key;
};

constexpr QtText kQtTexts[] = {
    {"QPlatformTheme", "OK", "QT_OK"},
    {"QPlatformTheme", "Save", "QT_SAVE"},
    {"QPlatformTheme", "Save All", "QT_SAVE_ALL"},
    {"QPlatformTheme", "Open", "QT_OPEN"},
    {"QPlatformTheme", "&Yes", "QT_YES"},
    {"QPlatformTheme", "Yes to &All", "QT_YES_TO_ALL"},
    {"QPlatformTheme", "&No", "QT_NO"},
    {"QPlatformTheme", "N&o to All", "QT_NO_TO_ALL"},
    {"QPlatformTheme", "Abort", "QT_ABORT"},
    {"QPlatformTheme", "Retry", "QT_RETRY"},
    {"QPlatformTheme", "Ignore", "QT_IGNORE"},
    {"QPlatformTheme", "Close", "QT_CLOSE"},
    {"QPlatformTheme", "Cancel", "QT_CANCEL"},
    {"QPlatformTheme", "Discard", "QT_DISCARD"},
    {"QPlatformTheme", "Help", "QT_HELP"},
    {"QPlatformTheme", "Apply", "QT_APPLY"},
    {"QPlatformTheme", "Reset", "QT_RESET"},
    {"QPlatformTheme", "Restore Defaults", "QT_RESTORE_DEFAULTS"},
    {"QGnomeTheme", "&OK", "QT_OK"},
    {"QGnomeTheme", "&Save", "QT_SAVE"},
    {"QGnomeTheme", "&Cancel", "QT_CANCEL"},
    {"QGnomeTheme", "&Close", "QT_CLOSE"},
    {"QGnomeTheme", "Close without Saving", "QT_DISCARD"},
    {"QFileDialog", "Look in:", "QT_FILE_LOOK_IN"},
    {"QFileDialog", "Back", "QT_FILE_BACK"},
    {"QFileDialog", "Forward", "QT_FILE_FORWARD"},
    {"QFileDialog", "Parent Directory", "QT_FILE_PARENT"},
    {"QFileDialog", "Create New Folder", "QT_FILE_CREATE_FOLDER"},
    {"QFileDialog", "List View", "QT_FILE_LIST_VIEW"},
    {"QFileDialog", "Detail View", "QT_FILE_DETAIL_VIEW"},
    {"QFileDialog", "File &name:", "QT_FILE_NAME"},
    {"QFileDialog", "Files of type:", "QT_FILE_TYPES"},
    {"QFileDialog", "Directory:", "QT_FILE_DIRECTORY"},
    {"QFileDialog", "&Open", "QT_FILE_OPEN"},
    {"QFileDialog", "&Save", "QT_FILE_SAVE"},
    {"QFileDialog", "&Choose", "QT_FILE_CHOOSE"},
    {"QFileDialog", "Open", "QT_OPEN"},
    {"QFileDialog", "Save As", "QT_FILE_SAVE_AS"},
    {"QFileDialog", "Find Directory", "QT_FILE_FIND_DIRECTORY"},
    {"QFileDialog", "&New Folder", "QT_FILE_NEW_FOLDER"},
    {"QFileDialog", "&Rename", "QT_FILE_RENAME"},
    {"QFileDialog", "&Delete", "QT_FILE_DELETE"},
    {"QFileDialog", "Show &hidden files", "QT_FILE_SHOW_HIDDEN"},
    {"QFileSystemModel", "Name", "QT_FILE_COLUMN_NAME"},
    {"QFileSystemModel", "Size", "QT_FILE_COLUMN_SIZE"},
    {"QFileSystemModel", "Type", "QT_FILE_COLUMN_TYPE"},
    {"QFileSystemModel", "Date Modified", "QT_FILE_COLUMN_DATE"},
    {"QFontDialog", "Select Font", "QT_FONT_TITLE"},
    {"QFontDialog", "&Font", "QT_FONT_FACE"},
    {"QFontDialog", "Font st&yle", "QT_FONT_STYLE"},
    {"QFontDialog", "&Size", "QT_FONT_SIZE"},
    {"QFontDialog", "Effects", "QT_FONT_EFFECTS"},
    {"QFontDialog", "Stri&keout", "QT_FONT_STRIKEOUT"},
    {"QFontDialog", "&Underline", "QT_FONT_UNDERLINE"},
    {"QFontDialog", "Sample", "QT_FONT_SAMPLE"},
    {"QFontDialog", "Wr&iting System", "QT_FONT_WRITING_SYSTEM"},
};

const char* keyOf(const char* context, const char* source)
{
    if (!context || !source)
        return nullptr;
    for (const QtText& text : kQtTexts)
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, source) == 0)
            return text.key;
    return nullptr;
}

}  // namespace

CQtTextsTranslator::CQtTextsTranslator(const TextTables& texts, QObject* parent) : QTranslator(parent), m_texts(texts)
{
}

QString CQtTextsTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    const char* key = keyOf(context, sourceText);
    return key ? m_texts.GetText(QLatin1String(key)) : QString();
}

void InstallQtTextsTranslator(CQtTextsTranslator& translator, int languageIndex)
{
    if (languageIndex != kEnglish)
        QCoreApplication::installTranslator(&translator);
}
