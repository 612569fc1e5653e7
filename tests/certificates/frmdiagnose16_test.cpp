// The English certificate II (kind 99): the vaccination history in English (every vaccine of the clinic, doses by
// the vaccine's key, thirty vaccines), the doctor's lines of diagnose.ini, the field map with the split name, the
// overflow question, a listed certificate shown as stored, the delete and the print with its growing table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

#include "FrmDiagnose16.h"
#include "GuiHelpers.h"
#include "KindWindowTest.h"
#include "core/ini/IniFiles.h"
#include "core/vaccination/VaccinationHistory.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

const QString kTodayDmy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
using F = FrmDiagnose16;

QStringList doseFields() {
    QStringList f{QStringLiteral("key"), QStringLiteral("code"), QStringLiteral("vkey"), QStringLiteral("vcode")};
    for (int n = 1; n <= kDosesPerVaccine; ++n) f << QStringLiteral("ymd%1").arg(n);
    return f;
}

}  // namespace

class FrmDiagnose16Test : public KindWindowTest<FrmDiagnose16> {
protected:
    QString text(const Ref& r) const { return form->controlText(r); }
    QString vaccine(int row, int col) const { return form->DiagSpread(F::kVaccines).text(col, row); }
    QString doctor(int line) const { return form->DiagSpread(F::kDoctor).text(1, line); }
    void record(const QString& chart, const QString& vkey, const QString& vcode, const QStringList& doses) {
        QVariantList r{chart + u'^' + vkey, chart, vkey, vcode};
        for (int n = 0; n < kDosesPerVaccine; ++n) r << doses.value(n);
        ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_List"), doseFields(), {r}));
    }
    void fill() {
        form->setControlText(Ref::text(0), QStringLiteral("SEOUL INTERNATIONAL SCHOOL"));
        form->setControlText(Ref::text(2), QStringLiteral("LEE JUN HO JR"));
        form->setControlText(Ref::text(4), QStringLiteral("Negative"));
        form->setControlText(Ref::text(5), QStringLiteral("A Rh+"));
        form->setControlText(Ref::text(6), QStringLiteral("Otitis media, 2019"));
        form->setControlText(Ref::text(10), QStringLiteral("Nothing particular"));
        for (int line = 1; line <= 3; ++line) form->DiagSpread(F::kDoctor).setText(1, line, QStringLiteral("dr kim line %1").arg(line));
    }
};

