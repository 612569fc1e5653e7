#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>

#include "FrmDiagnose14.h"
#include "KindWindowTest.h"
#include "core/printer/PrinterSwitch.h"
#include "core/setup/SetupValues.h"
#include "core/visits/VisitDates.h"
#include "platform/db/Database.h"
#include "platform/paths/DataFolder.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

constexpr int D = FrmDiagnose14::kDiseases, R = FrmDiagnose14::kRemarks;
const QString kKey = kYear + QStringLiteral("000114");

}  // namespace

class FrmDiagnose14Test : public KindWindowTest<FrmDiagnose14> {
protected:
    // Visits of 00123 in the yearly visit database of `year`: completed ones (Sw1 9) on `days`, one waiting on `waiting`.
    void visits(int year, const QStringList& days, const QString& waiting = {}) {
        ASSERT_FALSE(demo::createDatabaseOf(28, QDate(year, 1, 1)));
        std::vector<QVariantList> rows;
        for (const QString& d : days) rows.push_back({d + QStringLiteral("^00123^1"), QStringLiteral("00123"), d, 9, 1});
        if (!waiting.isEmpty()) rows.push_back({waiting + QStringLiteral("^00123^1"), QStringLiteral("00123"), waiting, 1, 1});
        ASSERT_FALSE(demo::insertRows(Setup_Value[28] + QString::number(year), QStringLiteral("List"),
                                      {QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Ymd"), QStringLiteral("Sw1"), QStringLiteral("Gb1")},
                                      rows));
    }
    void fetch(const QString& from, const QString& to) {
        form->setControlText(Ref::date(0), from);
        form->setControlText(Ref::date(1), to);
        form->DiagCom(FrmDiagnose14::kFetch)->click();
    }
};

TEST_F(FrmDiagnose14Test, TheHandOverFillsThePatientTheNumberAndTheMonthsDiagnoses) {
    open(QStringLiteral("00127"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("진료확인서"));
    // a fixed single border: a close button, no minimise or maximise button, a fixed size
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(read(Ref::text(0)), QStringLiteral("서울특별시 종로구 종로 1 종로빌라 2층"));
    EXPECT_EQ(read(Ref::text(1)), QStringLiteral("최민수"));
    EXPECT_EQ(read(Ref::text(2)), QStringLiteral("남"));
    EXPECT_EQ(read(Ref::text(7)), QStringLiteral("480930-1567896"));
    EXPECT_EQ(read(Ref::mask(2)), QStringLiteral("19480930"));
    EXPECT_EQ(read(Ref::mask(1)), kYear + QStringLiteral("0001"));
    EXPECT_TRUE(read(Ref::date(0)).isEmpty());  // the period is the user's
    EXPECT_TRUE(read(Ref::date(1)).isEmpty());
    EXPECT_EQ(read(Ref::date(2)), kToday);
    const char* codes[] = {"I10", "E11.9", "E78.5", "M17.9", "G47.0", "R51"};  // six of the month's seven
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(grid(D, r, 1), QString::fromLatin1(codes[r - 1])) << r;
    EXPECT_EQ(grid(D, 1, 2), QStringLiteral("본태성(일차성) 고혈압"));
    EXPECT_TRUE(form->DiagSpreadView(D)->hasFocus());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("진료확인서"));  // nothing marks a new sheet
    EXPECT_EQ(form->DiagPanel(9)->caption(), QStringLiteral("  의료기관 주소 : 서울특별시 중구 세종대로 110 한빛빌딩 2층"));
    EXPECT_EQ(form->DiagPanel(14)->caption(), QStringLiteral("  의사성명 : 김민준 (서명 또는 날인)"));
    EXPECT_FALSE(form->DiagPanel(13)->isVisible());
    EXPECT_EQ(form->Option_Mode()->chosen(), 1);
    QStringList captions;
    for (const ui::Panel3D* p : form->findChildren<ui::Panel3D*>()) captions << p->caption();
    EXPECT_TRUE(captions.contains(QStringLiteral("발행일"))) << captions.join(u'|').toStdString();  // beside the issue date

    // the header's boxes tick "병명 제외" whenever they get the focus
    form->DiagCheck(FrmDiagnose14::kNoDiseases)->setChecked(false);
    form->Diagmask(1)->setFocus();
    EXPECT_TRUE(form->DiagCheck(FrmDiagnose14::kNoDiseases)->isChecked());
    form->DiagCheck(FrmDiagnose14::kNoDiseases)->setChecked(false);
    form->Diagmask(2)->setFocus();
    EXPECT_TRUE(form->DiagCheck(FrmDiagnose14::kNoDiseases)->isChecked());

    // Enter and Down through the body, Up back; Enter in the registration number moves nothing
    form->Diagmask(1)->setFocus();
    press(Qt::Key_Down);  // the number's look-up, then the address
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    const QWidget* order[] = {form->DiagText(1), form->DiagText(2), form->Diagmask(2), form->DiagCombo(0)->lineEdit(),
                              form->DiagCombo(1)->lineEdit(), form->DiagSpreadView(R)};
    for (const QWidget* w : order) {
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
    form->Diagmask(2)->setFocus();
    press(Qt::Key_Up);
    EXPECT_TRUE(form->DiagText(2)->hasFocus());
    form->DiagText(0)->setFocus();
    press(Qt::Key_Up);
    EXPECT_TRUE(form->Diagmask(1)->hasFocus());
    form->DiagText(7)->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(form->DiagText(7)->hasFocus());
}

TEST_F(FrmDiagnose14Test, TheRegistrationNumberShowsItsFirstSixPlacesADashAndTheSevenAfter) {
    const struct {
        const char *chart, *id, *shown;
    } patients[] = {
        {"00901", "", "-"},                          // none: the dash alone
        {"00902", "75032", "75032-"},                // short of six places
        {"00903", "75032011234", "750320-11234"},    // short of thirteen
        {"00904", "750320112345599", "750320-1123455"},  // past thirteen: the seven after the dash
    };
    for (const auto& p : patients)
        addPatient(QString::fromLatin1(p.chart), QStringLiteral("박서준"), QString::fromLatin1(p.id), QString(), QString());
    open();
    for (const auto& p : patients) {
        enterChart(QString::fromLatin1(p.chart));
        EXPECT_EQ(form->DiagText(7)->text(), QString::fromLatin1(p.shown)) << p.id;
        EXPECT_EQ(printed().text(2, 7), QStringLiteral("주민번호 : ") + QString::fromLatin1(p.shown)) << p.id;
    }
}

TEST_F(FrmDiagnose14Test, SaveStoresEveryFieldAndEveryRowComesBack) {
    open(QStringLiteral("00123"));
    form->setControlText(Ref::date(0), QStringLiteral("2026-01-05"));
    form->setControlText(Ref::date(1), QStringLiteral("2026-02-17"));
    form->setControlText(Ref::text(2), QString());  // a blank field
    sheet::Sheet& d = form->DiagSpread(D);
    for (int r = 1; r <= 6; ++r) {
        d.setText(1, r, QStringLiteral("C%1").arg(r));
        d.setText(2, r, QStringLiteral("병명 %1").arg(r));
    }
    for (int r = 1; r <= 10; ++r) form->DiagSpread(R).setText(1, r, QStringLiteral("특기 %1").arg(r));
    messages.answerNo();  // the print question
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(QStringLiteral("\"Key\" = '%1'").arg(kKey)), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("진료확인서를 출력 합니다.")});
    const struct {
        const char* field;
        QString value;
    } fields[] = {
        {"Yy", kYear},          {"\"No\"", QStringLiteral("0001")}, {"Sw", QStringLiteral("14")}, {"tt10", QStringLiteral("00123")},
        {"tt1", QStringLiteral("홍길동")}, {"tt2", QStringLiteral(" ")}, {"tt3", QStringLiteral("19750320")},
        {"tt4", QStringLiteral("2026-01-05")}, {"tt5", QStringLiteral("2026-02-17")},
        {"tt31", QStringLiteral("서울특별시 중구 세종대로 110 서울빌딩 301호")}, {"tt39", QStringLiteral("750320-1123455")}, {"tt41", kToday},
        {"tt11", QStringLiteral("특기 1")}, {"tt20", QStringLiteral("특기 10")}, {"tt21", QStringLiteral("C1")}, {"tt26", QStringLiteral("C6")},
        {"tt27", QStringLiteral("병명 1")}, {"tt30", QStringLiteral("병명 4")},
        {"tt33", QStringLiteral("병명 5")}, {"tt32", QStringLiteral("병명 6")},  // every name shown is stored
        {"tt34", QString()},  // a field the kind does not map is never written
    };
    for (const auto& f : fields) EXPECT_EQ(field(kKey, f.field), f.value) << f.field;
    // a new sheet for the same chart number, listed
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
    EXPECT_TRUE(read(Ref::mask(1)).isEmpty());
    EXPECT_TRUE(grid(D, 5, 2).isEmpty());
    EXPECT_EQ(form->DiagListSpread().text(1, 1), kToday);
    EXPECT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("00123"));
    EXPECT_EQ(form->DiagListSpread().text(3, 1), QStringLiteral("홍길동"));
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));
    EXPECT_EQ(form->DiagListSpread().maxRows(), 51);

    // the number's Enter loads it back, every row with its name
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(read(Ref::date(0)), QStringLiteral("2026-01-05"));
    EXPECT_TRUE(read(Ref::text(2)).isEmpty());  // one blank stored, empty shown
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(grid(D, r, 2), QStringLiteral("병명 %1").arg(r)) << r;
    EXPECT_EQ(grid(R, 10, 1), QStringLiteral("특기 10"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("진료확인서"));

    // saved again, the loaded certificate updates itself
    form->setControlText(Ref::text(1), QStringLiteral("홍길순"));
    messages.answerNo();
    press(Qt::Key_Insert);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(field(kKey, "tt1"), QStringLiteral("홍길순"));

    // a certificate stored before the fifth name was kept: the sixth comes back, the fifth is empty
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt10"),
                                   QStringLiteral("tt25"), QStringLiteral("tt26"), QStringLiteral("tt31"), QStringLiteral("tt32")},
                                  {{QStringLiteral("2005000714"), QStringLiteral("2005"), QStringLiteral("0007"), QStringLiteral("14"),
                                    QStringLiteral("00123"), QStringLiteral("J06.9"), QStringLiteral("R05"), QStringLiteral("옛 주소"), QStringLiteral("기침")}}));
    form->setControlText(Ref::mask(1), QStringLiteral("20050007"));
    form->DiagMask_Enter(1);
    EXPECT_EQ(read(Ref::text(0)), QStringLiteral("옛 주소"));
    EXPECT_EQ(grid(D, 5, 1), QStringLiteral("J06.9"));
    EXPECT_TRUE(grid(D, 5, 2).isEmpty());
    EXPECT_EQ(grid(D, 6, 2), QStringLiteral("기침"));

    // F12: asked, deleted, a new sheet
    messages.clear();
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("자료를 지웁니다.")});
    EXPECT_EQ(stored(QStringLiteral("Yy = '2005' AND \"No\" = '0007'")), 0);
    EXPECT_EQ(stored(), 1);
    EXPECT_TRUE(read(Ref::mask(1)).isEmpty());
}

