// A reprint prints what was stored: for every kind a sheet is filled as a clerk fills it (the handed-over patient,
// then every empty control), saved and printed; the stored certificate is opened in a fresh screen and printed
// again, and the two prints must be the same, cell by cell and page image by page image.
//
// With QEL_TEST_PICTURES naming a folder, the pages of both prints are written there as PNG files to be looked at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

#include "ClaimForm.h"
#include "DemoFolderTest.h"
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
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"
#include "platform/print/SheetPainter.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/Cp949.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

using namespace qel;
using namespace qel::cert;

namespace {

// The ways a stored certificate comes back into a fresh screen.
enum Route : unsigned {
    Listed = 1,    // as the issued-certificate list opens it: both boxes preset, loaded at the activation
    OwnList = 2,   // a double-click on its row in the screen's own List tab
    ByNumber = 4,  // the chart number's Enter, then the number's (a kind kept by chart number: the chart's alone)
};
constexpr unsigned kEveryRoute = Listed | OwnList | ByNumber;

struct KindCase {
    const char* name;
    std::function<Diag_Form*()> make;
    const char* chart;  // the hand-over; empty for a kind without a patient
    unsigned routes = kEveryRoute;
    // What the clerk's keys work out from the values typed (a count of days on Enter in a date box), before the
    // boxes still empty are typed into.
    std::function<void(Diag_Form&)> worked = nullptr;
    // A grid the vaccination database fills at every opening, not stored with the certificate: not typed into.
    int historyGrid = -1;
};

void PrintTo(const KindCase& k, std::ostream* os) { *os << k.name; }

template <class Form>
std::function<Diag_Form*()> maker() {
    return [] { return new Form; };
}

const KindCase kKinds[] = {
    {"k00", maker<FrmDiagnose0>(), "00123"},
    {"k01", maker<FrmDiagnose1>(), "00123"},
    {"k02", maker<FrmDiagnose2>(), "00123"},
    {"k03", maker<FrmDiagnose3>(), "00123"},
    {"k04", maker<FrmDiagnose4>(), "00127"},
    {"k05", maker<FrmDiagnose5>(), "00124"},
    {"k06", maker<FrmDiagnose6>(), "00123"},
    {"k07", maker<FrmDiagnose7>(), "00124"},
    {"k08", maker<FrmDiagnose80>(), "00123"},
    {"k09", maker<FrmDiagnose9>(), "00123"},
    {"k10", maker<FrmDiagnose10>(), "00123"},
    {"k11", maker<FrmDiagnose11>(), "00131"},
    {"k12", maker<FrmDiagnose12>(), "00131"},
    {"k13", maker<FrmDiagnose13>(), "00124"},
    {"k14", maker<FrmDiagnose14>(), "00123"},
    {"k17", maker<FrmDIagnose17>(), "00131"},
    {"k18", maker<FrmDIagnose18>(), "00125", kEveryRoute, nullptr, FrmDIagnose18::kVaccines},
    {"k19", maker<FrmDIagnose19>(), "00131"},
    // the claims, the extension application and the second treatment confirmation are not in the issued list
    {"k20", maker<FrmSin>(), "", OwnList | ByNumber},
    {"k21", maker<FrmJae>(), "", OwnList | ByNumber},
    {"k25", maker<FrmDiagnose25>(), "00131", OwnList | ByNumber},
    {"k26", maker<FrmDiagnose26>(), "00123", OwnList | ByNumber, [](Diag_Form& f) { static_cast<FrmDiagnose26&>(f).countDays(); }},
    {"k98", maker<FrmDiagnose15>(), "00123"},
    {"k99", maker<FrmDiagnose16>(), "00125", kEveryRoute, nullptr, FrmDiagnose16::kVaccines},
};

// A short text for a box of `bytes` bytes, told apart from the others by `n`.
QString sample(int n, int bytes) {
    QString s = QStringLiteral("기록%1").arg(n);
    while (!s.isEmpty() && text::cp949Length(s) > bytes) s.remove(0, 1);
    return s;
}

// A masked box's value: a date, a time or a date and time where the mask is one, else digits.
QString maskSample(const QString& mask) {
    const QString format = ui::MaskedEdit::momentFormat(mask);
    if (!format.isEmpty()) return QDateTime(QDate(2024, 3, 15), QTime(10, 30)).toString(format);
    const qsizetype positions = mask.count(u'#') + mask.count(u'&');
    return QStringLiteral("1234567890123456789012345678901234567890").left(positions);
}

constexpr int kGridRows = 60;  // the lines of a grid typed into: enough for every kind's continuation sheets
constexpr double kPictureDpi = 100;

// A print's pages as pictures.
std::vector<QImage> pictures(const sheet::Sheet& s) {
    const QSize a4 = QSizeF(210 / 25.4 * kPictureDpi, 297 / 25.4 * kPictureDpi).toSize();
    print::SheetPainter painter(s, {QSizeF(s.print().landscape ? a4.transposed() : a4), kPictureDpi});
    std::vector<QImage> out;
    for (int i = 0; i < painter.pageCount(); ++i) {
        QImage page(s.print().landscape ? a4.transposed() : a4, QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(kPictureDpi / 0.0254));  // the type in points as on paper
        page.setDotsPerMeterY(qRound(kPictureDpi / 0.0254));
        page.fill(Qt::white);
        QPainter p(&page);
        painter.paintPage(p, i);
        out.push_back(page);
    }
    return out;
}

// The cells whose texts differ between two printed sheets, "(col,row) 'first' / 'again'".
QStringList differentCells(const sheet::Sheet& a, const sheet::Sheet& b) {
    QStringList out;
    for (int r = 0; r <= std::max(a.maxRows(), b.maxRows()); ++r)
        for (int c = 0; c <= std::max(a.maxCols(), b.maxCols()); ++c)
            if (a.text(c, r) != b.text(c, r)) out << QStringLiteral("(%1,%2) '%3' / '%4'").arg(c).arg(r).arg(a.text(c, r), b.text(c, r));
    return out;
}

class ReprintTest : public qel::testing::DemoFolderTest, public ::testing::WithParamInterface<KindCase> {
protected:
    void TearDown() override {
        form.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    void show() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }
    void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), key);
    }

    // Every control the hand-over left empty gets a value: first what the clerk picks (dates, masked boxes,
    // options, ticks, lists), then what the kind works out of them, then the texts and the lines of every grid
    // (as many as make continuation sheets).
    void fillEmpty() {
        const std::map<Ref, int> limits = form->store().fieldWidths();
        // a box's or a cell's bytes (a cell of row 0 stands for its column), at most twelve
        const auto limitOf = [&limits](const Ref& r) {
            const std::vector<Ref> keys = r.ctl == Ctl::Grid ? std::vector{r, Ref::cell(r.index, 0, r.col), Ref::grid(r.index)} : std::vector{r};
            for (const Ref& k : keys)
                if (const auto it = limits.find(k); it != limits.end()) return std::min(it->second, 12);
            return 12;
        };
        // what the clerk sees and types into: the header's boxes are the certificate's name, not its contents
        const auto typed = [this](const Ref& r) {
            if (r == Ref::mask(0) || r == Ref::mask(1) || r.ctl == Ctl::Label || r.ctl == Ctl::Command) return false;
            if (r.ctl == Ctl::Grid && r.index == GetParam().historyGrid) return false;
            const ui::OptionGroup* g = r.ctl == Ctl::Option ? form->optionGroup(r.index) : nullptr;
            const QWidget* w = r.ctl == Ctl::Grid ? static_cast<const QWidget*>(form->DiagSpreadView(r.index))
                               : r.ctl == Ctl::Option ? (g && g->count() > 0 ? g->button(0) : nullptr)
                                                      : form->widgetOf(r);
            return w && w->isVisibleTo(form.get()) && w->isEnabled();
        };
        const SheetValues v = form->snapshot();
        std::vector<Ref> texts;
        for (const Ref& r : v.touched()) {
            if (!typed(r)) continue;
            switch (r.ctl) {
                case Ctl::Date:
                    if (form->controlText(r).isEmpty()) form->setControlText(r, QStringLiteral("2024-03-15"));
                    break;
                case Ctl::Mask:
                    if (form->controlText(r).isEmpty()) form->setControlText(r, maskSample(form->Diagmask(r.index)->mask()));
                    break;
                case Ctl::Option:
                    if (ui::OptionGroup* g = form->optionGroup(r.index); g && g->chosen() < 0) g->choose(g->count() - 1);
                    break;
                case Ctl::Check:  // of two ticks at most one of which is on, one already on is the pair's value
                    if (QCheckBox* c = form->DiagCheck(r.index); c && !c->isChecked() && !pairTicked(r.index)) c->setChecked(true);
                    break;
                case Ctl::Combo:
                    if (QComboBox* c = form->listBox(r.index); c && c->currentIndex() < 0) c->setCurrentIndex(c->count() - 1);
                    break;
                case Ctl::Text: texts.push_back(r); break;
                case Ctl::Grid:  // the grid as a whole: its lines' cells that are typed into
                    if (!r.isCell())
                        for (int row = 1; row <= std::min(kGridRows, v.rows(r.index)); ++row)
                            for (int col = 1; col <= form->DiagSpread(r.index).maxCols(); ++col)
                                if (!v.isStatic(r.index, row, col) && form->DiagSpread(r.index).effective(col, row).mask.isEmpty())
                                    texts.push_back(Ref::cell(r.index, row, col));  // a cell typed through a picture takes its own
                    break;
                default: break;
            }
        }
        if (GetParam().worked) GetParam().worked(*form);
        int n = 0;
        for (const Ref& r : texts)
            if (typed(r) && form->controlText(r).isEmpty()) form->setControlText(r, sample(++n, limitOf(r)));
    }

    bool pairTicked(int tick) const {
        for (const auto& [a, b] : form->spec().exclusiveChecks)
            if (tick == a || tick == b) return form->DiagCheck(a)->isChecked() || form->DiagCheck(b)->isChecked();
        return false;
    }

    // The year and the serial stored under `key`.
    static QString storedNumber(const QString& key) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT Yy || No FROM Diagnose WHERE \"Key\" = ?"), {key});
        return q.next() ? q.text(0) : QString();
    }

    // The actions the recorder holds, taken out of it.
    std::vector<print::PrintRecorder::Action> takePrinted() {
        std::vector<print::PrintRecorder::Action> out;
        out.swap(printer.actions);
        return out;
    }

    void keepPictures(const char* which, const std::vector<print::PrintRecorder::Action>& actions) const {
        const QString folder = qEnvironmentVariable("QEL_TEST_PICTURES");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        for (size_t a = 0; a < actions.size(); ++a) {
            const std::vector<QImage> pages = pictures(actions[a].sheet);
            for (size_t p = 0; p < pages.size(); ++p)
                pages[p].save(QStringLiteral("%1/%2-%3-%4-%5.png").arg(folder, QString::fromLatin1(GetParam().name), QString::fromLatin1(which)).arg(a).arg(p));
        }
    }

    std::unique_ptr<Diag_Form> form;
    print::PrintRecorder printer;
};

}  // namespace

