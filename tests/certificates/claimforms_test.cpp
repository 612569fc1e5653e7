// The two claims (재심사조정 청구서 and 이의신청서): one screen, two variants.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>

#include "ClaimForm.h"
#include "GuiHelpers.h"
#include "KindWindowTest.h"
#include "platform/print/SheetPainter.h"
#include "platform/report/ReportFile.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/MaskedEdit.h"

using namespace qel;
using namespace qel::cert;
using namespace qel::cert::testing;

namespace {

constexpr int kLines = 0;

// What a printed report page shows in the cell bound to the formula `name`.
QString printedAt(const sheet::Sheet& page, const QString& reportPath, const QString& name) {
    report::ReportFile file;
    if (report::loadReport(reportPath, file)) return QStringLiteral("<no report>");
    for (const report::Binding& b : file.bindings)
        if (b.name == name) return page.text(b.col, b.row);
    return QStringLiteral("<unbound>");
}

class FrmJaeTest : public KindWindowTest<FrmJae> {
protected:
    sheet::Sheet& lines() { return form->DiagSpread(kLines); }
    // Line `line` of the grid: its sequence number and the reason.
    void writeLine(int line, const QString& reason = {}) {
        lines().setText(1, line, QString::number(line));
        lines().setText(7, line, reason.isEmpty() ? QStringLiteral("사유 %1").arg(line) : reason);
    }
    QString number(const QString& serial = QStringLiteral("0001")) const { return kYear + serial; }
    const sheet::Sheet& page(size_t i) const { return printer.actions.at(i).sheet; }
    QString first(size_t i, const QString& name) { return printedAt(page(i), QStringLiteral("C:\\Qel\\RPT\\jae1.rpt"), name); }
};

// The claim's print for lines holding text as `filled` says (the others empty), without a window.
PrintJob claimJob(const std::vector<int>& filled, int gridLines = 60) {
    SheetValues v;
    v.setRows(kLines, gridLines);
    for (int line : filled) v.set(Ref::cell(kLines, line, 1), QStringLiteral("%1번").arg(line));
    return buildPrintJob(FrmJae::kindSpec().print, v, sheet::Sheet(), PrintContext{}, 3);
}

// A printed page as a picture of `dpi` dots per inch, with where each text was drawn.
struct PagePicture {
    QImage image;
    std::vector<print::DrawnText> drawn;
};
PagePicture picture(const sheet::Sheet& s, double dpi) {
    const QSize a4 = QSizeF(210 / 25.4 * dpi, 297 / 25.4 * dpi).toSize();
    print::SheetPainter painter(s, {QSizeF(a4), dpi});
    PagePicture out{QImage(a4, QImage::Format_RGB32), {}};
    out.image.setDotsPerMeterX(qRound(dpi / 0.0254));  // the type in points as on paper
    out.image.setDotsPerMeterY(qRound(dpi / 0.0254));
    out.image.fill(Qt::white);
    QPainter p(&out.image);
    painter.paintPage(p, 0, &out.drawn);
    return out;
}

// Across the middle of a text's row: how far (in dots) its ink keeps from the ruled line at its right, and how far
// the ink right of that line keeps from it; -1 when there is no line or no ink. A ruled line is a column of dots
// dark over the whole band; the text's ink is every other dark dot.
struct ClearRight {
    int ownInk = -1, nextInk = -1;
};
ClearRight clearRight(const QImage& page, const QRectF& textRect) {
    const int top = qRound(textRect.top() + textRect.height() * 0.2), bottom = qRound(textRect.bottom() - textRect.height() * 0.2);
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    const auto ruled = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (!dark(x, y)) return false;
        return true;
    };
    const auto inked = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (dark(x, y)) return true;
        return false;
    };
    int line = qRound(textRect.right());
    while (line < page.width() && !ruled(line)) ++line;
    if (line >= page.width()) return {};
    int lineEnd = line;
    while (lineEnd + 1 < page.width() && ruled(lineEnd + 1)) ++lineEnd;
    ClearRight c;
    for (int x = line - 1; x >= qRound(textRect.left()) - 1 && c.ownInk < 0; --x)
        if (inked(x)) c.ownInk = line - 1 - x;
    for (int x = lineEnd + 1; x < page.width() && c.nextInk < 0 && !ruled(x); ++x)
        if (inked(x)) c.nextInk = x - lineEnd - 1;
    return c;
}

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

}  // namespace

