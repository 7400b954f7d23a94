#pragma once
// Tool tips from the stored help: a control that carries a control id takes the title and
// description written for that id under its window's help key.

#include <QString>

class CZDataSource;
class QWidget;

// The id under which the help describes the control; 0 when it has none.
void SetControlId(QWidget* control, int controlId);
int ControlId(const QWidget* control);

// Gives every child of window with a control id the tool tip stored for it under helpKey;
// nothing for an empty key or without a database.
void ApplyHelpTips(QWidget* window, const QString& helpKey, CZDataSource* tipsSet);