TEST_F(FrmDiagnose16Test, EveryVaccineOfTheClinicInEnglishWithThePatientsDosesByTheirMedicinesCode) {
    // a vaccine that shares its medicine's code with BCG: a record of that medicine goes to both, whatever key it is
    // kept under, with every one of its fifteen doses
    ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_setup"), {QStringLiteral("Key"), QStringLiteral("code"), QStringLiteral("nm")},
                                  {{QStringLiteral("14"), QStringLiteral("VBCG"), QStringLiteral("BCG 재접종")},
                                   {QStringLiteral("15"), QStringLiteral("VNONE"), QStringLiteral("  로타바이러스  ")}}));
    record(QStringLiteral("00125"), QStringLiteral("14"), QStringLiteral("VBCG"),
           {QStringLiteral("20150304"), {}, QStringLiteral("20160506"), {}, {}, {}, {}, {}, QStringLiteral("20170708")});
    open(QStringLiteral("00125"));
    EXPECT_EQ(vaccine(3, 1), QStringLiteral("BCG vaccine"));  // the medicine's English name
    EXPECT_EQ(vaccine(4, 1), QStringLiteral("Hepatitis B vaccine"));
    EXPECT_EQ(vaccine(16, 1), QStringLiteral("BCG vaccine"));
    EXPECT_EQ(vaccine(17, 1), QStringLiteral("로타바이러스"));  // none: its own name
    EXPECT_EQ(vaccine(5, 6), QStringLiteral("20-10-2016"));    // DTaP's fifth dose, "DD-MM-YYYY"
    EXPECT_TRUE(vaccine(14, 2).isEmpty());                     // HPV: none for this patient
    for (int row : {3, 16}) {  // the BCG record (01-08-2012), then the one kept under key 14 over it
        EXPECT_EQ(vaccine(row, 2), QStringLiteral("04-03-2015")) << row;
        EXPECT_TRUE(vaccine(row, 3).isEmpty()) << row;  // a dose not given
        EXPECT_EQ(vaccine(row, 4), QStringLiteral("06-05-2016")) << row;
        EXPECT_EQ(vaccine(row, 10), QStringLiteral("08-07-2017")) << row;  // the ninth dose, past the headings
    }

    // the patient block, the chart box holding the focus after its Enter
    EXPECT_EQ(text(Ref::text(2)), QStringLiteral("이준호"));
    EXPECT_EQ(text(Ref::text(3)), QStringLiteral("경기도 성남시 분당구 판교역로 166"));
    EXPECT_TRUE(form->DiagCheck(F::kMale)->isChecked());
    EXPECT_EQ(form->DiagCombo(1)->lineEdit()->displayText(), QStringLiteral("14-07-2012"));
    EXPECT_EQ(text(F::kBirth), QStringLiteral("2012-07-14"));
    EXPECT_EQ(form->DiagCombo(0)->lineEdit()->displayText(), kTodayDmy);
    form->Diagmask(0)->setFocus();
    form->setControlText(Ref::mask(0), QStringLiteral("00126"));
    form->DiagMask_Enter(0);
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(vaccine(3, 2), QStringLiteral("20-03-2019"));  // the next patient's doses only
    EXPECT_TRUE(vaccine(5, 6).isEmpty());
    EXPECT_EQ(vaccine(16, 2), QStringLiteral("20-03-2019"));  // that BCG record goes to both vaccines of its medicine

    // a new sheet empties both boxes and the doses, not the vaccines; the birth date is none
    const bool male = form->DiagCheck(F::kMale)->isChecked(), female = form->DiagCheck(F::kFemale)->isChecked();
    ASSERT_NE(male, female);
    form->Diagmask(1)->setFocus();
    form->Diagmask(0)->setFocus();
    EXPECT_TRUE(text(Ref::mask(0)).isEmpty());
    EXPECT_TRUE(text(Ref::mask(1)).isEmpty());
    EXPECT_TRUE(vaccine(3, 2).isEmpty());
    EXPECT_EQ(vaccine(3, 1), QStringLiteral("BCG vaccine"));
    EXPECT_TRUE(text(F::kBirth).isEmpty());
    EXPECT_TRUE(vaccine(16, 10).isEmpty());
    EXPECT_EQ(form->DiagCheck(F::kMale)->isChecked(), male);  // the sex stays until the next patient's is read
    EXPECT_EQ(form->DiagCheck(F::kFemale)->isChecked(), female);
    form->setControlText(Ref::mask(0), female ? QStringLiteral("00125") : QStringLiteral("00124"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(form->DiagCheck(F::kMale)->isChecked(), female);  // both ticks set from the register
    EXPECT_EQ(form->DiagCheck(F::kFemale)->isChecked(), male);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();

    // a chart number the register does not know begins another patient's sheet too: no sex of the one before stays
    form->setControlText(Ref::mask(0), QStringLiteral("99999"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("99999"));
    EXPECT_FALSE(form->DiagCheck(F::kMale)->isChecked());
    EXPECT_FALSE(form->DiagCheck(F::kFemale)->isChecked());
}

TEST_F(FrmDiagnose16Test, EveryVaccineNameAndDoseDateShowsWholeWithinTheScreen) {
    open(QStringLiteral("00125"));
    EXPECT_GE(expectVaccinesShownWhole(F::kVaccines, QStringLiteral("28-12-2024")), 13);
}

TEST_F(FrmDiagnose16Test, ThirtyVaccinesAllShowAndThePrintsTableGrowsWithThem) {
    std::vector<QVariantList> more;
    for (int i = 14; i <= 30; ++i) more.push_back({QStringLiteral("%1").arg(i), QStringLiteral("X%1").arg(i), QStringLiteral("백신 %1").arg(i)});
    ASSERT_FALSE(demo::insertRows(Setup_Value[44], QStringLiteral("Vac_setup"), {QStringLiteral("Key"), QStringLiteral("code"), QStringLiteral("nm")}, more));
    record(QStringLiteral("00125"), QStringLiteral("30"), QStringLiteral("X30"), {QStringLiteral("20200102")});
    open(QStringLiteral("00125"));
    EXPECT_EQ(form->DiagSpread(F::kVaccines).maxRows(), 32);
    EXPECT_EQ(vaccine(32, 1), QStringLiteral("백신 30"));
    EXPECT_EQ(vaccine(32, 2), QStringLiteral("02-01-2020"));

    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u);
    const sheet::Sheet& p = printer.actions[0].sheet;
    EXPECT_EQ(p.text(2, 17), QStringLiteral("BCG vaccine"));
    EXPECT_EQ(p.text(3, 17), QStringLiteral("01-08-2012"));
    EXPECT_EQ(p.text(2, 46), QStringLiteral("백신 30"));
    EXPECT_EQ(p.text(3, 46), QStringLiteral("02-01-2020"));
    EXPECT_EQ(p.text(2, 48), QStringLiteral("Tb Skin Test :"));
    EXPECT_EQ(p.effective(9, 46).border[size_t(sheet::Side::Bottom)], sheet::BorderStyle::Thin);
    EXPECT_EQ(p.maxRows(), 46 + 13);
}

// The fee dictionary of the English names is the one the settings name when the screen reads them.
TEST_F(FrmDiagnose16Test, TheEnglishNamesComeFromTheDictionaryTheSettingsNameNow) {
    const QString dictionary = Medi_Db_Path;
    Medi_Db_Path = QStringLiteral("C:\\Qel\\db\\Gone");
    Setup_Value[23] = Medi_Db_Path;
    open(QStringLiteral("00125"));
    EXPECT_EQ(vaccine(3, 1), QStringLiteral("BCG vaccine"));
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();

    form.reset();
    Medi_Db_Path = dictionary;
    Setup_Value[23] = dictionary;
    setSetupCode(23, QStringLiteral("C:\\Qel\\db\\Gone"));
    open(QStringLiteral("00125"));
    EXPECT_EQ(vaccine(3, 1), QStringLiteral("BCG(결핵)"));  // not read: each vaccine its own name, the failure told
    EXPECT_FALSE(messages.shown().empty());
}

TEST_F(FrmDiagnose16Test, AnUnreadableVaccinationDatabaseIsTold) {
    ASSERT_TRUE(QFile::remove(db::databaseFile(Setup_Value[44]).path));
    open(QStringLiteral("00125"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("찾을 수 없습니다"))) << messages.texts()[0].toStdString();
    EXPECT_TRUE(vaccine(3, 1).isEmpty());
    EXPECT_EQ(text(Ref::text(2)), QStringLiteral("이준호"));  // the rest of the screen works
}

TEST_F(FrmDiagnose16Test, SaveReloadTheDoctorsLinesAndTheOverflowQuestion) {
    Write_Diag_Ini(QStringLiteral("영문진단서2"), QStringLiteral("주소1"), QStringLiteral("Dr. Kim"));
    open(QStringLiteral("00125"));
    EXPECT_EQ(doctor(1), QStringLiteral("DR. KIM"));  // read at the chart box's focus, in capitals
    fill();

    // a short number: the doctor's lines are kept for the next certificate all the same, nothing is stored
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("년번호를 정확히 입력하세요")});
    EXPECT_EQ(Read_Diag_Ini_T(QStringLiteral("영문진단서2"), QStringLiteral("주소3"), QString()), QStringLiteral("DR KIM LINE 3"));
    EXPECT_EQ(stored(), 0);

    // a name longer than the box takes, put in by code: asked; No stores nothing and keeps the sheet
    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    const QString longName = QString(58, u'N');
    form->setControlText(Ref::text(2), longName);
    saveWithoutPrint();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("입력 오버플로우"));
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(text(Ref::text(2)), longName);
    // Yes: cut to the box's 56 bytes, then stored
    messages.clear();
    messages.answerYes();
    saveWithoutPrint();
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(field(key("0001"), "tt1") + field(key("0001"), "tt6") + field(key("0001"), "tt7") + field(key("0001"), "tt8") + field(key("0001"), "tt9"),
              QString(56, u'N'));

    // the split name keeps its inner blanks
    form->setControlText(Ref::mask(0), QStringLiteral("00125"));
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    activateAnother();
    activate();
    fill();
    saveWithoutPrint();
    EXPECT_EQ(field(key("0001"), "tt1"), QStringLiteral("LEE JUN HO J"));
    EXPECT_EQ(field(key("0001"), "tt6"), QStringLiteral("R"));
    expectFields(key("0001"), {
        {"tt10", QStringLiteral("00125")}, {"tt2", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}, {"tt3", QStringLiteral("2012-07-14")},
        {"tt11", QStringLiteral("SEOUL INTERNATIONAL SCHOOL")}, {"tt13", QStringLiteral("경기도 성남시 분당구 판교역로 166")},
        {"tt4", QStringLiteral("Negative")}, {"tt5", QStringLiteral("A Rh+")}, {"tt31", QStringLiteral("Otitis media, 2019")},
        {"tt35", QStringLiteral("Nothing particular")}, {"tt14", QStringLiteral("dr kim line 1")}, {"tt16", QStringLiteral("dr kim line 3")},
        {"tn1", QStringLiteral("1")}, {"tn2", QStringLiteral("0")},
    });
    EXPECT_TRUE(text(Ref::mask(0)).isEmpty());  // the save ends in a new sheet

    // the certificate opened from the kind's own list: the patient as stored with it, whatever the register holds
    // now; the visits from the register
    ASSERT_FALSE(execute(Person_Db_Path, QStringLiteral("UPDATE Person SET Id = '1308154345670', Nm = '이준수', Addr1 = '부산광역시 해운대구' "
                                                        "WHERE Code = '00125'")));  // another birth date, a girl now
    form->Diagmask(0)->setFocus();
    Q_EMIT form->DiagListView()->cellDoubleClicked(1, 1);
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("00125"));
    EXPECT_EQ(text(Ref::text(2)), QStringLiteral("LEE JUN HO JR"));
    EXPECT_EQ(text(Ref::text(3)), QStringLiteral("경기도 성남시 분당구 판교역로 166"));
    EXPECT_EQ(text(F::kBirth), QStringLiteral("2012-07-14"));
    EXPECT_TRUE(form->DiagCheck(F::kMale)->isChecked());
    EXPECT_FALSE(form->DiagCheck(F::kFemale)->isChecked());
    EXPECT_FALSE(form->PersonSpread4().text(1, 1).isEmpty());  // the visit list
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("SEOUL INTERNATIONAL SCHOOL"));
    EXPECT_EQ(doctor(3), QStringLiteral("dr kim line 3"));
    EXPECT_EQ(vaccine(3, 2), QStringLiteral("01-08-2012"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());

    // and the issued-certificate list's opening of a screen not shown yet: the preset outlives the first activation's
    // focus into the chart box, whose new sheet empties both boxes
    form.reset();
    Start_Chart_No.clear();  // as the list's opening empties it
    openListed(QStringLiteral("00125"), QStringLiteral("0001"));
    EXPECT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(text(Ref::text(2)), QStringLiteral("LEE JUN HO JR"));  // as stored
    EXPECT_TRUE(form->DiagCheck(F::kMale)->isChecked());
    EXPECT_EQ(text(Ref::text(0)), QStringLiteral("SEOUL INTERNATIONAL SCHOOL"));
}

