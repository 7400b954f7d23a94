#pragma once
// Program-wide state that every folder reads: the texts, the two settings records, the
// company and local databases, the logged-on user and their rights. The application
// object (app/) derives from it and fills it at start-up and log-on; forms, the till and
// reports reach it through App().

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "framework/core/text_tables.h"
#include "framework/core/user_rights.h"
#include "platform/db/read_only_source.h"
#include "platform/db/zoledb.h"

// Dialect of the company database's SQL: the program's builders only ever test for 4.
enum DatabaseKindValue {
    DatabaseKindOther = 0,
    DatabaseKindJetOther = 3,
    DatabaseKindAccess = 4,
    DatabaseKindOracle = 5
};

// What a report's drill-down asks the form it opens to show: the records whose column
// holds the value. The value is bound when the form queries; only the column, which the
// report names in its code, is written into the statement.
struct CDrillDownRecord {
    QString column;
    QVariant value;
};

class CAppContext {
public:
    CAppContext();
    virtual ~CAppContext();
    CAppContext(const CAppContext&) = delete;
    CAppContext& operator=(const CAppContext&) = delete;

    // Texts (loaded once at start-up).
    QString GetText(const QString& key, bool appendColon = false) const { return texts.GetText(key, appendColon); }
    QString GetTextById(const QString& id) const { return texts.GetTextById(id); }

    // Rights of the logged-on user on a command id (column: make, insert, edit, delete).
    bool CheckMenuRight(int menuId, RightColumn column) const;

    // Folders kept in the settings store, read on every call.
    QString GetTempFolder() const;
    QString GetConfigFolder() const;
    QString GetDataFolder() const;
    QString GetFormFolder() const;
    QString GetPictureFolder() const;
    QString GetReportFolder() const;

    void ResetUserOptions() { UserOptionFlags.fill(1); }

    // A report hands a filter to the form it opens through DrillDownFilter; the form
    // that opens next takes it, so it never reaches a form opened later.
    QString TakeDrillDownFilter() { return std::exchange(DrillDownFilter, QString()); }
    // The same for a report's drill-down by a column and a value; the command that opens
    // the form drops it when no form took it.
    std::optional<CDrillDownRecord> TakeDrillDownRecord() { return std::exchange(DrillDownRecord, std::nullopt); }

    TextTables texts;
    CCompanyConfig companyConfig;
    CPosConfig posConfig;
    UserRights rights;
    CZDataSource MainDataSource;  // the company database
    CZDataSource LocalDatabase;   // the workstation's local configuration database
    // The company database for statements typed or stored as text: it only reads.
    CZReadOnlySource ReadOnlyQueries;

    int DecimalCount = 4;
    int LanguageIndex = 0;  // the column of the texts: 0 Thai, 1 English, 2 to 10 the user columns
    int DatabaseKind = DatabaseKindOther;
    std::array<int, 14> UserOptionFlags{};
    // The date the user works on, chosen after log-on or through the working-date
    // command: new documents and report ranges start from it. Invalid while none is chosen.
    QDate WorkingDate;
    QStringList RecallTexts;
    QString UserName;
    QString UserPicture;
    QString UserCode;
    QString BuildLabel;
    QString BuildNumberText;
    QString ShiftCashier;
    QString DrillDownFilter;
    std::optional<CDrillDownRecord> DrillDownRecord;
    QString ServerDsn;
    QString DatabaseName;
};

// The one application context of the running program (or of a test).
CAppContext& App();
bool HasApp();

// The text of a key written in the code, in the user's language.
inline QString AppText(const char* key) { return App().GetText(QLatin1String(key)); }
