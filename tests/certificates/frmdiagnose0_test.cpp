// The medical opinion's screen: the insurer block from the patient's fifth insurance, the union look-up, the field
// map's round trip, a stored insurer block over a changed register, the focus order, the Latin code column, and
// its print with the marker file's address row, the same at every print.
#include <QDir>
#include <QFile>

#include "DemoFolder.h"
#include "FrmDiagnose0.h"
#include "KindWindowTest.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

constexpr int kFindings = FrmDiagnose0::kFindings;

class FrmDiagnose0Test : public KindWindowTest<FrmDiagnose0> {
protected:
    // The file is left empty: its presence in the root folder is what adds the address row at the
    // next print. The QFile destructor closes it. A failed open ends only this helper, since
    // ASSERT returns from the function it stands in.
    void writeMarker() {
        QFile marker(root() + QStringLiteral("/diag.ini"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    // Turns a whole sheet into text, so that one comparison covers every cell and format the
    // layout file holds, and a mismatch shows up readably.
    static QString layoutText(const sheet::Sheet& s) { return QString::fromUtf8(sheet::writeLayout(s)); }
};

}  // namespace

// In this patient's register entry the insured person (text 3, mask 2) and the patient (text 4,
// mask 3) are different people, so a swap of the two pairs would fail here.
TEST_F(FrmDiagnose0Test, TheHandOverFillsTheInsurerBlockFromTheFifthInsurance) {
    open(QStringLiteral("00124"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("진 료 소 견 서     신규"));
    const struct {
        Ref ref;
        const char16_t* text;
    } filled[] = {
        {Ref::text(0), u"11"},           {Ref::text(1), u"국민건강보험공단"}, {Ref::text(2), u"52345678901"},
        {Ref::text(3), u"김철수"},       {Ref::mask(2), u"7908151123408"},    {Ref::text(4), u"김영희"},
        {Ref::mask(3), u"8211052234568"}, {Ref::text(5), u"서울특별시 강남구 테헤란로 152"},
        {Ref::text(6), u"강남파이낸스센터 12층"}, {Ref::cell(0, 1, 1), u"K29.7"},
    };
    for (const auto& f : filled) EXPECT_EQ(form->controlText(f.ref), QString::fromUtf16(f.text)) << name(f.ref);
    // Nothing is stored yet, so the proposed number is the year followed by serial 0001.
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0001"));
    for (int d : {0, 1, 2}) EXPECT_EQ(form->controlText(Ref::date(d)), kToday) << d;
    EXPECT_EQ(QApplication::focusWidget(), form->DiagSpreadView(0));
    EXPECT_EQ(form->Option_Mode()->chosen(), 1);
    EXPECT_EQ(form->DiagPanel(0)->caption(), QStringLiteral("담당의사 : 김민준  (서명 또는 날인)        면허번호 제 12345호"));
    EXPECT_EQ(form->DiagPanel(1)->caption(), QStringLiteral("요양기관 지정번호 : 11223344"));
    EXPECT_EQ(form->DiagPanel(2)->caption(), QStringLiteral("명    칭 : 한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568"));
    // The form has panels 0 to 2 only; the clinic's address has no panel and appears at printing
    // alone.
    EXPECT_EQ(form->DiagPanel(3), nullptr);
    // codes are typed in Latin letters; names and the findings in Hangul
    EXPECT_GT(form->DiagSpread(0).effective(1, 1).latinInput, 0);
    // Sheet methods take the column first and then the row, so (2, 1) is the name column in row 1.
    // Ref::cell takes the grid, then the row, then the column.
    EXPECT_EQ(form->DiagSpread(0).effective(2, 1).latinInput, 0);
    EXPECT_EQ(form->DiagSpread(kFindings).effective(1, 1).latinInput, 0);

    // a patient without a fifth insurance: the insurer and the insured person stay empty, the patient is filled
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                  {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id"), QStringLiteral("Addr1")},
                                  {{QStringLiteral("00200"), QStringLiteral("보험없음"), QStringLiteral("9001011234567"), QStringLiteral("부산광역시")}}));
    // The form still holds the insurer block of 00124 at this point, so the empty boxes below show
    // that a change of patient clears the old values and does not merely leave them unfilled.
    form->focusChartBox();
    form->setControlText(Ref::mask(0), QStringLiteral("00200"));
    form->DiagMask_Enter(0);
    for (const Ref& r : {Ref::text(0), Ref::text(1), Ref::text(2), Ref::text(3), Ref::mask(2)})
        EXPECT_TRUE(form->controlText(r).isEmpty()) << name(r);
    EXPECT_EQ(form->controlText(Ref::text(4)), QStringLiteral("보험없음"));
    EXPECT_EQ(form->controlText(Ref::mask(3)), QStringLiteral("9001011234567"));
    EXPECT_EQ(form->controlText(Ref::text(5)), QStringLiteral("부산광역시"));
}

TEST_F(FrmDiagnose0Test, EnterInTheInsurerCodeLooksTheUnionUpAndDownDoesNot) {
    open(QStringLiteral("00123"));
    // The rows build on each other, because the name box is never reset between them. "22" with
    // Down must still show the name found for "21"; the last row then proves that "22" is a known
    // code, so it was the key that made the difference.
    const struct {
        const char* code;
        Qt::Key key;
        const char16_t* name;  // the name box afterwards
    } cases[] = {
        {"21", Qt::Key_Return, u"서울특별시 종로구청"},
        {"22", Qt::Key_Down, u"서울특별시 종로구청"},   // Down moves on without a look-up
        {"99", Qt::Key_Return, u"서울특별시 종로구청"},  // an unknown code: no message, the name stays
        {"", Qt::Key_Return, u"서울특별시 종로구청"},
        {"22", Qt::Key_Return, u"서울특별시 중구청"},
    };
    for (const auto& c : cases) {
        form->focusRef(Ref::text(0));
        form->setControlText(Ref::text(0), QString::fromLatin1(c.code));
        press(c.key);
        EXPECT_EQ(form->controlText(Ref::text(1)), QString::fromUtf16(c.name)) << c.code;
        // Focus moves on to the name box in every case, whether or not a union was found.
        EXPECT_EQ(QApplication::focusWidget(), form->DiagText(1)) << c.code;
    }
    EXPECT_TRUE(messages.shown().empty());

    // a union's name longer than the certificate's field: the save is refused by the field's name, nothing stored
    form->focusRef(Ref::text(0));
    // The look-up puts the name into the box uncut, and its width is checked only at the save. The
    // ASSERT on the full name makes sure that the refusal below is about this text.
    form->setControlText(Ref::text(0), QStringLiteral("12"));
    press(Qt::Key_Return);
    ASSERT_EQ(form->controlText(Ref::text(1)), QStringLiteral("공무원 및 사립학교교직원"));
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("보험자(기관)명칭"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(stored(), 0);
    // A refused save leaves the form as it was, so the user can shorten the name and save again.
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("공무원 및 사립학교교직원"));
}

TEST_F(FrmDiagnose0Test, TheFieldMapRoundTripAndAStoredInsurerBlockOverTheRegister) {
    open(QStringLiteral("00123"));
    // The values differ from the patient's register entry, so a field that was refilled instead of
    // loaded would show. The apostrophe in O'Neil must survive the SQL, and row 6 of the diagnosis
    // grid carries a name without a code.
    std::vector<Sample> samples = {
        {Ref::text(0), QStringLiteral("31")},           {Ref::text(1), QStringLiteral("O'Neil 보험")},
        {Ref::text(2), QStringLiteral("99887766")},     {Ref::text(3), QStringLiteral("피보험자")},
        {Ref::mask(2), QStringLiteral("6001011234567")}, {Ref::text(4), QStringLiteral("수진자")},
        {Ref::mask(3), QStringLiteral("9002022345678")}, {Ref::text(5), QStringLiteral("주소 첫 줄")},
        {Ref::text(6), QStringLiteral("주소 둘째 줄")}, {Ref::date(0), kYear + QStringLiteral("-10-01")},
        {Ref::date(1), kYear + QStringLiteral("-10-31")}, {Ref::date(2), kYear + QStringLiteral("-11-02")},
        {Ref::options(FrmDiagnose0::kCare), QStringLiteral("1")},
        {Ref::cell(0, 1, 1), QStringLiteral("M17.9")}, {Ref::cell(0, 6, 2), QStringLiteral("여섯째 상병")},
    };
    for (int r = 1; r <= 17; ++r) samples.push_back({Ref::cell(kFindings, r, 1), QStringLiteral("소견 %1째 줄").arg(r)});
    QString widest;  // the last five lines hold 80 bytes
    while (widest.size() < 40) widest += u'가';
    samples.back().value = widest;
    roundTrip(samples);
    const QString k = key("0001");
    // The choice is stored one higher than its index: option 1 gives tn1 = 2, which leaves 0 free
    // for no choice. tt44 and tn2 hold none of the samples' values and are expected as a single
    // blank and 0.
    expectFields(k, {
        {"tt1", QStringLiteral("피보험자")}, {"tt2", QStringLiteral("수진자")}, {"tt36", QStringLiteral("31")},
        {"tt37", QStringLiteral("O'Neil 보험")}, {"tt39", QStringLiteral("6001011234567")}, {"tt40", QStringLiteral("9002022345678")},
        {"tt19", QStringLiteral("소견 1째 줄")}, {"tt35", widest}, {"tt43", kYear + QStringLiteral("-11-02")},
        {"tn1", QStringLiteral("2")}, {"tt44", QStringLiteral(" ")}, {"tn2", QStringLiteral("0")},
    });

    // the register changes; the certificate opened from the list shows its insurer block as stored
    ASSERT_FALSE(execute(Person_Db_Path, QStringLiteral("UPDATE Person SET Jh5 = '99', JhNm5 = '바뀐 보험' WHERE Code = '00123'")));
    form->openFromList(QStringLiteral("00123"), kYear + QStringLiteral("0001"));
    // A load that refilled the block from Person would show 99 and the changed name here.
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("31"));
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("O'Neil 보험"));
    EXPECT_EQ(QApplication::focusWidget(), form->DiagSpreadView(0));
    // a type of care never chosen loads as none
    ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tn1 = 0")));
    // Entering the number reads the record again; without that the form would still show the
    // choice loaded before the UPDATE.
    form->setControlText(Ref::mask(1), kYear + QStringLiteral("0001"));
    form->DiagMask_Enter(1);
    // Loading takes the one off again, so a stored 0 becomes -1, the group's value for nothing
    // chosen.
    EXPECT_EQ(form->optionGroup(FrmDiagnose0::kCare)->chosen(), -1);
}

