#pragma once
// The further values of one staff line: address, telephone, the sale password and the
// price-change permission with its password. The password edits start empty: left both
// empty they keep the stored hash, typed they give the hash of the typed text (trimmed,
// upper-cased). The clear text goes nowhere else.

#include <QString>

#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// Control ids of the dialog.
enum OfficerDetailControl {
    kOfficerAddressEdit = 10140,
    kOfficerTelephoneEdit = 10719,
    kOfficerPasswordEdit = 10591,
    kOfficerPasswordRepeat = 1005,
    kOfficerChangePriceCheck = 1281,
    kOfficerPricePasswordEdit = 10592,
    kOfficerPricePasswordRepeat = 1006,
};

class CDlgOfficerDetail : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgOfficerDetail(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK();
    void OnChangePriceClicked();
    // The checks of OK; true when both passwords (the price one when ticked) are settled.
    bool CheckPasswords();

    QLineEdit* PasswordEdit(int id) const;
    QCheckBox* ChangePriceBox() const { return m_ChangePrice; }

    QString Address;
    QString Telephone;
    QString Password;       // the stored hash
    QString PricePassword;  // the stored hash
    int ChangePriceFlag = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPriceEdits(bool on);
    // The entry of one password pair; false (with its message and focus) when refused.
    bool TakePassword(QLineEdit* typed, QLineEdit* repeat, const QString& stored, QString* hash);

    QPlainTextEdit* m_Address;
    CKMergeEdit* m_Telephone;
    QLineEdit* m_Password;
    QLineEdit* m_PasswordRepeat;
    QCheckBox* m_ChangePrice;
    QLineEdit* m_PricePassword;
    QLineEdit* m_PricePasswordRepeat;
};
