// The referral letter's screen: the switch to the surgery record with its captions, stored and restored, kept by
// new sheets, followed by the print question and the printed title; one serial for both documents; the field
// map's round trip; its print with the address row and the layout's own footer.
#include <QFile>
#include <QRadioButton>

#include "DemoFolder.h"
#include "FrmDiagnose1.h"
#include "KindWindowTest.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/widgets/CommandButton.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

constexpr int kSwitch = FrmDiagnose1::kDocument;
constexpr int kReferral = 20, kSurgery = 21;  // the switch's buttons

class FrmDiagnose1Test : public KindWindowTest<FrmDiagnose1> {
protected:
    // The header's title and the findings' heading show the document chosen.
    void expectDocument(bool surgery, int line) {
        EXPECT_EQ(form->optionGroup(kSwitch)->chosen(), surgery ? 1 : 0) << "line " << line;
        EXPECT_EQ(form->formTitle(), surgery ? QStringLiteral("수 술 기 록 부") : QStringLiteral("진 료 의 뢰 서")) << "line " << line;
        EXPECT_EQ(form->DiagPanel(FrmDiagnose0::kFindingsLabel)->caption(),
                  surgery ? QStringLiteral("수 술 기 록") : QStringLiteral("환자상태 및 진 료 소 견"))
            << "line " << line;
        EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("진 료 의 뢰 서"))) << "line " << line;
    }
    void save() {
        messages.answerNo();
        press(Qt::Key_Insert);
    }
    void load(const char* serial) {
        form->setControlText(Ref::mask(1), kYear + QString::fromLatin1(serial));
        form->DiagMask_Enter(1);
    }
};

}  // namespace

TEST_F(FrmDiagnose1Test, TheSwitchIsStoredRestoredAndKeptByNewSheets) {
    open(QStringLiteral("00123"));
    expectDocument(false, __LINE__);
    // the switch by the design's names: its two buttons in their panel, the findings' heading following it
    EXPECT_EQ(form->Option1(0)->text(), QStringLiteral("진료의뢰서"));
    EXPECT_EQ(form->Option1(1)->text(), QStringLiteral("수술기록부"));
    EXPECT_TRUE(form->Option1(0)->isChecked());
    for (const QRadioButton* o : {form->Option1(0), form->Option1(1)})
        EXPECT_TRUE(form->SSPanel17()->geometry().contains(o->geometry())) << o->text().toStdString();
    EXPECT_EQ(form->SSPanel13()->caption(), QStringLiteral("환자상태 및 진 료 소 견"));
    EXPECT_EQ(form->DiagPanel(2)->caption(), QStringLiteral("명    칭 : 한빛의원   전화 및 FAX : 02-123-4567, 02-123-4568"));
    EXPECT_EQ(form->DiagSpread(0).effective(1, 1).latinInput, 0);  // the input mode stays as the user sets it

    form->DiagOption(kSurgery)->click();
    expectDocument(true, __LINE__);
    save();  // a surgery record, 0001
    ASSERT_EQ(stored(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(field(key("0001"), "tn10"), QStringLiteral("-1"));
    expectDocument(true, __LINE__);  // the new sheet after the save keeps the mode

    // the next number serves either document; a referral letter is stored 0
    form->DiagMask_Enter(0);
    EXPECT_EQ(form->controlText(Ref::mask(1)), kYear + QStringLiteral("0002"));
    form->DiagOption(kReferral)->click();
    save();
    EXPECT_EQ(field(key("0002"), "tn10"), QStringLiteral("0"));

    // each loads as what it was stored as, whatever the screen showed; a stored 1 is a surgery record too
    form->DiagOption(kReferral)->click();
    load("0001");
    expectDocument(true, __LINE__);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("진 료 의 뢰 서     수정"));
    load("0002");
    expectDocument(false, __LINE__);
    ASSERT_FALSE(execute(Diagnose_Db_Path, QStringLiteral("UPDATE Diagnose SET tn10 = 1 WHERE \"Key\" = ?"), {key("0002")}));
    load("0002");
    expectDocument(true, __LINE__);

    // the print question follows the switch
    for (const int button : {kSurgery, kReferral}) {
        form->DiagOption(button)->click();
        messages.clear();
        messages.answerNo();
        press(Qt::Key_F7);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, button == kSurgery ? QStringLiteral("수술기록부를 출력 합니다.") : QStringLiteral("진료의뢰서를 출력 합니다."));
        EXPECT_EQ(messages.shown()[0].title, button == kSurgery ? QStringLiteral("수술기록부 출력") : QStringLiteral("진료의뢰서 출력"));
    }
    EXPECT_TRUE(printer.actions.empty());
}

