#pragma once
// Every view class and dialog the main window can open, by name, with the command id
// that opens it (-1: registered but opened by no command). Command ids are persistent
// keys (rights, shortcuts, desktop icons): keep every number.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

enum class ViewKind { Form, Report, Dialog };

struct ViewClassInfo {
    const char* className;
    ViewKind kind;
    int commandId;
    const char* description;  // what the view is, shown by its placeholder
};

const std::vector<ViewClassInfo>& ViewCatalog();
const ViewClassInfo* FindViewClass(const QString& className);
// The view or dialog a command opens; nullptr when the command opens none.
const ViewClassInfo* FindViewByCommand(int commandId);

// Builds the widget of a view class. Until a class's own form is built, it is
// created as a placeholder that says so.
using ViewFactory = std::function<QWidget*()>;
void RegisterViewFactory(const QString& className, ViewFactory factory);
QWidget* CreateView(const ViewClassInfo& info);