TEST_F(FrmDiagnose0Test, TheFocusOrder) {
    open(QStringLiteral("00123"));
    // Enter and Down are mixed on purpose, as both must move forward through the text boxes. The
    // masked boxes are left with Enter.
    walk(Ref::text(0), {{Qt::Key_Down, Ref::text(1)}, {Qt::Key_Return, Ref::text(2)}, {Qt::Key_Down, Ref::text(3)},
                        {Qt::Key_Return, Ref::mask(2)}, {Qt::Key_Return, Ref::text(4)}, {Qt::Key_Down, Ref::mask(3)},
                        {Qt::Key_Return, Ref::text(5)}, {Qt::Key_Return, Ref::text(6)}, {Qt::Key_Return, Ref::cell(0, 1, 1)}});
    // The box holds the proposed number, under which nothing is stored, so Enter goes on to the
    // insurer code.
    walk(Ref::mask(1), {{Qt::Key_Return, Ref::text(0)}});
    form->focusChartBox();
    press(Qt::Key_Return);
    // Enter in the chart box skips the insurer block and ends in the diagnosis grid, where opening
    // the form also ends.
    EXPECT_EQ(QApplication::focusWidget(), form->DiagSpreadView(0));
}

TEST_F(FrmDiagnose0Test, ThePrintCellsAndTheAddressRowTheSameAtEveryPrint) {
    open(QStringLiteral("00124"));
    // Set after open(), so the address row below shows that the value is read at the print and not
    // when the form opens.
    Setup_Value[8] = QStringLiteral("서울특별시 중구 세종대로 110 한빛빌딩 2층");
    // Differs from the other two dates, which stay at today, so the start of the period cannot be
    // mistaken for its end or for the issue date.
    form->setControlText(Ref::date(0), kYear + QStringLiteral("-12-01"));
    form->DiagSpread(kFindings).setText(1, 1, QStringLiteral("첫째 소견"));
    // Row 17 is the last findings line. Findings row r prints in sheet row 13 + r, so rows 1 and
    // 17 land in 14 and 30.
    form->DiagSpread(kFindings).setText(1, 17, QStringLiteral("마지막 소견"));
    writeMarker();
    for (int i = 0; i < 2; ++i) {
        // The answer has to be queued before the key, because the question is asked while F7 is
        // being handled.
        messages.answerYes();
        press(Qt::Key_F7);
    }
    ASSERT_EQ(printer.actions.size(), 2u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("진료소견서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("진료소견서 출력"));
    // This refers into the printer's list, so it is used only before the third print adds to that
    // list.
    const sheet::Sheet& p = printer.actions[0].sheet;
    // Cells are given as column, row, text. The two address boxes are joined by a blank in row 6,
    // the diagnosis code goes to column 7 with its name in column 3, and both circles in row 13
    // stay open because no type of care was chosen.
    expectCells(p, {
        {3, 3, QStringLiteral("11")}, {5, 3, QStringLiteral("국민건강보험공단")}, {7, 3, QStringLiteral("52345678901")},
        {3, 4, QStringLiteral("김철수")}, {5, 4, QStringLiteral("7908151123408")}, {3, 5, QStringLiteral("김영희")},
        {5, 5, QStringLiteral("8211052234568")}, {3, 6, QStringLiteral("서울특별시 강남구 테헤란로 152 강남파이낸스센터 12층")},
        {7, 7, QStringLiteral("K29.7")}, {3, 7, QStringLiteral("상세불명의 위염")}, {3, 13, kYear + QStringLiteral("-12-01 ~")},
        {4, 13, kToday}, {6, 13, QStringLiteral("○ 1.입원   ○ 2.외래")}, {3, 14, QStringLiteral("첫째 소견")},
        {3, 30, QStringLiteral("마지막 소견")}, {4, 32, QStringLiteral("발  행  일  자:") + kToday},
        {3, 34, QStringLiteral("담당의사 : 김민준  (서명 또는 날인)        면허번호 제 12345호")},
        {3, 36, QStringLiteral("요양기관 지정번호 : 11223344")},
        {3, 38, QStringLiteral("명    칭 : 한빛의원    전화 및 FAX : 02-123-4567, 02-123-4568")},
        {3, 41, QStringLiteral("주    소 : 서울특별시 중구 세종대로 110 한빛빌딩 2층")},
    });
    EXPECT_EQ(p.maxRows(), 42);
    EXPECT_TRUE(p.text(3, 39).isEmpty() && p.text(3, 40).isEmpty());
    // With the address added, row 42 is the last one and must carry the bottom line of the frame.
    EXPECT_EQ(p.effective(7, 42).border[static_cast<size_t>(sheet::Side::Bottom)], sheet::BorderStyle::Thin);
    EXPECT_EQ(p.print().footer, QStringLiteral("/c"));
    // Address rows written into the form's own print sheet would pile up and make the second page
    // differ.
    EXPECT_EQ(layoutText(printer.actions[1].sheet), layoutText(p));  // the second print gives the same page
    EXPECT_EQ(stored(), 0);  // printing stores nothing: the page names no number

    // without the marker file the form keeps its own rows; the type of care follows the choice
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/diag.ini")));
    form->optionGroup(FrmDiagnose0::kCare)->choose(0);
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 3u);
    // The form's own sheet has kept its row count through the two earlier prints with the address.
    EXPECT_EQ(printer.actions[2].sheet.maxRows(), form->PrintSpread().maxRows());
    EXPECT_TRUE(printer.actions[2].sheet.text(3, 41).isEmpty());
    EXPECT_EQ(printer.actions[2].sheet.text(6, 13), QStringLiteral("● 1.입원   ○ 2.외래"));
}