TEST_F(FrmDiagnose16Test, ThePrintItsLowerPartAndTheSheetClearedAfterIt) {
    open(QStringLiteral("00125"));
    fill();
    form->setControlText(Ref::text(1), QStringLiteral("To the school nurse"));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("영문진단서 II 를 출력합니다"));
    const sheet::Sheet& p = printer.actions[0].sheet;
    const int f = 20;  // thirteen vaccines: the table keeps twenty rows
    expectCells(p, {
        {8, 5, kTodayDmy}, {2, 6, QStringLiteral("    SEOUL INTERNATIONAL SCHOOL")}, {2, 7, QStringLiteral("    To the school nurse")},
        {3, 8, QStringLiteral("LEE JUN HO JR")}, {8, 8, QStringLiteral("[√]M   [  ]F")}, {3, 9, QStringLiteral("14-07-2012")},
        {3, 10, QStringLiteral("경기도 성남시 분당구 판교역로 166")}, {2, 29, QStringLiteral("Inactivated influenza vaccine")}, {2, 30, QString()},
        {2, f + 18, QStringLiteral("Tb Skin Test :")}, {3, f + 18, QStringLiteral("Negative")}, {7, f + 18, QStringLiteral("Blood Type :")},
        {9, f + 18, QStringLiteral("A Rh+")}, {2, f + 19, QStringLiteral("Past Medical History :")},
        {2, f + 20, QStringLiteral("    Otitis media, 2019")}, {2, f + 22, QStringLiteral("Family History :")},
        {2, f + 25, QStringLiteral("    Nothing particular")}, {2, f + 26, QStringLiteral("Certified by : ")}, {3, f + 26, QStringLiteral("dr kim line 1")},
        {2, f + 27, QStringLiteral("Address : ")}, {3, f + 28, QStringLiteral("dr kim line 3")},
        {6, f + 29, QStringLiteral("Tel / FAX : 02-123-4567, 02-123-4568")},
    });
    EXPECT_EQ(p.maxRows(), f + 29);
    EXPECT_EQ(p.rowHeight(9), p.rowHeight(8));
    EXPECT_EQ(p.effective(2, 29).fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(p.effective(2, 29).italic > 0 && p.effective(3, 29).italic <= 0);
    EXPECT_EQ(p.effective(9, 36).border[size_t(sheet::Side::Right)], sheet::BorderStyle::Thin);
    EXPECT_EQ(stored(), 0);  // the print stores nothing

    // after every print, answered or not, the sheet is cleared
    EXPECT_TRUE(text(Ref::text(2)).isEmpty());
    EXPECT_TRUE(text(Ref::mask(0)).isEmpty());
    form->setControlText(Ref::text(4), QStringLiteral("again"));
    messages.answerNo();
    press(Qt::Key_F7);
    EXPECT_TRUE(text(Ref::text(4)).isEmpty());

    // one sex at a time: ticking the other unticks the first, and the sheet prints the one ticked
    form->DiagCheck(FrmDiagnose16::kMale)->click();
    form->DiagCheck(FrmDiagnose16::kFemale)->click();
    EXPECT_FALSE(form->DiagCheck(FrmDiagnose16::kMale)->isChecked());
    printer.actions.clear();
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u);
    EXPECT_EQ(printer.actions[0].sheet.text(8, 8), QStringLiteral("[  ]M   [√]F"));
}

