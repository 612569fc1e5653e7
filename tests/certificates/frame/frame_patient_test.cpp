// The patient block by the kind's person map (sex, century and ages from the registration number's seventh
// digit and the birth date), the chart's diagnoses as the kind takes them, and the phrase book's pick rules.
#include <QCheckBox>
#include <QLineEdit>

#include "FrameFixture.h"
#include "PersonValues.h"
#include "core/setup/SetupValues.h"
#include "DemoFolder.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

TEST(PersonValues, BirthAndAgeComeFromTheSeventhDigitAndTheBirthDate) {
    const struct {
        const char* id;
        const char* birth;
    } numbers[] = {
        {"7503201123455", "19750320"}, {"0512014678902", "20051201"}, {"1207143345670", "20120714"}, {"9901015123456", "19990101"},
        {"0101017123456", "20010101"}, {"5001019123456", "18500101"}, {"5001010123456", "18500101"},
        {"750320X123455", ""},  // no digit: no birth date
        {"751320112345", ""},   // no date
        {"75032", ""},
    };
    for (const auto& n : numbers) EXPECT_EQ(birthOfNumber(QString::fromLatin1(n.id)), QString::fromLatin1(n.birth)) << n.id;
    const struct {
        const char *birth, *at;
        int years;
    } ages[] = {
        {"20030510", "2024-06-01", 21}, {"19750312", "2004-03-13", 29}, {"19750312", "2004-03-12", 29},
        {"19750312", "2004-03-11", 28}, {"20000229", "2001-02-28", 0},  {"20040101", "2003-12-31", -1},
        {"", "2004-01-01", -1},          {"19751399", "2004-01-01", -1},
    };
    for (const auto& a : ages)
        EXPECT_EQ(wholeYears(QDate::fromString(QString::fromLatin1(a.birth), QStringLiteral("yyyyMMdd")),
                             QDate::fromString(QString::fromLatin1(a.at), QStringLiteral("yyyy-MM-dd"))),
                  a.years)
            << a.birth << " " << a.at;
    EXPECT_EQ(ageText(QStringLiteral("19750312"), QStringLiteral("2004-03-13")), QStringLiteral("29"));
    EXPECT_TRUE(ageText(QString(), QStringLiteral("2004-03-13")).isEmpty());
}

TEST_F(FrameTest, ThePatientBlockFollowsThePersonMap) {
    ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                  {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id"), QStringLiteral("Addr1"), QStringLiteral("Addr2")},
                                  {{QStringLiteral("00198"), QStringLiteral("글자번호"), QStringLiteral("750320X123455"), QStringLiteral("주소"), QString()},
                                   {QStringLiteral("00199"), QStringLiteral("짧은번호"), QStringLiteral("7503201123"), QStringLiteral("주소"), QStringLiteral("둘째")}}));
    open();
    form->setControlText(kIssue, QStringLiteral("2024-03-15"));
    const struct {
        const char* chart;
        const char16_t *name, *sex, *birth, *age, *shaped, *address;
    } cases[] = {
        {"00123", u"홍길동", u"남", u"19750320", u"48", u"750320-1123455", u"서울특별시 중구 세종대로 110 / 서울빌딩 301호"},
        {"00125", u"이준호", u"남", u"20120714", u"11", u"120714-3345670", u"경기도 성남시 분당구 판교역로 166 / A동 1203호"},
        {"00124", u"김영희", u"여", u"19821105", u"41", u"821105-2234568", u"서울특별시 강남구 테헤란로 152 / 강남파이낸스센터 12층"},
        {"00198", u"글자번호", u"", u"", u"", u"750320-X123455", u"주소 /"},  // no digit: no sex, no birth, no age
        {"00199", u"짧은번호", u"남", u"19750320", u"48", u"", u"주소 / 둘째"},  // a short number is no shaped one
    };
    for (const auto& c : cases) {
        form->setControlText(Ref::mask(0), QString::fromLatin1(c.chart));
        form->DiagMask_Enter(0);  // the patient's own sheet, issued today
        form->setControlText(kIssue, QStringLiteral("2024-03-15"));
        form->DiagMask_Enter(0);
        EXPECT_EQ(text(kName), QString::fromUtf16(c.name)) << c.chart;
        EXPECT_EQ(text(kSex), QString::fromUtf16(c.sex)) << c.chart;
        EXPECT_EQ(form->DiagCheck(kMale)->isChecked(), QString::fromUtf16(c.sex) == u"남") << c.chart;  // the sex as ticks
        EXPECT_EQ(form->DiagCheck(kFemale)->isChecked(), QString::fromUtf16(c.sex) == u"여") << c.chart;
        EXPECT_EQ(text(kBirth), QString::fromUtf16(c.birth)) << c.chart;
        EXPECT_EQ(text(kAge), QString::fromUtf16(c.age)) << c.chart;
        EXPECT_EQ(text(kShapedId), QString::fromUtf16(c.shaped)) << c.chart;
        EXPECT_EQ(text(kAddress), QString::fromUtf16(c.address)) << c.chart;
        EXPECT_EQ(text(kPlace), QStringLiteral("서울특별시 중구 세종대로 110한빛빌딩 2층")) << c.chart;
    }
    // a number without a seventh digit entered over another patient's sheet leaves no sex of the other standing
    form->setControlText(Ref::mask(0), QStringLiteral("00123"));
    form->DiagMask_Enter(0);
    form->setControlText(Ref::mask(0), QStringLiteral("00198"));
    form->DiagMask_Enter(0);
    EXPECT_EQ(text(kName), QStringLiteral("글자번호"));
    EXPECT_TRUE(text(kSex).isEmpty());
    EXPECT_FALSE(form->DiagCheck(kMale)->isChecked());  // nor its tick
}

