#pragma once
// The options page of the rights form: the option flags the program honours
// (OfferedOptions) of the user or group picked, each a row with a check box; the flags
// not offered are saved back as they were stored.

#include <optional>

#include "framework/core/user_security.h"
#include "framework/forms/my_base_dialog.h"

class QTreeWidget;

class CDlgGroupOptions : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgGroupOptions(QWidget* parent = nullptr);

    // The user or group whose flags the page shows; an empty code is no pick.
    void SetPick(SecurityMode mode, const QString& code);
    // Shows the picked flags; the list stays empty when the user or group has no row.
    void LoadOptions();
    // Unchecks every row, or empties the list. Either forgets the pick: marks that stand
    // for nobody are never saved over a user's or group's flags.
    void ClearMarks();
    void Clear();
    // The flags as marked (those not offered as loaded), or nothing when no flags are
    // shown (nothing to save).
    std::optional<OptionFlags> MarkedOptions() const;

    QTreeWidget* list() const { return m_list; }

private:
    void fillRows(const OptionFlags& flags);

    SecurityMode m_mode = SecurityMode::User;
    QString m_code;
    QTreeWidget* m_list;
    OptionFlags m_loaded{};  // the flags as stored, for those the page does not offer
};