TEST_F(FrmDiagnose14Test, ANewSheetSavesUnderAFreeNumberOnlyAndFailuresAreTold) {
    open(QStringLiteral("00123"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("일련번호를 정확히 입력하세요")});
    EXPECT_EQ(stored(), 0);

    // another workstation took the proposed number meanwhile: refused, the next one proposed, the sheet kept
    messages.clear();
    form->Diagmask(1)->setValue(kYear + QStringLiteral("0001"));
    ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"),
                                  {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw"), QStringLiteral("tt1")},
                                  {{kKey, kYear, QStringLiteral("0001"), QStringLiteral("14"), QStringLiteral("다른 환자")}}));
    press(Qt::Key_Insert);
    EXPECT_EQ(field(kKey, "tt1"), QStringLiteral("다른 환자"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("다시 저장하세요")));
    EXPECT_EQ(read(Ref::mask(1)), kYear + QStringLiteral("0002"));
    EXPECT_EQ(read(Ref::text(1)), QStringLiteral("홍길동"));

    // a period date that is no date is named; nothing stored
    messages.clear();
    form->setControlText(Ref::date(0), QStringLiteral("2026-02-30"));
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("진료 시작일을 정확히 입력하세요"))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), 1);

    // the certificate database cannot be read: the load, the list and the delete say so, the sheet stays
    form->setControlText(Ref::date(0), QString());
    QFile file(db::databaseFile(Diagnose_Db_Path).path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    messages.clear();
    form->DiagMask_Enter(1);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(read(Ref::text(1)), QStringLiteral("홍길동"));
    messages.clear();
    form->ChkList()->click();
    EXPECT_EQ(messages.shown().size(), 1u);
    messages.clear();
    press(Qt::Key_F12);  // whether the number names another certificate cannot be read: nothing is asked or deleted
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("데이타베이스 확인")});
    EXPECT_EQ(read(Ref::mask(1)), kYear + QStringLiteral("0002"));
}

