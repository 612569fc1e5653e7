#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTimer>

#include "AddressRow.h"
#include "FrmDiagnose12.h"
#include "KindWindowTest.h"
#include "core/setup/SetupValues.h"
#include "core/visits/VisitDates.h"
#include "platform/paths/DataFolder.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

constexpr int D = FrmDiagnose12::kDiseases, C = FrmDiagnose12::kContents;
const QString kKey = kYear + QStringLiteral("000112");
const Ref kName = Ref::text(0), kSex = Ref::text(4), kNumber = Ref::mask(2);

}  // namespace

class FrmDiagnose12Test : public KindWindowTest<FrmDiagnose12> {
protected:
    void contents(std::initializer_list<int> lines) {
        for (int r : lines) form->DiagSpread(C).setText(1, r, QStringLiteral("내용 %1").arg(r));
    }
    bool contentsEmpty() const {
        for (int r = 1; r <= 8; ++r)
            if (!grid(C, r, 1).isEmpty()) return false;
        return true;
    }
    void enterChart(const QString& chart) {
        form->setControlText(Ref::mask(0), chart);
        form->DiagMask_Enter(0);
    }
};

TEST_F(FrmDiagnose12Test, TheHandOverFillsThePatientAndTheAdmissionsDiagnoses) {
    open(QStringLiteral("00131"));  // an inpatient: charted as inpatient records
    EXPECT_EQ(form->windowTitle(), QStringLiteral("입.퇴원 확인서"));
    EXPECT_EQ(read(kName), QStringLiteral("오순자"));
    EXPECT_EQ(read(kNumber), QStringLiteral("4803122123458"));
    EXPECT_EQ(read(Ref::text(1)), QStringLiteral("서울특별시 중구 퇴계로 100"));
    EXPECT_EQ(read(Ref::text(2)), QStringLiteral("남산아파트 3동 105호"));
    EXPECT_EQ(read(kSex), QStringLiteral("여"));
    EXPECT_EQ(read(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_EQ(form->listBox(FrmDiagnose12::kDepartment)->currentText(), QStringLiteral("01.내과"));  // setup code 12
    EXPECT_EQ(form->listBox(FrmDiagnose12::kDepartment)->count(), 25);
    EXPECT_EQ(read(Ref::date(0)), kToday);
    EXPECT_EQ(read(Ref::date(1)), kToday);
    EXPECT_EQ(grid(D, 1, 1), QStringLiteral("I10"));
    EXPECT_EQ(grid(D, 1, 2), QStringLiteral("본태성(일차성) 고혈압"));
    EXPECT_EQ(grid(D, 3, 1), QStringLiteral("M17.9"));
    EXPECT_TRUE(grid(D, 4, 1).isEmpty());
    EXPECT_EQ(form->DiagSpread(D).maxRows(), 12);
    EXPECT_EQ(form->DiagPanel(0)->caption(), QStringLiteral("담당의사 : 김민준  (서명 또는 날인)        면허번호 제 12345호"));
    EXPECT_EQ(form->DiagPanel(2)->caption(), QStringLiteral("명    칭 : 한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568"));

    // no inpatient record in the issue month: the month of this year's latest inpatient visit
    const QString later = QDate::currentDate().addMonths(3).toString(QStringLiteral("yyyy-MM-dd"));
    const auto enterWithIssueDate = [&](const QString& chart) {
        form->New_Sheet();
        enterChart(chart);  // the patient's own sheet first: another patient's number begins from a new sheet
        form->New_Sheet();
        form->setControlText(Ref::date(2), later);
        enterChart(chart);
    };
    enterWithIssueDate(QStringLiteral("00131"));
    EXPECT_EQ(grid(D, 2, 1), QStringLiteral("E11.9"));
    enterWithIssueDate(QStringLiteral("00123"));  // an outpatient: no inpatient visit, nothing
    EXPECT_TRUE(grid(D, 1, 1).isEmpty());
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    Setup_Value[28].clear();  // the visit databases cannot be named: told, nothing filled
    enterWithIssueDate(QStringLiteral("00131"));
    EXPECT_EQ(messages.texts(), QStringList{kNoVisitDatabaseMessage});
    EXPECT_TRUE(grid(D, 1, 1).isEmpty());

    // Setup code 12 names the clinic's department: its place in the list, none where the list has none such
    const struct {
        const char* setup;
        int position;
    } departments[] = {{"05.정형외과", 4}, {"", -1}, {"55.치과", -1}, {"25.산업의학과", 24}};
    for (const auto& d : departments) {
        Setup_Value[12] = QString::fromUtf8(d.setup);
        form->New_Sheet();
        EXPECT_EQ(form->listBox(FrmDiagnose12::kDepartment)->currentIndex(), d.position) << d.setup;
    }
}

TEST_F(FrmDiagnose12Test, EveryControlIsStoredAndComesBackWithTheCodeWhole) {
    open(QStringLiteral("00131"));
    form->DiagCheck(FrmDiagnose12::kDischargeOpen)->setChecked(true);
    EXPECT_FALSE(form->DiagCombo(1)->isEnabled());  // a date not fixed is not typed
    form->listBox(FrmDiagnose12::kDepartment)->setCurrentIndex(4);
    form->DiagSpread(D).setText(1, 4, QStringLiteral("S83.50+"));  // a code longer than six with its side marker
    form->DiagSpread(D).setText(2, 4, QStringLiteral("(우측)무릎의 염좌"));
    form->DiagSpread(D).setText(1, 12, QStringLiteral("Z00"));  // the twelfth row is stored too
    contents({1, 3});
    form->setControlText(Ref::text(3), QStringLiteral("보험회사 제출용"));
    messages.answerNo();  // the print question
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(QStringLiteral("\"Key\" = '%1'").arg(kKey)), 1) << messages.texts().join(u'|').toStdString();
    const QString sep(QChar(0x1f));
    const struct {
        const char* field;
        QString value;
    } fields[] = {
        {"Sw", QStringLiteral("12")},          {"tt1", QStringLiteral("오순자")},        {"tt2", kToday},
        {"tt3", kToday},                       {"tt10", QStringLiteral("00131")},      {"tt31", QStringLiteral("서울특별시 중구 퇴계로 100")},
        {"tt35", QStringLiteral("보험회사 제출용")}, {"tt36", QStringLiteral("4803122123458")}, {"tt41", kToday},
        {"tt11", QStringLiteral("I10   본태성(일차성) 고혈압")},  // the code in six places, then the name
        {"tt14", QStringLiteral("S83.50+") + sep + QStringLiteral("(우측)무릎의 염좌")},  // a longer code kept whole
        {"tt22", QStringLiteral("Z00   ")},  {"tt21", QStringLiteral("      ")},  // an empty row as six blanks
        {"tt23", QStringLiteral("내용 1")},      {"tt24", QString()},                     // an empty contents line as nothing
        {"tt25", QStringLiteral("내용 3")},      {"tn1", QStringLiteral("0")},            {"tn2", QStringLiteral("1")},
        {"tn3", QStringLiteral("4")},
    };
    for (const auto& f : fields) EXPECT_EQ(field(kKey, f.field), f.value) << f.field;
    EXPECT_TRUE(contentsEmpty());  // the save has them: they stay out of the next certificate
    EXPECT_FALSE(form->DiagCheck(FrmDiagnose12::kDischargeOpen)->isChecked());  // a new sheet takes the tick off
    EXPECT_TRUE(form->DiagCombo(1)->isEnabled());

    enterChart(QStringLiteral("00123"));  // another patient on the sheet first: his sex is not the certificate's
    ASSERT_EQ(read(kSex), QStringLiteral("남"));
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(read(kSex), QStringLiteral("여"));  // the sex is never stored: the loaded number's
    EXPECT_TRUE(form->DiagCheck(FrmDiagnose12::kDischargeOpen)->isChecked());
    EXPECT_FALSE(form->DiagCombo(1)->isEnabled());
    EXPECT_EQ(form->listBox(FrmDiagnose12::kDepartment)->currentIndex(), 4);
    EXPECT_EQ(grid(D, 4, 1), QStringLiteral("S83.50+"));
    EXPECT_EQ(grid(D, 4, 2), QStringLiteral("(우측)무릎의 염좌"));
    EXPECT_EQ(grid(D, 12, 1), QStringLiteral("Z00"));
    EXPECT_EQ(grid(C, 3, 1), QStringLiteral("내용 3"));
    EXPECT_TRUE(grid(C, 2, 1).isEmpty());
    EXPECT_EQ(read(Ref::text(3)), QStringLiteral("보험회사 제출용"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());

    // a certificate stored in the older form: the code in the first six characters; a department outside the list
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                   QStringLiteral("tt11"), QStringLiteral("tt12"), QStringLiteral("tt41"), QStringLiteral("tn2"), QStringLiteral("tn3")},
                                  {{QStringLiteral("2005000712"), QStringLiteral("2005"), QStringLiteral("0007"), QStringLiteral("12"),
                                    QStringLiteral("00131"), QStringLiteral("J06.9 상세불명의 급성 상기도감염"), QStringLiteral("S83.50(우측)염좌"), QStringLiteral("2005-03-02"), 0, 30}}));
    form->setControlText(Ref::mask(1), QStringLiteral("20050007"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(grid(D, 1, 1), QStringLiteral("J06.9"));
    EXPECT_EQ(grid(D, 1, 2), QStringLiteral("상세불명의 급성 상기도감염"));
    EXPECT_EQ(grid(D, 2, 1), QStringLiteral("S83.50"));
    EXPECT_EQ(grid(D, 2, 2), QStringLiteral("(우측)염좌"));
    EXPECT_EQ(form->listBox(FrmDiagnose12::kDepartment)->currentIndex(), -1);
    EXPECT_FALSE(form->DiagCheck(FrmDiagnose12::kDischargeOpen)->isChecked());
    EXPECT_TRUE(form->DiagCombo(1)->isEnabled());

    // a code and name together longer than their field: refused, named, nothing written, the sheet kept
    messages.clear();
    form->DiagSpread(D).setText(1, 3, QStringLiteral("M17.9"));
    form->DiagSpread(D).setText(2, 3, QString(28, QChar(u'가')));
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("상병 3"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(field(QStringLiteral("2005000712"), "tt13"), QString());
    EXPECT_EQ(grid(D, 3, 2), QString(28, QChar(u'가')));
}

TEST_F(FrmDiagnose12Test, ADiagnosisRowComesBackAsTypedWhateverItsCodesLength) {
    const QString sep(QChar(0x1f));
    const struct {
        const char16_t *code, *name;
        QString stored;  // what the save writes
    } rows[] = {
        {u"", u"본태성 고혈압 의증", QStringLiteral("      본태성 고혈압 의증")},  // no code: six blanks, then the name
        {u"I10.90", u"본태성 고혈압", QStringLiteral("I10.90본태성 고혈압")},   // a code of six
        {u"I10", u"본태성(일차성) 고혈압", QStringLiteral("I10   본태성(일차성) 고혈압")},
        {u"S83.50+", u"(우측)무릎의 염좌", QStringLiteral("S83.50+") + sep + QStringLiteral("(우측)무릎의 염좌")},
    };
    open(QStringLiteral("00131"));
    for (int r = 1; r <= 12; ++r)  // the chart's diagnoses out of the way
        for (int c = 1; c <= 2; ++c) form->DiagSpread(D).setText(c, r, QString());
    for (int i = 0; i < 4; ++i) {
        form->DiagSpread(D).setText(1, i + 1, QString::fromUtf16(rows[i].code));
        form->DiagSpread(D).setText(2, i + 1, QString::fromUtf16(rows[i].name));
    }
    const auto expectRows = [&](const char* when) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(field(kKey, ("tt1" + std::to_string(i + 1)).c_str()), rows[i].stored) << when << " " << i + 1;
            EXPECT_EQ(grid(D, i + 1, 1), QString::fromUtf16(rows[i].code)) << when << " " << i + 1;
            EXPECT_EQ(grid(D, i + 1, 2), QString::fromUtf16(rows[i].name)) << when << " " << i + 1;
        }
    };
    saveWithoutPrint();
    lookUp(QStringLiteral("0001"));
    expectRows("loaded");
    EXPECT_EQ(printed().text(3, 12), QStringLiteral("        본태성 고혈압 의증"));
    saveWithoutPrint();  // saved again as loaded: the same rows
    lookUp(QStringLiteral("0001"));
    expectRows("saved again");

    // a short code, the separator and the name, as written before
    ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tt11 = ? WHERE \"Key\" = ?"),
                         {QStringLiteral("K29.7") + sep + QStringLiteral("상세불명의 위염"), kKey}));
    lookUp(QStringLiteral("0001"));
    EXPECT_EQ(grid(D, 1, 1), QStringLiteral("K29.7"));
    EXPECT_EQ(grid(D, 1, 2), QStringLiteral("상세불명의 위염"));
}