// The clearing is no new sheet: the values go, the doctor's lines too (not read again from diagnose.ini), both dates
// are today; the tab and the list stay as they were.
TEST_F(FrmDiagnose16Test, ThePrintClearsTheValuesAndLeavesTheTabAndTheList) {
    Write_Diag_Ini(QStringLiteral("영문진단서2"), QStringLiteral("주소1"), QStringLiteral("Dr. Kim"));
    open(QStringLiteral("00125"));
    fill();
    form->setControlText(F::kIssue, QStringLiteral("2020-05-04"));
    ASSERT_TRUE(form->DiagCheck(F::kMale)->isChecked());
    ASSERT_EQ(vaccine(3, 2), QStringLiteral("01-08-2012"));
    form->SSTab1()->setCurrentIndex(1);
    storeRow(QStringLiteral("0007"), {"tt10", "tt1", "tt2"}, {QStringLiteral("00125"), QStringLiteral("LEE"), kToday});
    messages.answerNo();
    press(Qt::Key_F7);
    for (const Ref& r : {Ref::mask(0), Ref::mask(1), Ref::text(0), Ref::text(2), Ref::text(3), Ref::text(4), Ref::text(10)})
        EXPECT_TRUE(text(r).isEmpty()) << name(r);
    for (int line = 1; line <= 3; ++line) EXPECT_TRUE(doctor(line).isEmpty()) << line;
    EXPECT_FALSE(form->DiagCheck(F::kMale)->isChecked());
    EXPECT_FALSE(form->DiagCheck(F::kFemale)->isChecked());
    EXPECT_EQ(text(F::kIssue), kToday);
    EXPECT_EQ(text(F::kBirth), kToday);
    EXPECT_TRUE(vaccine(3, 2).isEmpty());
    EXPECT_FALSE(vaccine(3, 1).isEmpty());  // the vaccines stay
    EXPECT_EQ(form->SSTab1()->currentIndex(), 1);
    EXPECT_TRUE(form->DiagListSpread().text(2, 1).isEmpty());  // the list not read again
}

