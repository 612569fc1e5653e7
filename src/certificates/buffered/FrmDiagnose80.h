#pragma once
// The military-service certificate (병사용진단서), kind "08": the patient, the first diagnosis, items 6 to 10 on
// twelve lines, the period of further treatment coded into one field with the examination date, the opinions, the
// examinations, and a clinic block of labels. It still reads the records of its earlier layout and prints on a
// sheet designed into the screen.
#include "DiagForm.h"

namespace qel::cert {

class FrmDiagnose80 : public Diag_Form {
    Q_OBJECT
public:
    explicit FrmDiagnose80(QWidget* parent = nullptr);
    static KindSpec kindSpec();

    static constexpr int kPeriod = 0;  // the option group Option1(0) .. (4): 3개월미만, 3개월이상, 6개월이상, 1년이상, 기타
    static constexpr int kOther = 4;   // "기타", with its text in DiagText(4)
    // The period field of the certificate the sheet loaded (`Loaded_Period`), held in a hidden box so that the
    // print reads it with the other values; empty after a new sheet and after a number that finds nothing.
    static Ref loadedPeriod() { return Ref::text(9); }
    static bool earlierLayout(const QString& period) { return !period.startsWith(QStringLiteral("^^")); }
    // The sheet holds the two period lines of a certificate of the earlier layout and its period is still "기타"
    // without a text: a save keeps the lines and the print prints them in the period's rows.
    static bool keepsEarlierPeriod(const SheetValues& v);
    static QString lastItemLineLabel();  // the twelfth line of items 6 to 10, whose field those lines share

    QRadioButton* Option1(int i) const { return DiagOption(i); }
    // The clinic block's labels: 4 the address, 5 the code and name, 9 phone and fax, 6 the licence and specialty,
    // 11 the doctor's name.
    ui::Panel3D* Label1(int n) const { return DiagPanel(n); }
    // The design of `Sp_Print`, the sheet the certificate prints on.
    static QString Sp_Print() { return QStringLiteral("frmdiagnose80_print.ss2"); }
    QString Loaded_Period() const { return controlText(loadedPeriod()); }

protected:
    void optionClicked(int group, int position) override;
    void afterNewSheet() override;
    void afterLoad(bool found) override;
    bool checksBeforeSave() override;

private:
    static FieldMap fieldMap();  // FrmDiagnose80Store.cpp
    static EarlierLayout earlierRecords();
    static PrintSpec printSpec();  // FrmDiagnose80Print.cpp
    void showEarlierPeriod(bool shown);
    void takeMissingFromRegister();
};

}  // namespace qel::cert