TEST_F(FrmJaeTest, TheScreenOpensOnANewClaimWithTheNextNumberAndTheClinic) {
    open(QStringLiteral("00123"));  // no hand-over: the claim has no patient
    EXPECT_EQ(form->windowTitle(), QStringLiteral("재심사조정 청구서"));
    EXPECT_FALSE(form->Diagmask(0));
    EXPECT_EQ(form->controlText(Ref::mask(1)), number());
    EXPECT_TRUE(form->Diagmask(1)->hasFocus());
    EXPECT_EQ(form->controlText(Ref::text(1)), QStringLiteral("한빛의원"));
    EXPECT_EQ(form->controlText(Ref::text(2)), QStringLiteral("11223344"));
    EXPECT_EQ(form->controlText(Ref::text(10)), QStringLiteral("김민준"));
    EXPECT_EQ(form->controlText(Ref::text(11)), QStringLiteral("서울특별시 중구 세종대로 110 한빛빌딩 2층"));
    EXPECT_EQ(form->controlText(Ref::text(12)), QStringLiteral("02-123-4567"));
    EXPECT_EQ(form->controlText(Ref::date(0)), kToday);
    EXPECT_EQ(lines().maxRows(), 20);
    EXPECT_EQ(lines().maxCols(), 8);
    EXPECT_EQ(form->SSTab1()->count(), 2);
    EXPECT_FALSE(form->ChkList()->isVisible());
    EXPECT_EQ(form->DiagListSpread().text(1, 0), QStringLiteral("요양기관"));
    EXPECT_EQ(form->DiagListSpread().text(3, 0), QStringLiteral("건수총계"));
    // the typing of a line keeps to the form's limits, not to its fields: columns 1 to 6 60 characters, 7 and 8 80
    const int limits[] = {60, 60, 60, 60, 60, 60, 80, 80};
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(lines().colFormat(c).maxChars, limits[c - 1]) << c;
        EXPECT_LE(lines().colFormat(c).maxLength, 0) << c;
    }
    press(Qt::Key_F1);  // no patient index
    EXPECT_TRUE(messages.shown().empty());

    // Enter and Down through the header: the boxes in order, the grid, then the date, applicant, phone, address
    form->DiagText(0)->setFocus();
    for (int i = 1; i <= 9; ++i) {
        press(i % 2 ? Qt::Key_Return : Qt::Key_Down);
        EXPECT_TRUE(form->DiagText(i)->hasFocus()) << i;
    }
    press(Qt::Key_Return);
    EXPECT_TRUE(form->DiagSpreadView(kLines)->hasFocus());
    form->focusRef(Ref::date(0));
    const Ref after[] = {Ref::text(10), Ref::text(12), Ref::text(11)};
    for (const Ref& r : after) {
        press(Qt::Key_Return);
        EXPECT_TRUE(form->widgetOf(r)->hasFocus()) << r.index;
    }
    press(Qt::Key_Up);
    EXPECT_TRUE(form->DiagText(12)->hasFocus());
    // the Tab key takes the same order
    form->focusRef(Ref::date(0));
    for (const Ref& r : after) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(form->widgetOf(r)->hasFocus()) << r.index;
    }
    form->DiagText(8)->setFocus();
    press(Qt::Key_Tab);
    EXPECT_TRUE(form->DiagText(9)->hasFocus());

    // Up from the document number gives the number box the focus: a new sheet with the next number
    form->setControlText(Ref::text(0), QStringLiteral("제 1호"));
    form->DiagText(0)->setFocus();
    form->setControlText(Ref::mask(1), number(QStringLiteral("0009")));
    press(Qt::Key_Up);
    EXPECT_TRUE(form->Diagmask(1)->hasFocus());
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_EQ(form->controlText(Ref::mask(1)), number());
}

TEST_F(FrmJaeTest, TheClaimLinesShowTheirValuesWholeWithinTheScreen) {
    open();
    // a claim line at its widest: the amounts as wide as their fields take them
    const char16_t* const widest[] = {u"99", u"1234567890", u"남궁민수", u"외래", u"1,234,567,890", u"1234567890",
                                      u"요양급여 인정기준 적용", u"진료기록부 사본"};
    for (int c = 1; c <= 8; ++c) lines().setText(c, 1, QString::fromUtf16(widest[c - 1]));
    lines().setText(6, 2, QStringLiteral("99,999,999"));
    QCoreApplication::processEvents();
    const QTableView* view = form->DiagSpreadView(kLines);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(qel::testing::notShownWhole(view, c, 1), "") << c;
    EXPECT_EQ(qel::testing::notShownWhole(view, 6, 2), "");
    EXPECT_LE(view->geometry().right(), form->SSTab1()->geometry().left());  // beside the tabs, not under them
}

