#pragma once
// Files the program ships inside itself (templates, layouts) that the shop keeps its own
// copy of and may change: they are copied out once and never overwritten.

#include <QString>

// Copies the resource (a ":/..." path) into folder under its own file name when the folder
// has no file of that name; the copy is made writable. False when the folder holds no such
// file afterwards.
bool InstallShippedFile(const QString& resource, const QString& folder);
