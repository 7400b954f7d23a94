#pragma once
// The help viewer of a window: a resizable window over the right three quarters of the
// screen that shows the stored help of the key as one page, the purpose first and then
// each described field.

#include <QDialog>
#include <QString>

class CZDataSource;
class QTextBrowser;

class CDlgHelpView : public QDialog {
    Q_OBJECT
public:
    // The help is read from local (the local configuration database by default).
    explicit CDlgHelpView(QWidget* parent = nullptr, CZDataSource* local = nullptr);

    QString HelpKey;  // set before the dialog runs

    // Builds the page for HelpKey and places the window; runs the first time it is shown.
    void OnInitDialog();
    QTextBrowser* browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CZDataSource* m_local;
    QTextBrowser* m_browser;
    bool m_initDone = false;
};