TEST_F(FrmJaeTest, ASaveNeedsTheNumberAndTheInstitutionsCode) {
    open();
    form->setControlText(Ref::text(2), QString());
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("요양기관번호를 입력하시기 바랍니다. ")});
    form->setControlText(Ref::text(2), QStringLiteral("11223344"));
    form->Diagmask(1)->setValue(kYear + QStringLiteral("001"));
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("년번호를 정확히 입력하세요")});
    EXPECT_EQ(stored(), 0);

    // a claim without lines still keeps its header, in line 1
    form->Diagmask(1)->setValue(number());
    form->setControlText(Ref::text(0), QStringLiteral("제 12호"));
    messages.clear();
    messages.answerNo();
    press(Qt::Key_Insert);
    EXPECT_EQ(column(QStringLiteral("SELECT \"Key\" || '|' || tt11 || '|' || tt13 || '|' || tt36 FROM Diagnose")),
              number() + QStringLiteral("21^1|제 12호|11223344| "))
        << allMessages().toStdString();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("재심사조정청구서를 출력 합니다.")});
    // after the save: a new sheet with the next number
    EXPECT_EQ(form->controlText(Ref::mask(1)), number(QStringLiteral("0002")));
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_EQ(form->DiagListSpread().text(4, 1), kYear + QStringLiteral("-0001"));
    EXPECT_EQ(form->DiagListSpread().text(2, 1), QStringLiteral("11223344"));
    // a double-click on the listed claim opens it by its number; what was stored empty shows one blank
    Q_EMIT form->DiagListView()->cellDoubleClicked(2, 1);
    EXPECT_EQ(form->controlText(Ref::mask(1)), number());
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("제 12호"));
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->DiagText(3)->text(), QStringLiteral(" "));
    EXPECT_EQ(lines().text(2, 1), QStringLiteral(" "));
    EXPECT_TRUE(lines().text(2, 2).isEmpty());  // a line not stored stays empty
    // a row without its institution code opens nothing
    form->Diagmask(1)->setFocus();  // a new sheet
    form->DiagListSpread().setText(2, 1, QString());
    Q_EMIT form->DiagListView()->cellDoubleClicked(2, 1);
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_EQ(form->controlText(Ref::mask(1)), number(QStringLiteral("0002")));
}

TEST_F(FrmJaeTest, EnterCrossesALinesCellsAndOnTheLastLineAddsALineAtOnce) {
    open();
    sheet::SheetView* view = form->DiagSpreadView(kLines);
    const auto enterAt = [&](int col, int row) {
        lines().setActiveCell(col, row);
        view->showActiveCell();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
    };
    enterAt(3, 5);  // across the line
    EXPECT_EQ(lines().activeRow(), 5);
    EXPECT_EQ(lines().activeCol(), 4);
    enterAt(8, 5);  // the line's last cell: the next line
    EXPECT_EQ(lines().activeRow(), 6);
    EXPECT_EQ(lines().activeCol(), 1);
    enterAt(3, 20);  // the last line: one line more, its first cell
    EXPECT_EQ(lines().maxRows(), 21);
    EXPECT_EQ(lines().activeRow(), 21);
    EXPECT_EQ(lines().activeCol(), 1);
}

