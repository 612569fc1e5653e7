// The injury certificate's screen: its block and items, the field map's round trip, the expected treatment
// period (its picture, its check before a save and a print, its wording and blanks on a reload), the focus order,
// the grids' phrases and codes, and its print through the report file or, without it, its sheet.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "FrmDiagnose3.h"
#include "GuiHelpers.h"
#include "InstalledFolder.h"
#include "KindWindowTest.h"
#include "core/printer/PrinterSwitch.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/text/Cp949.h"
#include "DemoFolder.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;
using injury::FromDiagnosis;
using injury::FromInjury;

namespace {

constexpr int kItems = FrmDiagnose3::kItems;
constexpr int kPeriod = FrmDiagnose3::kPeriodRow;
// A complete period in the picture's layout: ten blanks stand between the date and the wording,
// and the day count is filled up to four digits. The cell, the stored field and both printouts are
// compared with this exact text, so one blank more or less breaks those comparisons.
const QString kThirtyDays = QStringLiteral("2024년 12월 31일          수상일로부터 0030일");

// The helpers pin the period's cell, row kPeriod and column 3 of the items grid. Argument orders
// differ: grid() and Ref::cell take the grid, then the row, then the column, while setText and
// formatOf on the spread take the column first. Swapping them addresses another cell and still
// compiles.
class FrmDiagnose3Test : public KindWindowTest<FrmDiagnose3> {
protected:
    QString period() const { return grid(kItems, kPeriod, 3); }
    QString picture() { return form->DiagSpread(kItems).formatOf(3, kPeriod)->mask; }
    void setPeriod(const QString& text) { form->DiagSpread(kItems).setText(3, kPeriod, text); }
    QString reportFile() const { return root() + QStringLiteral("/RPT/DiagCrPrint3.rpt"); }
};

}  // namespace

TEST(InjuryPeriod, TheStoredPeriodComesBackIntoItsPictureAndIsChecked) {
    // The text before "년" is brought to four places: "24년" has two digits and gets two blanks,
    // "024년" gets one, and "12345년" loses its fifth digit. Text with no "년" gets four blanks, and
    // empty stays empty. The month thus keeps offsets 6 and 7, as in "2024년 12월".
    const struct {
        const char16_t *stored, *loaded;
    } loads[] = {
        {u"", u""},
        {u"년 12월 31일          수상일로부터 0030일", u"    년 12월 31일          수상일로부터 0030일"},
        {u"4년 01월 02일", u"   4년 01월 02일"},
        {u"24년 01월 02일", u"  24년 01월 02일"},
        {u"024년", u" 024년"},
        {u"2024년 12월 31일          진단일로부터 0030일", u"2024년 12월 31일          진단일로부터 0030일"},
        {u"12345년", u"1234년"},
        {u"30일간 치료 요함", u"    30일간 치료 요함"},
    };
    for (const auto& l : loads) EXPECT_EQ(injury::periodAsLoaded(QString::fromUtf16(l.stored)), QString::fromUtf16(l.loaded));

    // Blank parts are not judged, so an empty picture passes, and so does day 31 while the month
    // is blank. A month or day that is present must be real. February 29 passes in 2024, fails in
    // 2026 and passes with a blank or 0000 year; February 30 fails even without a year.
    const struct {
        const char16_t* text;
        bool accepted;
    } checks[] = {
        {u"2024년 12월 31일          수상일로부터 0030일", true}, {u"2024년 13월 05일", false}, {u"2024년 01월 32일", false},
        {u"", true},                                                {u"    년   월   일", true},   {u"    년 13월 05일", false},
        // a day its month never has
        {u"2026년 02월 30일          수상일로부터 0030일", false}, {u"2026년 04월 31일", false},  {u"2026년 02월 29일", false},
        {u"2024년 02월 29일", true},                                {u"    년 02월 29일", true},   {u"    년 02월 30일", false},
        {u"0000년 02월 29일", true},                                {u"2026년   월 31일", true},   {u"2026년 02월   일", true},
    };
    for (const auto& c : checks) EXPECT_EQ(injury::periodAccepted(QString::fromUtf16(c.text)), c.accepted) << QString::fromUtf16(c.text).toStdString();
}