TEST_F(FrmDiagnose14Test, TheVisitDaysOfAPeriodAcrossTheNewYearGoIntoTheRemarks) {
    visits(2005, {QStringLiteral("20051219"), QStringLiteral("20051220"), QStringLiteral("20051231")}, QStringLiteral("20051228"));
    visits(2006, {QStringLiteral("20060105"), QStringLiteral("20060110"), QStringLiteral("20060111")});
    open(QStringLiteral("00123"));
    form->DiagSpread(R).setText(1, 1, QStringLiteral("첫 줄"));
    fetch(QStringLiteral("2005-12-20"), QStringLiteral("2006-01-10"));
    EXPECT_EQ(grid(R, 2, 1), QStringLiteral("2005-12:20,31/2006-01:5,10"));
    fetch(QStringLiteral("2006-01-11"), QStringLiteral("2006-01-31"));  // a second fetch goes on after the first
    EXPECT_EQ(grid(R, 3, 1), QStringLiteral("2006-01:11"));
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();

    fetch(QString(), QStringLiteral("2006-01-31"));  // a box without a date: nothing
    EXPECT_TRUE(grid(R, 4, 1).isEmpty());

    // a long period: the days that do not fit the lines left are told, and nothing is written
    QStringList days;
    for (QDate d(2007, 1, 1); d.year() == 2007; d = d.addDays(2)) days << d.toString(QStringLiteral("yyyyMMdd"));
    visits(2007, days);
    for (int r = 4; r <= 8; ++r) form->DiagSpread(R).setText(1, r, QStringLiteral("줄 %1").arg(r));
    fetch(QStringLiteral("2007-01-01"), QStringLiteral("2007-12-31"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("남은 2줄에 다 쓸 수 없습니다"))) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(grid(R, 9, 1).isEmpty());
    // with the lines emptied it fits: cut at 55 characters, or 56 where the 56th is a separator
    for (int r = 1; r <= 10; ++r) form->DiagSpread(R).setText(1, r, QString());
    fetch(QStringLiteral("2007-01-01"), QStringLiteral("2007-06-30"));
    EXPECT_EQ(grid(R, 1, 1).size() + grid(R, 2, 1).size() + grid(R, 3, 1).size() + grid(R, 4, 1).size() + grid(R, 5, 1).size() +
                  grid(R, 6, 1).size() + grid(R, 7, 1).size(),
              [&] {
                  QStringList half;
                  for (const QString& d : days)
                      if (d < u"20070701") half << d;
                  return visitDaysText(half).size();
              }());
    EXPECT_TRUE(grid(R, 1, 1).startsWith(QStringLiteral("2007-01:1,3,5")));
    EXPECT_GE(grid(R, 1, 1).size(), 55);
}

