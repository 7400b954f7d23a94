#pragma once
// The default date of a form's or a report's date field: the application's working
// date, or nothing while the user has chosen none. Every form and report dialog that
// offers a default date takes it from here, so they all follow the working date.

class CKMergeEdit;

// Shows the working date in the date field, or empties the field when none is chosen.
void ShowWorkingDate(CKMergeEdit& field);
