#pragma once
// Every view class and dialog the main window can open, by name, with the command id
// that opens it. The feature screens register the factories of the classes they build
// (RegisterAllScreens), every catalogued class among them.

#include <QString>
#include <vector>

class CViewRegistry;
class QWidget;
struct ViewHost;

enum class ViewKind { Form, Report, Dialog };

// The command id of a class that no command opens.
constexpr int kNoCommand = -1;

struct ViewClassInfo {
    const char* className;
    ViewKind kind;
    int commandId;
};

const std::vector<ViewClassInfo>& ViewCatalog();
const ViewClassInfo* FindViewClass(const QString& className);
// The view or dialog a command opens; nullptr when the command opens none.
const ViewClassInfo* FindViewByCommand(int commandId);

// A new view of the class, named after it, from its registered factory; nullptr for a
// class nobody registered.
QWidget* CreateView(const CViewRegistry& views, const ViewClassInfo& info, const ViewHost& host);
