#pragma once
// The parameter dialog of the price comparison: item codes (the item list), drop-downs of
// item types, groups, brands, formats and categories, and the list of the eight price
// levels (the first chosen at first), the report options and the example picture.

#include "reports/screens/rep_range_dialog.h"

class CKMergeEdit;

// The example picture, in the report folder.
inline constexpr char kComparePricePictureFile[] = "RepComparePrice.jpg";

class CRepComparePriceDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepComparePriceDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    CReportStatement BuildSQLScript() override;

    CKMergeEdit* PriceLevelEdit() const { return m_level; }

private:
    CKMergeEdit* m_level = nullptr;
};