TEST_F(FrmDiagnose12Test, TheContentsLinesOutliveANewSheetAndGoWithTheCertificateSavedOrPrintedByF7) {
    open(QStringLiteral("00131"));
    contents({1, 2});
    form->DiagCheck(FrmDiagnose12::kAdmissionOpen)->setChecked(true);
    form->focusChartBox();  // a new sheet: the contents stay, the tick goes
    EXPECT_EQ(grid(C, 2, 1), QStringLiteral("내용 2"));
    EXPECT_FALSE(form->DiagCheck(FrmDiagnose12::kAdmissionOpen)->isChecked());
    enterChart(QStringLiteral("00131"));

    messages.answerNo();  // F7 on a sheet never stored, answered No: nothing printed or stored, and the lines,
    press(Qt::Key_F7);    // which are nowhere else, stay, also through the next sheet
    EXPECT_TRUE(printer.actions.empty());
    EXPECT_EQ(stored(), 0);
    form->focusChartBox();
    EXPECT_EQ(grid(C, 1, 1), QStringLiteral("내용 1"));
    enterChart(QStringLiteral("00131"));

    printer.failNext = true;  // a print that fails: the sheet was stored before its number was printed; the lines
    messages.answerYes();     // stay with it while it is on the screen and go with the next sheet
    press(Qt::Key_F7);
    EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("출력하지 못했습니다."))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(field(kYear + QStringLiteral("000112"), "tt23"), QStringLiteral("내용 1"));
    EXPECT_EQ(grid(C, 1, 1), QStringLiteral("내용 1"));
    form->focusChartBox();
    EXPECT_TRUE(contentsEmpty());

    // the stored certificate printed by F7, answered No or printed: a second print and a save of it keep its lines;
    // the next sheet begins without them
    enterChart(QStringLiteral("00131"));
    lookUp(QStringLiteral("0001"));
    EXPECT_EQ(grid(C, 2, 1), QStringLiteral("내용 2"));
    messages.answerNo();
    press(Qt::Key_F7);
    printedSheet();
    EXPECT_EQ(printer.actions.back().sheet.text(3, 22), QStringLiteral("내용 1"));
    printedSheet();  // printed again: as the first time
    EXPECT_EQ(printer.actions.back().sheet.text(3, 22), QStringLiteral("내용 1"));
    saveWithoutPrint();
    EXPECT_EQ(field(kYear + QStringLiteral("000112"), "tt24"), QStringLiteral("내용 2"));
    lookUp(QStringLiteral("0001"));
    printedSheet();
    form->focusChartBox();
    EXPECT_TRUE(contentsEmpty());
    EXPECT_EQ(field(kYear + QStringLiteral("000112"), "tt23"), QStringLiteral("내용 1"));
    enterChart(QStringLiteral("00131"));

    // a certificate loaded after a print brings its own lines, which outlive the next sheet again
    lookUp(QStringLiteral("0001"));
    printedSheet();
    lookUp(QStringLiteral("0001"));
    form->focusChartBox();
    EXPECT_EQ(grid(C, 1, 1), QStringLiteral("내용 1"));
    enterChart(QStringLiteral("00131"));

    // a patient picked by F1: gone
    contents({4});
    QTimer::singleShot(100, [] {
        if (QWidget* finder = QApplication::activeModalWidget()) {
            Pick_Code = QStringLiteral("00124");
            finder->close();
        }
    });
    press(Qt::Key_F1);
    EXPECT_EQ(read(kName), QStringLiteral("김영희"));
    EXPECT_TRUE(contentsEmpty());

    // a save answered Yes prints and empties them; a failed save keeps them
    contents({5});
    form->Diagmask(1)->setValue(kYear + QStringLiteral("01"));
    press(Qt::Key_Insert);
    EXPECT_EQ(grid(C, 5, 1), QStringLiteral("내용 5"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0002"));
    messages.answerYes();
    press(Qt::Key_Insert);
    EXPECT_EQ(field(kYear + QStringLiteral("000212"), "tt27"), QStringLiteral("내용 5"));
    EXPECT_TRUE(contentsEmpty());
}

TEST_F(FrmDiagnose12Test, PrintCells) {
    open(QStringLiteral("00131"));
    form->setControlText(Ref::date(0), QStringLiteral("2026-03-05"));
    form->DiagCheck(FrmDiagnose12::kDischargeOpen)->setChecked(true);
    form->listBox(FrmDiagnose12::kDepartment)->setCurrentIndex(4);
    form->DiagSpread(D).setText(1, 2, QStringLiteral("S83.501+"));
    form->DiagSpread(D).setText(2, 2, QStringLiteral("(우측)무릎의 염좌"));
    form->DiagSpread(D).setText(1, 11, QStringLiteral("Z00"));
    contents({1, 8});
    form->setControlText(Ref::text(3), QStringLiteral("보험회사 제출용"));
    const sheet::Sheet& p = printedSheet();
    const QString issue = kToday.left(4) + QStringLiteral("년 ") + kToday.mid(5, 2) + QStringLiteral("월 ") + kToday.mid(8, 2) + QStringLiteral("일");
    const struct {
        int col, row;
        QString text;
    } cells[] = {
        {3, 2, QStringLiteral("    입.퇴원 확인서")},
        {3, 4, QStringLiteral("00131-")},  // a short chart number prints with a lone dash
        {3, 5, kYear + QStringLiteral("-0001")},
        {3, 7, QStringLiteral("서울특별시 중구 퇴계로 100 남산아파트 3동 105호")},
        {3, 8, QStringLiteral("오순자")},
        {5, 8, QStringLiteral("여")},
        {7, 8, QStringLiteral("480312-2123458")},
        {3, 10, QStringLiteral("2026년 03월 05일")},
        {3, 11, QStringLiteral("        년    월    일")},  // not fixed yet
        {7, 10, QStringLiteral("정형외과")},
        {3, 12, QStringLiteral("I10     본태성(일차성) 고혈압")},
        {3, 13, QStringLiteral("S83.501+(우측)무릎의 염좌")},  // a longer code prints whole
        {3, 22, QStringLiteral("내용 1")},
        {3, 29, QStringLiteral("내용 8")},
        {3, 30, QStringLiteral("보험회사 제출용")},
        {5, 32, issue},
        {5, 33, QStringLiteral("11223344")},
        {5, 34, QStringLiteral("12345")},
        {5, 35, QStringLiteral("김민준   (인)")},
        {5, 36, QStringLiteral("02-123-4567, 02-123-4568")},
        {3, 37, QStringLiteral("         한빛의원")},
    };
    for (const auto& c : cells) EXPECT_EQ(p.text(c.col, c.row), c.text) << c.col << "," << c.row;
    for (int row = 1; row <= p.maxRows(); ++row) EXPECT_FALSE(p.text(3, row).contains(QStringLiteral("Z00"))) << row;  // row 11
    EXPECT_EQ(p.maxRows(), 39);

    // sex by the registration number's seventh character: on the print "남.여" for the clerk where it is no digit
    const struct {
        const char* number;
        const char16_t* sex;
    } sexes[] = {{"4803121123458", u"남"}, {"4803122123458", u"여"}, {"0803123123458", u"남"}, {"0803124123458", u"여"},
                 {"4803129123458", u"남"}, {"480312X123458", u"남.여"}};
    for (const auto& s : sexes) {
        form->setControlText(kNumber, QString::fromLatin1(s.number));
        EXPECT_EQ(printedSheet().text(5, 8), QString::fromUtf16(s.sex)) << s.number;
    }

    // a clinic name of thirteen characters or more prints whole; the address marker adds one row above it, every time
    Setup_Value[6] = QStringLiteral("한빛가정의학과의원부설건강검진센터");
    ASSERT_TRUE(QFile(paths::mapPath(kAddressMarkerFile).path).open(QIODevice::WriteOnly));
    for (int i = 0; i < 2; ++i) {
        const sheet::Sheet& withAddress = printedSheet();
        EXPECT_EQ(withAddress.maxRows(), 40);
        EXPECT_EQ(withAddress.text(3, 37), QStringLiteral("    주        소 : "));
        EXPECT_EQ(withAddress.text(5, 37), QStringLiteral("서울특별시 중구 세종대로 110"));
        EXPECT_EQ(withAddress.text(3, 38), Setup_Value[6]);
        EXPECT_TRUE(withAddress.effective(3, 37).bold > 0);
    }
}

TEST_F(FrmDiagnose12Test, FocusOrderAndThePhrasePick) {
    open(QStringLiteral("00131"));
    form->Diagmask(1)->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    const QWidget* order[] = {form->Diagmask(2), form->DiagText(1), form->DiagText(2), form->DiagCombo(0)->lineEdit(),
                              form->DiagCheck(FrmDiagnose12::kAdmissionOpen), form->listBox(FrmDiagnose12::kDepartment),
                              form->DiagCombo(1)->lineEdit(), form->DiagCheck(FrmDiagnose12::kDischargeOpen), form->DiagText(3),
                              form->DiagSpreadView(D)};
    for (const QWidget* w : order) {
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
    form->DiagText(4)->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), form->DiagSpreadView(D));

    // a phrase as stored, after the last line written; none past the eighth
    contents({1, 3});
    const QString phrase = form->DiagSelSpread().text(3, 2);
    Q_EMIT form->DiagSelView()->cellClicked(1, 2);
    EXPECT_EQ(grid(C, 4, 1), phrase);
    EXPECT_TRUE(grid(C, 2, 1).isEmpty());
    contents({8});
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);  // the eighth line filled: nothing written, nothing said
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();
    EXPECT_EQ(grid(C, 5, 1), QString());
}

