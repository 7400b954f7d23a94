/*
 * Gives toolbar commands their pictures from an image strip and sets how far the bar may shrink.
 * The icons should be set before the band, because the band measures the bar once, at its current
 * icon size.
 */
#include "app/toolbar_looks.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QStyle>
#include <QToolBar>

#include "app/menu_tree.h"
#include "framework/core/command_ids.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/icon_file.h"

namespace {

constexpr int kCellWidth = 16;
// The strips' background, drawn transparent.
const QColor kStripMask(0, 128, 128);

// The standard icons that fit a toolbar command, for a strip that is missing.
const QHash<int, QStyle::StandardPixmap>& standardIcons()
{
    static const QHash<int, QStyle::StandardPixmap> table = {
        {kCmdRecNew, QStyle::SP_FileIcon},
        {kCmdRecSave, QStyle::SP_DialogSaveButton},
        {kCmdRecDelete, QStyle::SP_TrashIcon},
        {kCmdRecPrev, QStyle::SP_ArrowBack},
        {kCmdRecNext, QStyle::SP_ArrowForward},
        {kCmdFormClose, QStyle::SP_DialogCloseButton},
        {kCmdPreviousPage, QStyle::SP_ArrowLeft},
        {kCmdNextPage, QStyle::SP_ArrowRight},
        {kCmdExportData, QStyle::SP_DriveFDIcon},
        {kCmdRefresh, QStyle::SP_BrowserReload},
        {kCmdFilePrintPreview, QStyle::SP_FileDialogContentsView},
    };
    return table;
}

}  // namespace

void SetToolBarIcons(QToolBar& bar, const QString& stripPath)
{
    bar.setIconSize(QSize(kCellWidth, kCellWidth));
    // Counts commands only: with New, a separator and Save, the strip cells used are 0 and 1. The
    // strip must therefore follow the order of the bar's commands.
    int cell = 0;
    for (QAction* action : bar.actions()) {
        const QVariant id = action->property(kCommandProperty);
        if (!id.isValid())  // a separator or a box
            continue;
        const auto standard = standardIcons().constFind(id.toInt());
        // A command without an entry in the table gets an empty icon as its fallback.
        const QIcon fallback =
            standard == standardIcons().cend() ? QIcon() : QApplication::style()->standardIcon(*standard);
        action->setIcon(IconFromStrip(stripPath, cell++, kCellWidth, kStripMask, fallback));
    }
}

void SetToolBarBand(QToolBar& bar, bool whole)
{
    const int width = bar.sizeHint().width();
    // With a hint of 300 the bar keeps all 300 when whole, or may shrink to 150. Buttons added
    // later do not change this minimum.
    bar.setMinimumWidth(whole ? width : width / 2);
}
