#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FullDisk.h"
#include "notice/Dismissals.h"
#include "notice/NoticeSettings.h"
#include "notice/PageAddresses.h"
#include "notice/PageFetch.h"
#include "notice/PageMarker.h"
#include "notice/PageShape.h"
#include "platform/text/Cp949.h"

using namespace qel::notice;

TEST(NoticeMarker, TheDateOfTheHiddenPageInputWhenItIsARealDate) {
    const struct {
        const char* html;
        const char* date;
    } cases[] = {
        {R"(<html><input type=hidden name=page date="2024-03-01"></html>)", "2024-03-01"},
        {R"(<INPUT TYPE="HIDDEN" NAME='Page' DATE=2024-03-01>)", "2024-03-01"},
        {R"(<input type=hidden name=page date="2024-03-01 extra">)",
         "2024-03-01"},                                              // its first ten characters
        {R"(<input type=hidden name=page date="2024-02-30">)", ""},  // no such day
        {R"(<input type=hidden name=page date="2024-3-1">)", ""},
        {R"(<input type=hidden name=page date="24-03-0101">)", ""},
        {R"(<input type=hidden name=page date="">)", ""},
        {R"(<input type=hidden name=page>)", ""},
        {R"(<input type=text name=page date="2024-03-01">)", ""},
        {R"(<input type=hidden name=pages date="2024-03-01">)", ""},
        {R"(<p>hidden name=page date="2024-03-01"</p>)", ""},  // words in the text are no marker
        // the first marker counts, even when its date is no date
        {R"(<input type=hidden name=page date="2024-03-01"><input type=hidden name=page date="2025-01-01">)",
         "2024-03-01"},
        {R"(<input type=hidden name=page date="soon"><input type=hidden name=page date="2025-01-01">)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageDate(QString::fromUtf8(c.html)), QLatin1String(c.date)) << c.html;
    EXPECT_TRUE(isCompletePage(QStringLiteral("<html><body></BODY></HTML>\r\n")));
    EXPECT_FALSE(isCompletePage(QStringLiteral("<html><body>cut off")));
}

TEST(NoticeMarker, KoreanPagesAreReadAsCodePage949) {
    const QString text = QStringLiteral("<html>공지사항 똠방각하</html>");
    const QByteArray cp949 = qel::text::toCp949(text);
    const QByteArray meta = qel::text::toCp949(
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">") + text);
    EXPECT_EQ(decodePage(cp949, "text/html; charset=EUC-KR"), text);
    EXPECT_EQ(decodePage(cp949, "text/html; charset=ks_c_5601-1987"), text);
    EXPECT_TRUE(decodePage(meta, "text/html").endsWith(text));
    EXPECT_EQ(decodePage(cp949, "text/html"), text);  // not UTF-8, no name: code page 949
    EXPECT_EQ(decodePage(text.toUtf8(), "text/html"), text);
    EXPECT_EQ(decodePage(text.toUtf8(), "text/html; charset=utf-8"), text);
    EXPECT_EQ(decodePage("caf\xe9", "text/html; charset=iso-8859-1"), QStringLiteral("café"));
}

TEST(NoticeShape, ElementsNestAsABrowserNestsThemLeftOpenOrClosedAtRandom) {
    const struct {
        const char* html;
        int depth, tables, elements;
        qsizetype text, run;
    } cases[] = {
        {"<html><body><p>a b</p></body></html>", 3, 0, 3, 3, 1},
        {"<p>one<p>two<p>three", 1, 0, 3, 11, 5},                  // a paragraph closes the one left open
        {"<ul><li>a<li>b<li>c</ul><ul><li>d", 2, 0, 6, 4, 1},
        {"<table><tr><td>a<td>b<tr><th>c</table>", 3, 1, 6, 3, 1},  // cells and rows close within their table
        {"<table><tbody><tr><td>a<tbody><tr><td>b</table>", 4, 1, 7, 2, 1},
        {"<table><tr><td><table><td>x</table></table><table><tr><td>y", 5, 2, 8, 2, 1},
        {"<div><b><i>x</div><div>y</div>", 3, 0, 4, 2, 1},  // an end tag closes what was left open inside
        {"<div></span></table><div>x</div></div>", 2, 0, 2, 1, 1},  // a stray one closes nothing
        {"<p>a<br>b<img src=x><input/><span/>c</p>", 1, 0, 5, 3, 1},
        {"<!DOCTYPE html><!-- <div><div> --><?xml x?><script>if (a<b) document.write(\"<div><div>\")</script>"
         "<style>p>b{}</style>x", 1, 0, 2, 1, 1},
        {"<a title=\"a>b\" href='c>d'>link</a>", 1, 0, 1, 4, 4},
        {"<b>abc</b>def<font>ghi</font> jk", 1, 0, 2, 12, 9},  // the text runs on over inline tags
        {"abc<br>def</p>gh", 0, 0, 1, 8, 3},                     // and breaks at a line or a block
        {"a&nbsp;b&amp;c 1 < 2", 0, 0, 0, 11, 5},
        {"가나다라마바사 漢字", 0, 0, 0, 10, 0},  // Hangul syllables and ideographs break anywhere
    };
    for (const auto& c : cases) {
        const PageShape s = pageShape(QString::fromUtf8(c.html));
        EXPECT_EQ(s.depth, c.depth) << c.html;
        EXPECT_EQ(s.tableDepth, c.tables) << c.html;
        EXPECT_EQ(s.elements, c.elements) << c.html;
        EXPECT_EQ(s.text, c.text) << c.html;
        EXPECT_EQ(s.run, c.run) << c.html;
        EXPECT_TRUE(pageTooCostly(s).isEmpty()) << c.html;
    }
}

TEST(NoticeShape, APageAtEachLimitIsShownAndOneBeyondItIsNot) {
    const auto table = [](int n) { return QStringLiteral("<table><tr><td>").repeated(n) + u'x'; };
    const struct {
        const char* what;
        std::function<QString(int)> page;
        int limit;
    } cases[] = {
        {"nested", [](int n) { return QStringLiteral("<div>").repeated(n); }, kMaxPageDepth},
        {"tables", table, kMaxPageTableDepth},
        {"elements", [](int n) { return QStringLiteral("<p>x</p>").repeated(n); }, kMaxPageElements},
        {"text", [](int n) { return QStringLiteral("x ").repeated(n / 2) + QStringLiteral("x").repeated(n % 2); },
         static_cast<int>(kMaxPageText)},
        {"run", [](int n) { return QString(n, u'x'); }, static_cast<int>(kMaxPageRun)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pageTooCostly(pageShape(c.page(c.limit))), QString()) << c.what;
        EXPECT_FALSE(pageTooCostly(pageShape(c.page(c.limit + 1))).isEmpty()) << c.what;
    }
    // a page far beyond a limit is given up at once, not read to its end
    const PageShape deep = pageShape(QStringLiteral("<div>").repeated(1'000'000));
    EXPECT_EQ(deep.depth, kMaxPageDepth + 1);
    EXPECT_EQ(deep.elements, kMaxPageDepth + 1);
}

TEST(NoticeAddresses, TheFirstWordChoosesTheEditionWithoutRegardToCase) {
    const QUrl server(QStringLiteral("https://notice.example"));
    const struct {
        QStringList arguments;
        const char* kind;
        bool qel;
    } cases[] = {
        {{QStringLiteral("qel")}, "qel", true},
        {{QStringLiteral("QEL")}, "QEL", true},
        {{QStringLiteral("QeL"), QStringLiteral("more")}, "QeL", true},
        {{QStringLiteral(" \tqel other")}, "qel", true},
        {{}, "", false},
        {{QStringLiteral("dent")}, "dent", false},
        {{QStringLiteral("qelx")}, "qelx", false},
    };
    for (const auto& c : cases) {
        const QString kind = programKind(c.arguments);
        EXPECT_EQ(kind, QLatin1String(c.kind)) << c.arguments.join(u'|').toStdString();
        EXPECT_EQ(qelUrl(server, kind),
                  c.qel ? QUrl(QStringLiteral("https://notice.example/_Menu/Program/Qel.htm")) : QUrl())
            << c.kind;
    }
    EXPECT_EQ(kmaUrl(server), QUrl(QStringLiteral("https://notice.example/_Menu/Program/KMA.htm")));
    EXPECT_TRUE(kmaUrl(QUrl()).isEmpty());
}

TEST(NoticeAddresses, TheServerIsHttpsUnlessItSaysOtherwiseAndNothingButTheWeb) {
    const struct {
        const char* value;
        const char* server;
    } cases[] = {
        {"notice.example", "https://notice.example"},
        {" https://notice.example/ ", "https://notice.example"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"HTTPS://Notice.Example", "https://notice.example"},
        {"ftp://notice.example", ""},
        {"file:///etc", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serverUrl(QLatin1String(c.value)), QUrl(QLatin1String(c.server))) << c.value;
}

TEST(NoticeAddresses, RedirectsAndLinksStayOnTheWeb) {
    const struct {
        const char* from;
        const char* to;
        bool safe;
    } redirects[] = {
        {"https://a.example/x", "https://b.example/y", true},
        {"http://a.example/x", "https://a.example/y", true},
        {"http://a.example/x", "http://b.example/y", true},
        {"https://a.example/x", "http://a.example/y", false},
        {"http://a.example/x", "file:///etc/passwd", false},
        {"http://a.example/x", "ftp://a.example/y", false},
        {"https://a.example/x", "data:text/html,hi", false},
    };
    for (const auto& r : redirects)
        EXPECT_EQ(isSafeRedirect(QUrl(QLatin1String(r.from)), QUrl(QLatin1String(r.to))), r.safe)
            << r.from << " > " << r.to;
    const struct {
        const char* url;
        bool desktop;
    } links[] = {{"https://a.example/x", true},     {"http://a.example/x", true},
                 {"mailto:office@a.example", true}, {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},    {"smb://host/share", false},
                 {"https:///nohost", false}};
    for (const auto& l : links) EXPECT_EQ(isDesktopLink(QUrl(QLatin1String(l.url))), l.desktop) << l.url;
}

TEST(NoticeDismissals, APageIsShownUnlessItsDateWasTickedAway) {
    const struct {
        const char* page;
        Dismissal stored;
        bool shown;
    } cases[] = {
        {"2024-03-01", {QString(), false}, true},                     // first start
        {"2024-03-01", {QStringLiteral("2024-03-01"), true}, false},  // ticked away
        {"2024-03-01", {QStringLiteral("2024-03-01"), false}, true},  // last closed with the button
        {"2024-03-02", {QStringLiteral("2024-03-01"), true}, true},   // a new date
    };
    for (const auto& c : cases) EXPECT_EQ(shouldShow(QLatin1String(c.page), c.stored), c.shown) << c.page;
}

TEST(NoticeDismissals, TheKeysOfEachPageInTheInfoSection) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("notice.ini"));
    const DismissalKeys qel{"qellastdate", "qelreview"};
    const DismissalKeys kma{"kmalastdate", "kmareview"};
    EXPECT_EQ(readDismissal(ini, qel).lastDate, QString());  // no file yet
    ASSERT_TRUE(recordShown(ini, qel, QStringLiteral("2024-03-01")));
    ASSERT_TRUE(recordTicked(ini, kma, QStringLiteral("2024-02-15")));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        f.readAll(),
        QByteArray(
            "[info]\r\nqellastdate=2024-03-01\r\nqelreview=\r\nkmalastdate=2024-02-15\r\nkmareview=1\r\n"));
    f.close();
    const Dismissal q = readDismissal(ini, qel);
    const Dismissal k = readDismissal(ini, kma);
    EXPECT_EQ(q.lastDate, QStringLiteral("2024-03-01"));
    EXPECT_FALSE(q.review);
    EXPECT_EQ(k.lastDate, QStringLiteral("2024-02-15"));
    EXPECT_TRUE(k.review);
    // a folder that cannot be written to loses the write and says so
    EXPECT_FALSE(
        recordShown(dir.filePath(QStringLiteral("missing/notice.ini")), qel, QStringLiteral("2024-03-01")));
}