TEST_F(FrmDiagnose12Test, AnotherPatientsNumberTypedIntoTheChartBoxEmptiesTheContentsOfThePatientBefore) {
    // 홍길동's certificate, loaded: its contents and a discharge not fixed yet
    open(QStringLiteral("00123"));
    contents({1, 2});
    form->DiagCheck(FrmDiagnose12::kDischargeOpen)->setChecked(true);
    saveWithoutPrint();
    lookUp(QStringLiteral("0001"));
    ASSERT_EQ(grid(C, 2, 1), QStringLiteral("내용 2"));
    ASSERT_TRUE(form->DiagCheck(FrmDiagnose12::kDischargeOpen)->isChecked());

    // a click into the chart box: a new sheet of the same patient keeps the contents
    QTest::mouseClick(form->Diagmask(0), Qt::LeftButton);
    ASSERT_EQ(grid(C, 1, 1), QStringLiteral("내용 1"));
    // 김영희's number typed and Enter: her sheet, with nothing of his
    form->Diagmask(0)->selectAll();
    QTest::keyClicks(form->Diagmask(0), QStringLiteral("00124"));
    press(Qt::Key_Return);
    EXPECT_EQ(read(kName), QStringLiteral("김영희"));
    EXPECT_EQ(read(kSex), QStringLiteral("여"));
    EXPECT_TRUE(contentsEmpty());
    EXPECT_FALSE(form->DiagCheck(FrmDiagnose12::kDischargeOpen)->isChecked());
    EXPECT_TRUE(form->DiagCombo(1)->isEnabled());
    EXPECT_EQ(read(Ref::mask(1)), kYear + QStringLiteral("0002"));
}