TEST_F(FrmJaeTest, LinesOneTwoAndFourStoreThreeRowsPrintInPlaceAndCompactOnReload) {
    open();
    form->setControlText(Ref::text(0), QStringLiteral("제 7호"));
    form->setControlText(Ref::text(3), QStringLiteral("3"));
    writeLine(1);
    writeLine(2);
    writeLine(4, QStringLiteral("환자's 사유 \"인용\""));  // a value is data: the apostrophe prints as typed
    messages.answerYes();
    press(Qt::Key_Insert);
    EXPECT_EQ(column(QStringLiteral("SELECT \"Key\" FROM Diagnose ORDER BY tn1")),
              number() + QStringLiteral("21^1,") + number() + QStringLiteral("21^2,") + number() + QStringLiteral("21^4"))
        << allMessages().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT tt14 FROM Diagnose")), QStringLiteral("3"));

    // before a reload line 4 prints in line 4's slots, line 3 empty; ten lines need no continuation report
    ASSERT_EQ(printer.actions.size(), 1u) << allMessages().toStdString();
    EXPECT_EQ(first(0, QStringLiteral("a1")), QStringLiteral("제 7호"));
    EXPECT_EQ(first(0, QStringLiteral("a11")), QStringLiteral("1"));
    EXPECT_EQ(first(0, QStringLiteral("a13")), QString());
    EXPECT_EQ(first(0, QStringLiteral("a14")), QStringLiteral("4"));
    EXPECT_EQ(first(0, QStringLiteral("a74")), QStringLiteral("환자's 사유 \"인용\""));
    EXPECT_EQ(first(0, QStringLiteral("a91")), QStringLiteral("김민준"));
    EXPECT_EQ(first(0, QStringLiteral("a94")), kToday.left(4) + QStringLiteral(". ") + kToday.mid(5, 2) + QStringLiteral(".  ") + kToday.mid(8));

    // the reload places the stored lines one after another
    form->Diagmask(1)->setFocus();
    form->setControlText(Ref::mask(1), number());
    QTest::keyClick(form->Diagmask(1), Qt::Key_Return);
    EXPECT_TRUE(form->DiagText(0)->hasFocus());
    EXPECT_EQ(form->controlText(Ref::text(0)), QStringLiteral("제 7호"));
    EXPECT_EQ(lines().text(7, 3), QStringLiteral("환자's 사유 \"인용\""));
    EXPECT_TRUE(lines().text(1, 4).isEmpty());
    messages.answerYes();
    press(Qt::Key_F7);
    ASSERT_EQ(printer.actions.size(), 2u) << allMessages().toStdString();
    EXPECT_EQ(first(1, QStringLiteral("a73")), QStringLiteral("환자's 사유 \"인용\""));
    EXPECT_EQ(first(1, QStringLiteral("a74")), QString());

    // saved again: lines 1 to 3, no row of line 4 left behind; the new sheet after it holds nothing of the claim
    messages.answerNo();
    press(Qt::Key_Insert);
    EXPECT_EQ(column(QStringLiteral("SELECT tn1 FROM Diagnose ORDER BY tn1")), QStringLiteral("1,2,3")) << allMessages().toStdString();
    EXPECT_TRUE(form->controlText(Ref::text(0)).isEmpty());
    EXPECT_TRUE(form->controlText(Ref::text(3)).isEmpty());
    EXPECT_TRUE(lines().text(7, 3).isEmpty());
    EXPECT_EQ(lines().maxRows(), 20);
    EXPECT_EQ(form->DiagListSpread().text(4, 2), QString());  // one claim, listed once

    // deleted with its every line
    form->setControlText(Ref::mask(1), number());
    form->DiagMask_Enter(1);
    messages.answerYes();
    press(Qt::Key_F12);
    EXPECT_EQ(stored(), 0);
}

TEST_F(FrmJaeTest, ANewClaimUnderAStoredNumberIsRefused) {
    open();
    writeLine(1);
    writeLine(2);
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(stored(), 2);
    form->setControlText(Ref::mask(1), number());  // typed, not loaded
    writeLine(1, QStringLiteral("다른 청구"));
    messages.clear();
    press(Qt::Key_Insert);
    EXPECT_EQ(column(QStringLiteral("SELECT tt31 FROM Diagnose ORDER BY tn1")), QStringLiteral("사유 1,사유 2"));
    EXPECT_TRUE(allMessages().contains(QStringLiteral("다시 저장하세요"))) << allMessages().toStdString();
    EXPECT_EQ(form->controlText(Ref::mask(1)), number(QStringLiteral("0002")));
}

TEST_F(FrmJaeTest, APhraseGoesIntoTheFirstLineWithoutASequenceNumber) {
    open();
    writeLine(1);
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_EQ(lines().text(1, 2), QStringLiteral("상기 환자는 약 2주간의 안정 가료를 요함."));
    EXPECT_EQ(lines().activeRow(), 3);
    for (int i = 3; i <= 20; ++i) lines().setText(1, i, QString::number(i));
    messages.clear();
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);  // none free: nothing is added, nothing said
    EXPECT_EQ(lines().maxRows(), 20);
    EXPECT_TRUE(messages.shown().empty()) << allMessages().toStdString();
    // a row picks by its code: without one its phrase is not taken
    lines().setText(1, 7, QString());
    form->DiagSelSpread().setText(1, 2, QString());
    Q_EMIT form->DiagSelView()->cellClicked(3, 2);
    EXPECT_TRUE(lines().text(1, 7).isEmpty());
}