// A double-click on any row of the list clears the sheet first, an empty row too, which opens nothing.
TEST_F(FrmDiagnose16Test, ADoubleClickOnAnEmptyListRowClearsTheSheet) {
    open(QStringLiteral("00125"));
    fill();
    form->SSTab1()->setCurrentIndex(1);
    Q_EMIT form->DiagListView()->cellDoubleClicked(3, 1);
    for (const Ref& r : {Ref::mask(0), Ref::mask(1), Ref::text(0), Ref::text(2), Ref::text(4), Ref::text(6)})
        EXPECT_TRUE(text(r).isEmpty()) << name(r);
    for (int line = 1; line <= 3; ++line) EXPECT_TRUE(doctor(line).isEmpty()) << line;
    EXPECT_FALSE(form->DiagCheck(F::kMale)->isChecked());
    EXPECT_TRUE(vaccine(3, 2).isEmpty());
    EXPECT_EQ(form->SSTab1()->currentIndex(), 1);
    EXPECT_FALSE(form->Chart_Loaded());
}

// The certifying doctor's three lines print in one type, Arial 11, each on its row: the third row lower than the
// first two, its line as large as theirs and none of it cut.
TEST_F(FrmDiagnose16Test, TheDoctorsThreeLinesPrintInOneTypeOnTheirOwnRows) {
    open(QStringLiteral("00125"));
    const char* lines[] = {"DR. KIM MINJUN (M.D.)", "HANBIT CLINIC, 110 SEJONG-DAERO, JUNG-GU", "SEOUL, REPUBLIC OF KOREA (ZIP 04524) gyp"};
    for (int line = 1; line <= 3; ++line) form->DiagSpread(F::kDoctor).setText(1, line, QString::fromLatin1(lines[line - 1]));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u) << allMessages().toStdString();
    const print::PrintRecorder::Action& a = printer.actions[0];
    const int first = 20 + 26;  // twenty vaccine rows, then the lower part
    for (int line = 0; line < 3; ++line) {
        const int row = first + line;
        EXPECT_EQ(a.sheet.rowHeight(row), line < 2 ? 15 : 13) << row;
        const auto d = std::find_if(a.drawn.begin(), a.drawn.end(), [row](const print::DrawnText& t) { return t.col == 3 && t.row == row; });
        ASSERT_NE(d, a.drawn.end()) << row;
        EXPECT_EQ(d->text, QString::fromLatin1(lines[line]));
        EXPECT_EQ(d->pointSize, 11) << row;
        EXPECT_TRUE(d->whole) << row;
    }
}