TEST_F(FrmDiagnose3Test, TheHandOverFillsTheBlockAndTheItemsStandCaptioned) {
    open(QStringLiteral("00123"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("상해진단서     신규"));
    const struct {
        Ref ref;
        const char16_t* text;
    } filled[] = {
        {Ref::text(0), u"홍길동"}, {Ref::text(1), u"남"}, {Ref::mask(2), u"7503201123455"}, {Ref::mask(4), u"19750320"},
        {Ref::text(2), u"서울특별시 중구 세종대로 110"}, {Ref::text(3), u"서울빌딩 301호"}, {Ref::text(4), u"010-2345-6789"},
        {Ref::cell(0, 1, 1), u"J06.9"}, {Ref::text(5), u""}, {Ref::date(0), u""},
    };
    for (const auto& f : filled) EXPECT_EQ(form->controlText(f.ref), QString::fromUtf16(f.text)) << name(f.ref);
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    for (int d : {1, 2, 3}) EXPECT_EQ(form->controlText(Ref::date(d)), kToday) << d;
    EXPECT_EQ(form->optionGroup(1)->chosen(), 0);  // "불명"
    EXPECT_EQ(form->optionGroup(FrmDiagnose3::kPeriodGroup)->chosen(), 0);
    EXPECT_EQ(picture(), injury::periodPicture(FromInjury));
    EXPECT_EQ(form->DiagText(5)->parentWidget(), form->Diagmask(1)->parentWidget());  // the companion: in the header

    EXPECT_EQ(grid(kItems, 1, 1), QStringLiteral("상    해    의      원    인"));
    EXPECT_EQ(grid(kItems, 2, 2), QStringLiteral("상  해  부  위  와"));
    EXPECT_EQ(grid(kItems, kPeriod, 1), QStringLiteral("예   상   치   료   기   간"));
    EXPECT_EQ(grid(kItems, 12, 2), QStringLiteral("병발생 가능 여부"));
    EXPECT_EQ(form->DiagSpread(kItems).cellType(2, 5), sheet::CellType::Static);
}

TEST_F(FrmDiagnose3Test, TheFieldMapRoundTripAndANewSheetKeepingTheCaptions) {
    open(QStringLiteral("00123"));
    // The patient's values differ from what the hand-over puts in for chart 00123, so a box that a
    // reload leaves as the hand-over filled it would be caught. The apostrophe in O'Neil has to
    // survive the trip into the database and back.
    std::vector<Sample> samples = {
        {Ref::text(0), QStringLiteral("오닐 O'Neil")}, {Ref::text(1), QStringLiteral("여")},
        {Ref::mask(2), QStringLiteral("8001022345678")}, {Ref::mask(3), QStringLiteral("46")},
        {Ref::mask(4), QStringLiteral("19800102")}, {Ref::text(2), QStringLiteral("경기도 성남시 분당구")},
        {Ref::text(3), QStringLiteral("정자동 1-2")}, {Ref::text(4), QStringLiteral("031-111-2222")},
        {Ref::text(5), QStringLiteral("김동반")}, {Ref::date(1), kYear + QStringLiteral("-11-01")},
        {Ref::date(2), kYear + QStringLiteral("-11-02")}, {Ref::date(3), kYear + QStringLiteral("-11-03")},
        {Ref::options(0), QStringLiteral("1")}, {Ref::options(1), QStringLiteral("1")},
        {Ref::cell(0, 1, 1), QStringLiteral("S93.4")}, {Ref::cell(0, 1, 2), QStringLiteral("발목의 염좌")},
        {Ref::cell(0, 6, 1), QStringLiteral("T14.0")}, {Ref::cell(0, 6, 2), QStringLiteral("여섯째 상병")},
    };
    for (int r = 1; r <= 13; ++r)
        samples.push_back({Ref::cell(kItems, r, 3), r == kPeriod ? kThirtyDays : QStringLiteral("항목 %1의 내용").arg(r)});
    roundTrip(samples);
    const QString k = key("0001");
    // The items lie at tt(20 + row): row 1 in tt21, row 13 in tt33. The birth date typed as
    // 19800102 is stored with dashes while the registration number stays bare digits, and the two
    // option groups sampled as 1 are stored as 2.
    expectFields(k, {
        {"tt19", QStringLiteral("김동반")}, {"tt21", QStringLiteral("항목 1의 내용")}, {"tt29", kThirtyDays},
        {"tt33", QStringLiteral("항목 13의 내용")}, {"tt44", QStringLiteral("1980-01-02")}, {"tt39", QStringLiteral("8001022345678")},
        {"tn1", QStringLiteral("2")}, {"tn2", QStringLiteral("2")}, {"tt20", QStringLiteral(" ")},  // tt20: not the kind's
    });

    // a new sheet empties what was typed into the items and leaves their captions and the period's picture
    form->focusChartBox();
    for (int r = 1; r <= 13; ++r) EXPECT_TRUE(grid(kItems, r, 3).isEmpty()) << r;
    EXPECT_EQ(grid(kItems, 1, 1), QStringLiteral("상    해    의      원    인"));
    EXPECT_EQ(grid(kItems, 10, 2), QStringLiteral("향   후     치   료"));
    EXPECT_EQ(picture(), injury::periodPicture(FromInjury));
    // The two groups reset differently: group 1 falls back to its default, position 0, while group
    // 0 has no default and ends with nothing chosen, which is -1.
    EXPECT_EQ(form->optionGroup(1)->chosen(), 0);
    EXPECT_EQ(form->optionGroup(0)->chosen(), -1);
}

TEST_F(FrmDiagnose3Test, APeriodOfNoRealMonthOrDayIsNeitherSavedNorPrinted) {
    open(QStringLiteral("00123"));
    for (const QString& refused : {QStringLiteral("2024년 13월 05일          수상일로부터 0030일"),
                                   QStringLiteral("2024년 12월 32일          수상일로부터 0030일"),
                                   QStringLiteral("2026년 02월 30일          수상일로부터 0030일")}) {
        setPeriod(refused);
        // Insert saves and F7 prints. Clearing the messages before each press lets the count of
        // one prove that the refusal came first and that the print question was not reached.
        for (const int key : {Qt::Key_Insert, Qt::Key_F7}) {
            messages.clear();
            press(key);
            ASSERT_EQ(messages.shown().size(), 1u) << refused.toStdString();  // no question either
            EXPECT_EQ(messages.shown()[0].text, QStringLiteral("예상 치료 기간 날짜를 확인해 주십시오"));
            EXPECT_EQ(messages.shown()[0].title, QStringLiteral("확인"));
            EXPECT_EQ(QApplication::focusWidget(), form->DiagSpreadView(kItems));
            EXPECT_EQ(form->DiagSpread(kItems).activeRow(), kPeriod);
        }
        EXPECT_EQ(stored(), 0);
        EXPECT_TRUE(printer.actions.empty());
    }
    // the last day of a year and an empty period pass
    int saved = 0;
    // Entering the chart again starts another certificate, so the second save adds a row and does
    // not overwrite the first: stored() goes to 1, then to 2. Answering no declines the print and
    // leaves the save in place.
    for (const QString& accepted : {kThirtyDays, QString()}) {
        form->setControlText(Ref::mask(0), QStringLiteral("00123"));
        form->DiagMask_Enter(0);
        setPeriod(accepted);
        messages.clear();
        messages.answerNo();
        press(Qt::Key_Insert);
        EXPECT_EQ(stored(), ++saved) << messages.texts().join(u'|').toStdString();
    }
}

TEST_F(FrmDiagnose3Test, ThePeriodsPictureFollowsTheChosenWordingAndAStoredPeriodBringsItsOwn) {
    open(QStringLiteral("00123"));
    // The period is filled in before the click, so the click has to change the wording inside
    // existing text: the date and 0030 stay, and 수상일로부터 becomes 진단일로부터.
    setPeriod(kThirtyDays);
    form->DiagOption(21)->click();  // "진단일로부터"
    EXPECT_EQ(picture(), injury::periodPicture(FromDiagnosis));
    EXPECT_EQ(period(), QStringLiteral("2024년 12월 31일          진단일로부터 0030일"));

    // a number nothing is stored under takes the chosen wording's picture; a new sheet keeps option and picture
    form->focusChartBox();
    EXPECT_EQ(form->optionGroup(FrmDiagnose3::kPeriodGroup)->chosen(), 1);
    // The picture is set against the chosen option on purpose. Otherwise it would already be
    // right, and a look-up of 0009 that did nothing to it would still pass.
    form->DiagSpread(kItems).formatOf(3, kPeriod)->mask = injury::periodPicture(FromInjury);
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0009"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(picture(), injury::periodPicture(FromDiagnosis));
    EXPECT_EQ(QApplication::focusWidget(), form->Diagmask(2));

    // stored "from the injury", loaded while the options say "from the diagnosis": its own wording comes back
    setPeriod(kThirtyDays);
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0009"));
    form->DiagMask_Enter(1);
    // Three things are told apart here: the text comes back unchanged, the picture follows that
    // text, and the option stays at 1. The option is therefore no guide to the wording of a loaded
    // period.
    EXPECT_EQ(period(), kThirtyDays);
    EXPECT_EQ(picture(), injury::periodPicture(FromInjury));
    EXPECT_EQ(form->optionGroup(FrmDiagnose3::kPeriodGroup)->chosen(), 1);

    // a period stored without its year gets the year's four places back, so its month is checked where it stands
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"),
                                   QStringLiteral("tt10"), QStringLiteral("tt29"), QStringLiteral("tt43")},
                                  {{key("0005"), kYear, QStringLiteral("0005"), QStringLiteral("03"), QStringLiteral("00123"),
                                    QStringLiteral("년 13월 05일          진단일로부터 0030일"), kToday}}));
    // The row was put into the table directly, because the form's own check would refuse month 13
    // before storing it. Loading takes it as it is, and the check stops it only at the print.
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0005"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(period(), QStringLiteral("    년 13월 05일          진단일로부터 0030일"));
    EXPECT_EQ(picture(), injury::periodPicture(FromDiagnosis));
    messages.clear();
    press(Qt::Key_F7);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("예상 치료 기간 날짜를 확인해 주십시오")});
    EXPECT_TRUE(printer.actions.empty());
}

