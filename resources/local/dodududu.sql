// Local configuration database of this workstation. Read at start-up when the level
// recorded in dbUpdate is below 19. A CREATE TABLE of a table that exists adds only
// the columns the table lacks (a column added that way needs a default when it is
// NOT NULL); a unique index that exists is left as it is.
// Format: "//" starts a comment; a statement ends at the line holding ";".

// Schema level of this file: one row.
CREATE TABLE dbUpdate (
    LastUpdate INTEGER NOT NULL DEFAULT 0
);

// One stored company connection per row. Passwords are never stored here.
CREATE TABLE DBCONNECTION (
    SERVER_DSN TEXT,
    DATABASE_NAME TEXT,
    COMPANY_NAME TEXT NOT NULL COLLATE NOCASE,
    PROVIDER TEXT
);
CREATE UNIQUE INDEX ux_dbconnection_company ON DBCONNECTION (COMPANY_NAME);

// Program users of this workstation. PasswordHash: salted PBKDF2 hash of the
// password of a user who logs on to a SQLite company.
CREATE TABLE KXUSER (
    Code TEXT NOT NULL COLLATE NOCASE,
    Name TEXT,
    Comment TEXT,
    PicFileName TEXT,
    UserNo INTEGER NOT NULL DEFAULT 0,
    DebtPassword TEXT,
    UGroup TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    KXOption1 INTEGER NOT NULL DEFAULT 0,
    KXOption2 INTEGER NOT NULL DEFAULT 0,
    KXOption3 INTEGER NOT NULL DEFAULT 0,
    KXOption4 INTEGER NOT NULL DEFAULT 0,
    KXOption5 INTEGER NOT NULL DEFAULT 0,
    KXOption6 INTEGER NOT NULL DEFAULT 0,
    KXOption7 INTEGER NOT NULL DEFAULT 0,
    KXOption8 INTEGER NOT NULL DEFAULT 0,
    KXOption9 INTEGER NOT NULL DEFAULT 0,
    KXOption10 INTEGER NOT NULL DEFAULT 0,
    KXOption11 INTEGER NOT NULL DEFAULT 0,
    KXOption12 INTEGER NOT NULL DEFAULT 0,
    KXOption13 INTEGER NOT NULL DEFAULT 0,
    KXOption14 INTEGER NOT NULL DEFAULT 0,
    KXOption15 INTEGER NOT NULL DEFAULT 0,
    KXOption16 INTEGER NOT NULL DEFAULT 0,
    KXOption17 INTEGER NOT NULL DEFAULT 0,
    KXOption18 INTEGER NOT NULL DEFAULT 0,
    KXOption19 INTEGER NOT NULL DEFAULT 0,
    KXOption20 INTEGER NOT NULL DEFAULT 0,
    PasswordHash TEXT
);
CREATE UNIQUE INDEX ux_kxuser_code ON KXUSER (Code);

