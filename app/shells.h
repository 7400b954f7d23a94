#pragma once
// The frames every form and report opens in. Forms keep their data in their own
// rowsets and controls, so a child window is just a frame around one view.

#include <QMdiSubWindow>
#include <QWidget>

struct ViewClassInfo;

// A child window of the main window: always shown maximised, captioned by its view
// alone (no document title appended).
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* view, QWidget* parent = nullptr);
    void ActivateFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The program's plain view: draws nothing; registered first and opened by no command.
class CKX5PointOfSaleView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Stands in for a form, report or dialog whose own screen is not part of this build yet:
// captioned by the menu text of the command that opens it, it says in the user's language
// that the screen is not available yet.
class CPlaceholderView : public QWidget {
    Q_OBJECT
public:
    explicit CPlaceholderView(const ViewClassInfo& info, QWidget* parent = nullptr);
};
