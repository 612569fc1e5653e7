/*
 * Drives the medical confirmation screen through its boxes, keys and tabs, and checks what reaches
 * the Diagnose table, the message list and the recorded print pages. Two tests run without a
 * window, on the day count and on the formulas built from a set of values; the others open the
 * form through one fixture. In these, values go from the patient or the test into the boxes,
 * Insert stores them and prints a page, and a look-up by number or from the List tab brings them
 * back. The first check box runs through it all: it shows the opinion sheet and decides which of
 * two report files is printed. A successful save leaves a new, emptied sheet, so values must be
 * read from the form before Insert and from the page or the table after it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

#include "FrmDiagnose26.h"
#include "InstalledFolder.h"
#include "KindWindowTest.h"
#include "core/printer/PrinterSwitch.h"
#include "core/setup/SetupValues.h"
#include "core/visits/VisitList.h"
#include "platform/paths/DataFolder.h"
#include "platform/report/ReportFile.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

// Index of the opinion's sheet among the form's spreads. Its lines stand in column 1, rows 1 to
// 12, and it is hidden while the school tick is off.
constexpr int kOpinion = 1;
// Printed while DiagCheck(0) is ticked, the plain report otherwise. Messages quote these paths as
// written here, but a test that touches the file itself has to go through paths::mapPath.
const QString kSchoolReport = QStringLiteral("C:\\Qel\\RPT\\Diag26_1.rpt");
const QString kPlainReport = QStringLiteral("C:\\Qel\\RPT\\Diag26_2.rpt");

class FrmDiagnose26Test : public KindWindowTest<FrmDiagnose26> {
protected:
    // The number as the box holds it, without a dash: the year followed by the four-digit serial,
    // such as 20260001. The list and the page show it as 2026-0001.
    QString number(const QString& serial = QStringLiteral("0001")) const { return kYear + serial; }
    // What the last page printed shows in the cell of `report` bound to the formula `name`.
    QString slot(const QString& name, const QString& report = kPlainReport) const {
        // The report file is read again to learn which column and row the formula is bound to,
        // then that cell is read from the page. The report named must therefore be the one last
        // printed, or the position belongs to another layout.
        report::ReportFile file;
        if (report::loadReportOrInstalled(report, file) || printer.actions.empty()) return QStringLiteral("<nothing printed>");
        for (const report::Binding& b : file.bindings)
            if (b.name == name) return printer.actions.back().sheet.text(b.col, b.row);
        // A marker instead of an empty string, so that a misspelt formula name can't pass where a
        // test expects an empty cell.
        return QStringLiteral("<unbound>");
    }
    // The formulas the screen's print sends to `part` (0 the school's report, 1 the other).
    report::Formulas formulas(int part) const {
        // Built from the boxes as they are now, not from the page already printed. Ask before
        // Insert, since the save empties the sheet.
        return reportFormulas(form->spec().print.parts[static_cast<size_t>(part)], form->snapshot(), form->printContext());
    }
    QString formula(int part, int slotNumber) const {
        const report::Formulas f = formulas(part);
        // A slot that was not sent at all reads differently from one sent as empty text.
        return f.at(slotNumber) ? f.at(slotNumber)->value : QStringLiteral("<unset>");
    }
    void enterDate(int box, const QString& date) {
        // Setting the text stands for typing; the Enter that follows on the combo's line edit is
        // what makes the form work out the days or the age and move on.
        form->setControlText(Ref::date(box), date);
        form->DiagCombo(box)->lineEdit()->setFocus();
        press(Qt::Key_Return);
    }
};

}  // namespace

// Both ends count, so a period of one day gives 1, and 2005-12-20 to 2006-01-10 gives 12 days of
// December and 10 of January, 22. An end before the start, a missing date or one the calendar
// lacks (30 February) gives an empty text, not 0 or a negative number.
TEST(FrmDiagnose26Days, APeriodCountsBothItsDays) {
    const struct {
        const char *from, *to, *days;
    } cases[] = {{"2006-03-01", "2006-03-01", "1"}, {"2006-03-01", "2006-03-10", "10"}, {"2005-12-20", "2006-01-10", "22"},
                 {"2006-03-10", "2006-03-01", ""},  {"", "2006-03-01", ""},              {"2006-02-30", "2006-03-01", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(periodDays(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), QString::fromLatin1(c.days)) << c.from << " " << c.to;
}

// What either report is sent for the numbers and the opinion, without a window: the chart number split after six
// characters only when it is longer, a registration number keeping its leading zero, the opinion's lines as typed
// even to the report that does not show them.
TEST(FrmDiagnose26Slots, NumbersAreShapedAndTheOpinionGoesToEitherReport) {
    const KindSpec spec = FrmDiagnose26::kindSpec();
    // Six characters stay whole; from the seventh on a dash goes in after the sixth, so 0012345
    // becomes 001234-5. An empty chart number gives no stray dash.
    const struct {
        const char* chart;
        const char16_t* no1;
    } charts[] = {{"001234", u"001234"}, {"0012345", u"001234-5"}, {"00123456", u"001234-56"}, {"", u""}};
    for (const auto& c : charts) {
        SheetValues v;
        v.set(Ref::mask(0), QString::fromLatin1(c.chart));
        v.set(Ref::mask(1), QStringLiteral("20260007"));
        v.set(Ref::mask(7), QStringLiteral("0503204123455"));
        v.set(Ref::cell(1, 1, 1), QStringLiteral("  환자's 첫 줄"));
        // Both reports get the same slots from the same values, whichever one the tick would
        // choose.
        for (const PrintPart& part : spec.print.parts) {
            const report::Formulas f = reportFormulas(part, v, PrintContext{});
            const auto at = [&](int slot) { return f.at(slot) ? f.at(slot)->value : QStringLiteral("<unset>"); };
            EXPECT_EQ(at(36), QString::fromUtf16(c.no1)) << part.name.toStdString() << " " << c.chart;
            EXPECT_EQ(at(37), QStringLiteral("2026-0007"));
            EXPECT_EQ(at(3), QStringLiteral("050320-4123455"));
            EXPECT_EQ(at(12), QStringLiteral("  환자's 첫 줄"));  // untrimmed, the apostrophe kept
            // Slot 12 carries the opinion's row 1 and slot 23 its row 12. Row 12 was not filled
            // here, so its slot has to be sent as empty text, not left out.
            EXPECT_EQ(at(23), QString());
        }
    }
}

TEST_F(FrmDiagnose26Test, TheHandOverFillsThePatientAndTheClinicLinesStand) {
    open(QStringLiteral("00123"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("진료확인서Ⅱ"));
    EXPECT_EQ(form->controlText(Ref::mask(0)), QStringLiteral("00123"));
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("홍길동"));
    EXPECT_EQ(form->controlText(Ref::text(2)), QStringLiteral("남"));
    const QDate now = QDate::currentDate();
    // Whole years by today's date, one fewer before the birthday on 20 March: on 2026-03-19 the
    // box shows 50, a day later 51. Worked out here so the test holds on whatever day it runs.
    EXPECT_EQ(form->controlText(Ref::text(3)).toInt(), now.year() - 1975 - (now < QDate(now.year(), 3, 20) ? 1 : 0));
    EXPECT_EQ(form->controlText(Ref::mask(7)), QStringLiteral("7503201123455"));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("서울특별시 중구 세종대로 110 서울빌딩 301호"));
    EXPECT_EQ(form->controlText(Ref::mask(1)), number());
    EXPECT_TRUE(form->Diagmask(1)->hasFocus());
    // Date box 2 is the issue date and starts as today. Boxes 0 and 1 are the inpatient period, 3
    // and 4 the outpatient one; the hand-over doesn't fill the period's start.
    EXPECT_EQ(form->controlText(Ref::date(2)), kToday);
    EXPECT_TRUE(form->controlText(Ref::date(0)).isEmpty());
    EXPECT_FALSE(form->DiagSpreadView(kOpinion)->isVisible());
    const char16_t* lines[] = {u"한빛의원", u"서울특별시 중구 세종대로 110 한빛빌딩 2층", u"02-123-4567", u"김민준", u"제 12345 호"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form->DiagPanel(i)->caption(), QString::fromUtf16(lines[i])) << i;
    EXPECT_EQ(form->SSTab1()->count(), 3);

    // Enter from box to box in the order of the form, Up back; Tab takes the same order
    form->DiagText(1)->setFocus();
    // The registration number comes between the age and the address, so the order follows the form
    // and not the control indexes.
    const Ref order[] = {Ref::text(2), Ref::text(3), Ref::mask(7), Ref::text(0), Ref::date(0)};
    for (const Ref& next : order) {
        press(Qt::Key_Return);
        // In a date box the focus sits in the combo's line edit, not on the combo, so either
        // widget counts as reached.
        EXPECT_TRUE(form->widgetOf(next)->hasFocus() || (next.ctl == Ctl::Date && form->DiagCombo(next.index)->lineEdit()->hasFocus())) << next.index;
    }
    form->DiagText(0)->setFocus();
    press(Qt::Key_Up);
    EXPECT_TRUE(form->Diagmask(7)->hasFocus());
    form->DiagText(5)->setFocus();
    press(Qt::Key_Tab);
    EXPECT_TRUE(form->DiagText(6)->hasFocus());
    // past the visit dates the opinion is skipped while it is hidden
    form->DiagText(11)->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(form->DiagCombo(2)->lineEdit()->hasFocus());
}

TEST_F(FrmDiagnose26Test, ASavePrintsAtOnceWithoutAQuestionOnTheDefaultPrinter) {
    Setup_Value[462] = QStringLiteral("Cert Printer");  // never switched to for this print
    open(QStringLiteral("00123"));
    enterDate(0, QStringLiteral("2026-03-01"));
    EXPECT_TRUE(form->DiagCombo(1)->lineEdit()->hasFocus());
    // The Enter on the period's end counts 1 to 10 March as 10 days and puts the focus on the box
    // holding them.
    enterDate(1, QStringLiteral("2026-03-10"));
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("10"));
    EXPECT_TRUE(form->DiagText(4)->hasFocus());
    form->setControlText(Ref::date(3), QStringLiteral("2026-03-11"));
    // The start was set without an Enter; the end's Enter alone is enough to count 11 to 31 March
    // as 21 days.
    enterDate(4, QStringLiteral("2026-03-31"));
    EXPECT_EQ(form->controlText(Ref::text(5)), QStringLiteral("21"));
    form->setControlText(Ref::text(6), QStringLiteral("2026-03"));
    form->setControlText(Ref::text(7), QStringLiteral("11,14,20"));
    // Drops what opening the form may have said, so the check for a print question sees the save's
    // messages alone.
    messages.clear();
    press(Qt::Key_Insert);
    const QString key = number() + QStringLiteral("26");
    ASSERT_EQ(stored(), 1) << allMessages().toStdString();
    // The row holds the boxes as text; tn1 is the tick, 0 for the plain certificate. The dates
    // keep their dashes, and the chart number is stored in tt10.
    EXPECT_EQ(column(QStringLiteral("SELECT tt1 || '|' || tt2 || '|' || tt4 || '|' || tt5 || '|' || tt6 || '|' || tt7 || '|' || tt10 || '|' || tt30 "
                                    "|| '|' || tt31 || '|' || tt34 || '|' || tt39 || '|' || tt41 || '|' || tn1 FROM Diagnose")),
              QStringLiteral("홍길동|남|2026-03-01|2026-03-10|2026-03-11|2026-03-31|00123|2026-03|11,14,20|서울특별시 중구 세종대로 110 서울빌딩 301호|"
                             "7503201123455|") + kToday + QStringLiteral("|0"));
    // Looks for the wording of the print question, so another message from the save would not fail
    // here.
    EXPECT_TRUE(messages.texts().filter(QStringLiteral("출력 합니다")).isEmpty()) << allMessages().toStdString();
    ASSERT_EQ(printer.actions.size(), 1u) << allMessages().toStdString();
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));
    // The page shapes the stored values: the days go in brackets after the period's end, the month
    // and its days are joined with a dash, and the clinic's name gets a blank after each letter. A
    // visit row without a month prints empty, without the dash.
    const struct {
        const char* name;
        QString value;
    } slots[] = {
        {"name", QStringLiteral("홍길동")},
        {"jumin", QStringLiteral("750320-1123455")},
        {"indate1", QStringLiteral("2026년 03월 01일부터")},
        {"indate2", QStringLiteral("2026년 03월 10일까지 (10일간)")},
        {"outdate2", QStringLiteral("2026년 03월 31일까지 (21일간)")},
        {"realdate1", QStringLiteral("2026-03월 - 11,14,20")},
        {"realdate2", QString()},
        {"hospital", QStringLiteral("한 빛 의 원 ")},
        {"drname", QStringLiteral("김민준    인")},
        {"drlicense", QStringLiteral("제 12345 호")},
        {"no1", QStringLiteral("00123")},  // six characters or fewer: unchanged
        {"no2", kYear + QStringLiteral("-0001")},
    };
    for (const auto& s : slots) EXPECT_EQ(slot(QString::fromLatin1(s.name)), s.value) << s.name;
    EXPECT_FALSE(form->DiagSpreadView(kOpinion)->isVisible());

    // opened from the List tab: the stored certificate with its days counted again, the patient block as stored
    ASSERT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));
    // The save emptied the boxes, so what stands in them after the double click comes from the
    // stored row.
    Q_EMIT form->DiagListView()->cellDoubleClicked(1, 1);
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("10"));
    EXPECT_EQ(form->controlText(Ref::text(5)), QStringLiteral("21"));
    EXPECT_EQ(form->controlText(Ref::text(7)), QStringLiteral("11,14,20"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());

    // F7 prints the sheet; it needs the whole number
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    messages.clear();
    // The number box holds one digit too few here, the year and 001. F7 must refuse it, and the
    // count of pages stays at the one from the save.
    press(Qt::Key_F7);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("일련번호를 정확히 입력하세요")});
    EXPECT_EQ(printer.actions.size(), 1u);
}

TEST_F(FrmDiagnose26Test, TheSchoolTickShowsTheOpinionAndSelectsTheSchoolsReport) {
    open(QStringLiteral("00123"));
    form->DiagCheck(0)->click();
    EXPECT_TRUE(form->DiagSpreadView(kOpinion)->isVisible());
    // The two leading blanks are there to tell the ways apart: the report gets the line as typed,
    // the table gets it trimmed.
    form->DiagSpread(kOpinion).setText(1, 1, QStringLiteral("  체육 활동을 2주간 제한함."));
    form->DiagSpread(kOpinion).setText(1, 12, QStringLiteral("마지막 줄"));
    // the lines go with either report, as typed
    EXPECT_EQ(formula(1, 12), QStringLiteral("  체육 활동을 2주간 제한함."));
    // Read before Insert, while the opinion is still on the sheet.
    EXPECT_EQ(formula(0, 23), QStringLiteral("마지막 줄"));
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << allMessages().toStdString();
    // Rows 1 and 12 of the opinion are stored in tt11 and tt22, and tn1 is 1 for the school's
    // certificate.
    EXPECT_EQ(column(QStringLiteral("SELECT tn1 || '|' || tt11 || '|' || tt22 FROM Diagnose")), QStringLiteral("1|체육 활동을 2주간 제한함.|마지막 줄"));
    ASSERT_EQ(printer.actions.size(), 1u);
    // The school's report has to be named, since the fixture looks up positions in the plain one
    // by default.
    EXPECT_EQ(slot(QStringLiteral("istr12"), kSchoolReport), QStringLiteral("마지막 줄"));

    // a new sheet keeps the school's certificate; the loaded one comes back with its opinion shown
    EXPECT_TRUE(form->DiagCheck(0)->isChecked());
    EXPECT_TRUE(form->DiagSpread(kOpinion).text(1, 1).isEmpty());
    // Unticked first, so that the tick and the visible opinion after the look-up come from the
    // stored row and not from the sheet before it.
    form->DiagCheck(0)->click();
    EXPECT_FALSE(form->DiagSpreadView(kOpinion)->isVisible());
    lookUp(QStringLiteral("0001"));
    EXPECT_TRUE(form->DiagCheck(0)->isChecked());
    EXPECT_TRUE(form->DiagSpreadView(kOpinion)->isVisible());
    EXPECT_EQ(form->DiagSpread(kOpinion).text(1, 12), QStringLiteral("마지막 줄"));
}

TEST_F(FrmDiagnose26Test, AMissingReportFileIsNamedAndTheCertificateStaysStored) {
    const struct {
        bool school;
        QString file;
    } cases[] = {{false, kPlainReport}, {true, kSchoolReport}};
    open(QStringLiteral("00123"));
    for (const auto& c : cases) {
        // Deletes the file behind the mapped path before the save. The certificate is stored
        // first, so a missing report costs the page and not the record.
        ASSERT_TRUE(QFile::remove(paths::mapPath(c.file).path)) << c.file.toStdString();
        form->DiagCheck(0)->setChecked(c.school);
        // The first case leaves its row behind, so the second is measured from the count it starts
        // with.
        const int before = stored();
        messages.clear();
        press(Qt::Key_Insert);
        EXPECT_EQ(stored(), before + 1) << allMessages().toStdString();
        ASSERT_EQ(messages.shown().size(), 1u) << allMessages().toStdString();
        EXPECT_EQ(messages.shown()[0].text, c.file + QStringLiteral(" 파일이 존재하지 않습니다.\n\n레포트 파일을 확인하세요."));
        EXPECT_EQ(messages.shown()[0].title, QStringLiteral("출력오류"));
        EXPECT_TRUE(printer.actions.empty());
        // The sheet is empty after the save; entering the chart again prepares the next
        // certificate for the next case.
        form->setControlText(Ref::mask(0), QStringLiteral("00123"));
        form->DiagMask_Enter(0);
    }
}

TEST_F(FrmDiagnose26Test, TheInstalledReportPrintsWhereTheClinicsIsMissingOrTheOriginalEngines) {
    const qel::testing::InstalledFolder installed;
    installed.putProgramReport(QStringLiteral("Diag26_1.rpt"));
    installed.putProgramReport(QStringLiteral("Diag26_2.rpt"));
    ASSERT_TRUE(QFile::remove(paths::mapPath(kSchoolReport).path));
    QFile original(paths::mapPath(kPlainReport).path);
    // The plain report stays in place but its content is replaced by a foreign file's, while the
    // school's is deleted: two reasons to fall back on the installed copy, one for each round of
    // the loop.
    ASSERT_TRUE(original.open(QIODevice::WriteOnly | QIODevice::Truncate));
    original.write(qel::testing::kForeignReport);
    // Closed before the form opens, so that the whole content is on disk when the report is looked
    // for.
    original.close();
    open(QStringLiteral("00123"));
    for (const bool school : {false, true}) {
        form->DiagCheck(0)->setChecked(school);
        messages.clear();
        const size_t before = printer.actions.size();
        press(Qt::Key_Insert);
        // Other messages may appear; just the print error's title is ruled out.
        for (const ui::Message& m : messages.shown()) EXPECT_NE(m.title, QStringLiteral("출력오류")) << m.text.toStdString();
        ASSERT_EQ(printer.actions.size(), before + 1) << school;
        // The binding is looked up with the same fall-back to the installed report, so the cell's
        // position matches the page.
        EXPECT_EQ(slot(QStringLiteral("name"), school ? kSchoolReport : kPlainReport), QStringLiteral("홍길동")) << school;
        form->setControlText(Ref::mask(0), QStringLiteral("00123"));
        form->DiagMask_Enter(0);
    }
}

TEST_F(FrmDiagnose26Test, AnAgeThatCannotBeToldIsNeverPrintedAsNought) {
    // The seventh character of the registration number, which tells sex and century, is a letter
    // here. Neither can be worked out, so both boxes stay empty while the name is still filled in.
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id")},
                                  {{QStringLiteral("00198"), QStringLiteral("번호없음"), QStringLiteral("750320X123455")}}));
    open(QStringLiteral("00198"));
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("번호없음"));
    EXPECT_TRUE(form->controlText(Ref::text(3)).isEmpty());
    EXPECT_TRUE(form->controlText(Ref::text(2)).isEmpty());
    press(Qt::Key_Insert);
    ASSERT_EQ(printer.actions.size(), 1u) << allMessages().toStdString();
    EXPECT_EQ(formula(1, 2), QString());
    // Checked on the printed page: an age of 0 would look like a newborn's.
    EXPECT_EQ(slot(QStringLiteral("age")), QString());
}

TEST_F(FrmDiagnose26Test, TheVisitDatesOfTheOutpatientPeriodFillThreeRowsUnderTheirMonthsAndWhatIsLeftIsTold) {
    open(QStringLiteral("00131"));
    // visits on the 5th, 10th, 15th, 20th and 25th of January to August of this year, and one not completed
    const int year = QDate::currentDate().year();
    // The visit on the 7th carries 1 in Sw1, the forty others 9. No expected row below contains a
    // 7, which shows that the uncompleted visit is left out.
    std::vector<QVariantList> rows = {{QStringLiteral("00131"), QDate(year, 1, 7).toString(QStringLiteral("yyyyMMdd")), 1}};
    for (int m = 1; m <= 8; ++m)
        for (int d : {5, 10, 15, 20, 25}) rows.push_back({QStringLiteral("00131"), QDate(year, m, d).toString(QStringLiteral("yyyyMMdd")), 9});
    ASSERT_FALSE(demo::insertRows(yearlyVisitDatabase(year), QStringLiteral("list"), {QStringLiteral("Code"), QStringLiteral("Ymd"), QStringLiteral("Sw1")},
                                  rows));
    const QString y = QString::number(year);
    // The month as the rows write it, two digits after the year, such as 2026-03.
    const auto month = [&](int m) { return y + QStringLiteral("-%1").arg(m, 2, 10, QChar(u'0')); };
    // a period without visits changes nothing
    form->setControlText(Ref::text(10), QStringLiteral("그대로"));
    // September lies past the last visit put in, so the button finds nothing and the text set just
    // before must survive.
    form->setControlText(Ref::date(3), y + QStringLiteral("-09-01"));
    form->setControlText(Ref::date(4), y + QStringLiteral("-09-02"));
    form->DiagCom(5)->click();
    EXPECT_EQ(form->controlText(Ref::text(10)), QStringLiteral("그대로"));
    // two months: one row
    form->setControlText(Ref::date(3), y + QStringLiteral("-01-01"));
    form->setControlText(Ref::date(4), y + QStringLiteral("-02-10"));
    form->DiagCom(5)->click();
    EXPECT_EQ(form->controlText(Ref::text(6)), month(1));
    // The first month goes into its own box, so its days stand here without it; a later month
    // begins after a slash with its name and a colon. February stops at the 10th, where the period
    // ends.
    EXPECT_EQ(form->controlText(Ref::text(7)), QStringLiteral("5,10,15,20,25/") + month(2) + QStringLiteral(":5,10"));
    EXPECT_TRUE(form->controlText(Ref::text(8)).isEmpty());  // the rows are overwritten: one the period does not reach is empty
    EXPECT_TRUE(form->controlText(Ref::text(10)).isEmpty());
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();

    // eight months: the 55th character falls inside March's "10", so the first row ends after "5,", the second is
    // March's; the third ends inside August, whose remaining days are told
    form->setControlText(Ref::date(4), y + QStringLiteral("-08-31"));
    form->DiagCom(5)->click();
    const QString five = QStringLiteral(":5,10,15,20,25");
    EXPECT_EQ(form->controlText(Ref::text(6)), month(1));
    // A row takes up to 55 characters of the running text, whose opening month counts although it
    // is shown in the box beside it. January takes 8 + 13, a slash 1, February 21, a slash 1,
    // March's name 8 and "5," 2: 54 in all. The next day's two digits would be the 55th and 56th,
    // so the row ends before them.
    EXPECT_EQ(form->controlText(Ref::text(7)), five.mid(1) + u'/' + month(2) + five + u'/' + month(3) + QStringLiteral(":5,"));
    EXPECT_EQ(form->controlText(Ref::text(8)), month(3));
    // The running text goes on inside March, so no month name is counted at its start: 12
    // characters for March's rest with its slash, 22 for April with its slash and 21 for May make
    // 55. May fits whole and its slash stays on the row.
    EXPECT_EQ(form->controlText(Ref::text(9)), QStringLiteral("10,15,20,25/") + month(4) + five + u'/' + month(5) + five + u'/');
    EXPECT_EQ(form->controlText(Ref::text(10)), month(6));
    EXPECT_EQ(form->controlText(Ref::text(11)), five.mid(1) + u'/' + month(7) + five + u'/' + month(8) + QStringLiteral(":5,"));
    // One message for what found no room, its last line in the same form as the rows.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].endsWith(QStringLiteral("\n") + month(8) + QStringLiteral(":10,15,20,25"))) << allMessages().toStdString();
}

TEST_F(FrmDiagnose26Test, EveryStoredValueComesBackAndANewSheetAfterItLeavesNothing) {
    open(QStringLiteral("00123"));
    std::map<Ref, QString> values;
    // Walks the form's own field map, so a field added there is tested without a change here.
    for (const FieldMapEntry& f : form->spec().fields) {
        if (f.ref.ctl == Ctl::Check) continue;
        // The field's name is part of the value, so two fields stored in each other's column would
        // show.
        QString v = QStringLiteral("값 %1").arg(QString::fromLatin1(f.field));
        // Dates from 10 February on by box index, which keeps the end of both periods after its
        // start; a period running backwards would be refused.
        if (f.ref.ctl == Ctl::Date) v = QStringLiteral("2026-02-%1").arg(10 + f.ref.index);
        if (f.ref.ctl == Ctl::Mask) v = f.ref.index == 0 ? QStringLiteral("00123") : QStringLiteral("7503201123455");
        values[f.ref] = v;
        form->setControlText(f.ref, v);
    }
    form->DiagCheck(0)->setChecked(true);
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << allMessages().toStdString();

    // the number's Enter on the new sheet that followed the save loads every value, the tick and the days
    ASSERT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    lookUp(QStringLiteral("0001"));
    for (const auto& [ref, v] : values) EXPECT_EQ(form->controlText(ref), v) << int(ref.ctl) << " " << ref.index << " " << ref.row;
    EXPECT_TRUE(form->DiagCheck(0)->isChecked());
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("2"));  // 02-10 to 02-11
    EXPECT_EQ(form->controlText(Ref::text(5)), QStringLiteral("2"));  // 02-13 to 02-14

    // Going to the chart box starts a new sheet, this time after a loaded certificate.
    form->focusChartBox();
    for (const auto& [ref, v] : values) {
        if (ref == Ref::mask(0)) continue;
        // The issue date is the one mapped box that goes back to a default, today, instead of to
        // empty.
        EXPECT_EQ(form->controlText(ref), ref == Ref::date(2) ? kToday : QString()) << int(ref.ctl) << " " << ref.index << " " << ref.row;
    }
    EXPECT_TRUE(form->controlText(Ref::text(3)).isEmpty());
    EXPECT_TRUE(form->controlText(Ref::text(4)).isEmpty());
    EXPECT_TRUE(form->DiagCheck(0)->isChecked());  // a school's certificate stays one
}

// The age is not stored: a certificate loaded again, by its number or from the List tab, shows and prints the
// whole years at its own issue date from its registration number; an issue date typed over works it out again.
TEST_F(FrmDiagnose26Test, AReloadedCertificateShowsAndPrintsItsAgeAtItsIssueDate) {
    open(QStringLiteral("00123"));  // born 1975-03-20
    // The day before the 31st birthday gives 30 and the day after it 31, so the issue date decides
    // the age and not today's.
    enterDate(2, QStringLiteral("2006-03-19"));
    EXPECT_EQ(form->controlText(Ref::text(3)), QStringLiteral("30"));
    enterDate(2, QStringLiteral("2006-03-21"));
    EXPECT_EQ(form->controlText(Ref::text(3)), QStringLiteral("31"));
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << allMessages().toStdString();
    ASSERT_EQ(slot(QStringLiteral("age")), QStringLiteral("31"));
    const struct {
        const char* route;
        std::function<void()> reload;
    } routes[] = {
        {"number", [this] { lookUp(QStringLiteral("0001")); }},
        {"List tab", [this] { Q_EMIT form->DiagListView()->cellDoubleClicked(1, 1); }},
    };
    for (const auto& r : routes) {
        // The window is thrown away between the routes, so the age can't be left over from the
        // screen that saved it.
        form.reset();
        open();
        // The route by number enters the chart first; the double click in the list goes without
        // it.
        if (std::string(r.route) == "number") enterChart(QStringLiteral("00123"));
        r.reload();
        EXPECT_EQ(form->controlText(Ref::date(2)), QStringLiteral("2006-03-21")) << r.route;
        EXPECT_EQ(form->controlText(Ref::text(3)), QStringLiteral("31")) << r.route;
        // Emptied so that the count and the age read below belong to this route's page.
        printer.actions.clear();
        press(Qt::Key_F7);
        ASSERT_EQ(printer.actions.size(), 1u) << r.route << " " << allMessages().toStdString();
        EXPECT_EQ(slot(QStringLiteral("age")), QStringLiteral("31")) << r.route;
    }
}

// A period whose end lies before its start would count its days below nought: neither saved nor printed, the
// message naming the period's boxes, the focus on its end.
TEST_F(FrmDiagnose26Test, APeriodEndingBeforeItStartsIsNeitherSavedNorPrinted) {
    const struct {
        int from, to;
        const char16_t* message;
    } periods[] = {
        {0, 1, u"입원 종료일(2026-03-01)이 입원 시작일(2026-03-10)보다 앞섭니다.\n입원 기간을 확인하세요."},
        {3, 4, u"통원 종료일(2026-03-01)이 통원 시작일(2026-03-10)보다 앞섭니다.\n통원 기간을 확인하세요."},
    };
    open(QStringLiteral("00123"));
    for (const auto& p : periods) {
        // Clears both periods, so that the pair set next is the only one that can be refused.
        for (int d : {0, 1, 3, 4}) form->setControlText(Ref::date(d), QString());
        form->setControlText(Ref::date(p.from), QStringLiteral("2026-03-10"));
        form->setControlText(Ref::date(p.to), QStringLiteral("2026-03-01"));
        for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_F7}) {
            messages.clear();
            // The focus starts away from the dates; finding it on the period's end afterwards
            // shows that the refusal moved it there.
            form->DiagText(0)->setFocus();
            press(key);
            EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf16(p.message)}) << p.from << " " << key;
            EXPECT_TRUE(form->DiagCombo(p.to)->lineEdit()->hasFocus()) << p.from << " " << key;
        }
        EXPECT_EQ(stored(), 0);
        EXPECT_TRUE(printer.actions.empty());
    }
    // a period of one day, and one whose start alone is known, still go
    form->setControlText(Ref::date(4), QStringLiteral("2026-03-10"));
    // Box 3 still holds 10 March from the last round, so with its end on the same day the
    // outpatient period is one day long. The inpatient period gets a start and no end, which must
    // not be taken for an end before the start.
    form->setControlText(Ref::date(0), QStringLiteral("2026-03-10"));
    form->setControlText(Ref::date(1), QString());
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(stored(), 1) << allMessages().toStdString();
    EXPECT_EQ(printer.actions.size(), 1u);
}