TEST_P(ReprintTest, TheReprintOfTheStoredCertificateIsItsFirstPrint) {
    const KindCase& kind = GetParam();
    const QString chart = QString::fromLatin1(kind.chart);
    Start_Chart_No = chart;
    form.reset(kind.make());
    show();
    fillEmpty();
    const bool numbered = form->spec().numbered;
    const QString number = numbered ? form->controlText(Ref::mask(1)) : QString();
    ASSERT_EQ(number.size(), numbered ? 8 : 0);
    messages.answerYes();  // the print question after the save
    press(Qt::Key_Insert);
    const std::vector<print::PrintRecorder::Action> first = takePrinted();
    ASSERT_FALSE(first.empty()) << messages.texts().join(u'|').toStdString();
    keepPictures("first", first);
    // the issued list gives the year and the serial of its row, also of a kind kept by its chart number
    const QString listed = storedNumber(chart + form->Diag_Sw());
    Start_Chart_No.clear();

    const struct {
        Route route;
        const char* name;
    } routes[] = {{Listed, "listed"}, {OwnList, "own-list"}, {ByNumber, "by-number"}};
    for (const auto& r : routes) {
        if (!(kind.routes & r.route)) continue;
        SCOPED_TRACE(r.name);
        form.reset(kind.make());
        if (r.route == ByNumber && numbered && !form->spec().numberEnterLoads) continue;  // the number's Enter only moves on
        if (r.route == Listed) form->openFromList(chart, numbered ? number : listed);
        show();
        if (r.route == OwnList) {
            if (form->DiagListSpread().text(1, 1).isEmpty()) form->focusChartBox();  // a new sheet fills the list
            ASSERT_FALSE(form->DiagListSpread().text(1, 1).isEmpty());
            Q_EMIT form->DiagListView()->cellDoubleClicked(1, 1);
        } else if (r.route == ByNumber) {
            if (form->Diagmask(0)) {
                form->focusChartBox();
                form->setControlText(Ref::mask(0), chart);
                form->DiagMask_Enter(0);
            }
            if (numbered) {
                form->setControlText(Ref::mask(1), number);
                form->DiagMask_Enter(1);
            }
        }
        if (numbered) {
            ASSERT_EQ(form->controlText(Ref::mask(1)), number);
        }
        messages.clear();
        messages.answerYes();
        press(Qt::Key_F7);
        const std::vector<print::PrintRecorder::Action> again = takePrinted();
        keepPictures(r.name, again);
        ASSERT_EQ(again.size(), first.size()) << messages.texts().join(u'|').toStdString();
        for (size_t a = 0; a < first.size(); ++a) {
            const QStringList cells = differentCells(first[a].sheet, again[a].sheet);
            EXPECT_TRUE(cells.isEmpty()) << "print action " << a << ":\n" << cells.join(u'\n').toStdString();
            const std::vector<QImage> before = pictures(first[a].sheet), after = pictures(again[a].sheet);
            ASSERT_EQ(after.size(), before.size()) << "print action " << a;
            for (size_t p = 0; p < before.size(); ++p) EXPECT_TRUE(before[p] == after[p]) << "print action " << a << ", page " << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReprintTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });
