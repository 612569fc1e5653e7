// Nothing of one patient reaches another patient's certificate, on every kind's screen: a sheet filled for the
// handed-over patient, the chart box entered without a new sheet (the screen come back to), another patient's
// number typed and Enter, Down or the focus leaving the box: the sheet then holds nothing of the first patient but
// what the kind carries over on purpose. Before that number is looked up a save and a print are refused and the
// sheet stays whole. A click into the chart box begins a new sheet also right after a message box.
#include <QComboBox>

#include "FrmDIagnose17.h"
#include "FrmDIagnose18.h"
#include "FrmDIagnose19.h"
#include "FrmDiagnose0.h"
#include "FrmDiagnose1.h"
#include "FrmDiagnose10.h"
#include "FrmDiagnose11.h"
#include "FrmDiagnose12.h"
#include "FrmDiagnose13.h"
#include "FrmDiagnose14.h"
#include "FrmDiagnose15.h"
#include "FrmDiagnose16.h"
#include "FrmDiagnose2.h"
#include "FrmDiagnose25.h"
#include "FrmDiagnose26.h"
#include "FrmDiagnose3.h"
#include "FrmDiagnose4.h"
#include "FrmDiagnose5.h"
#include "FrmDiagnose6.h"
#include "FrmDiagnose7.h"
#include "FrmDiagnose80.h"
#include "FrmDiagnose9.h"
#include "KindWindowTest.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

const QString kFirst = QStringLiteral("00123"), kNext = QStringLiteral("00124");

struct Kind {
    const char* name;
    std::function<std::unique_ptr<Diag_Form>()> make;
    std::vector<Ref> carriedOver;  // what the kind's new sheets keep on purpose: no patient's
};

template <class F>
std::function<std::unique_ptr<Diag_Form>()> maker() {
    return [] { return std::make_unique<F>(); };
}

std::vector<Kind> kinds() {
    return {
        {"00", maker<FrmDiagnose0>(), {}},
        {"01", maker<FrmDiagnose1>(), {Ref::options(FrmDiagnose1::kDocument)}},
        {"02", maker<FrmDiagnose2>(), {}},
        {"03", maker<FrmDiagnose3>(), {Ref::options(FrmDiagnose3::kPeriodGroup)}},
        {"04", maker<FrmDiagnose4>(), {}},
        {"05", maker<FrmDiagnose5>(), {}},
        {"06", maker<FrmDiagnose6>(), {}},
        {"07", maker<FrmDiagnose7>(), {}},
        {"08", maker<FrmDiagnose80>(), {Ref::options(FrmDiagnose80::kPeriod)}},  // the chosen period
        {"09", maker<FrmDiagnose9>(), {}},
        {"10", maker<FrmDiagnose10>(), {}},
        {"11", maker<FrmDiagnose11>(), {}},
        {"12", maker<FrmDiagnose12>(), {}},
        {"13", maker<FrmDiagnose13>(), {Ref::text(37)}},  // the doctor's name
        {"14", maker<FrmDiagnose14>(), {Ref::check(FrmDiagnose14::kNoDiseases)}},
        {"17", maker<FrmDIagnose17>(), {}},
        {"18", maker<FrmDIagnose18>(), {FrmDIagnose18::kIssue}},
        {"19", maker<FrmDIagnose19>(), {Ref::date(3)}},  // the issue date
        {"25", maker<FrmDiagnose25>(), {}},
        {"26", maker<FrmDiagnose26>(), {Ref::check(0)}},  // "학교 제출용"
        {"98", maker<FrmDiagnose15>(), {}},
        // the certifying doctor's lines; the clinic's vaccines beside the doses
        {"99", maker<FrmDiagnose16>(), {Ref::cell(FrmDiagnose16::kDoctor, 1, 1), Ref::cell(FrmDiagnose16::kDoctor, 2, 1),
                                        Ref::cell(FrmDiagnose16::kDoctor, 3, 1), Ref::cell(FrmDiagnose16::kVaccines, 3, 1)}},
    };
}

enum class Route { Enter, Down, FocusLeaves };