CREATE TABLE KXUserGroup (
    Code TEXT NOT NULL COLLATE NOCASE,
    Name TEXT,
    KXOption1 INTEGER NOT NULL DEFAULT 0,
    KXOption2 INTEGER NOT NULL DEFAULT 0,
    KXOption3 INTEGER NOT NULL DEFAULT 0,
    KXOption4 INTEGER NOT NULL DEFAULT 0,
    KXOption5 INTEGER NOT NULL DEFAULT 0,
    KXOption6 INTEGER NOT NULL DEFAULT 0,
    KXOption7 INTEGER NOT NULL DEFAULT 0,
    KXOption8 INTEGER NOT NULL DEFAULT 0,
    KXOption9 INTEGER NOT NULL DEFAULT 0,
    KXOption10 INTEGER NOT NULL DEFAULT 0,
    KXOption11 INTEGER NOT NULL DEFAULT 0,
    KXOption12 INTEGER NOT NULL DEFAULT 0,
    KXOption13 INTEGER NOT NULL DEFAULT 0,
    KXOption14 INTEGER NOT NULL DEFAULT 0,
    KXOption15 INTEGER NOT NULL DEFAULT 0,
    KXOption16 INTEGER NOT NULL DEFAULT 0,
    KXOption17 INTEGER NOT NULL DEFAULT 0,
    KXOption18 INTEGER NOT NULL DEFAULT 0,
    KXOption19 INTEGER NOT NULL DEFAULT 0,
    KXOption20 INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_kxusergroup_code ON KXUserGroup (Code);

// Rights of a user on a command id; rows copied from a group carry it in UGroup.
CREATE TABLE UserAuthorization (
    CODE TEXT NOT NULL COLLATE NOCASE,
    UGroup TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    MenuID INTEGER NOT NULL,
    IsMake INTEGER NOT NULL DEFAULT 0,
    IsInsert INTEGER NOT NULL DEFAULT 0,
    IsEdit INTEGER NOT NULL DEFAULT 0,
    IsDelete INTEGER NOT NULL DEFAULT 0
);
// A file written before the key was unique may hold a command twice (level 18): one row
// per key stays, and a missing group reads as none.
UPDATE UserAuthorization SET UGroup = '' WHERE UGroup IS NULL;
DELETE FROM UserAuthorization WHERE rowid NOT IN
    (SELECT MIN(rowid) FROM UserAuthorization GROUP BY CODE, UGroup, MenuID);
CREATE UNIQUE INDEX ux_userauthorization ON UserAuthorization (CODE, UGroup, MenuID);

CREATE TABLE GroupAuthorization (
    CODE TEXT NOT NULL COLLATE NOCASE,
    MenuID INTEGER NOT NULL,
    IsMake INTEGER NOT NULL DEFAULT 0,
    IsInsert INTEGER NOT NULL DEFAULT 0,
    IsEdit INTEGER NOT NULL DEFAULT 0,
    IsDelete INTEGER NOT NULL DEFAULT 0
);
DELETE FROM GroupAuthorization WHERE rowid NOT IN
    (SELECT MIN(rowid) FROM GroupAuthorization GROUP BY CODE, MenuID);
CREATE UNIQUE INDEX ux_groupauthorization ON GroupAuthorization (CODE, MenuID);

// The user's items of the shortcut bar, in the order of ItemNo.
CREATE TABLE UserShortcut (
    UserCode TEXT NOT NULL COLLATE NOCASE,
    CommandID INTEGER,
    Name TEXT,
    ItemNo INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_usershortcut ON UserShortcut (UserCode, ItemNo);

// Desktop icons of a user; ObRect is "left,top,right,bottom".
CREATE TABLE UserDesktop (
    MyCommand INTEGER NOT NULL DEFAULT -1,
    ShortcutName TEXT NOT NULL,
    UserCode TEXT NOT NULL COLLATE NOCASE,
    ShortText TEXT,
    ShellCommand TEXT DEFAULT ' ',
    Description TEXT,
    IconFile TEXT DEFAULT '',
    ObRect TEXT
);
CREATE UNIQUE INDEX ux_userdesktop ON UserDesktop (UserCode, ShortcutName);

// Field help texts per window help key: ControlID -1 is the general row.
CREATE TABLE TipsHelp (
    HelpKey TEXT NOT NULL COLLATE NOCASE,
    ControlID INTEGER NOT NULL,
    FieldName TEXT,
    Description TEXT,
    FieldName_eng TEXT DEFAULT '',
    Description_eng TEXT
);
CREATE UNIQUE INDEX ux_tipshelp ON TipsHelp (HelpKey, ControlID);

// A user's layout of a report (level 17): one row per column of a band, in the order
// shown. ColumnNo is the report's own column number, -1 for a column of the report's
// table named by FieldName. TextColour (level 18): "#rrggbb", empty for the report's own.
CREATE TABLE ReportUserLayout (
    UserCode TEXT NOT NULL COLLATE NOCASE,
    ReportKey TEXT NOT NULL COLLATE NOCASE,
    BandNo INTEGER NOT NULL DEFAULT 0,
    ItemNo INTEGER NOT NULL DEFAULT 0,
    ColumnNo INTEGER NOT NULL DEFAULT -1,
    FieldName TEXT,
    Caption TEXT,
    Width INTEGER NOT NULL DEFAULT 100,
    Align INTEGER NOT NULL DEFAULT 0,
    IsShown INTEGER NOT NULL DEFAULT 1,
    TextColour TEXT
);
CREATE UNIQUE INDEX ux_reportuserlayout ON ReportUserLayout (UserCode, ReportKey, BandNo, ItemNo);

// A user's print settings of a report (level 18), one row per user and report key: the
// options, remark and quick printing of the report's properties, the paper (its number
// and orientation 1 portrait, 2 landscape) and the five report fonts, each as Qt's font
// description.
CREATE TABLE ReportPrintSetting (
    UserCode TEXT NOT NULL COLLATE NOCASE,
    ReportKey TEXT NOT NULL COLLATE NOCASE,
    QuickPrint INTEGER NOT NULL DEFAULT 0,
    ReportUserName TEXT,
    Remark TEXT,
    ShowConditions INTEGER NOT NULL DEFAULT 1,
    ShowPageNumbers INTEGER NOT NULL DEFAULT 1,
    ShowDate INTEGER NOT NULL DEFAULT 1,
    VerticalLines INTEGER NOT NULL DEFAULT 0,
    UseProgramLayout INTEGER NOT NULL DEFAULT 0,
    PrinterPort INTEGER NOT NULL DEFAULT 0,
    ThaiCode INTEGER NOT NULL DEFAULT 0,
    PaperWidth INTEGER NOT NULL DEFAULT 0,
    CharPitch INTEGER NOT NULL DEFAULT 2,
    PrinterType INTEGER NOT NULL DEFAULT 1,
    Orientation INTEGER NOT NULL DEFAULT 1,
    PaperSize INTEGER NOT NULL DEFAULT 9,
    ColumnFont TEXT,
    DetailFont TEXT,
    CompanyFont TEXT,
    ReportNameFont TEXT,
    GeneralFont TEXT
);
CREATE UNIQUE INDEX ux_reportprintsetting ON ReportPrintSetting (UserCode, ReportKey);

// Refused passwords in a row per kind and code (level 19): the log-on's count of a user
// code, kept across restarts and cleared only by that code's own successful log-on. Code
// is the code with its ASCII letters in lower case. NextTry (level 20) is the time, UTC
// ("yyyy-MM-ddTHH:mm:ss.zzzZ"), before which the code's next try is refused unchecked.
CREATE TABLE PasswordRefusal (
    Kind TEXT NOT NULL,
    Code TEXT NOT NULL,
    Refusals INTEGER NOT NULL DEFAULT 0,
    NextTry TEXT
);
CREATE UNIQUE INDEX ux_passwordrefusal ON PasswordRefusal (Kind, Code);

// When this workstation's administrator (SA) got the first password (level 19): one row
// at most. Once it is there, SA's password is never chosen at the log-on again. A file
// whose SA had a password before the table came records it now.
CREATE TABLE AdministratorSet (
    SetAt TEXT NOT NULL
);
INSERT INTO AdministratorSet (SetAt)
    SELECT 'before level 19' WHERE NOT EXISTS (SELECT 1 FROM AdministratorSet)
    AND EXISTS (SELECT 1 FROM KXUSER WHERE UPPER(Code) = 'SA' AND COALESCE(PasswordHash, '') <> '');
