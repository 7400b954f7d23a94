#pragma once
// The wizard's condition pages lay their fields out as rows of a caption, a From field
// and a To field (or one field alone), each field known by its control id.

#include <QHash>
#include <QString>

class CKMergeEdit;
class QGridLayout;
class QWidget;

using WizardFields = QHash<int, CKMergeEdit*>;

// Adds a row of the caption ("KEY$Default") and new fields of the ids; toId 0 gives one
// field. Answers the From field. A message names the From field by the caption and the To
// field by the text of toCaptionKey (when given).
CKMergeEdit* AddWizardRow(QGridLayout* grid, QWidget* page, const char* caption, int fromId, int toId,
                          WizardFields& fields, const char* toCaptionKey = nullptr);
// The trimmed text of the field of the id: a list gives its chosen code.
QString WizardValue(const WizardFields& fields, int id);