class AnotherPatientTest : public KindWindowTest<Diag_Form>, public ::testing::WithParamInterface<Kind> {
protected:
    // Every control a clerk fills: the kind's boxes, ticks, lists and options, the first rows of its grids, the
    // issue date; not the chart and number boxes.
    std::vector<Ref> controls() const {
        std::vector<Ref> refs;
        const KindSpec& s = form->spec();
        for (const HeaderBox& b : s.header.boxes)
            if (b.index >= 2 || (b.index == 1 && !s.numbered)) refs.push_back(Ref::mask(b.index));
        const auto add = [&refs](const Ref& r) {
            if (std::find(refs.begin(), refs.end(), r) == refs.end()) refs.push_back(r);
        };
        for (const ControlSpec& c : s.controls) {
            switch (c.ref.ctl) {
                case Ctl::Text:
                case Ctl::Mask:
                case Ctl::Date:
                case Ctl::Check:
                case Ctl::Combo: add(c.ref); break;
                case Ctl::Option: add(Ref::options(c.group)); break;
                case Ctl::Grid: {
                    const sheet::Sheet& g = form->DiagSpread(c.ref.index);
                    for (int row = 1; row <= std::min(g.maxRows(), 3); ++row)
                        for (int col = 1; col <= g.maxCols(); ++col)
                            if (g.cellType(col, row) != sheet::CellType::Static) add(Ref::cell(c.ref.index, row, col));
                    break;
                }
                default: break;
            }
        }
        if (s.issueDate.valid()) add(s.issueDate);
        return refs;
    }
    std::map<Ref, QString> values(const std::vector<Ref>& refs) const {
        std::map<Ref, QString> v;
        for (const Ref& r : refs) v[r] = read(r);
        return v;
    }
    // A value unlike `shown` that the control takes.
    void fillUnlike(const Ref& r, const QString& shown) {
        switch (r.ctl) {
            case Ctl::Check: form->DiagCheck(r.index)->setChecked(shown != u"1"); break;
            case Ctl::Combo: {
                QComboBox* c = form->listBox(r.index);
                c->setCurrentIndex(c->currentIndex() + 1 < c->count() ? c->currentIndex() + 1 : 0);
                break;
            }
            case Ctl::Option: {
                ui::OptionGroup* g = form->optionGroup(r.index);
                g->choose((shown.toInt() + 1) % g->count());
                break;
            }
            case Ctl::Date: form->setControlText(r, QStringLiteral("2001-02-03")); break;
            case Ctl::Mask: form->setControlText(r, QStringLiteral("11")); break;
            default: form->setControlText(r, QStringLiteral("앞 환자 값")); break;
        }
    }
    // What the next patient's own sheet shows: his screen given him by a hand-over.
    std::map<Ref, QString> nextPatientsSheet() {
        open(GetParam().make(), kNext);
        const std::map<Ref, QString> v = values(controls());
        form.reset();
        return v;
    }
    // The first patient's sheet filled with values his look-up did not give and the next patient's sheet does not
    // show, the chart box entered by the screen's activation: what the sheet holds.
    std::map<Ref, QString> firstPatientsFilledSheet(const std::map<Ref, QString>& next) {
        open(GetParam().make(), kFirst);
        chartBoxFocusedByActivation();
        for (const auto& [r, value] : next) fillUnlike(r, value);
        return values(controls());
    }
    // The sheet holds nothing of `first` that the next patient's sheet does not show too, nor anything kept.
    void expectNothingOf(const std::map<Ref, QString>& first, const std::map<Ref, QString>& next, const char* route) {
        const std::vector<Ref>& kept = GetParam().carriedOver;
        for (const auto& [r, value] : first) {
            if (std::find(kept.begin(), kept.end(), r) != kept.end() || value == next.at(r)) continue;
            EXPECT_NE(read(r), value) << route << ": " << name(r) << " outlived the change of patient";
        }
        EXPECT_EQ(read(Ref::mask(0)), kNext) << route;
        if (form->spec().numbered) {
            EXPECT_EQ(read(Ref::mask(1)).size(), 8) << route << ": the next patient's number proposed";
        }
    }
};

}  // namespace

TEST_P(AnotherPatientTest, AnotherPatientsNumberBeginsHisOwnSheet) {
    const std::map<Ref, QString> next = nextPatientsSheet();
    const struct {
        Route route;
        const char* name;
    } routes[] = {{Route::Enter, "Enter"}, {Route::Down, "Down"}, {Route::FocusLeaves, "the focus leaving the box"}};
    for (const auto& r : routes) {
        const std::map<Ref, QString> first = firstPatientsFilledSheet(next);
        form->setControlText(Ref::mask(0), kNext);
        switch (r.route) {
            case Route::Enter: press(Qt::Key_Return); break;
            case Route::Down: press(Qt::Key_Down); break;
            case Route::FocusLeaves:
                QTest::keyClick(form->Diagmask(0), Qt::Key_Tab);
                ASSERT_FALSE(form->Diagmask(0)->hasFocus());
                break;
        }
        expectNothingOf(first, next, r.name);
        form.reset();
    }
}

TEST_P(AnotherPatientTest, ASaveOrAPrintBeforeTheNumberIsLookedUpIsRefused) {
    const std::map<Ref, QString> next = nextPatientsSheet();
    const std::map<Ref, QString> first = firstPatientsFilledSheet(next);
    form->setControlText(Ref::mask(0), kNext);
    messages.clear();
    messages.answerYes();  // a print question, were one asked
    press(Qt::Key_Insert);
    press(Qt::Key_F7);
    ASSERT_EQ(messages.shown().size(), 2u) << allMessages().toStdString();
    for (const auto& [shown, notDone] : {std::pair{0, u"저장하지 않았습니다."}, std::pair{1, u"출력하지 않았습니다."}}) {
        const QString text = messages.texts()[shown];
        EXPECT_TRUE(text.contains(QStringLiteral(" 00124은(는) 화면에 있는 환자(")) && text.contains(QStringLiteral(" 00123)의 번호가 아닙니다.")) &&
                    text.endsWith(QString::fromUtf16(notDone)))
            << text.toStdString();
    }
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(printer.actions.empty());
    EXPECT_EQ(values(controls()), first);  // the sheet as it was, the number as typed
    EXPECT_EQ(read(Ref::mask(0)), kNext);
}