TEST_F(FrmDiagnose14Test, ThePrintTakesTheStoredLinesAndLeavesTheCodesOff) {
    open(QStringLiteral("00123"));
    form->setControlText(Ref::date(0), QStringLiteral("2026-01-05"));
    form->setControlText(Ref::date(1), QStringLiteral("2026-02-17"));
    form->DiagSpread(D).setText(2, 5, QStringLiteral("다섯째 병명"));
    for (int r = 1; r <= 10; ++r) form->DiagSpread(R).setText(1, r, QStringLiteral("특기 %1").arg(r));
    form->Diagmask(1)->setFocus();  // ticks "병명 제외"
    const sheet::Sheet& without = printedSheet();
    for (int row = 10; row <= 15; ++row) EXPECT_TRUE(without.text(2, row).isEmpty()) << row;
    EXPECT_EQ(stored(), 0);  // a print stores nothing

    form->DiagCheck(FrmDiagnose14::kNoDiseases)->setChecked(false);
    form->Diagmask(2)->setValue(QStringLiteral("1975"));  // a birth date typed in part prints in part
    const sheet::Sheet& p = printedSheet();
    const QString issue = kToday.left(4) + QStringLiteral("년 ") + kToday.mid(5, 2) + QStringLiteral("월 ") + kToday.mid(8, 2) + QStringLiteral("일");
    const struct {
        int row;
        QString text;
    } cells[] = {
        {4, QStringLiteral("주  소 : 서울특별시 중구 세종대로 110 서울빌딩 301호")},
        {5, QStringLiteral("성  명 : 홍길동")},
        {6, QStringLiteral("성  별 : 남")},
        {7, QStringLiteral("주민번호 : 750320-1123455")},
        {8, QStringLiteral("생년월일 : 1975년 월 일")},
        {10, QStringLiteral("상세불명의 급성 상기도감염")},
        {14, QStringLiteral("다섯째 병명")},
        {17, QStringLiteral("  위 사람은 2026년 01월 05일 부터 2026년 02월 17일 까지")},
        {20, QStringLiteral("  특기 1")},
        {29, QStringLiteral("  특기 10")},
        {30, QStringLiteral("  ")},  // lines 11 to 14, which the grid has not: two blanks each
        {31, QStringLiteral("  ")},
        {32, issue},  // written after the remarks, over line 13
        {33, QStringLiteral("  ")},
        {34, QStringLiteral("  의료기관 주소 : 서울특별시 중구 세종대로 110 한빛빌딩 2층")},
        {35, QStringLiteral("  의료기관 명칭 : 한빛의원")},
        {36, QStringLiteral("  전화 및 FAX : 02-123-4567, 02-123-4568")},
        {37, QStringLiteral("  면허번호 : 제 12345호")},
        {38, QStringLiteral("  의사성명 : 김민준 (서명 또는 날인)")},
    };
    for (const auto& c : cells) EXPECT_EQ(p.text(2, c.row), c.text) << c.row;
    for (int row = 1; row <= p.maxRows(); ++row) EXPECT_FALSE(p.text(2, row).contains(QStringLiteral("J06.9"))) << row;
    EXPECT_EQ(printer.actions.back().sheet.text(1, 2), QStringLiteral("진  료  확  인  서"));  // the layout file's form
    EXPECT_EQ(messages.texts().filter(QStringLiteral("진료확인서를 출력 합니다.")).size(), 2);
}