TEST_F(FrmDiagnose3Test, TheFocusOrder) {
    open(QStringLiteral("00123"));
    // Each step of a walk goes on from where the last one ended. The final Enter names the birth
    // date's box again: it keeps the focus, so the next walk has to start afresh at the age.
    walk(Ref::mask(2), {{Qt::Key_Return, Ref::text(5)}, {Qt::Key_Return, Ref::text(0)}, {Qt::Key_Down, Ref::text(1)},
                        {Qt::Key_Return, Ref::mask(4)}, {Qt::Key_Return, Ref::mask(4)}});
    walk(Ref::mask(3), {{Qt::Key_Return, Ref::text(2)}, {Qt::Key_Down, Ref::text(3)}, {Qt::Key_Return, Ref::text(4)},
                        {Qt::Key_Return, Ref::cell(0, 1, 1)}});
    walk(Ref::date(1), {{Qt::Key_Return, Ref::date(2)}, {Qt::Key_Return, Ref::cell(kItems, 1, 3)}});
    walk(Ref::date(3), {{Qt::Key_Return, Ref::mask(4)}});

    // the chart box: Down goes straight to the address, Enter after the chart's steps
    form->focusChartBox();
    // Both keys end in the address, so the number box has to tell them apart: after Down it is
    // still empty, after Enter it holds the proposed number.
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), form->DiagText(2));
    EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());
    form->focusChartBox();
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->DiagText(2));
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    walk(Ref::mask(1), {{Qt::Key_Return, Ref::mask(2)}});
}

