#pragma once
// The printed-form layouts a transaction may name, offered in a small pop-up list beside
// the field or cell that asks for one.

#include <QRect>
#include <QString>
#include <QStringList>

constexpr int kFormFilePopupWidth = 350;
constexpr int kFormFilePopupRowHeight = 17;
constexpr int kFormFilePopupMaxRows = 10;

// The names of the layout files ("*.kfm") in the folder, by name; no folders.
QStringList ListFormFiles(const QString& folder);

// Where the pop-up of that many files goes, in screen pixels: one row more than the
// files, at most kFormFilePopupMaxRows, its right edge at the asking widget's, just below
// it, or just above it when it would otherwise come within 30 pixels of the screen's
// bottom.
QRect FormFilePopupRect(const QRect& asking, int fileCount, const QRect& screen);
