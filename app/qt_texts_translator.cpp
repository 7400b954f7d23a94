/*
 * Gives Qt's own dialogs and standard buttons their wording from the program's text tables. Qt
 * asks with a context, normally a class name, and its English source text; keyOf turns that pair
 * into one of the program's text keys, and translate fetches the text for the key. A pair outside
 * the table yields a null string, so Qt goes on to its other translators and at last to the source
 * text itself. The installer hooks the translator into the application for languages other than
 * English, and the text tables have to be loaded before Qt first asks.
 */
#include "app/qt_texts_translator.h"

#include <QCoreApplication>
#include <cstring>

#include "framework/core/text_tables.h"

namespace {

// The language index at which Qt's built-in English wording stays in use.
constexpr int kEnglish = 1;

// Qt's translation context and source text, and the key of our text for it. GNOME's theme
// writes some standard buttons with mnemonics of its own.
struct QtText {
    const char* context;
    // Qt's text with its exact ampersands, colons, case and line breaks. A row that differs by one
    // character never matches, and nothing reports it. "Copies" and "Copies:" are therefore two
    // rows with two keys.
    const char* source;
    // Rows may share a key: "OK" and "&OK" both lead to QT_OK, so one stored text serves both.
    const char* key;
};

// Qt fills in %1 after the translation, so the stored text for such a key must keep its %1, or the
// file name or page range is lost from the message. The Pica row holds a character outside ASCII
// and matches only when the compiler stores string literals as UTF-8, the encoding Qt uses for
// source texts. Rows for a theme or print widget that the platform does not use are simply not
// asked for.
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
    {"QFileSystemModel", "Computer", "QT_FILE_COMPUTER"},
    {"QFileSystemModel", "My Computer", "QT_FILE_COMPUTER"},
    {"QFileDialog", "Recent Places", "QT_FILE_RECENT"},
    {"QFileDialog", "Drive", "QT_FILE_KIND_DRIVE"},
    {"QFileDialog", "Folder", "QT_FILE_KIND_FOLDER"},
    {"QFileDialog", "File Folder", "QT_FILE_KIND_FOLDER"},
    {"QFileDialog", "Shortcut", "QT_FILE_KIND_SHORTCUT"},
    {"QFileDialog", "Unknown", "QT_FILE_KIND_UNKNOWN"},
    {"QAbstractFileIconProvider", "Drive", "QT_FILE_KIND_DRIVE"},
    {"QAbstractFileIconProvider", "Folder", "QT_FILE_KIND_FOLDER"},
    {"QAbstractFileIconProvider", "File Folder", "QT_FILE_KIND_FOLDER"},
    {"QAbstractFileIconProvider", "Shortcut", "QT_FILE_KIND_SHORTCUT"},
    {"QAbstractFileIconProvider", "Unknown", "QT_FILE_KIND_UNKNOWN"},
    {"QFontDialog", "Select Font", "QT_FONT_TITLE"},
    {"QFontDialog", "&Font", "QT_FONT_FACE"},
    {"QFontDialog", "Font st&yle", "QT_FONT_STYLE"},
    {"QFontDialog", "&Size", "QT_FONT_SIZE"},
    {"QFontDialog", "Effects", "QT_FONT_EFFECTS"},
    {"QFontDialog", "Stri&keout", "QT_FONT_STRIKEOUT"},
    {"QFontDialog", "&Underline", "QT_FONT_UNDERLINE"},
    {"QFontDialog", "Sample", "QT_FONT_SAMPLE"},
    {"QFontDialog", "Wr&iting System", "QT_FONT_WRITING_SYSTEM"},
    // The print and page setup dialogs.
    {"QPrintPreviewDialog", "Page Setup", "QT_PAGE_SETUP_TITLE"},
    {"QPageSetupWidget", "Paper", "QT_PAGE_PAPER"},
    {"QPageSetupWidget", "Page size:", "QT_PAGE_SIZE"},
    {"QPageSetupWidget", "Width:", "QT_PAGE_WIDTH"},
    {"QPageSetupWidget", "Height:", "QT_PAGE_HEIGHT"},
    {"QPageSetupWidget", "Paper source:", "QT_PAGE_SOURCE"},
    {"QPageSetupWidget", "Orientation", "QT_PAGE_ORIENTATION"},
    {"QPageSetupWidget", "Portrait", "QT_PAGE_PORTRAIT"},
    {"QPageSetupWidget", "Landscape", "QT_PAGE_LANDSCAPE"},
    {"QPageSetupWidget", "Reverse landscape", "QT_PAGE_REVERSE_LANDSCAPE"},
    {"QPageSetupWidget", "Reverse portrait", "QT_PAGE_REVERSE_PORTRAIT"},
    {"QPageSetupWidget", "Margins", "QT_PAGE_MARGINS"},
    {"QPageSetupWidget", "top margin", "QT_PAGE_MARGIN_TOP"},
    {"QPageSetupWidget", "left margin", "QT_PAGE_MARGIN_LEFT"},
    {"QPageSetupWidget", "right margin", "QT_PAGE_MARGIN_RIGHT"},
    {"QPageSetupWidget", "bottom margin", "QT_PAGE_MARGIN_BOTTOM"},
    {"QPageSetupWidget", "Page Layout", "QT_PAGE_LAYOUT"},
    {"QPageSetupWidget", "Page order:", "QT_PAGE_ORDER"},
    {"QPageSetupWidget", "Pages per sheet:", "QT_PAGE_PER_SHEET"},
    {"QPageSetupWidget", "Millimeters (mm)", "QT_PAGE_UNIT_MM"},
    {"QPageSetupWidget", "Points (pt)", "QT_PAGE_UNIT_PT"},
    {"QPageSetupWidget", "Inches (in)", "QT_PAGE_UNIT_IN"},
    {"QPageSetupWidget", "Pica (P̸)", "QT_PAGE_UNIT_PICA"},
    {"QPageSetupWidget", "Didot (DD)", "QT_PAGE_UNIT_DIDOT"},
    {"QPageSetupWidget", "Cicero (CC)", "QT_PAGE_UNIT_CICERO"},
    {"QPageSetupWidget", "Custom", "QT_PAGE_CUSTOM"},
    {"QPrintDialog", "Print", "QT_PRINT_TITLE"},
    {"QPrintDialog", "&Print", "QT_PRINT_BUTTON"},
    {"QPrintDialog", "&Options >>", "QT_PRINT_OPTIONS_MORE"},
    {"QPrintDialog", "&Options <<", "QT_PRINT_OPTIONS_LESS"},
    {"QPrintDialog", "All Pages", "QT_PRINT_ALL_PAGES"},
    {"QPrintDialog", "Odd Pages", "QT_PRINT_ODD_PAGES"},
    {"QPrintDialog", "Even Pages", "QT_PRINT_EVEN_PAGES"},
    {"QPrintDialog", "Print to File (PDF)", "QT_PRINT_TO_PDF"},
    {"QPrintDialog", "Local file", "QT_PRINT_LOCAL_FILE"},
    {"QPrintDialog", "Write PDF file", "QT_PRINT_WRITE_PDF"},
    {"QPrintDialog", "Print To File ...", "QT_PRINT_TO_FILE"},
    {"QPrintDialog", "Invalid Pages Definition", "QT_PRINT_BAD_PAGES"},
    {"QPrintDialog", "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and make sure ranges do not intersect with each other.", "QT_PRINT_BAD_PAGES_TEXT"},
    {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.", "QT_PRINT_FROM_AFTER_TO"},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "QT_PRINT_FILE_EXISTS"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.", "QT_PRINT_FILE_IS_FOLDER"},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.", "QT_PRINT_FILE_READ_ONLY"},
    {"QPrintWidget", "Printer", "QT_PRINT_PRINTER"},
    {"QPrintWidget", "&Name:", "QT_PRINT_NAME"},
    {"QPrintWidget", "P&roperties", "QT_PRINT_PROPERTIES"},
    {"QPrintWidget", "Location:", "QT_PRINT_LOCATION"},
    {"QPrintWidget", "Type:", "QT_PRINT_TYPE"},
    {"QPrintWidget", "Output &file:", "QT_PRINT_OUTPUT_FILE"},
    {"QPrintWidget", "Preview", "QT_PRINT_PREVIEW"},
    {"QPrintSettingsOutput", "Copies", "QT_PRINT_COPIES"},
    {"QPrintSettingsOutput", "Copies:", "QT_PRINT_COPIES_COUNT"},
    {"QPrintSettingsOutput", "Collate", "QT_PRINT_COLLATE"},
    {"QPrintSettingsOutput", "Reverse", "QT_PRINT_REVERSE"},
    {"QPrintSettingsOutput", "Options", "QT_PRINT_OPTIONS"},
    {"QPrintSettingsOutput", "Print range", "QT_PRINT_RANGE"},
    {"QPrintSettingsOutput", "Print all", "QT_PRINT_ALL"},
    {"QPrintSettingsOutput", "Pages from", "QT_PRINT_PAGES_FROM"},
    {"QPrintSettingsOutput", "to", "QT_PRINT_PAGES_TO"},
    {"QPrintSettingsOutput", "Pages", "QT_PRINT_PAGES"},
    {"QPrintSettingsOutput", "Current Page", "QT_PRINT_CURRENT_PAGE"},
    {"QPrintSettingsOutput", "Selection", "QT_PRINT_SELECTION"},
    {"QPrintSettingsOutput", "Output Settings", "QT_PRINT_OUTPUT_SETTINGS"},
    {"QPrintSettingsOutput", "Color Mode", "QT_PRINT_COLOR_MODE"},
    {"QPrintSettingsOutput", "Color", "QT_PRINT_COLOR"},
    {"QPrintSettingsOutput", "Grayscale", "QT_PRINT_GRAYSCALE"},
    {"QPrintSettingsOutput", "Double Sided Printing", "QT_PRINT_DUPLEX"},
    {"QPrintSettingsOutput", "Off", "QT_PRINT_DUPLEX_OFF"},
    {"QPrintSettingsOutput", "Long side binding", "QT_PRINT_DUPLEX_LONG"},
    {"QPrintSettingsOutput", "Short side binding", "QT_PRINT_DUPLEX_SHORT"},
    {"QPrintSettingsOutput", "Page Set:", "QT_PRINT_PAGE_SET"},
    {"QPrintPropertiesDialog", "Printer Properties", "QT_PRINT_PROPERTIES_TITLE"},
    {"QPrintPropertiesDialog", "Job Options", "QT_PRINT_JOB_OPTIONS"},
    {"QPrintPropertiesWidget", "Page", "QT_PRINT_PAGE_TAB"},
    {"QPrintPropertiesWidget", "Advanced", "QT_PRINT_ADVANCED"},
    {"QCupsJobWidget", "Job", "QT_PRINT_JOB"},
    {"QCupsJobWidget", "Job Control", "QT_PRINT_JOB_CONTROL"},
    {"QCupsJobWidget", "Scheduled printing:", "QT_PRINT_SCHEDULE"},
    {"QCupsJobWidget", "Billing information:", "QT_PRINT_BILLING"},
    {"QCupsJobWidget", "Job priority:", "QT_PRINT_PRIORITY"},
    {"QCupsJobWidget", "Banner Pages", "QT_PRINT_BANNERS"},
    {"QCupsJobWidget", "Start:", "QT_PRINT_BANNER_START"},
    {"QCupsJobWidget", "End:", "QT_PRINT_BANNER_END"},
    {"QCupsJobWidget", "Print Immediately", "QT_PRINT_NOW"},
    {"QCupsJobWidget", "Hold Indefinitely", "QT_PRINT_HOLD"},
    {"QCupsJobWidget", "Specific Time", "QT_PRINT_AT_TIME"},
    {"QCupsJobWidget", "None", "QT_PRINT_NONE"},
    {"QCupsJobWidget", "Standard", "QT_PRINT_STANDARD"},
};