TEST_F(FrmDiagnose12Test, TheFirstClickAfterAMessageBoxStartsANewSheetAndTheNextPatientGetsNothingOfTheOneBefore) {
    open(QStringLiteral("00123"));
    form->setControlText(Ref::date(0), QStringLiteral("2026-03-02"));
    form->setControlText(Ref::date(1), QStringLiteral("2026-03-09"));
    form->listBox(FrmDiagnose12::kDepartment)->setCurrentIndex(4);
    form->DiagSpread(D).setText(1, 1, QStringLiteral("S83.50"));
    form->DiagSpread(D).setText(2, 1, QStringLiteral("무릎의 염좌"));
    form->setControlText(Ref::text(3), QStringLiteral("보험회사 제출용"));
    saveWithoutPrint();
    lookUp(QStringLiteral("0001"));  // 홍길동's certificate loaded
    ASSERT_EQ(read(Ref::text(3)), QStringLiteral("보험회사 제출용"));

    messages.answerNo();  // F7: the print question, answered No
    press(Qt::Key_F7);
    clickWhileInactive(form->Diagmask(0));
    EXPECT_TRUE(read(Ref::text(3)).isEmpty());  // the click started a new sheet, as any click into the box does
    EXPECT_TRUE(read(Ref::mask(1)).isEmpty());
    EXPECT_EQ(form->windowTitle(), form->Base_Caption());
    form->setControlText(Ref::text(3), QStringLiteral("보험회사 제출용"));
    form->Diagmask(0)->selectAll();
    QTest::keyClicks(form->Diagmask(0), QStringLiteral("00124"));

    // Ins before the number is looked up: refused, nothing stored, the sheet as it was
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("병록번호 00124은(는) 화면에 있는 환자(병록번호 00123)의 번호가 아닙니다.\n"
                                                           "병록번호에서 Enter를 눌러 환자를 먼저 조회하세요.\n저장하지 않았습니다.")});
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(read(Ref::text(3)), QStringLiteral("보험회사 제출용"));

    press(Qt::Key_Return);
    saveWithoutPrint();
    const QString hers = kYear + QStringLiteral("000212");
    ASSERT_EQ(stored(QStringLiteral("\"Key\" = '%1'").arg(hers)), 1) << allMessages().toStdString();
    expectFields(hers, {{"tt10", QStringLiteral("00124")}, {"tt1", QStringLiteral("김영희")}, {"tt2", kToday}, {"tt3", kToday},
                        {"tt11", QStringLiteral("      ")}, {"tt35", QStringLiteral(" ")}, {"tn3", QStringLiteral("0")}});
    EXPECT_EQ(field(kKey, "tt35"), QStringLiteral("보험회사 제출용"));  // his stays his
}