TEST_F(FrmDiagnose16Test, DeleteNeedsTheNumberAndClearsTheSheetWhateverTheAnswer) {
    open(QStringLiteral("00125"));
    saveWithoutPrint();
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    messages.clear();
    form->setControlText(Ref::mask(0), QStringLiteral("00125"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("삭제할 환자를 선택해 주세요")});

    // the number whole and the chart box empty: nothing asked or told, the sheet cleared and every certificate listed
    messages.clear();
    form->setControlText(Ref::mask(0), QString());
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    form->setControlText(Ref::text(4), QStringLiteral("gone?"));
    storeRow(QStringLiteral("0005"), {"tt10", "tt1", "tt2"}, {QStringLiteral("00126"), QStringLiteral("PARK"), kToday});
    press(Qt::Key_F12);
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();
    EXPECT_EQ(stored(), 2);
    EXPECT_TRUE(text(Ref::text(4)).isEmpty());
    EXPECT_EQ(form->DiagListSpread().text(2, 2), QStringLiteral("00126"));

    // the number typed names a certificate the sheet does not show (the number's Enter loads nothing here)
    form->setControlText(Ref::mask(0), QStringLiteral("00125"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    messages.clear();
    press(Qt::Key_F12);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("먼저 불러온 뒤 지우세요"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(stored(), 2);

    Q_EMIT form->DiagListView()->cellDoubleClicked(1, 1);  // opened from the list
    ASSERT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    form->setControlText(Ref::text(4), QStringLiteral("kept?"));
    messages.clear();
    messages.answerNo();
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_EQ(stored(), 2);
    EXPECT_TRUE(text(Ref::text(4)).isEmpty());

    Q_EMIT form->DiagListView()->cellDoubleClicked(1, 1);
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("00126"));
}

TEST_F(FrmDiagnose16Test, ThePatientIndexClearsTheSheetAndTakesThePickedPatient) {
    open(QStringLiteral("00125"));
    form->setControlText(Ref::text(5), QStringLiteral("B"));
    QTimer::singleShot(100, [] {
        if (QWidget* finder = QApplication::activeModalWidget()) {
            Pick_Code = QStringLiteral("00126");
            finder->close();
        }
    });
    press(Qt::Key_F1);
    EXPECT_EQ(text(Ref::mask(0)), QStringLiteral("00126"));
    EXPECT_EQ(text(Ref::text(2)), QStringLiteral("박서연"));
    EXPECT_TRUE(text(Ref::text(5)).isEmpty());
    EXPECT_TRUE(form->DiagCheck(F::kFemale)->isChecked());
    EXPECT_EQ(vaccine(3, 2), QStringLiteral("20-03-2019"));

    // no new sheet: the Chart tab stays, the list is not read again; the doctor's lines come from diagnose.ini
    Write_Diag_Ini(QStringLiteral("영문진단서2"), QStringLiteral("주소2"), QStringLiteral("Seoul"));
    form->SSTab1()->setCurrentIndex(2);
    storeRow(QStringLiteral("0003"), {"tt10", "tt1", "tt2"}, {QStringLiteral("00126"), QStringLiteral("PARK"), kToday});
    pickWithF1(QStringLiteral("00125"));
    EXPECT_EQ(text(Ref::text(2)), QStringLiteral("이준호"));
    EXPECT_EQ(doctor(2), QStringLiteral("SEOUL"));
    EXPECT_EQ(form->SSTab1()->currentIndex(), 2);
    EXPECT_TRUE(form->DiagListSpread().text(2, 1).isEmpty());
}

TEST_F(FrmDiagnose16Test, ASaveListsEveryCertificateAndOneLoadedShowsATextStoredEmptyAsOneBlank) {
    open(QStringLiteral("00125"));
    fill();
    saveWithoutPrint();
    ASSERT_EQ(stored(), 1) << allMessages().toStdString();
    // with another patient's list showing, a save of his certificate lists every certificate of the kind
    enterChart(QStringLiteral("00126"));
    form->ChkList()->click();
    ASSERT_TRUE(form->DiagListSpread().text(2, 1).isEmpty());
    saveWithoutPrint();
    ASSERT_EQ(stored(), 2) << allMessages().toStdString();
    EXPECT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("00125"));
    EXPECT_EQ(form->DiagListSpread().text(2, 2), QStringLiteral("00126"));

    // the first opened from the list: the boxes it stored empty show one blank
    form->Diagmask(0)->setFocus();
    Q_EMIT form->DiagListView()->cellDoubleClicked(1, 1);
    ASSERT_EQ(text(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(form->DiagText(0)->text(), QStringLiteral("SEOUL INTERNATIONAL SCHOOL"));
    for (int i : {1, 7, 8, 9}) EXPECT_EQ(form->DiagText(i)->text(), QStringLiteral(" ")) << i;
}
