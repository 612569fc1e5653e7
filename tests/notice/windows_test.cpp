/*
 * Drives the two notice windows inside the test process, with pages served by a local HTTP server.
 * A test first sets the answers, and where needed the time-out, then calls start() and looks at
 * the windows in `run`, the bytes of notice.ini and whether the program has finished. Where a test
 * starts the program several times, notice.ini carries the dismissals from one start to the next
 * unless the test rewrites or removes it. The program ends only once neither page has a window
 * open, so tests close what was shown before they wait for the end.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "NoticeFixture.h"
#include "PageBrowser.h"
#include "platform/text/Cp949.h"

using namespace qel;
using namespace qel::testing;
using notice::FrmPage;

namespace {

// Takes the addresses the desktop would open.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    // The schemes file and javascript are taken over as well, so that a link passed on by mistake
    // is recorded here and fails the test instead of reaching the desktop.
    DesktopRecorder() {
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // URL handlers are registered for the whole process, so every scheme set in the constructor
    // has to be given back here. Keep the two lists alike.
    ~DesktopRecorder() override {
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Kept in the order of the clicks, since the test compares the whole list.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices finds this slot by the string "open" at run time. Renaming it, or changing
    // its parameter, would still compile but no address would arrive.
    void open(const QUrl& url) { opened << url; }
};

// `open` n times, the text, then `close` n times.
QString nested(int n, const QString& open, const QString& close, const QString& text = QStringLiteral("x")) {
    // nested(2, "<b>", "</b>") gives `<b><b>x</b></b>`. When `close` holds several tags, they must
    // already stand in reverse order.
    return open.repeated(n) + text + close.repeated(n);
}

QByteArray png(const QImage& picture) {
    QByteArray bytes;
    // The buffer is not opened here because QImage::save opens a closed device itself.
    QBuffer buffer(&bytes);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Clicks the link whose text is `text`.
void clickLink(notice::PageBrowser* ie, const QString& text) {
    // find() returns the first occurrence, selected, so the link's text must not appear earlier on
    // the page.
    QTextCursor at = ie->document()->find(text);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(at.isNull()) << text.toStdString();
    // One character into the link, because a click at its very start could land beside it. The
    // cursor's rectangle is in viewport coordinates, which is why the click goes to the viewport
    // and not to the browser widget.
    at.setPosition(at.selectionStart() + 1);
    const QPoint p = ie->cursorRect(at).center();
    QTest::mouseClick(ie->viewport(), Qt::LeftButton, {}, p);
}

}  // namespace

using NoticeWindowsTest = NoticeFixture;

TEST_F(NoticeWindowsTest, FirstStartShowsBothPagesSideBySideOnTopAndKeepsTheirDates) {
    const QString korean = QStringLiteral("진료비 청구 안내");
    // Served as code page 949 with its name in the header, so the Korean text checked below has
    // passed through the decoding on its way into the window.
    answer(kQelPath, {200, text::toCp949(QString::fromUtf8(page(QStringLiteral("2024-03-01"), korean))),
                      "text/html; charset=euc-kr"});
    // A hundred repeats make this page taller than its browser, which the check of the scroll bar
    // needs.
    answer(kKmaPath, {200, page(QStringLiteral("2024-02-15"), QStringLiteral("association<p>more").repeated(100))});
    start();
    FrmPage* qel = run.qel.get();
    FrmPage* kma = run.kma.get();
    ASSERT_TRUE(qel->isVisible());
    ASSERT_TRUE(kma->isVisible());
    EXPECT_EQ(qel->objectName(), QStringLiteral("FrmQelPage"));
    EXPECT_EQ(qel->windowTitle(), QStringLiteral("Tavrel 공지사항"));
    EXPECT_EQ(kma->windowTitle(), QStringLiteral("대한 의사협회 공지사항"));
    for (FrmPage* w : {qel, kma}) {
        EXPECT_EQ(w->size(), QSize(503, 611));
        EXPECT_EQ(w->IE()->geometry(), QRect(0, 0, 521, 565));  // its right edge beyond the window's
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(w->Check_Page()->text(), QStringLiteral("이 페이지를 다시 띄우지 않음"));
        EXPECT_FALSE(w->Check_Page()->isChecked());
        EXPECT_EQ(w->Button_Page()->text(), QStringLiteral("닫  기"));
    }
    // side by side, 8 pixels apart, the maker's on the left, together centred
    EXPECT_EQ(kma->x() - qel->x(), 503 + 8);
    EXPECT_EQ(qel->y(), kma->y());
    const QRect screen = qel->screen()->geometry();
    // The sum of the pair's left and right edges must equal the sum of the screen's edges. On a
    // screen 1920 wide starting at 0, the pair takes 503 + 8 + 503 = 1014 pixels, so it starts at
    // 453, the second window at 964, and 453 + 964 + 503 = 1920. One pixel of tolerance covers the
    // rounding when the space left over is odd.
    EXPECT_LE(std::abs((qel->x() + kma->x() + 503) - (2 * screen.x() + screen.width())), 1);
    EXPECT_TRUE(qel->IE()->toPlainText().contains(korean));
    EXPECT_TRUE(kma->IE()->toPlainText().contains(QStringLiteral("association")));
    // the association's page scrolls: its text is as wide as where it was laid out before it was shown
    EXPECT_TRUE(QTest::qWaitFor([&] { return kma->IE()->verticalScrollBar()->isVisible(); }, 1000));
    // If the width used before showing differed from the one in the window, the page would have to
    // be laid out again at a width whose cost was not checked.
    EXPECT_EQ(kma->IE()->document()->textWidth(), notice::PageBrowser::pageTextWidth());

    EXPECT_EQ(ini("qellastdate"), QStringLiteral("2024-03-01"));
    EXPECT_EQ(ini("kmalastdate"), QStringLiteral("2024-02-15"));
    // The raw bytes show that the key is present with an empty value, not merely absent.
    EXPECT_TRUE(iniBytes().contains("qelreview=\r\n"));
    EXPECT_TRUE(iniBytes().contains("kmareview=\r\n"));
    EXPECT_FALSE(finished);
    // one window closed: the other one keeps the program
    kma->close();
    // A short wait that must run out: one window is still open.
    EXPECT_FALSE(waitFinished(100));
    qel->close();
    EXPECT_TRUE(waitFinished());
}

TEST_F(NoticeWindowsTest, TheTickDismissesAPageUntilItCarriesANewDate) {
    answer(kQelPath, {200, page(QStringLiteral("2024-03-01"))});
    answer(kKmaPath, {200, page(QStringLiteral("2024-02-15"))});
    start();
    // One click on the tick box has two effects: the window closes, and 1 is stored beside the
    // page's date.
    QTest::mouseClick(run.qel->Check_Page(), Qt::LeftButton);
    EXPECT_FALSE(run.qel->isVisible());
    EXPECT_EQ(ini("qelreview"), QStringLiteral("1"));
    EXPECT_EQ(ini("qellastdate"), QStringLiteral("2024-03-01"));
    EXPECT_FALSE(waitFinished(50));
    QTest::mouseClick(run.kma->Button_Page(), Qt::LeftButton);  // closed for now
    EXPECT_FALSE(run.kma->isVisible());
    // Closing with the button leaves the review key empty, which is why this page comes back at
    // the next start although its date is already stored.
    EXPECT_EQ(ini("kmareview"), QString());
    EXPECT_TRUE(waitFinished());

    // the ticked page stays away, the closed one comes again
    start();
    EXPECT_FALSE(run.qel->isVisible());
    EXPECT_TRUE(run.program->qelPage()->isClosed());
    ASSERT_TRUE(run.kma->isVisible());
    EXPECT_FALSE(finished);
    QTest::mouseClick(run.kma->Check_Page(), Qt::LeftButton);
    EXPECT_TRUE(waitFinished());

    // both ticked away: nothing shows and the program ends by itself
    const QByteArray dismissed = iniBytes();
    start();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(waitFinished());
    EXPECT_EQ(iniBytes(), dismissed);

    // a new date shows again, the tick of the old one cleared
    answer(kQelPath, {200, page(QStringLiteral("2024-04-02"))});
    start();
    ASSERT_TRUE(run.qel->isVisible());
    EXPECT_FALSE(run.kma->isVisible());
    EXPECT_EQ(ini("qellastdate"), QStringLiteral("2024-04-02"));
    // The tick belonged to 2024-03-01. Left in place beside the new date, it would hide the new
    // page at the next start. The other page's tick must survive this write.
    EXPECT_EQ(ini("qelreview"), QString());
    EXPECT_EQ(ini("kmareview"), QStringLiteral("1"));
    run.qel->close();  // the close box
    EXPECT_TRUE(waitFinished());
}

TEST_F(NoticeWindowsTest, APageThatDoesNotCountShowsNothingAndLeavesTheIniAsItWas) {
    // The stored dates differ from the one the pages carry, so a page that counted would be shown
    // and its date written. The odd first line would reveal any rewriting of the file.
    const QByteArray before =
        "; kept as it "
        "is\r\n[info]\r\nqellastdate=2024-01-01\r\nqelreview=1\r\nkmalastdate=2023-12-24\r\nkmareview=\r\n";
    QByteArray large = page(QStringLiteral("2024-03-01"));
    // The filler goes in before the first paragraph, leaving marker and closing tag whole, so that
    // size is the only thing wrong with this page.
    large.insert(large.indexOf("<p>"), QByteArray(3 * 1024 * 1024, 'x'));
    using Send = HttpAnswer::Send;
    const struct {
        const char* what;
        HttpAnswer answer;
        const char* reason;  // part of why the page does not count
        int timeout = 3000;  // ms: long enough for megabytes to come on a busy machine
    } cases[] = {
        {"not found", {404, page(QStringLiteral("2024-03-01"))}, "Not Found"},
        {"server error", {500, page(QStringLiteral("2024-03-01"))}, "server replied"},
        {"truncated", {200, page(QStringLiteral("2024-03-01")), "text/html", Send::Truncated}, "closed"},
        {"silent", {200, {}, "text/html", Send::Silent}, "no page within 300 ms", 300},
        {"too large", {200, large}, "larger than"},
        {"too large, of no told size", {200, large, "text/html", Send::Unsized}, "larger than"},
        {"no closing tag", {200, page(QStringLiteral("2024-03-01")).replace("</html>", "")}, "</html>"},
        {"no marker", {200, page(QString())}, "real date"},
        {"no real date", {200, page(QStringLiteral("2024-13-01"))}, "real date"},
        {"redirect to a file", {302, {}, "text/html", Send::Whole, "file:///etc/passwd"}, "protocol"},
        {"redirect to no host", {302, {}, "text/html", Send::Whole, "http:///Qel.htm"}, "refused"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, so that a change made by one case cannot carry over into the
        // next.
        QFile f(files.ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        answer(kQelPath, c.answer);
        answer(kKmaPath, c.answer);
        setTimeout(c.timeout);
        start();
        EXPECT_EQ(shown, 0) << c.what;
        EXPECT_FALSE(run.qel->isVisible()) << c.what;
        EXPECT_FALSE(run.kma->isVisible()) << c.what;
        // Nothing is shown in any of these cases, so only the reason tells whether the page was
        // refused on the intended ground.
        EXPECT_TRUE(run.program->qelPage()->reason().contains(QLatin1String(c.reason)))
            << c.what << ": " << run.program->qelPage()->reason().toStdString();
        EXPECT_TRUE(waitFinished()) << c.what;
        EXPECT_EQ(iniBytes(), before) << c.what;
    }
}

// Pages made to cost the text layout minutes or gigabytes, each served as both pages at once: each is decided
// within the time-out (a short one here), not shown, and the program stays small. What a script holds is no
// markup, so a page that hides its cost in scripts is shown, without them.
TEST_F(NoticeWindowsTest, APageThatCostsTheLayoutTooMuchIsNotShownAndTheProgramStaysSmall) {
    constexpr int kTimeout = 1500;
    // For i = 8 this adds `div div p.n8, body div p { margin-left: 1px }`, as 8 % 7 is 1. No
    // paragraph has a class, so the first selector never matches, yet its ancestors may still have
    // to be searched; the second one matches by ancestors alone.
    const auto rules = [](int n) {  // each matched against every paragraph and its ancestors
        QString r = QStringLiteral("<style>");
        for (int i = 0; i < n; ++i) r += QStringLiteral("div div p.n%1, body div p { margin-left: %2px }\n").arg(i).arg(i % 7);
        return r + QStringLiteral("</style>");
    };
    const QString paragraphs = QStringLiteral("<div><div><p>paragraph</p></div></div>").repeated(4800);
    // A single row of 9,900 cells. The case that uses it wraps nine tables around it, which makes
    // the ten levels in its name.
    const QString rows = QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(9900) + QStringLiteral("</tr></table>");
    enum class Shown { No, Yes };
    const struct {
        const char* what;
        QString body;
        Shown shown;
    } cases[] = {
        {"147 KB of cells spanning 100,000 columns and rows",
         QStringLiteral("<table><tr>") + QStringLiteral("<td colspan=100000 rowspan=100000>x</td>").repeated(3600) +
             QStringLiteral("</tr></table>"),
         Shown::No},
        {"4.5 KB of rows spanning 20,000 columns",
         QStringLiteral("<table>") + QStringLiteral("<tr><td colspan=20000>x</td></tr>").repeated(130) + QStringLiteral("</table>"),
         Shown::No},
        {"tables 10 deep, 9,900 cells in the innermost row",
         nested(9, QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), rows), Shown::No},
        {"a style sheet of 150,000 <div>", QStringLiteral("<style>") + QStringLiteral("<div>").repeated(150000) + QStringLiteral("</style>"),
         Shown::No},
        {"1,000 descendant rules over 4,800 paragraphs", rules(1000) + paragraphs,
         Shown::No},
        {"5,000 descendant rules over 4,800 paragraphs", rules(5000) + paragraphs, Shown::No},
        {"a paragraph of 190,000 Hangul syllables", QString(190000, QChar(0xAC00)), Shown::No},
        {"150,000 <div> in a script", QStringLiteral("<script>") + QStringLiteral("<div>").repeated(150000) + QStringLiteral("</script>"),
         Shown::Yes},
        {"60,000 tables in a script",
         QStringLiteral("<script>") + QStringLiteral("<table><tr><td>").repeated(60000) + QStringLiteral("</script>"), Shown::Yes},
        {"a script left open", QStringLiteral("<script>") + QStringLiteral("<div>x").repeated(150000), Shown::Yes},
        {"2 MB of \"& \"", QStringLiteral("& ").repeated(1'000'000), Shown::No},  // the memory it takes
    };
    setTimeout(kTimeout);
    for (const auto& c : cases) {
        // Without this, a date stored by an earlier case would remain, and the check that nothing
        // was written could not rely on the file being absent.
        QFile::remove(files.ini);
        const QByteArray body = page(QStringLiteral("2024-03-01"), c.body);
        // Keeps each page at or below 2 MB, so that it is the layout that has to refuse it and not
        // its size.
        ASSERT_LE(body.size(), 2 * 1024 * 1024) << c.what;
        answer(kQelPath, {200, body});
        answer(kKmaPath, {200, body});
        // Must come before the start, so that the peak read at the end of the loop belongs to this
        // case and not to a costlier one before it.
        resetPeakMemory();
        QElapsedTimer clock;
        clock.start();
        start();
        // The time-out plus 2.5 seconds of slack for a busy machine, 4 seconds in all.
        EXPECT_LT(clock.elapsed(), kTimeout + 2500) << c.what;
        QTest::qWait(100);  // a shown page is laid out by its window
        const std::string why = run.program->qelPage()->reason().toStdString();
        if (c.shown == Shown::No) {
            EXPECT_EQ(shown, 0) << c.what;
            // Tells a page refused for its layout from one that failed for another reason, such as
            // a slow transfer.
            EXPECT_TRUE(why.starts_with("the page was not laid out")) << c.what << ": " << why;
            EXPECT_FALSE(QFile::exists(files.ini)) << c.what;  // nothing written
        } else {
            EXPECT_EQ(shown, 2) << c.what << ": " << why;
            EXPECT_EQ(ini("qellastdate"), QStringLiteral("2024-03-01")) << c.what;
            EXPECT_FALSE(run.qel->IE()->toPlainText().contains(u'x')) << c.what;  // nothing of the script
        }
        // VmHWM is the peak resident memory of a process in kB, so after the division the limit is
        // 300 MB. A peak is used because memory taken and freed again would not show in the
        // current size.
        EXPECT_LT(processStatusKb("VmHWM") / 1024, 300) << c.what;
        // Windows that were shown have to be closed, or the program would not finish and the wait
        // below would fail.
        run.qel->close();
        run.kma->close();
        EXPECT_TRUE(waitFinished()) << c.what;
    }
}

TEST_F(NoticeWindowsTest, ARedirectIsFollowedThePicturesComeAndTheLinksOpenInTheDesktopsBrowser) {
    DesktopRecorder desktop;
    // One link of each kind: relative, absolute, mail, local file, script and a place within the
    // page. The `%1` becomes the address of a local file.
    const QString body = QStringLiteral(
        "<a href=\"detail.htm?n=1\">detail</a> <a href=\"https://kma.example/news\">news</a> "
        "<a href=\"mailto:help@kma.example\">mail</a> <a href=\"file:///etc/passwd\">file</a> "
        "<a href=\"javascript:alert(1)\">script</a> <a href=\"#end\">end</a>"
        "<script>document.write('written by a script')</script><img src=\"%1\">"
        "<img src=\"logo.png?a=1&amp;b=2\"><img src=\"broken.png\">");
    // The file really exists and has content, so an empty resource later means that it was not
    // loaded, not that there was nothing to load.
    const QString picture = dir.filePath(QStringLiteral("local.png"));
    QFile local(picture);
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("a file of this machine");
    local.close();
    // The redirect changes the folder. Relative links and pictures must then resolve against
    // /moved/, which the addresses expected below confirm.
    answer(kQelPath, {302, {}, "text/html", HttpAnswer::Send::Whole, "/moved/Qel.htm"});
    answer("/moved/Qel.htm",
           {200, page(QStringLiteral("2024-03-01"), body.arg(QUrl::fromLocalFile(picture).toString()))});
    QImage logo(24, 12, QImage::Format_RGB32);
    logo.fill(Qt::red);
    answer("/moved/logo.png?a=1&b=2", {200, png(logo), "image/png"});
    // Announced as a PNG but not decodable: it is requested like the others and must end as no
    // picture.
    answer("/moved/broken.png", {200, "no picture", "image/png"});
    answer(kKmaPath, {404, {}});
    start();
    ASSERT_TRUE(run.qel->isVisible());
    notice::PageBrowser* ie = run.qel->IE();
    // Looks a picture up under the source as the page writes it, with `&amp;` already read as &,
    // not under the full address it was fetched from.
    const auto pictureOf = [ie](const QString& source) {
        return ie->document()->resource(QTextDocument::ImageResource, QUrl(source)).value<QPixmap>();
    };
    // Pictures arrive after the window is shown, so the test has to wait for them.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !pictureOf(QStringLiteral("logo.png?a=1&b=2")).isNull(); }, 3000));
    EXPECT_EQ(pictureOf(QStringLiteral("logo.png?a=1&b=2")).size(), QSize(24, 12));
    EXPECT_TRUE(pictureOf(QStringLiteral("broken.png")).isNull());
    for (const char* link : {"detail", "news", "mail", "file", "script", "end"})
        clickLink(ie, QLatin1String(link));
    // Only three of the six clicks may reach the desktop. The file and script links are dropped,
    // and `#end` stays within the page.
    const QList<QUrl> expected{QUrl(server.base() + QStringLiteral("/moved/detail.htm?n=1")),
                               QUrl(QStringLiteral("https://kma.example/news")),
                               QUrl(QStringLiteral("mailto:help@kma.example"))};
    EXPECT_EQ(desktop.opened, expected);
    EXPECT_FALSE(ie->toPlainText().contains(QStringLiteral("written by a script")));
    EXPECT_FALSE(ie->toPlainText().contains(QStringLiteral("document.write")));
    EXPECT_TRUE(ie->document()
                    ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture))
                    .toByteArray()
                    .isEmpty());
    EXPECT_TRUE(run.program->kmaPage()->isClosed());
    // Sorted because both pages are fetched at once and their order of arrival is not fixed.
    // Comparing the full list also shows that nothing else was asked for.
    QStringList asked = server.requests();
    asked.sort();
    EXPECT_EQ(asked,
              (QStringList{QLatin1String(kKmaPath), QLatin1String(kQelPath), QStringLiteral("/moved/Qel.htm"),
                           QStringLiteral("/moved/broken.png"), QStringLiteral("/moved/logo.png?a=1&b=2")}));
}

TEST_F(NoticeWindowsTest, APictureIsMeasuredBeforeItIsDecodedAndThePagesPicturesHaveABudget) {
    // one bit a pixel: small to make and to send, 30 million pixels to decode
    QImage huge(5000, 6000, QImage::Format_Mono);
    huge.fill(0);
    QImage large(4000, 3000, QImage::Format_Mono);  // 12 million pixels: two fit the page's budget, three do not
    large.fill(1);
    QImage small(24, 12, QImage::Format_RGB32);
    small.fill(Qt::blue);
    answer(kQelPath, {200, page(QStringLiteral("2024-03-01"),
                                QStringLiteral("<img src=\"huge.png\"><img src=\"small.png\"><img src=\"a.png\">"
                                               "<img src=\"b.png\"><img src=\"c.png\">"))});
    answer("/_Menu/Program/huge.png", {200, png(huge), "image/png"});
    answer("/_Menu/Program/small.png", {200, png(small), "image/png"});
    for (const char* name : {"/_Menu/Program/a.png", "/_Menu/Program/b.png", "/_Menu/Program/c.png"})
        answer(name, {200, png(large), "image/png"});
    answer(kKmaPath, {404, {}});
    start();
    ASSERT_TRUE(run.qel->isVisible());
    notice::PageBrowser* ie = run.qel->IE();
    const auto pictureOf = [ie](const char* source) {
        return ie->document()->resource(QTextDocument::ImageResource, QUrl(QLatin1String(source))).value<QPixmap>();
    };
    // The count includes pictures that were refused. Waiting for all five means that a missing
    // picture below was left out and is not just late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures == 5; }, 5000));  // each taken or left out as it came
    EXPECT_TRUE(pictureOf("huge.png").isNull());
    // Which two of the three fit depends on the order in which they arrive, so only their number
    // is checked: 24 million pixels fit, 36 million do not.
    int taken = 0;
    for (const char* source : {"a.png", "b.png", "c.png"}) taken += pictureOf(source).isNull() ? 0 : 1;
    EXPECT_EQ(taken, 2);
    // The small picture must come through although others were refused: going over the budget
    // costs the page only the picture that does not fit.
    EXPECT_EQ(pictureOf("small.png").size(), QSize(24, 12));
}

TEST_F(NoticeWindowsTest, WithoutAnEditionWordTheMakersPageIsLeftOut) {
    answer(kQelPath, {200, page(QStringLiteral("2024-03-01"))});
    answer(kKmaPath, {200, page(QStringLiteral("2024-02-15"))});
    // No word at all and a word of no edition must behave alike: the maker's page counts as closed
    // from the start, so closing the other window is enough to end the program.
    for (const QStringList& words : {QStringList{}, QStringList{QStringLiteral("other")}}) {
        start(words);
        EXPECT_FALSE(run.qel->isVisible());
        EXPECT_TRUE(run.program->qelPage()->isClosed());
        ASSERT_TRUE(run.kma->isVisible());
        run.kma->close();
        EXPECT_TRUE(waitFinished());
    }
    // Looked at after both starts: the page was not fetched and then hidden, it was not requested
    // at all.
    EXPECT_FALSE(server.requests().contains(QLatin1String(kQelPath)));
}

#include "windows_test.moc"