TEST_F(FrmJaeTest, EveryLineUpToTheLastThatHoldsTextPrints) {  // the print's tables alone, over the clinic's report files
    const struct {
        const char* name;
        std::vector<int> filled;
        int reports;
        int lastLine, lastSlot;  // a line of the last report and the slot (column 1) it prints in
    } cases[] = {
        {"no lines", {}, 1, 0, 0},
        {"ten lines", range(1, 10), 1, 10, 19},
        {"eleven lines", range(1, 11), 2, 11, 0},
        {"forty-six lines", range(1, 46), 2, 46, 35},
        {"forty-seven lines", range(1, 47), 3, 47, 0},
        {"an empty line 25 between", [] { auto r = range(1, 24); auto s = range(26, 60); r.insert(r.end(), s.begin(), s.end()); return r; }(), 3, 60, 13},
    };
    for (const auto& c : cases) {
        const PrintJob job = claimJob(c.filled);
        ASSERT_FALSE(job.failed()) << c.name << ": " << job.error.text.toStdString();
        ASSERT_EQ(static_cast<int>(job.pages.size()), c.reports) << c.name;
        for (const PrintPage& p : job.pages) EXPECT_EQ(p.copies, 1) << c.name;  // whatever the copies list says
        if (c.lastLine == 0) continue;
        const KindSpec spec = FrmJae::kindSpec();
        const PrintPart& part = spec.print.parts[c.reports == 1 ? 0 : 1];
        PrintContext ctx;
        ctx.repeat = c.reports - 2;
        SheetValues v;
        v.setRows(kLines, 60);
        for (int line : c.filled) v.set(Ref::cell(kLines, line, 1), QStringLiteral("%1번").arg(line));
        const report::Formulas f = reportFormulas(part, v, ctx);
        ASSERT_TRUE(f.at(c.lastSlot)) << c.name;
        EXPECT_EQ(f.at(c.lastSlot)->value, QStringLiteral("%1번").arg(c.lastLine)) << c.name;
    }
}

TEST_F(FrmJaeTest, OnEveryReportTheAmountsStandClearOfTheLinesAndOfTheReasonBesideThem) {
    constexpr double dpi = 300, mm = dpi / 25.4;
    for (const KindSpec& spec : {FrmJae::kindSpec(), FrmSin::kindSpec()}) {
        SheetValues v;
        v.setRows(kLines, 20);
        for (int line = 1; line <= 11; ++line) {  // the first report and a continuation report
            v.set(Ref::cell(kLines, line, 1), QString::number(line));
            v.set(Ref::cell(kLines, line, 5), QStringLiteral("1,234,567,890"));
            v.set(Ref::cell(kLines, line, 6), line % 2 ? QStringLiteral("1234567890") : QStringLiteral("99,999,999"));  // its 10 bytes
            v.set(Ref::cell(kLines, line, 7), QStringLiteral("요양급여 인정기준에 맞게 청구함"));
        }
        const PrintJob job = buildPrintJob(spec.print, v, sheet::Sheet(), PrintContext{}, 1);
        ASSERT_EQ(job.pages.size(), 2u) << job.error.text.toStdString();
        for (const PrintPage& page : job.pages) {
            SCOPED_TRACE(page.report.toStdString());
            const PagePicture pic = picture(page.sheet, dpi);
            int amounts = 0;
            for (const print::DrawnText& d : pic.drawn) {
                if (d.text != u"1,234,567,890" && d.text != u"1234567890" && d.text != u"99,999,999") continue;
                ++amounts;
                EXPECT_TRUE(d.whole) << d.text.toStdString();
                const ClearRight c = clearRight(pic.image, d.rect);
                EXPECT_GE(c.ownInk, qRound(0.8 * mm)) << d.text.toStdString() << " in " << d.col << "," << d.row;
                if (d.text != u"1,234,567,890") {  // item II: the reason follows beyond the line
                    EXPECT_GE(c.nextInk, qRound(0.6 * mm)) << d.text.toStdString() << " in " << d.col << "," << d.row;
                }
            }
            EXPECT_EQ(amounts, page.report.endsWith(u"1.rpt") ? 20 : 2);
        }
    }
}