TEST_F(FrameTest, TheChartsDiagnosesAsTheKindTakesThem) {
    open({}, [](KindSpec& k) {
        k.chartDiseases.stopAtEmpty = false;
        k.chartDiseases.names = ChartDiseaseSpec::Names::Record;
        k.chartDiseases.onChartEnter = false;
    });
    form->setControlText(Ref::mask(0), QStringLiteral("00127"));
    form->DiagMask_Enter(0);
    const sheet::Sheet& g = form->DiagSpread(kDiseases);
    EXPECT_TRUE(g.text(1, 1).isEmpty());  // not at the chart-number Enter
    form->DiagMask_Enter(1);              // a number nothing is stored under
    EXPECT_EQ(g.text(1, 1), QStringLiteral("I10"));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("Essential (primary) hypertension"));  // the chart record's own name
    EXPECT_EQ(g.text(1, 3), QStringLiteral("E78.5"));
}

TEST_F(FrameTest, ThePhrasePickFollowsTheKindsRule) {
    open();
    sheet::Sheet& sel = form->DiagSelSpread();
    sheet::Sheet& lines = form->DiagSpread(kLines);
    const QString phrase = sel.text(3, 2).trimmed();
    const auto pick = [&] { Q_EMIT form->DiagSelView()->cellClicked(1, 2); };  // any column of a phrase's row
    lines.setText(2, 1, QStringLiteral("하나"));
    lines.setText(2, 3, QStringLiteral("셋"));
    pick();  // the first empty line; the cursor to the line after it
    EXPECT_EQ(lines.text(2, 2), phrase);
    EXPECT_EQ(lines.activeRow(), 3);
    pick();  // the last line: written, and the grid grows a line after it
    EXPECT_EQ(lines.text(2, 4), phrase);
    EXPECT_EQ(lines.maxRows(), 5);
    pick();
    pick();
    EXPECT_EQ(lines.text(2, 6), phrase);
    EXPECT_EQ(lines.maxRows(), 6);  // the grid's limit
    EXPECT_TRUE(messages.shown().empty());
    pick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("더 쓸 줄이 없습니다 (6줄까지).")});
    // a certificate stored with more lines keeps them, but a pick writes none past the limit
    lines.setMaxRows(8);
    messages.clear();
    pick();
    EXPECT_TRUE(lines.text(2, 7).isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("더 쓸 줄이 없습니다 (6줄까지).")});

    // into the first empty of two boxes, the phrase as stored
    open({}, [](KindSpec& k) {
        k.phrases.boxes = {kKept, kPlace};
        k.phrases.trim = false;
    });
    form->DiagSelSpread().setText(3, 2, QStringLiteral(" 앞뒤 빈칸 "));
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_EQ(form->DiagText(4)->text(), QStringLiteral(" 앞뒤 빈칸 "));
    EXPECT_EQ(form->DiagText(3)->text(), QStringLiteral(" 앞뒤 빈칸 "));
    EXPECT_TRUE(form->DiagText(3)->hasFocus());
    messages.clear();
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("더 쓸 줄이 없습니다 (2줄까지).")});

    // no pick and no switching to editing
    open({}, [](KindSpec& k) {
        k.phrases.rule = PhrasePick::Rule::None;
        k.phrases.headingToggles = false;
    });
    const sheet::OperationMode mode = form->DiagSelSpread().operationMode();
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    Q_EMIT form->DiagSelView()->cellClicked(1, 0);
    EXPECT_EQ(form->DiagSelSpread().operationMode(), mode);
    for (int r = 1; r <= form->DiagSpread(kLines).maxRows(); ++r) EXPECT_TRUE(form->DiagSpread(kLines).text(2, r).isEmpty());
}
