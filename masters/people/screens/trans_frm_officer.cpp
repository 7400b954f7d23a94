/*
 * Sets up the officer grid on the shared grid master form and handles the two requests a line can
 * raise. A row command opens the detail dialog with the values that have no column of their own,
 * and a pick request lists the files of the picture folder. Both put their result into the grid
 * line only, and neither touches the database itself.
 */
#include "masters/people/screens/trans_frm_officer.h"

#include <QApplication>
#include <QDir>

#include "framework/core/app_context.h"
#include "masters/people/core/grid_master_tables.h"
#include "masters/people/screens/dlg_officer_detail.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/input_list_wnd.h"

namespace {

constexpr int kPopupWidth = 200;

// The kOfficer constants given here are the ones OnDetail uses to index a line, so the two must
// stay in step.
const CGridMasterLayout kOfficerLayout{10882,
                                       29001,
                                       "29000",
                                       "TransFrmOfficerHlp",
                                       {{"OFFICER_CODE", 0.05, kGridText, 999, 0},
                                        {"OFFICER_NAME", 0.27, kGridText, 999, 1},
                                        {"OFFICER_PHOTOS", 0.1, kGridPick, 999, kOfficerPicture}},
                                       {{"Address", kOfficerAddress},
                                        {"Telephone", kOfficerTelephone},
                                        {"Password", kOfficerPassword},
                                        {"ChangePrice", kOfficerChangePrice},
                                        {"CPassword", kOfficerPricePassword}},
                                       true};

}  // namespace

CTransFrmOfficer::CTransFrmOfficer(QWidget* parent) : CGridMasterForm(OfficerTable(), kOfficerLayout, parent)
{
    // Other notification codes fall through and do nothing here.
    connect(Grid(), &CKInputListWnd::notify, this, [this](int code, int column, int row) {
        if (code == kGridRowCommand)
            OnDetail(row);
        else if (code == kGridPickRequested)
            OnPickPicture(column, row);
    });
}

void CTransFrmOfficer::OnDetail(int row)
{
    QStringList line = GridLine(row);
    // value(0) gives an empty text even for a line without cells, so the indexing below is reached
    // only by a line that has a code.
    if (line.value(0).isEmpty())
        return;
    CDlgOfficerDetail dialog(this);
    dialog.Address = line[kOfficerAddress];
    dialog.Telephone = line[kOfficerTelephone];
    dialog.Password = line[kOfficerPassword];
    // Only a text that reads as 1 sets the flag: " 1 " gives 1, while "", "2" and "x" give 0.
    dialog.ChangePriceFlag = line[kOfficerChangePrice].trimmed().toInt() == 1 ? 1 : 0;
    dialog.PricePassword = line[kOfficerPricePassword];
    // Up to here only a copy of the line exists, so a cancelled dialog leaves the grid as it was.
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    line[kOfficerAddress] = dialog.Address;
    line[kOfficerTelephone] = dialog.Telephone;
    line[kOfficerPassword] = dialog.Password;
    line[kOfficerChangePrice] = QString::number(dialog.ChangePriceFlag);
    line[kOfficerPricePassword] = dialog.PricePassword;
    ShowLine(row, line);
}

void CTransFrmOfficer::OnPickPicture(int column, int row)
{
    const QDir folder(App().GetPictureFolder());
    CKComboPopup popup(AppText("PICTURE_FILENAME") + QStringLiteral(",X,%1").arg(kPopupWidth), this);
    popup.SetEntries(folder.entryList(QDir::Files, QDir::NoSort));
    // Beside the field that asked, or the grid when nothing has the focus.
    QWidget* anchor = QApplication::focusWidget() ? QApplication::focusWidget() : Grid();
    // Lines the list's right edge up with the anchor's, just below it: under a field 260 wide the
    // list starts at x = 60.
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width() - kPopupWidth, anchor->height()));
    // 0 is a valid choice, the first file; a negative result leaves the cell unchanged.
    if (popup.Popup(corner) >= 0)
        Grid()->SetData(popup.ChosenText(), column, row);
}