TEST_F(FrmDiagnose14Test, APhraseGoesIntoTheFirstEmptyRemarkLine) {
    open(QStringLiteral("00123"));
    form->DiagSpread(R).setText(1, 1, QStringLiteral("하나"));
    form->DiagSpread(R).setText(1, 3, QStringLiteral("셋"));
    Q_EMIT form->DiagSelView()->cellClicked(1, 2);  // any column of a phrase's row
    EXPECT_EQ(grid(R, 2, 1), form->DiagSelSpread().text(3, 2).trimmed());
    EXPECT_EQ(form->DiagSpread(R).activeRow(), 3);
    // a row picks by its phrase, with or without a code
    form->DiagSelSpread().setText(1, 2, QString());
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_EQ(grid(R, 4, 1), form->DiagSelSpread().text(3, 2).trimmed());
    // every line filled: nothing is added, nothing said
    for (int r = 1; r <= form->DiagSpread(R).maxRows(); ++r) form->DiagSpread(R).setText(1, r, QStringLiteral("줄"));
    messages.clear();
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();
    EXPECT_EQ(form->DiagSpread(R).maxRows(), 10);
}

// In edit mode every change of a row gives the phrase book one more empty row, whether the row is stored or not.
TEST_F(FrmDiagnose14Test, EveryEditOfThePhraseBookAddsAnEmptyRow) {
    open(QStringLiteral("00123"));
    sheet::Sheet& sel = form->DiagSelSpread();
    Q_EMIT form->DiagSelView()->cellClicked(1, 0);  // the heading: edit mode
    ASSERT_EQ(sel.operationMode(), sheet::OperationMode::Normal);
    const int first = sel.maxRows();
    int free = 1;
    while (!sel.text(1, free).trimmed().isEmpty()) ++free;
    const struct {
        const char* code;
        const char* group;
        bool stored;
    } edits[] = {{"z9", "", false}, {"z9", "01", true}, {"", "01", false}};  // no group; code and group; the code emptied
    for (size_t i = 0; i < std::size(edits); ++i) {
        sel.setText(1, free, QString::fromUtf8(edits[i].code));
        sel.setText(2, free, QString::fromUtf8(edits[i].group));
        sel.setText(3, free, QStringLiteral("새 문구"));
        Q_EMIT form->DiagSelView()->cellChanged(1, free);
        EXPECT_EQ(sel.maxRows(), first + static_cast<int>(i) + 1) << i;
        EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM sel WHERE Code = 'z9'")), edits[i].stored ? u"1" : u"0") << i;
    }
}

TEST_F(FrmDiagnose14Test, ACertificatePrinterThatCannotBeMadeTheDefaultIsToldAndThePrintGoesOn) {
    open(QStringLiteral("00123"));
    Setup_Value[462] = QStringLiteral("Cert Printer");
    Setup_Value[460] = QStringLiteral("PDF");
    const QString winIni = paths::mapPath(kWinIni).path;  // win.ini cannot be written
    QFile::remove(winIni);
    ASSERT_TRUE(QDir().mkpath(winIni));
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 1u) << allMessages().toStdString();  // on the printer that is the default
    EXPECT_TRUE(allMessages().contains(QStringLiteral("Cert Printer"))) << allMessages().toStdString();
    EXPECT_TRUE(allMessages().contains(QStringLiteral("지금의 기본 프린터로 출력합니다.")));
}
