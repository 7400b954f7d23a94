/*
 * Fills the dialog in its constructor: the build number above an OK button that closes it through
 * accept(), both owned by the dialog as their parent.
 */
#include "about_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/core/app_context.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(App().GetTextById(QStringLiteral("900001")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(App().BuildNumberText, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
