#pragma once
// How the windows name the company they work on: a company whose data has not been
// entered yet says so, and where to enter it, instead of showing no name (or another
// company's).

#include <QString>

class CAppContext;

// The company's name, or the text that its data is missing; empty before a company is
// connected, when there is no company to name.
QString CompanyTitle(const CAppContext& app);
// A form's window title: the form (PlainTitle), the company (CompanyTitle) and the user.
QString FormWindowTitle(const CAppContext& app, const QString& formTitle);
// The desktop's company section: the server and the database joined by ";  ", then the
// company (CompanyTitle), its address and telephone, one line each; a part without text
// leaves no separator or empty line behind. Empty while no company is connected: between
// a log-off and the next log-on nothing of the company left behind is shown.
QString CompanyProfileText(const CAppContext& app);
