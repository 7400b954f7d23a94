#pragma once
// Qt's own texts (the standard buttons OK, Cancel, Yes, No, Save, Close..., the file
// dialog and the font dialog) in the user's language. Debian's Qt translations have no
// Thai, so this translator answers those texts from the program's text source; a text
// it does not know stays as Qt wrote it.

#include <QTranslator>

class TextTables;

class CQtTextsTranslator : public QTranslator {
public:
    explicit CQtTextsTranslator(const TextTables& texts, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    const TextTables& m_texts;
};

// Installs the translator on the application unless the texts are English, Qt's own
// language. It stays installed until it is destroyed; the texts must live as long.
void InstallQtTextsTranslator(CQtTextsTranslator& translator, int languageIndex);
