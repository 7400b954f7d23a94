#pragma once
// The back-office forms lay their fields out as captioned rows in group boxes; captions
// are written "KEY$Default" and translated when the form opens.

#include <QString>

class QBoxLayout;
class QFormLayout;
class QWidget;
class CKMergeEdit;

// A group box with the caption, added to the layout; its rows go into the returned layout.
QFormLayout* AddFieldGroup(QBoxLayout* layout, const QString& caption);
// A captioned row holding the field (created when none is given); read-only fields cannot
// be typed into.
CKMergeEdit* AddCaptionedField(QFormLayout* group, const QString& caption, bool readOnly, CKMergeEdit* field = nullptr);