TEST_F(FrmDiagnose3Test, ThePhraseBookWritesIntoTheItemsAndOwnCodesShowAsTyped) {
    open(QStringLiteral("00123"));
    // Rows 1 to 4 are filled first, so the phrase has to land in row 5, the first one still empty,
    // and may not overwrite what was typed above it.
    for (int r = 1; r <= 4; ++r) form->DiagSpread(kItems).setText(3, r, QStringLiteral("항목 %1").arg(r));
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_EQ(grid(kItems, 5, 3), QStringLiteral("상기 환자는 약 2주간의 안정 가료를 요함."));  // "외과적 수술  여부"
    EXPECT_EQ(grid(kItems, 5, 2), QStringLiteral("외과적 수술  여부"));

    Setup_Value[132] = QStringLiteral("2");  // own codes, stored beside the standard ones
    Setup_Value[286] = QStringLiteral("YES");
    form->Find_Dis_Code(QStringLiteral("j06.9"), 3);
    EXPECT_EQ(grid(0, 3, 1), QStringLiteral("J06.9"));  // as typed, where the clinic's own code would show
    EXPECT_EQ(grid(0, 3, 2), QStringLiteral("상세불명의 급성 상기도감염"));
    // a code that itself ends in "*", found as typed, shows as typed with its "*" once
    ASSERT_FALSE(demo::insertRows(Dis_Db_Path, QStringLiteral("Dis"), {QStringLiteral("Code"), QStringLiteral("Nmk")},
                                  {{QStringLiteral("G01*"), QStringLiteral("달리 분류된 세균성 질환에서의 수막염")}}));
    // Row 3 is used a second time, so the earlier code and name have to be replaced. The stored
    // name has no "(양측)"; the look-up puts it in front for this code, while J06.9 above got none.
    form->Find_Dis_Code(QStringLiteral("g01*"), 3);
    EXPECT_EQ(grid(0, 3, 1), QStringLiteral("G01*"));
    EXPECT_EQ(grid(0, 3, 2), QStringLiteral("(양측)달리 분류된 세균성 질환에서의 수막염"));

    // an item longer than its field: refused by its name, nothing stored, the sheet kept
    QString longer;
    while (text::cp949Length(longer) <= 60) longer += QStringLiteral("가나다라 ");
    // Length is counted in CP949 bytes, not characters: each round added four Hangul syllables of
    // two bytes and a blank, 9 bytes, so the loop ended after seven rounds with 63 bytes in only
    // 35 characters.
    form->DiagSpread(kItems).setText(3, 1, longer);
    messages.clear();
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("상해의 원인"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(grid(kItems, 1, 3), longer);
}

TEST_F(FrmDiagnose3Test, TheCodeColumnKeepsTheInputMethodAsItStands) {
    open(QStringLiteral("00123"));
    sheet::SheetView* diagnoses = form->DiagSpreadView(0);
    const auto clickCell = [diagnoses](int col, int row) {
        const QRect r = diagnoses->visualRect(diagnoses->sheetModel()->indexOf(col, row));
        QTest::mouseClick(diagnoses->viewport(), Qt::LeftButton, {}, r.center());
    };
    // a code typed in Latin letters is looked up
    clickCell(1, 5);
    // The first key goes to the grid and opens the cell's editor. From then on the editor has the
    // focus and must get the remaining keys, which is why they are sent to the focus widget.
    // Return ends the edit and the code is looked up.
    QTest::keyClicks(diagnoses, QStringLiteral("J"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("06.9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid(0, 5, 1), QStringLiteral("J06.9"));
    EXPECT_FALSE(grid(0, 5, 2).isEmpty());
    // moving from the name into the code column switches nothing: a composition opens it as any other cell
    clickCell(2, 6);
    clickCell(1, 6);
    qel::testing::HangulTyping typing;
    // ㅓ is what the J key gives on a Korean two-set keyboard, so this stands for the same key as
    // above with the input method in Hangul mode.
    EXPECT_TRUE(typing.key({{}, QStringLiteral("ㅓ")}));
    EXPECT_TRUE(diagnoses->isEditing());
}

TEST_F(FrmDiagnose3Test, ItPrintsThroughItsReportFileAndWithoutItOnItsSheet) {
    open(QStringLiteral("00123"));
    // Setup_Value[460] names the printer that has to be the default once printing is over. It
    // differs from the name in Setup_Value[462], so the check after the print can tell the two
    // apart.
    Setup_Value[462] = QStringLiteral("Cert Printer");
    Setup_Value[460] = QStringLiteral("PDF");
    form->setControlText(Ref::text(0), QStringLiteral("O'Brien '홍'"));  // a value with apostrophes prints as typed
    form->setControlText(Ref::text(5), QStringLiteral("김동반"));
    form->setControlText(Ref::date(1), kYear + QStringLiteral("-12-01"));
    form->optionGroup(0)->choose(0);
    form->optionGroup(1)->choose(1);
    setPeriod(kThirtyDays);
    form->p_Combo1()->setCurrentIndex(1);  // " 2 매"
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 2u) << messages.texts().join(u'|').toStdString();
    // The age depends on today's date, so it is read from the form; a fixed number would be wrong
    // after the patient's next birthday.
    const QString age = form->controlText(Ref::mask(3));
    const sheet::Sheet& r = printer.actions[0].sheet;
    // Cells are given as column, row and text. The registration number is split after six digits,
    // an option that is not chosen still prints with an empty box, and the chosen wording follows
    // the injury's date in brackets.
    expectCells(r, {
        {3, 3, QStringLiteral("00123")}, {7, 3, kYear + QStringLiteral("0001")}, {3, 4, QStringLiteral("750320-1123455")},
        {7, 4, QStringLiteral("김동반")}, {3, 6, QStringLiteral("O'Brien '홍'")}, {7, 6, QStringLiteral("1975-03-20")},
        {9, 6, QStringLiteral("만") + age + QStringLiteral("세")}, {3, 8, QStringLiteral("서울빌딩 301호")},
        {1, 10, QStringLiteral("■임상적추정")}, {1, 13, QStringLiteral("□최종  진단")}, {8, 10, QStringLiteral("J06.9")},
        {3, 16, kYear + QStringLiteral("-12-01(환자진술에의함)")}, {7, 16, kToday}, {3, 25, kThirtyDays},
        {5, 33, kToday}, {2, 38, QStringLiteral("면 허 번 호  : 제 12345호     의사성명 : 김민준  (인)")},
    });
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));

    // the clinic lacks the report file: the sheet, without a word of it; the installation's file is not asked
    const qel::testing::InstalledFolder installed;
    // A report of the same name now lies in the installation's folder. If the form fell back to
    // it, the cells read below would follow the report's layout and not the sheet's.
    installed.putProgramReport(QStringLiteral("DiagCrPrint3.rpt"));
    QFile file(reportFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray report = file.readAll();
    file.close();
    ASSERT_TRUE(QFile::remove(reportFile()));
    form->optionGroup(1)->choose(0);
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F7);
    // Two copies are still chosen, and each copy is one print action, so this run adds actions 2
    // and 3 and its first sheet is action 2.
    ASSERT_EQ(printer.actions.size(), 4u);
    EXPECT_TRUE(messages.texts().filter(QStringLiteral("출력오류")).isEmpty());
    const sheet::Sheet& s = printer.actions[2].sheet;
    // The sheet has a layout of its own: it splits the number with a hyphen where the report
    // prints it in one piece. With 불명 chosen the injury's cell holds that word and no date.
    EXPECT_EQ(s.text(4, 5), kYear + QStringLiteral("-0001"));
    EXPECT_EQ(s.text(7, 5), QStringLiteral("750320-1123455"));
    EXPECT_EQ(s.text(10, 5), QStringLiteral(" 김동반"));
    EXPECT_EQ(s.text(4, 7), QStringLiteral("O'Brien '홍'"));
    EXPECT_EQ(s.text(4, 16), QStringLiteral(" 불명"));
    EXPECT_EQ(s.text(8, 16), QStringLiteral("   ") + kToday);
    EXPECT_EQ(s.text(4, 25), kThirtyDays);
    EXPECT_EQ(s.text(3, 41), QStringLiteral("면 허 번 호  : 제 12345호     의사성명 : 김민준  (인)"));
    EXPECT_EQ(s.print().footer, QStringLiteral("/c"));

    // a report file it cannot read is told, never replaced by the sheet nor by the installation's; a report the
    // printer refuses is told and the after-print printer is the default again
    auto writeReport = [this](const QByteArray& text) {
        QFile f(reportFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The sheet is declared as two by two while the binding points to cell 3,3, outside it, so the
    // file is present and yet cannot be used.
    writeReport("qel-report 1\nsheet cols=2 rows=2\nbind 3,3 slot=0\n");
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_EQ(printer.actions.size(), 4u);
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("출력오류"));
    EXPECT_TRUE(messages.texts().back().startsWith(QStringLiteral("데이타를 출력할 수 없습니다."))) << messages.texts().back().toStdString();

    writeReport(report);
    // A refused job records no action, so the count stays at four. The default printer has to be
    // put back on this path too, or a failed print would leave the clinic's default changed.
    printer.failNext = true;
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F7);
    EXPECT_EQ(printer.actions.size(), 4u);
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("출력오류"));
    EXPECT_EQ(Default_Printer_Name(), QStringLiteral("PDF"));
}