TEST_F(FrmDiagnose1Test, TheFieldMapRoundTrip) {
    open(QStringLiteral("00124"));
    form->DiagOption(kSurgery)->click();
    std::vector<Sample> samples = {
        {Ref::text(0), QStringLiteral("11")},          {Ref::text(1), QStringLiteral("국민건강보험공단")},
        {Ref::text(2), QStringLiteral("52345678901")}, {Ref::text(3), QStringLiteral("김철수")},
        {Ref::mask(2), QStringLiteral("7908151123408")}, {Ref::text(4), QStringLiteral("김영희")},
        {Ref::mask(3), QStringLiteral("8211052234568")}, {Ref::text(5), QStringLiteral("주소 첫 줄")},
        {Ref::text(6), QStringLiteral("주소 둘째 줄")}, {Ref::date(0), kYear + QStringLiteral("-10-01")},
        {Ref::date(1), kYear + QStringLiteral("-10-31")}, {Ref::date(2), kYear + QStringLiteral("-11-02")},
        {Ref::options(FrmDiagnose0::kCare), QStringLiteral("0")}, {Ref::options(kSwitch), QStringLiteral("1"), true},
        {Ref::cell(0, 2, 1), QStringLiteral("K30")},    {Ref::cell(0, 2, 2), QStringLiteral("기능성 소화불량")},
        {Ref::cell(FrmDiagnose0::kFindings, 1, 1), QStringLiteral("수술명: 충수절제술")},
        {Ref::cell(FrmDiagnose0::kFindings, 17, 1), QStringLiteral("마지막 줄")},
    };
    roundTrip(samples);
    expectDocument(true, __LINE__);
    EXPECT_EQ(field(key("0001"), "tn1"), QStringLiteral("1"));
    EXPECT_EQ(field(key("0001"), "Sw"), QStringLiteral("01"));
}

TEST_F(FrmDiagnose1Test, ThePrintedTitleAndLabelsFollowTheSwitch) {
    open(QStringLiteral("00124"));
    Setup_Value[8] = QStringLiteral("서울특별시 중구 세종대로 110");
    QFile marker(root() + QStringLiteral("/diag.ini"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const QString designFooter = form->PrintSpread().print().footer;
    const QString issueLabel = form->PrintSpread().text(4, 32);
    ASSERT_FALSE(issueLabel.isEmpty());  // the form's own label beside the issue date
    const struct {
        int button;
        const char16_t *title, *c19, *c21, *c23;
    } cases[] = {
        {kReferral, u"      진 료 의 뢰 서", u"환자상태 및", u"", u"진료소견"},
        {kSurgery, u"      수 술 기 록 부", u"", u"수술기록", u""},
        {kSurgery, u"      수 술 기 록 부", u"", u"수술기록", u""},  // a second print of the same sheet
    };
    for (const auto& c : cases) {
        form->DiagOption(c.button)->click();
        messages.answerYes();
        press(Qt::Key_F7);
        ASSERT_FALSE(printer.actions.empty()) << messages.texts().join(u'|').toStdString();
        const sheet::Sheet& p = printer.actions.back().sheet;
        EXPECT_EQ(p.text(3, 2), QString::fromUtf16(c.title));
        EXPECT_EQ(p.text(2, 19), QString::fromUtf16(c.c19));
        EXPECT_EQ(p.text(2, 21), QString::fromUtf16(c.c21));
        EXPECT_EQ(p.text(2, 23), QString::fromUtf16(c.c23));
        EXPECT_EQ(p.text(5, 32), kToday);
        EXPECT_EQ(p.text(4, 32), issueLabel);
        EXPECT_EQ(p.text(3, 3), QStringLiteral("11"));
        EXPECT_EQ(p.text(3, 5), QStringLiteral("김영희"));
        EXPECT_EQ(p.text(3, 38), QStringLiteral("명    칭 : 한빛의원   전화 및 FAX : 02-123-4567, 02-123-4568"));
        EXPECT_EQ(p.text(3, 41), QStringLiteral("주    소 : 서울특별시 중구 세종대로 110"));
        EXPECT_EQ(p.maxRows(), 42);
        EXPECT_EQ(p.print().footer, designFooter);  // the layout's own footer
    }
    ASSERT_EQ(printer.actions.size(), 3u);
    // the marker file's rows are inserted and the sheet cut back to 42 rows at every print: the same page again
    EXPECT_EQ(QString::fromUtf8(sheet::writeLayout(printer.actions[2].sheet)), QString::fromUtf8(sheet::writeLayout(printer.actions[1].sheet)));
    EXPECT_EQ(stored(), 0);  // printing stores nothing: the page names no number
}