// Scans from the top and returns the first match, so if a pair were listed twice the later row
// would have no effect. The result points to a string literal: it stays valid for the whole run
// and must not be freed. For "QFileDialog" and "&Open" it passes the "QPlatformTheme" row for
// "Open" and returns "QT_FILE_OPEN".
const char* keyOf(const char* context, const char* source)
{
    // strcmp must not be given a null pointer, and Qt can pass one: qtTrId() looks its texts up
    // with a null context.
    if (!context || !source)
        return nullptr;
    // Both parts have to match, because the same source text can need another key elsewhere:
    // "&Save" is QT_SAVE under "QGnomeTheme" but QT_FILE_SAVE under "QFileDialog".
    for (const QtText& text : kQtTexts)
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, source) == 0)
            return text.key;
    // This is no error: once installed, the translator is also asked about tr() texts that have
    // nothing to do with Qt's dialogs.
    return nullptr;
}

}  // namespace

// Looks nothing up yet. The application object builds its translator as a member, before LoadTexts
// has run, so the tables may still be empty at this point.
CQtTextsTranslator::CQtTextsTranslator(const TextTables& texts, QObject* parent) : QTranslator(parent), m_texts(texts)
{
}

// The disambiguation and the plural count are left unnamed and ignored, so a source text gets the
// same translation whatever the number.
QString CQtTextsTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    const char* key = keyOf(context, sourceText);
    // To Qt a null string means no translation here, and it tries the next translator. An empty
    // but non-null string would count as a translation and show as a blank caption.
    return key ? m_texts.GetText(QLatin1String(key)) : QString();
}

// The application does not take ownership: the caller keeps the translator alive as long as it
// should work, and its destructor takes it out again. InitInstance calls this after the texts are
// loaded and before it builds the main window, since captions already fetched do not change by
// themselves.
void InstallQtTextsTranslator(CQtTextsTranslator& translator, int languageIndex)
{
    // Index 0, the Thai column, installs it, and so does any other index except 1, where Qt's
    // source texts are in the right language already.
    if (languageIndex != kEnglish)
        QCoreApplication::installTranslator(&translator);
}