TEST_F(FrmDiagnose3Test, TheAddressLinesTakeThirtyCharactersAndOtherBoxesTakeTypingPastTheirFields) {
    open(QStringLiteral("00123"));
    // each address line stops at 30 characters, Latin or Hangul, and says so on the note line
    for (int box : {2, 3}) {
        form->setControlText(Ref::text(box), QString());
        QTest::keyClicks(form->DiagText(box), QString(35, u'a'));
        EXPECT_EQ(form->controlText(Ref::text(box)), QString(30, u'a')) << box;
        EXPECT_TRUE(form->chartNote()->text().endsWith(QStringLiteral("더 쓸 자리가 없습니다 (30자까지)."))) << form->chartNote()->text().toStdString();
    }
    // Thirty Hangul syllables are 60 bytes in CP949 and thirty Latin letters only 30, yet both
    // stop at the same place, so the limit counts characters. The pointers come from temporaries
    // that live until this statement ends.
    expectTyping({{Ref::text(2), std::u16string(31, u'한').c_str(), std::u16string(30, u'한').c_str()}});
    // the name's field (12 bytes) is no typing limit: the save names the box that does not fit and stores nothing
    expectTyping({{Ref::text(0), u"가나다라마바사", u"가나다라마바사"}});
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(stored(), 0);
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts()[0], QStringLiteral("환자의 성명의 내용이 너무 깁니다. 줄여서 다시 저장하세요."));
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("가나다라마바사"));
}