TEST(NoticeDismissals, OnAFullDiskNoticeIniKeepsEveryDismissalAndTheWriteFails) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("notice.ini"));
    const DismissalKeys qel{"qellastdate", "qelreview"};
    const DismissalKeys kma{"kmalastdate", "kmareview"};
    ASSERT_TRUE(recordTicked(ini, qel, QStringLiteral("2024-03-01")));
    ASSERT_TRUE(recordTicked(ini, kma, QStringLiteral("2024-02-15")));
    for (const rlim_t room : {rlim_t(0), rlim_t(8)}) {  // no room, or room for a part of the file
        bool written = true;
        {
            qel::testing::FullDisk full(room);
            written = recordShown(ini, qel, QStringLiteral("2024-04-01"));
        }
        EXPECT_FALSE(written) << room;
        EXPECT_EQ(readDismissal(ini, qel).lastDate, QStringLiteral("2024-03-01")) << room;
        EXPECT_TRUE(readDismissal(ini, qel).review) << room;
        EXPECT_EQ(readDismissal(ini, kma).lastDate, QStringLiteral("2024-02-15")) << room;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notice.ini")});
    }
}

TEST(NoticeSettings, TheUsersSettingsOverTheInstallationsServer) {
    QTemporaryDir dir;
    const NoticeFiles files = noticeFiles(dir.path());
    EXPECT_EQ(files.ini, dir.filePath(QStringLiteral("notice.ini")));
    EXPECT_EQ(files.lock, dir.filePath(QStringLiteral("notice.lock")));
    const NoticeSettings built = readSettings(files.settings);  // no file
    EXPECT_EQ(built.server.scheme(), QStringLiteral("https"));
    EXPECT_EQ(built.timeout, std::chrono::milliseconds(20000));
    QFile f(files.settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[notice]\nNotice_Server=http://127.0.0.1:5000\nNotice_Timeout=300\n");
    f.close();
    const NoticeSettings set = readSettings(files.settings);
    EXPECT_EQ(set.server, QUrl(QStringLiteral("http://127.0.0.1:5000")));
    EXPECT_EQ(set.timeout, std::chrono::milliseconds(300));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[notice]\nNotice_Server=gopher://host\nNotice_Timeout=soon\n");
    f.close();
    EXPECT_TRUE(readSettings(files.settings).server.isEmpty());  // no page is fetched from such a server
    EXPECT_EQ(readSettings(files.settings).timeout, std::chrono::milliseconds(20000));
}
