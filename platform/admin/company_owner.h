#pragma once
// Who set up a company database: on PostgreSQL the role that made it (Create New
// Database) owns it, and that role, any role the server counts as a member of it and the
// server's superusers are the company's administrators. The server answers for the role
// it authenticated, so nothing typed at log-on decides it. A company file has no owner:
// its administrator is the workstation's SA.

class CZDataSource;

// True when the connection's own role owns the company database (or is a member of the
// owner); false on a company file, and when the server cannot be asked.
bool OwnsCompanyDatabase(CZDataSource& company);