TEST(ClaimPrint, TheObjectionApplicationIsTheSameClaimWithItsOwnWordsAndFiles) {
    const KindSpec jae = FrmJae::kindSpec(), sin = FrmSin::kindSpec();
    EXPECT_EQ(jae.sw, QStringLiteral("21"));
    EXPECT_EQ(sin.sw, QStringLiteral("20"));
    EXPECT_EQ(sin.caption, QStringLiteral("이 의 신 청 서"));
    EXPECT_EQ(sin.print.question.text, QStringLiteral("이의신청서를 출력 합니다."));
    EXPECT_EQ(sin.print.question.title, QStringLiteral("이의신청서 출력"));
    EXPECT_EQ(jae.print.question.title, QStringLiteral("재심사조정청구서 출력"));
    EXPECT_EQ(sin.print.parts[0].name, QStringLiteral("C:\\Qel\\RPT\\sin1.rpt"));
    EXPECT_EQ(sin.print.parts[1].name, QStringLiteral("C:\\Qel\\RPT\\sin2.rpt"));
    EXPECT_EQ(jae.print.parts[1].name, QStringLiteral("C:\\Qel\\RPT\\jae2.rpt"));
    const auto caption = [](const KindSpec& k, const Ref& r) {
        for (const ControlSpec& c : k.controls)
            if (c.ref == r) return c.label.isEmpty() ? c.caption : c.label;
        return QString();
    };
    const struct {
        Ref ref;
        const char16_t *jae, *sin;
    } captions[] = {{Ref::text(3), u"청구건수총계", u"이의신청건수총계"},
                    {Ref::text(4), u"청구비용총액", u"이의신청비용총액"},
                    {Ref::label(27), u"재심사조정 청구 사유", u"이의신청사유 및 내역(상세히 기술)"},
                    {Ref::label(29), u"청 구 금 액", u"이의신청금액"}};
    for (const auto& c : captions) {
        EXPECT_EQ(caption(jae, c.ref), QString::fromUtf16(c.jae));
        EXPECT_EQ(caption(sin, c.ref), QString::fromUtf16(c.sin));
    }
    EXPECT_EQ(jae.fields.size(), sin.fields.size());

    // the application date in a94: the year, ". ", the month, ".  ", the day; a date box left empty gives the points
    for (const auto& [date, printed] : {std::pair{u"2026-02-27", u"2026. 02.  27"}, std::pair{u"", u". .  "}}) {
        SheetValues v;
        v.set(Ref::date(0), QString::fromUtf16(date));
        const report::Formulas f = reportFormulas(jae.print.parts[0], v, PrintContext{});
        ASSERT_TRUE(f.at(93));
        EXPECT_EQ(f.at(93)->name, QStringLiteral("a94"));
        EXPECT_EQ(f.at(93)->value, QString::fromUtf16(printed)) << QString::fromUtf16(date).toStdString();
    }
}

TEST_F(FrmJaeTest, EveryValueOfTheHeaderAndTheLinesComesBack) {
    open();
    std::map<Ref, QString> values;
    for (int i = 0; i <= 12; ++i) values[Ref::text(i)] = QStringLiteral("머리 %1").arg(i);
    values[Ref::date(0)] = QStringLiteral("2026-02-27");
    lines().setMaxRows(25);
    for (int c = 1; c <= 8; ++c) values[Ref::cell(kLines, 25, c)] = QStringLiteral("칸%1").arg(c);
    for (const auto& [ref, v] : values) form->setControlText(ref, v);
    messages.answerNo();
    press(Qt::Key_Insert);
    ASSERT_EQ(column(QStringLiteral("SELECT tn1 FROM Diagnose ORDER BY tn1")), QStringLiteral("1,25")) << allMessages().toStdString();
    lookUp(QStringLiteral("0001"));
    for (const auto& [ref, v] : values) {
        const Ref at = ref.isCell() ? Ref::cell(kLines, 2, ref.col) : ref;  // the stored line comes back as line 2
        EXPECT_EQ(form->controlText(at), v) << int(ref.ctl) << " " << ref.index << " " << ref.col;
    }
}