TEST_F(FrmDiagnose3Test, TheTitleStandsAfterItsBlanksAndANumberlessPatientPrintsADash) {
    open(QStringLiteral("00123"));
    EXPECT_EQ(form->formTitle(), QString(23, u' ') + QStringLiteral("상 해 진  단  서"));
    // the title, shifted right by its blanks, stands clear of the boxes on either side
    const QLabel* title = nullptr;
    for (const QLabel* l : form->findChildren<QLabel*>())
        if (l->text() == form->formTitle()) title = l;
    ASSERT_TRUE(title);
    const ui::Panel3D* companion = nullptr;
    for (const ui::Panel3D* p : form->findChildren<ui::Panel3D*>())
        if (p->caption() == QStringLiteral("동 반 자")) companion = p;
    ASSERT_TRUE(companion);
    const QFontMetrics fm(title->font());
    const int shown = fm.horizontalAdvance(QStringLiteral("상 해 진  단  서"));
    // The label centres its whole text, blanks included, so the visible part starts right of where
    // it would alone. With 100 pixels of blanks and 200 of title the full text is 300 wide, and
    // the title starts at the centre plus (300 - 400) / 2, which is 50 pixels left of it.
    const int left = title->geometry().center().x() + (fm.horizontalAdvance(form->formTitle()) - 2 * shown) / 2;
    const QWidget* parent = title->parentWidget();
    const auto rightOf = [parent](const QWidget* w) { return w->mapTo(parent, QPoint(w->width(), 0)).x(); };
    const auto leftOf = [parent](const QWidget* w) { return w->mapTo(parent, QPoint(0, 0)).x(); };
    EXPECT_GT(left, rightOf(form->Diagmask(0)));
    EXPECT_LT(left + shown, leftOf(companion));

    // formula 2 with no registration number: the dash alone; a short one as it stands
    form->setControlText(Ref::mask(2), QString());
    // A full number gets its hyphen after the sixth digit. An empty one still prints the hyphen,
    // while the four digits tried next print without it.
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(printer.actions[0].sheet.text(3, 4), QStringLiteral("-"));
    form->setControlText(Ref::mask(2), QStringLiteral("7503"));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 2u);
    EXPECT_EQ(printer.actions[1].sheet.text(3, 4), QStringLiteral("7503"));
}

TEST_F(FrmDiagnose3Test, TheOptionsGoByTheirDesignNames) {
    open(QStringLiteral("00123"));
    EXPECT_EQ(form->OptYmd1()->text(), QStringLiteral("불명"));
    EXPECT_EQ(form->OptYmd2()->text(), QStringLiteral("환자진술에의함"));
    EXPECT_EQ(form->optPeriod(0)->text(), QStringLiteral("수상일로부터"));
    EXPECT_EQ(form->optPeriod(1)->text(), QStringLiteral("진단일로부터"));
    EXPECT_TRUE(form->OptYmd1()->isChecked());
    EXPECT_TRUE(form->optPeriod(0)->isChecked());
}
