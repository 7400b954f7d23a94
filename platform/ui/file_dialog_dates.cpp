#include "platform/ui/file_dialog_dates.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

#include "platform/db/dates.h"

namespace {

// The column of the modification date in QFileSystemModel.
constexpr int kDateColumn = 3;

class CProgramDatesModel : public QIdentityProxyModel {
public:
    CProgramDatesModel(std::function<int()> yearType, QObject* parent)
        : QIdentityProxyModel(parent), m_yearType(std::move(yearType))
    {
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kDateColumn || !files)
            return QIdentityProxyModel::data(index, role);
        return dates::toDisplay(files->lastModified(mapToSource(index)), m_yearType());
    }

private:
    std::function<int()> m_yearType;
};

}  // namespace

void ShowProgramDates(QFileDialog& dialog, std::function<int()> yearType)
{
    // Only Qt's own dialog has a model to show through; a desktop's native one keeps its own.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new CProgramDatesModel(std::move(yearType), &dialog));
}
