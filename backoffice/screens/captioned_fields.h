#pragma once
// The back-office forms lay their fields out as captioned rows in group boxes; captions
// are written "KEY$Default" and translated when the form opens.

#include <QString>

class QBoxLayout;
class QFormLayout;
class QVBoxLayout;
class QWidget;
class CKMergeEdit;

// The form's body as two columns of groups side by side, each packed to the top.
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
