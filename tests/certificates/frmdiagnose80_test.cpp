/*
 * Drives the certificate for military service and checks its screen, its stored fields and its
 * print. Much of it concerns two record layouts in one table: the current one keeps the period as
 * a code that begins with ^^ in tt32, the earlier one has an opinion line there and free period
 * lines in tt29 and tt30. An earlier record is loaded, shown with its old lines, and saved in the
 * current layout without losing them until a period is chosen. A save ends in a new sheet, so what
 * has to be compared is taken before it.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include "FrmDiagnose80.h"
#include "KindWindowTest.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/TypingLimit.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

// Grid 0 holds the diagnoses, with the code in column 1 and the name in column 2. These two grids
// keep their text in column 1.
constexpr int kItems = 1, kOpinions = 2;  // the grids of items 6 to 10 and of items 12 and 13
const QString kCaption = QStringLiteral("병사용진단서");

class FrmDiagnose80Test : public KindWindowTest<FrmDiagnose80> {
protected:
    // Grids are addressed column first, then row, while Ref::cell takes the grid, the row and then
    // the column.
    QString cell(int g, int row) { return form->DiagSpread(g).text(1, row); }
    int period() { return form->optionGroup(FrmDiagnose80::kPeriod)->chosen(); }
    // The two boxes belong to the earlier layout and are shown together, so both must be visible.
    bool earlierLinesShown() { return form->DiagText(7)->isVisible() && form->DiagText(8)->isVisible(); }
    // Gives the last print as a reference into the printer's list. A test that compares it with a
    // later print takes a copy, as the reprint test does with its first sheet.
    const sheet::Sheet& print() {
        messages.answerYes();
        press(Qt::Key_F7);
        // An EXPECT, since gtest's ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_FALSE(printer.actions.empty()) << messages.texts().join(u'|').toStdString();
        return printer.actions.back().sheet;
    }
    // Gives every kind of entry a value that can be recognised afterwards. The dates differ from
    // one another and from the default of today, and the twelve lines carry their number, so
    // values that changed places would be noticed.
    void fillEverything() {
        form->setControlText(Ref::text(3), QStringLiteral("학생"));
        form->setControlText(Ref::date(0), QStringLiteral("2026-01-05"));
        form->setControlText(Ref::date(1), QStringLiteral("2026-01-07"));
        form->setControlText(Ref::date(2), QStringLiteral("2026-01-09"));
        for (int r = 1; r <= 12; ++r) form->DiagSpread(kItems).setText(1, r, QStringLiteral("%1줄: 좌측 슬관절 '통증'").arg(r));
        for (int r = 1; r <= 5; ++r) form->DiagSpread(kOpinions).setText(1, r, QStringLiteral("의견 %1").arg(r));
        // Row 3 is used because the patient's own diagnoses already stand in the rows above it.
        form->DiagSpread(0).setText(1, 3, QStringLiteral("M23.2"));
        form->DiagSpread(0).setText(2, 3, QStringLiteral("반월상 연골 파열"));
        form->setControlText(Ref::text(5), QStringLiteral("MRI"));
        form->setControlText(Ref::text(6), QStringLiteral("X-ray 2매"));
        form->optionGroup(FrmDiagnose80::kPeriod)->choose(FrmDiagnose80::kOther);
        form->setControlText(Ref::text(4), QStringLiteral("2년"));
    }
    // A certificate of the earlier layout as the program wrote it before: no period code in tt32.
    void insertEarlierRecord(const QString& serial, const QString& id) {
        // Several fields mean something else in this layout: tt31 to tt34 are the four opinions,
        // where the current one has the period in tt32, the examinations in tt33 and the opinions
        // from tt34 on. The lines of items 6 to 10 are spread over tt20, tt18, tt19 and tt21 to
        // tt28, eleven in all, and the address is split between tt16 and tt17.
        storeRow(serial,
                 {"tt2", "tt10", "tt39", "tt50", "tt6", "tt16", "tt17", "tt3", "tt13", "tt20", "tt18", "tt19", "tt29", "tt30", "tt41",
                  "tt42", "tt43", "tt21", "tt22", "tt23", "tt24", "tt25", "tt26", "tt27", "tt28", "tt31", "tt32", "tt33", "tt34"},
                 {QStringLiteral("김영희"), QStringLiteral("00124"), id, QStringLiteral(" "), QStringLiteral("회사원"),
                  QStringLiteral("서울특별시 강남구"), QStringLiteral("테헤란로 152"), QStringLiteral("K29.7"), QStringLiteral("상세불명의 위염"),
                  QStringLiteral("자택"), QStringLiteral("원인 1"), QStringLiteral("원인 2"), QStringLiteral("옛 기간 1줄"),
                  QStringLiteral("옛 기간 2줄"), QStringLiteral("2004-01-02"), QStringLiteral("2004-01-03"), QStringLiteral("2004-01-05"),
                  QStringLiteral("소견 1"), QStringLiteral("소견 2"), QStringLiteral("소견 3"), QStringLiteral("소견 4"), QStringLiteral("소견 5"),
                  QStringLiteral("소견 6"), QStringLiteral("소견 7"), QStringLiteral("소견 8"), QStringLiteral("의견 1"), QStringLiteral("의견 2"),
                  QStringLiteral("의견 3"), QStringLiteral("의견 4")});
    }
};

// A chart handed over opens a new certificate with the patient, the diagnoses and today's dates
// filled in, and the focus goes past the patient's boxes to the diagnoses.
TEST_F(FrmDiagnose80Test, TheHandOverFillsThePatientTheDiagnosesAndTheClinicLabels) {
    open(QStringLiteral("00123"));
    EXPECT_EQ(form->windowTitle(), kCaption + QStringLiteral("     신규"));
    EXPECT_EQ(form->size(), QSize(1020, 743));
    EXPECT_EQ(read(Ref::text(0)), QStringLiteral("홍길동"));
    EXPECT_EQ(read(Ref::mask(2)), QStringLiteral("7503201123455"));
    EXPECT_EQ(read(Ref::text(1)), QStringLiteral("남"));
    // The two parts of the address share one box and are joined without a blank, hence 110서울빌딩;
    // the stored field holds it the same way.
    EXPECT_EQ(read(Ref::text(2)), QStringLiteral("서울특별시 중구 세종대로 110서울빌딩 301호"));
    EXPECT_TRUE(read(Ref::text(3)).isEmpty());
    EXPECT_EQ(form->DiagSpread(0).text(1, 1), QStringLiteral("J06.9"));
    EXPECT_EQ(form->DiagSpread(0).text(2, 2), QStringLiteral("기침"));
    EXPECT_EQ(form->DiagSpread(0).maxRows(), 3);
    // The shortest period is chosen from the start, so a certificate has a period even when the
    // user never touches the group.
    EXPECT_EQ(period(), 0);
    EXPECT_FALSE(earlierLinesShown());
    EXPECT_TRUE(form->DiagSpreadView(0)->hasFocus());
    // The examination date, date 2, starts as today like the others, though it is stored with the
    // period and not in a field of its own.
    for (int d = 0; d <= 3; ++d) EXPECT_EQ(read(Ref::date(d)), kToday) << d;
    const std::pair<int, const char16_t*> labels[] = {{4, u"서울특별시 중구 세종대로 110 한빛빌딩 2층"}, {5, u"11223344  한빛의원"},
                                                      {9, u"02-123-4567, 02-123-4568"}, {6, u"제 12345호 내과 전문의"},
                                                      {11, u"의사성명 : 김민준  (인)"}};
    for (const auto& [i, caption] : labels) EXPECT_EQ(form->Label1(i)->caption(), QString::fromUtf16(caption)) << i;
    EXPECT_EQ(FrmDiagnose80::Sp_Print(), QStringLiteral("frmdiagnose80_print.ss2"));
}

// Opened without a chart, the window waits in the chart box. Returning to it from another window
// must not start over, or what the user was typing would be lost.
TEST_F(FrmDiagnose80Test, OnlyTheFirstActivationMovesTheFocusToTheChartBox) {
    open(QString());
    EXPECT_TRUE(form->Diagmask(0)->hasFocus());
    form->DiagText(0)->setFocus();
    form->setControlText(Ref::text(0), QStringLiteral("쓰던 이름"));
    // Another window takes the activation first; without that, activating this one again would
    // change nothing and test nothing.
    activateAnother();
    activate();
    EXPECT_EQ(read(Ref::text(0)), QStringLiteral("쓰던 이름"));  // no new sheet took it
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
}

// tt32 holds ^^, the code and ^, then for code 4 the typed period and another ^, and last the
// examination date. Period 4 with 2년 gives ^^4^2년^2005-03-02, and without a date ^^4^2년^, so an
// empty part keeps its separator.
TEST_F(FrmDiagnose80Test, ThePeriodIsStoredAsItsCodeWithTheExaminationDateAndReadBack) {
    open(QStringLiteral("00123"));
    const struct {
        int chosen;
        const char* other;
        const char* date;
        const char16_t* stored;
    } cases[] = {
        {0, "", "2005-03-02", u"^^0^2005-03-02"}, {1, "", "2005-03-02", u"^^1^2005-03-02"}, {3, "", "", u"^^3^"},
        {4, "2년", "2005-03-02", u"^^4^2년^2005-03-02"}, {4, "2년", "", u"^^4^2년^"}, {4, "", "2026-12-31", u"^^4^^2026-12-31"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The running number is padded with zeros to four digits, so every case is stored as a
        // certificate of its own.
        const QString serial = QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        const QString k = kYear + serial + form->Diag_Sw();
        form->setControlText(Ref::mask(1), kYear + serial);
        form->optionGroup(FrmDiagnose80::kPeriod)->choose(c.chosen);
        form->setControlText(Ref::text(4), QString::fromUtf8(c.other));
        form->setControlText(Ref::date(2), QString::fromLatin1(c.date));
        form->setControlText(Ref::text(5), QStringLiteral("순음청력검사"));
        form->setControlText(Ref::text(6), QStringLiteral("어음청력검사"));
        saveWithoutPrint();
        EXPECT_EQ(field(k, "tt32"), QString::fromUtf16(c.stored));
        // Both examination lines go into one field with ^ between them, which is why that
        // character is refused in their text.
        EXPECT_EQ(field(k, "tt33"), QStringLiteral("순음청력검사^어음청력검사"));
        // the save's new sheet: the chosen period stays, its other text and the examination go
        EXPECT_EQ(period(), c.chosen);
        EXPECT_TRUE(read(Ref::text(4)).isEmpty());
        EXPECT_EQ(read(Ref::date(2)), kToday);
        // The number is set again because the save's new sheet no longer shows the certificate.
        form->setControlText(Ref::mask(1), kYear + serial);
        form->DiagMask_Enter(1);
        EXPECT_EQ(period(), c.chosen) << QString::fromUtf16(c.stored).toStdString();
        EXPECT_EQ(read(Ref::text(4)), QString::fromUtf8(c.other)) << QString::fromUtf16(c.stored).toStdString();
        EXPECT_EQ(read(Ref::date(2)), QString::fromLatin1(c.date)) << QString::fromUtf16(c.stored).toStdString();
        EXPECT_EQ(read(Ref::text(6)), QStringLiteral("어음청력검사"));
        // The window keeps the field exactly as it was read, beside the period it made of it.
        EXPECT_EQ(form->Loaded_Period(), QString::fromUtf16(c.stored));
        EXPECT_FALSE(earlierLinesShown());
        // Starts a new sheet, so the next case is saved as a new certificate and not over the one
        // just loaded.
        form->focusChartBox();
    }
    // a period other than "기타" clicked empties the other period's text
    form->optionGroup(FrmDiagnose80::kPeriod)->choose(FrmDiagnose80::kOther);
    form->setControlText(Ref::text(4), QStringLiteral("2년"));
    // A real mouse click and not choose(), because the emptying is what a user's click on the
    // option does.
    QTest::mouseClick(form->Option1(3), Qt::LeftButton);
    EXPECT_EQ(period(), 3);
    EXPECT_TRUE(read(Ref::text(4)).isEmpty());
}

// Compares three snapshots: the filled sheet, the new one after the save and the reloaded one.
// They are walked along the form's own field map, so a field added there is covered without a
// change here.
TEST_F(FrmDiagnose80Test, EveryFieldSavesReloadsAndANewSheetLeavesNothingBehind) {
    open(QStringLiteral("00123"));
    fillEverything();
    // Taken before the save, which empties the sheet.
    const SheetValues before = form->snapshot();
    saveWithoutPrint();
    const QString k = key("0001");
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    // The third diagnosis goes to tt5 and tt15, the first of the twelve lines to tt18 and the last
    // to tt29. The whole address stands in tt16; tt17 and tt30, which the current layout leaves
    // unused, hold one blank.
    const std::pair<const char*, const char16_t*> fields[] = {
        {"tt2", u"홍길동"}, {"tt5", u"M23.2"}, {"tt6", u"학생"}, {"tt10", u"00123"}, {"tt15", u"반월상 연골 파열"},
        {"tt16", u"서울특별시 중구 세종대로 110서울빌딩 301호"}, {"tt18", u"1줄: 좌측 슬관절 '통증'"}, {"tt29", u"12줄: 좌측 슬관절 '통증'"},
        {"tt32", u"^^4^2년^2026-01-09"}, {"tt33", u"MRI^X-ray 2매"}, {"tt34", u"의견 1"}, {"tt38", u"의견 5"}, {"tt39", u"7503201123455"},
        {"tt41", u"2026-01-05"}, {"tt42", u"2026-01-07"}, {"tt50", u"남"}, {"tt17", u" "}, {"tt30", u" "},
    };
    for (const auto& [f, v] : fields) EXPECT_EQ(field(k, f), QString::fromUtf16(v)) << f;
    EXPECT_EQ(field(k, "tt43"), kToday);
    EXPECT_TRUE(read(Ref::text(4)).isEmpty());

    const SheetValues fresh = form->snapshot();
    // A new sheet must show today in every date, the period last chosen, and in all other mapped
    // boxes what an empty sheet shows. The chart number is left out of the comparison.
    for (const FieldMapEntry& f : FrmDiagnose80::kindSpec().fields) {
        if (f.ref == Ref::mask(0)) continue;
        // the period chosen stays ("기타"), without its text
        const QString expected = f.ref.ctl == Ctl::Date ? kToday : f.ref.ctl == Ctl::Option ? QString::number(FrmDiagnose80::kOther) : shown(SheetValues(), f);
        EXPECT_EQ(shown(fresh, f), expected) << f.field;
    }
    lookUp(QStringLiteral("0001"));
    EXPECT_EQ(form->windowTitle(), kCaption + QStringLiteral("     수정"));
    expectSameAlongMap(FrmDiagnose80::kindSpec().fields, before, form->snapshot());
    // Loading by number ends in the registration number, not in the diagnoses as a hand-over does.
    EXPECT_TRUE(form->Diagmask(2)->hasFocus());
}

// Two kinds of limit are checked. A ^ would split a stored field in the wrong place on reading, so
// the save refuses it and names the box; the length of typed text is held to the form's characters
// while typing.
TEST_F(FrmDiagnose80Test, ASeparatorInTheTextsStoredTogetherIsRefusedByNameAndBoxesTakeTheFormsCharactersWhateverTheirFields) {
    open(QStringLiteral("00123"));
    const struct {
        Ref box;
        const char16_t* named;
    } cases[] = {{Ref::text(4), u"계속 치료를 요하는 기간 (기타)"}, {Ref::text(5), u"검사항목"}, {Ref::text(6), u"검사항목"}};
    // The text of the other period belongs to 기타, so that period is chosen before the first case.
    form->optionGroup(FrmDiagnose80::kPeriod)->choose(FrmDiagnose80::kOther);
    for (const auto& c : cases) {
        form->setControlText(c.box, QStringLiteral("2^년"));
        messages.clear();
        saveWithoutPrint();
        EXPECT_EQ(stored(), 0);
        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_EQ(messages.texts()[0], QString::fromUtf16(c.named) + QStringLiteral("에 '^' 문자는 쓸 수 없습니다. 저장하지 않았습니다."));
        EXPECT_EQ(read(c.box), QStringLiteral("2^년"));  // the sheet keeps what was typed
        // Emptied again, so that the next case is refused for its own box and not for this one.
        form->setControlText(c.box, QString());
    }
    // typing stops at the form's characters (name 20, address 40, occupation 6, other period 10, examinations 15
    // each), Hangul or Latin alike; the bytes of the box's field (12 for the name, 60 for the address) are no limit
    const struct {
        int box;
        char16_t typed;
        int kept;
    } limits[] = {{0, u'한', 20}, {0, u'a', 20}, {2, u'한', 40}, {2, u'a', 40}, {3, u'한', 6}, {3, u'a', 6},
                  {4, u'한', 10}, {4, u'a', 10}, {5, u'한', 15}, {5, u'a', 15}, {6, u'a', 15}};
    std::vector<std::u16string> texts;
    // Growing the vector would move the strings, and short ones may keep their characters inside
    // the object, so pointers taken earlier would no longer hold. Two strings for each case are
    // reserved up front.
    texts.reserve(2 * std::size(limits));  // the table points into them
    std::vector<Typing> typing;
    for (const auto& l : limits) {
        // Three characters more than the limit are typed, so for the name 23 go in and 20 must
        // stay. Hangul and Latin give the same count, which a limit in bytes would not.
        const char16_t* typed = texts.emplace_back(static_cast<size_t>(l.kept + 3), l.typed).c_str();
        typing.push_back({Ref::text(l.box), typed, texts.emplace_back(static_cast<size_t>(l.kept), l.typed).c_str()});
    }
    expectTyping(typing);
    // the earlier layout's period lines take 30 characters typed; a longer line read from a record is shown whole
    for (int box : {7, 8}) {
        const ui::TypingLimit* limit = ui::TypingLimit::of(form->DiagText(box));
        ASSERT_NE(limit, nullptr) << box;
        EXPECT_EQ(limit->maxChars(), 30) << box;
        // Setting the text from the program goes past the typing limit. A stored line cut on
        // loading would be lost at the next save, so all 45 characters must stay.
        form->setControlText(Ref::text(box), QString(45, u'x'));
        EXPECT_EQ(read(Ref::text(box)).size(), 45) << box;
    }
    form->setControlText(Ref::text(0), QStringLiteral("가나다라마바사아자차카타파하가나다라마바사아"));  // the register's, say
    EXPECT_EQ(read(Ref::text(0)).size(), 22);  // never cut: the save refuses it by name
}

// Follows one earlier record through loading, printing, saving and the new sheet after it, then
// loads a second one that has a registration number of its own. Last comes a number that finds
// nothing, to show that the old period goes with its record.
TEST_F(FrmDiagnose80Test, AnEarlierRecordLoadsItsOwnPatientAndLinesAndPrintsItsPeriodLines) {
    // A blank registration number makes the window look the patient up in the register by the
    // record's chart; the second record has its own number, which must win over the register's.
    insertEarlierRecord(QStringLiteral("0001"), QStringLiteral(" "));
    insertEarlierRecord(QStringLiteral("0002"), QStringLiteral("0312154123456"));
    open(QStringLiteral("00123"));  // another patient on the screen
    // These leftovers sit in boxes for which the earlier layout has no value, so they would stay
    // on screen if loading filled boxes without emptying them first.
    form->DiagSpread(kItems).setText(1, 12, QStringLiteral("남은 줄"));
    form->DiagSpread(kOpinions).setText(1, 5, QStringLiteral("남은 의견"));
    form->setControlText(Ref::text(5), QStringLiteral("남은 검사"));
    form->setControlText(Ref::text(4), QStringLiteral("남은 기간"));
    form->setControlText(Ref::mask(1), number("0001"));
    QTest::keyClick(form->Diagmask(1), Qt::Key_Return);
    EXPECT_EQ(form->windowTitle(), kCaption + QStringLiteral("     수정"));
    // tt32 is the second opinion in this layout. It does not begin with ^^, so it is no period
    // code, and the record counts as an earlier one.
    EXPECT_EQ(form->Loaded_Period(), QStringLiteral("의견 2"));
    const std::pair<Ref, const char16_t*> shownNow[] = {
        {Ref::text(0), u"김영희"}, {Ref::mask(0), u"00124"}, {Ref::mask(2), u"8211052234568"},  // the register's, by the record's chart
        {Ref::text(1), u"여"}, {Ref::text(3), u"회사원"}, {Ref::text(2), u"서울특별시 강남구테헤란로 152"},
        {Ref::date(0), u"2004-01-02"}, {Ref::date(1), u"2004-01-03"}, {Ref::date(3), u"2004-01-05"},
        {Ref::text(7), u"옛 기간 1줄"}, {Ref::text(8), u"옛 기간 2줄"}, {Ref::text(4), u""}, {Ref::text(5), u""}, {Ref::date(2), u""},
        {Ref::cell(kItems, 1, 1), u"자택"}, {Ref::cell(kItems, 2, 1), u"원인 1"}, {Ref::cell(kItems, 3, 1), u"원인 2"},
        {Ref::cell(kItems, 4, 1), u"소견 1"}, {Ref::cell(kItems, 11, 1), u"소견 8"}, {Ref::cell(kItems, 12, 1), u""},
        {Ref::cell(kOpinions, 1, 1), u"의견 1"}, {Ref::cell(kOpinions, 4, 1), u"의견 4"}, {Ref::cell(kOpinions, 5, 1), u""},
        {Ref::cell(0, 1, 1), u"K29.7"}, {Ref::cell(0, 2, 1), u""},
    };
    for (const auto& [r, v] : shownNow) EXPECT_EQ(read(r), QString::fromUtf16(v)) << int(r.ctl) << " " << r.index << " " << r.row;
    // The old lines fit none of the fixed periods, so 기타 is chosen and the two boxes for them are
    // shown beside it.
    EXPECT_EQ(period(), FrmDiagnose80::kOther);
    EXPECT_TRUE(earlierLinesShown());
    const sheet::Sheet& p = print();
    // Rows 23 and 24 normally carry the list of periods with its marks; for this record the two
    // old lines take their place.
    EXPECT_EQ(p.text(4, 23), QStringLiteral("옛 기간 1줄"));
    EXPECT_EQ(p.text(4, 24), QStringLiteral("옛 기간 2줄"));
    EXPECT_EQ(p.text(4, 8), QStringLiteral("김영희"));

    // saved, it is of the current layout, its period "기타" without a text of its own; the old lines stay stored
    saveWithoutPrint();
    const QString k = key("0001");
    // The address is now whole in tt16, the patient's number and sex are filled in, and the first
    // opinion has moved from tt31 to tt34. tt32 becomes ^^4^^: code 4, no text and no date.
    const std::pair<const char*, const char16_t*> fields[] = {{"tt32", u"^^4^^"}, {"tt29", u"옛 기간 1줄"}, {"tt30", u"옛 기간 2줄"}, {"tt17", u" "},
                                                              {"tt16", u"서울특별시 강남구테헤란로 152"}, {"tt2", u"김영희"}, {"tt10", u"00124"},
                                                              {"tt39", u"8211052234568"}, {"tt50", u"여"}, {"tt31", u" "}, {"tt34", u"의견 1"}};
    for (const auto& [f, v] : fields) EXPECT_EQ(field(k, f), QString::fromUtf16(v)) << f;
    // the save's new sheet hides the old lines, and a new certificate prints its own period (the "기타" it kept)
    EXPECT_FALSE(earlierLinesShown());
    EXPECT_TRUE(form->Loaded_Period().isEmpty());
    EXPECT_EQ(period(), FrmDiagnose80::kOther);
    // A new sheet after a save has no number yet, and the chart's Enter supplies one.
    form->DiagMask_Enter(0);  // the next number, under which the print stores it
    EXPECT_EQ(print().text(4, 24), QStringLiteral("ㆍ1년 이상(   )   ㆍ기타(  ) "));

    // an earlier record with its own registration number keeps it; the sex comes from it
    lookUp(QStringLiteral("0002"));
    // The seventh digit is 4, so the patient is a woman born after 2000. The record's own sex
    // field is blank, and 여 can only come from this number.
    EXPECT_EQ(read(Ref::mask(2)), QStringLiteral("0312154123456"));
    EXPECT_EQ(read(Ref::text(1)), QStringLiteral("여"));
    // a number that finds nothing after it: no earlier period is left to print
    lookUp(QStringLiteral("0009"));
    EXPECT_TRUE(form->Loaded_Period().isEmpty());
    EXPECT_FALSE(earlierLinesShown());
    EXPECT_TRUE(print().text(4, 24).startsWith(QStringLiteral("ㆍ1년 이상(   )   ㆍ기타( ")));
}

// Once saved, an earlier record carries a current code but still its old lines, and has to print
// as before. The second half shows the two ways out of that state: a fixed period or a typed one.
TEST_F(FrmDiagnose80Test, AnEarlierRecordSavedAgainKeepsItsPeriodLinesUntilAPeriodIsChosenAndReprintsAsFirstPrinted) {
    insertEarlierRecord(QStringLiteral("0001"), QStringLiteral("8211052234568"));
    open(QStringLiteral("00124"));
    lookUp(QStringLiteral("0001"));
    // A copy and not a reference, because it is compared with a print made by another window much
    // later.
    const sheet::Sheet first = print();
    saveWithoutPrint();
    EXPECT_EQ(field(key("0001"), "tt29"), QStringLiteral("옛 기간 1줄"));
    EXPECT_EQ(field(key("0001"), "tt30"), QStringLiteral("옛 기간 2줄"));

    // opened again in a fresh screen: the lines beside "기타", the twelfth line empty, printed as the first time
    form.reset();
    Start_Chart_No.clear();  // as the issued-certificate list's opening empties it
    openListed(QStringLiteral("00124"), QStringLiteral("0001"));
    EXPECT_TRUE(form->Loaded_Period().startsWith(QStringLiteral("^^4^")));
    EXPECT_TRUE(earlierLinesShown());
    EXPECT_EQ(read(Ref::text(7)), QStringLiteral("옛 기간 1줄"));
    EXPECT_EQ(read(Ref::text(8)), QStringLiteral("옛 기간 2줄"));
    // tt29 is the twelfth line in the current layout and the first old period line here. It must
    // appear once, as the period line, and leave the twelfth line empty.
    EXPECT_EQ(cell(kItems, 12), QString());
    const sheet::Sheet again = print();
    EXPECT_EQ(again.text(4, 23), QStringLiteral("옛 기간 1줄"));
    EXPECT_EQ(again.text(4, 24), QStringLiteral("옛 기간 2줄"));
    // All 41 rows and 11 columns are compared, so a difference outside the period lines would be
    // found too.
    for (int r = 1; r <= 41; ++r)
        for (int c = 1; c <= 11; ++c) EXPECT_EQ(again.text(c, r), first.text(c, r)) << c << "," << r;

    // the twelfth line shares its field with the first old line: a save of both is refused, nothing changes
    form->DiagSpread(kItems).setText(1, 12, QStringLiteral("12째 줄"));
    messages.clear();
    press(Qt::Key_Insert);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("10. 일반 상태와 운동 능력 3줄"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(field(key("0001"), "tt29"), QStringLiteral("옛 기간 1줄"));
    EXPECT_EQ(cell(kItems, 12), QStringLiteral("12째 줄"));  // the sheet stays

    // a period chosen or typed is stored and printed as such; the old lines are no longer stored
    const struct {
        int period;
        const char* other;
        const char16_t* tt32;
        const char16_t* row24;
    } chosen[] = {{3, "", u"^^3^", u"ㆍ1년 이상( V )   ㆍ기타(                      )"}, {FrmDiagnose80::kOther, "2년", u"^^4^2년^", u"ㆍ1년 이상(   )   ㆍ기타( 2년 ) "}};
    for (const auto& c : chosen) {
        // Each round needs an untouched earlier record, and the one above has already been saved
        // in the current layout. So the window is closed, the table emptied and the record written
        // anew.
        form.reset();
        ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("DELETE FROM Diagnose")));
        insertEarlierRecord(QStringLiteral("0001"), QStringLiteral("8211052234568"));
        openListed(QStringLiteral("00124"), QStringLiteral("0001"));
        form->optionGroup(FrmDiagnose80::kPeriod)->choose(c.period);
        form->setControlText(Ref::text(4), QString::fromUtf8(c.other));
        // The same entry that was refused above is taken now: with a period chosen tt29 is free
        // for the twelfth line, and tt30 goes back to one blank.
        form->DiagSpread(kItems).setText(1, 12, QStringLiteral("12째 줄"));
        saveWithoutPrint();
        EXPECT_EQ(field(key("0001"), "tt32"), QString::fromUtf16(c.tt32)) << c.period;
        EXPECT_EQ(field(key("0001"), "tt29"), QStringLiteral("12째 줄")) << c.period;
        EXPECT_EQ(field(key("0001"), "tt30"), QStringLiteral(" ")) << c.period;
        lookUp(QStringLiteral("0001"));
        EXPECT_FALSE(earlierLinesShown());
        EXPECT_EQ(cell(kItems, 12), QStringLiteral("12째 줄"));
        EXPECT_EQ(print().text(4, 24), QString::fromUtf16(c.row24)) << c.period;
    }
}

TEST_F(FrmDiagnose80Test, ThePrintFillsTheSheetDesignedIntoTheScreenWhateverTheDataFolderHolds) {
    // a clinic's layout files of the same names change nothing of this print
    const QString design = QStringLiteral("qel-sheet 1\nsheet cols=11 rows=41\ncell 5,2 text=\"다른 양식\"\n");
    // The files are written before the window opens, so they would be found if the window looked
    // for them at any point. One read in its place would put 다른 양식 in the title cell checked
    // below.
    for (const char* name : {"frmdiagnose80_print.ss2", "diagprint8.ss2"}) {
        QFile f(root() + QStringLiteral("/ss_tab/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(design.toUtf8());
    }
    open(QStringLiteral("00123"));
    fillEverything();
    // Leading blanks are how a user indents a line, so the print must not trim them.
    form->DiagSpread(kItems).setText(1, 1, QStringLiteral("  들여 쓴 줄"));
    const sheet::Sheet& p = print();
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("진단서를 출력 합니다."));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("진단서 출력"));
    // Cells are column and row. Labels and values share a cell in places, such as 병록번호: 00123, and
    // today's date is taken apart by position: four characters of year, then two each for month
    // and day past the dashes.
    const struct {
        int col, row;
        QString text;
    } cells[] = {
        {5, 2, QStringLiteral(" 병 사 용 진 단 서 ")}, {3, 5, QStringLiteral("병록번호: 00123")}, {3, 6, QStringLiteral("연 번 호: ") + number("0001")},
        {4, 8, QStringLiteral("홍길동")}, {7, 8, QStringLiteral("750320-1123455")}, {10, 8, QStringLiteral("남")},
        {4, 9, QStringLiteral("서울특별시 중구 세종대로 110서울빌딩 301호")}, {10, 9, QStringLiteral("학생")},
        {4, 10, QStringLiteral("[J06.9]상세불명의 급성 상기도감염")}, {10, 10, QStringLiteral("2026-01-05")}, {10, 11, QStringLiteral("2026-01-07")},
        {4, 11, QStringLiteral("  들여 쓴 줄")}, {4, 22, QStringLiteral("12줄: 좌측 슬관절 '통증'")},
        {4, 23, QStringLiteral("ㆍ3개월 미만(   )   ㆍ3개월 이상(   )  ㆍ6개월 이상(   )  ")}, {4, 24, QStringLiteral("ㆍ1년 이상(   )   ㆍ기타( 2년 ) ")},
        {4, 25, QStringLiteral("의견 1")}, {4, 29, QStringLiteral("의견 5")}, {5, 30, QStringLiteral("MRI")}, {5, 31, QStringLiteral("X-ray 2매")},
        {10, 30, QStringLiteral("2026-01-09")},
        {6, 34, QStringLiteral("     %1 년 %2 월 %3 일").arg(kToday.left(4), kToday.mid(5, 2), kToday.mid(8, 2))},
        {3, 35, QStringLiteral("병.의원 주소 : 서울특별시 중구 세종대로 110 한빛빌딩 2층")}, {3, 36, QStringLiteral("병.의 원 명  : 11223344  한빛의원")},
        {7, 36, QStringLiteral("    전화 : 02-123-4567, 02-123-4568")}, {3, 37, QStringLiteral("의사면허번호 : 제 12345호 내과 전문의")},
        {7, 37, QStringLiteral("의사성명 : 김민준  (인)")}, {2, 40, QStringLiteral("진단서는 병역처분에 중요한 자료가 되므로 발급에 정확을 기하여 주시기 바랍니다.")},
    };
    for (const auto& c : cells) EXPECT_EQ(p.text(c.col, c.row), c.text) << c.col << "," << c.row;
    for (int r = 1; r <= 41; ++r)  // only the first diagnosis prints
        for (int c = 1; c <= 11; ++c) EXPECT_FALSE(p.text(c, r).contains(QStringLiteral("M23.2"))) << c << "," << r;

    // the period marked as chosen; the first row ends in two blanks for every period but the shortest
    const char16_t* const marked[][2] = {
        {u"ㆍ3개월 미만( V )   ㆍ3개월 이상(   )  ㆍ6개월 이상(   )", u"ㆍ1년 이상(   )   ㆍ기타(                      )"},
        {u"ㆍ3개월 미만(   )   ㆍ3개월 이상( V )  ㆍ6개월 이상(   )  ", u"ㆍ1년 이상(   )   ㆍ기타(                      )"},
        {u"ㆍ3개월 미만(   )   ㆍ3개월 이상(   )  ㆍ6개월 이상( V )  ", u"ㆍ1년 이상(   )   ㆍ기타(                      )"},
        {u"ㆍ3개월 미만(   )   ㆍ3개월 이상(   )  ㆍ6개월 이상(   )  ", u"ㆍ1년 이상( V )   ㆍ기타(                      )"},
    };
    for (int i = 0; i < 4; ++i) {
        // The click also empties the 2년 filled in before, so the brackets after 기타 print as a wide
        // blank space here, while the print above had the text in them.
        QTest::mouseClick(form->Option1(i), Qt::LeftButton);
        const sheet::Sheet& again = print();
        EXPECT_EQ(again.text(4, 23), QString::fromUtf16(marked[i][0])) << i;
        EXPECT_EQ(again.text(4, 24), QString::fromUtf16(marked[i][1])) << i;
    }
}

// Return and Down both move on, and the order is the form's and not that of the box numbers. From
// the second date the focus enters the first cell of the diagnoses, and from the other period the
// first opinion.
TEST_F(FrmDiagnose80Test, EnterFollowsTheFormsOrder) {
    open(QStringLiteral("00123"));
    walk(Ref::text(0), {{Qt::Key_Return, Ref::mask(2)}, {Qt::Key_Down, Ref::text(1)}, {Qt::Key_Return, Ref::text(2)},
                        {Qt::Key_Down, Ref::text(3)}, {Qt::Key_Return, Ref::date(0)}, {Qt::Key_Return, Ref::date(1)},
                        {Qt::Key_Return, Ref::cell(0, 1, 1)}});
    walk(Ref::text(4), {{Qt::Key_Return, Ref::cell(kOpinions, 1, 1)}});
    walk(Ref::text(5), {{Qt::Key_Return, Ref::text(6)}, {Qt::Key_Return, Ref::date(2)}, {Qt::Key_Return, Ref::date(3)},
                        {Qt::Key_Return, Ref::command(0)}});
    // the chart number's Enter ends in the name, the number's in the registration number
    form->focusChartBox();
    // Enter in the chart box ends in the name, so the patient can be checked, while a chart handed
    // over on opening goes straight to the diagnoses.
    QTest::keyClick(form->Diagmask(0), Qt::Key_Return);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    form->Diagmask(1)->setFocus();
    QTest::keyClick(form->Diagmask(1), Qt::Key_Down);
    EXPECT_TRUE(form->Diagmask(2)->hasFocus());
}

// Fills the text boxes and grid cells to the byte width of their stored fields and prints the
// result. This ties storage to the print: a field made wider, or a cell made narrower, shows up
// here.
TEST_F(FrmDiagnose80Test, TheWidestValuesASaveTakesPrintWhole) {
    open(QStringLiteral("00123"));
    // The widths come from the store itself, so the test follows them when they change. Setting
    // the text directly goes past the typing limits, which count characters and may stop sooner.
    for (const auto& [ref, bytes] : form->store().fieldWidths())
        if (ref.ctl == Ctl::Text || ref.isCell()) form->setControlText(ref, widestText(bytes));
    // Together with the ^ between them the two lines take 39 + 1 + 40 = 80 bytes of their shared
    // field.
    form->setControlText(Ref::text(5), widestText(39));  // the two examination lines share their field
    form->setControlText(Ref::text(6), widestText(40));
    form->optionGroup(FrmDiagnose80::kPeriod)->choose(FrmDiagnose80::kOther);
    messages.answerYes();
    press(Qt::Key_Insert);
    // Checked before the print, because a value one byte too wide would be refused and nothing
    // would be stored; the recorded messages then tell which box it was.
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(printer.actions.size(), 1u);
    expectDrawnWhole(0.85);
}

}  // namespace
