#pragma once
// What the logged-on user may do, per command id: the user's UserAuthorization rows of
// the local configuration database, read once per log-on. Pure data: the refusal message
// belongs to the caller-facing check (CAppContext::CheckMenuRight).

#include <QHash>
#include <QString>

class CZDataSource;

enum class RightColumn { IsMake, IsInsert, IsEdit, IsDelete };

class UserRights {
public:
    // Replaces the rows with the user's own; false (and no rows) when they cannot be read.
    bool Load(CZDataSource& localDatabase, const QString& userCode);
    // Forgets every row and the company's administrator: nobody is logged on.
    void Clear()
    {
        m_rows.clear();
        m_companyAdministrator = false;
    }
    bool IsEmpty() const { return m_rows.isEmpty(); }

    // The administrator "SA" (either letter case, as the user table compares codes: no
    // other character counts as an S or an A), the company's administrator of this
    // log-on and the id -1 of commands that need no right always pass; otherwise the
    // command's row must hold 1 in the column.
    bool Allows(const QString& userCode, int menuId, RightColumn column) const;

    static bool IsAdministrator(const QString& userCode);

    // The logged-on role is the company's administrator, as the company's server says
    // (OwnsCompanyDatabase): it may use every command, as SA does. Kept over Load, until
    // Clear.
    void SetCompanyAdministrator(bool administrator) { m_companyAdministrator = administrator; }
    // SA, or the company's administrator of this log-on.
    bool IsSessionAdministrator(const QString& userCode) const
    {
        return m_companyAdministrator || IsAdministrator(userCode);
    }

private:
    struct Flags {
        bool isMake = false;
        bool isInsert = false;
        bool isEdit = false;
        bool isDelete = false;
    };
    QHash<int, Flags> m_rows;  // by MenuID; the first row of an id wins
    bool m_companyAdministrator = false;
};
