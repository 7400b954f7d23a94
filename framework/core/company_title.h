#pragma once
// How the windows name the company they work on: a company whose data has not been
// entered yet says so, and where to enter it, instead of showing no name (or another
// company's).

#include <QString>

class CAppContext;

// The company's name, or the text that its data is missing.
QString CompanyTitle(const CAppContext& app);
// A form's window title: the form (PlainTitle), the company (CompanyTitle) and the user.
QString FormWindowTitle(const CAppContext& app, const QString& formTitle);
