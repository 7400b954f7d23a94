#pragma once
// Answers the settings questions the database, report and form libraries ask the main
// window: a key (compared without regard to case) and, for some keys, an argument. An
// unknown key answers an empty text.

#include <QString>

class CAppContext;

class HostQuery {
public:
    explicit HostQuery(CAppContext& app) : m_app(app) {}

    // Folder questions; at most 199 characters.
    QString PathQuery(const QString& key) const;
    // Settings questions; at most 254 characters.
    QString Query(const QString& key, const QString& argument = {}) const;

private:
    QString answer(const QString& key, const QString& argument) const;
    QString userOption(int option) const;
    QString companyNotEditDoc() const;
    QString currentSale() const;
    QString fontFile() const;
    QString firstValue(const QString& select) const;

    CAppContext& m_app;
};
