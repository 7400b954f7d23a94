#pragma once
// The frames every form and report opens in. Forms keep their data in their own
// rowsets and controls, so a child window is just a frame around one view.

#include <QMdiSubWindow>
#include <QWidget>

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
