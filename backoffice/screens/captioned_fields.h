#pragma once
// The back-office forms lay their fields out as captioned rows in group boxes; captions
// are written "KEY$Default" and translated when the form opens.

#include <QString>

class QBoxLayout;
class QFormLayout;
class QVBoxLayout;
class QWidget;
class CKMergeEdit;

// The form's body as two columns of groups side by side, each packed to the top; what is
// added to the body's layout afterwards goes under them.
struct FieldColumns {
    QVBoxLayout* left;
    QVBoxLayout* right;
};
FieldColumns AddFieldColumns(QWidget* body);
// A group box with the caption, added to the layout; its rows go into the returned layout.
QFormLayout* AddFieldGroup(QBoxLayout* layout, const QString& caption);
// A captioned row holding the field (created when none is given); read-only fields cannot
// be typed into.
CKMergeEdit* AddCaptionedField(QFormLayout* group, const QString& caption, bool readOnly, CKMergeEdit* field = nullptr);

// A from and a to field of one range, on one captioned row.
struct RangeFields {
    CKMergeEdit* from;
    CKMergeEdit* to;
};
// The from field under the caption, then "TO$" and the to field; fields are named by the
// ids given, as tests and the help find them.
RangeFields AddRangeFields(QFormLayout* group, const QString& caption, int fromId, int toId);

// Lets the user pick a row of the named list configuration and puts its column into the
// field, whose text is then selected. False when nothing was picked.
bool BrowseCodeInto(CKMergeEdit* field, const QString& configKey, const QString& column);