// A clerk on the next patient's sheet types the number of the first patient's certificate and Enter: the sheet
// shows that certificate with its own patient, as the first patient's chart number and then its number show it, or (a kind that
// keeps its certificates by chart number) no certificate of the first patient at all; never the first patient's
// certificate under the next patient's name, which a save would then store as his.
TEST_P(AnotherPatientTest, AnotherPatientsCertificateByItsNumberComesWithItsOwnPatient) {
    const std::map<Ref, QString> next = nextPatientsSheet();
    open(GetParam().make(), kFirst);
    if (!form->spec().numbered || !form->spec().numberEnterLoads) GTEST_SKIP() << "the number box loads nothing";
    for (const auto& [r, value] : next) fillUnlike(r, value);
    const QString number = read(Ref::mask(1));
    saveWithoutPrint();
    enterChart(kFirst);  // the certificate as its own patient's sheet opens it
    lookUp(number.mid(4));
    ASSERT_EQ(read(Ref::mask(0)), kFirst);
    std::map<Ref, QString> own = values(controls());
    const std::map<Ref, QString> kept = own;
    for (const Ref& r : GetParam().carriedOver) own.erase(r);  // what a new sheet keeps is not the certificate's
    form.reset();

    open(GetParam().make(), kNext);
    // what new sheets keep as the first screen kept it (an issue date, at which a look-up works the age out)
    for (const Ref& r : GetParam().carriedOver)
        if (kept.count(r)) set({r, kept.at(r)});
    lookUp(number.mid(4));
    if (read(Ref::mask(0)) == kFirst) {
        for (const auto& [r, value] : own) EXPECT_EQ(read(r), value) << name(r);
    } else {
        expectNothingOf(own, next, "the number's Enter");
    }
}

// A click into the chart box begins a new sheet of the patient whatever window was in front when it came: right
// after a message box of the screen's own, where nothing gave the focus back and the click lands before the screen
// is active again, it does what it does on the active screen. The screen's activation alone, the focus come back
// into the box, does what an activation does and no more.
TEST_P(AnotherPatientTest, AClickIntoTheChartBoxBeginsANewSheetAfterAMessageBoxAsAtAnyTime) {
    const std::map<Ref, QString> next = nextPatientsSheet();
    // the sheet as the screen shows it, the number and the caption with it
    const auto sheetNow = [this] {
        std::map<Ref, QString> v = values(controls());
        v[Ref::mask(1)] = read(Ref::mask(1));
        v[Ref::none()] = form->windowTitle();
        return v;
    };
    // the first patient's sheet filled, the focus in a box of its body
    const auto filledSheet = [&] {
        const std::map<Ref, QString> first = firstPatientsFilledSheet(next);
        Ref body = form->spec().firstField;
        for (const ControlSpec& c : form->spec().controls)
            if (c.ref.ctl == Ctl::Text) {
                body = c.ref;
                break;
            }
        form->focusRef(body);
        return sheetNow();
    };
    const auto chartBox = [this] { return form->Diagmask(form->spec().newSheetBox); };

    // what differs between two sheets, but in what the kind's new sheets keep (some kinds set it on the focus)
    const auto differences = [](const std::map<Ref, QString>& a, const std::map<Ref, QString>& b) {
        const std::vector<Ref>& kept = GetParam().carriedOver;
        std::string d;
        for (const auto& [r, value] : a)
            if (b.at(r) != value && std::find(kept.begin(), kept.end(), r) == kept.end())
                d += name(r) + " '" + value.toStdString() + "' / '" + b.at(r).toStdString() + "'; ";
        return d;
    };

    const std::map<Ref, QString> before = filledSheet();
    QTest::mouseClick(chartBox(), Qt::LeftButton);
    const std::map<Ref, QString> clicked = sheetNow();
    ASSERT_NE(clicked, before);
    form.reset();

    filledSheet();
    clickAfterOwnBox(chartBox());
    EXPECT_EQ(differences(sheetNow(), clicked), "");
    form.reset();

    // the activation alone does what an activation does, wherever the focus comes back to
    filledSheet();
    activateAnother();
    activate();
    const std::map<Ref, QString> activated = sheetNow();
    activateAnother();
    chartBox()->setFocus();
    activate();
    EXPECT_EQ(differences(sheetNow(), activated), "");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AnotherPatientTest, ::testing::ValuesIn(kinds()),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string("Kind") + i.param.name; });
