/*
 * Checks the helper functions behind the notice pages directly, with no window and no server:
 * finding a page's date and decoding its bytes, building and judging addresses, and storing what
 * the user dismissed. Most tests walk a table of cases with EXPECT checks that print the input, so
 * one failing row does not hide the rows after it. The tests of dismissals and settings work on
 * real files in a temporary folder, and there the order of writes matters, because each read sees
 * what the earlier calls left. No state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FullDisk.h"
#include "notice/Dismissals.h"
#include "notice/LayoutCheck.h"
#include "notice/NoticeSettings.h"
#include "notice/PageAddresses.h"
#include "notice/PageFetch.h"
#include "notice/PageMarker.h"
#include "platform/text/Cp949.h"

using namespace qel::notice;

// The marker is plain text, `hidden name=page date=`, matched character for character apart from
// case. One character after it is skipped, whatever it is, and the next ten must form a real date.
// Without a quote, `date=2024-03-01>` loses its 2 and leaves `024-03-01>`, ten characters that are
// no date. In the same way `"2024-3-1">` yields `2024-3-1">`, which fails too.
TEST(NoticeMarker, TheTenCharactersAfterTheMarkerTextWhenTheyAreARealDate) {
    const struct {
        const char* html;
        const char* date;
    } cases[] = {
        {R"(<html><input type=hidden name=page date="2024-03-01"></html>)", "2024-03-01"},
        {R"(<INPUT TYPE=HIDDEN NAME=Page DATE="2024-03-01">)", "2024-03-01"},  // the page taken in lower case
        {R"(<input type=hidden name=page date='2024-03-01'>)", "2024-03-01"},  // whatever the quote is
        {R"(<input type=hidden name=page date="2024-03-01 extra">)", "2024-03-01"},
        {R"(<!-- hidden name=page date="2024-03-01" -->)", "2024-03-01"},  // the text, wherever it stands
        {R"(<p>hidden name=page date="2024-03-01"</p>)", "2024-03-01"},
        {R"(<input type=hidden name=page date=2024-03-01>)", ""},  // no quote: its first digit is skipped
        {R"(<input type="hidden" name="page" date="2024-03-01">)", ""},  // not the marker's text
        {R"(<input type=hidden  name=page date="2024-03-01">)", ""},
        {R"(<input date="2024-03-01" type=hidden name=page>)", ""},
        {R"(<input type=hidden name=pages date="2024-03-01">)", ""},
        {R"(<input type=hidden name=page date="2024-02-30">)", ""},  // no such day
        {R"(<input type=hidden name=page date="2024-3-1">)", ""},
        {R"(<input type=hidden name=page date="">)", ""},
        {R"(<input type=hidden name=page date=")", ""},
        // the first marker counts, even when its date is no date
        {R"(<input type=hidden name=page date="2024-03-01"><input type=hidden name=page date="2025-01-01">)",
         "2024-03-01"},
        {R"(<input type=hidden name=page date="soon"><input type=hidden name=page date="2025-01-01">)", ""},
    };
    // An empty entry in the date column matches a null string as well as an empty one, so those
    // rows fix only that no date came out.
    for (const auto& c : cases)
        EXPECT_EQ(pageDate(QString::fromUtf8(c.html)), QLatin1String(c.date)) << c.html;
    // The closing tag counts in any letter case and with a line end after it. A page without it is
    // taken as cut off during the transfer.
    EXPECT_TRUE(isCompletePage(QStringLiteral("<html><body></BODY></HTML>\r\n")));
    EXPECT_FALSE(isCompletePage(QStringLiteral("<html><body>cut off")));
}

TEST(NoticeMarker, KoreanPagesAreReadAsCodePage949) {
    // 똠 is one of the syllables that code page 949 adds to EUC-KR. A decoder that took the label
    // euc-kr strictly would lose it, so the label has to lead to the wider code page.
    const QString text = QStringLiteral("<html>공지사항 똠방각하</html>");
    const QByteArray cp949 = qel::text::toCp949(text);
    // Here the character set is named only inside the page, while the header given below names
    // none. The meta tag stays in the decoded text, hence the check with endsWith rather than for
    // equality.
    const QByteArray meta = qel::text::toCp949(
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">") + text);
    EXPECT_EQ(decodePage(cp949, "text/html; charset=EUC-KR"), text);
    EXPECT_EQ(decodePage(cp949, "text/html; charset=ks_c_5601-1987"), text);
    EXPECT_TRUE(decodePage(meta, "text/html").endsWith(text));
    EXPECT_EQ(decodePage(cp949, "text/html"), text);  // not UTF-8, no name: code page 949
    // Bytes that are valid UTF-8 are read as such even when nothing names a character set; code
    // page 949 is the fallback for the others.
    EXPECT_EQ(decodePage(text.toUtf8(), "text/html"), text);
    EXPECT_EQ(decodePage(text.toUtf8(), "text/html; charset=utf-8"), text);
    // The lone byte E9 is no valid UTF-8, and it becomes é only if the name in the header is
    // followed instead of the Korean fallback.
    EXPECT_EQ(decodePage("caf\xe9", "text/html; charset=iso-8859-1"), QStringLiteral("café"));
}

// Removal has to follow the page's structure, not just search for the word. In the second row
// neither the > within the quoted src, nor the `<b` of the script, nor the space in the end tag
// leaves anything behind, so `ab` remains. A slash in `<script/>` does not close the element, so
// the b after it goes as well. Inside a comment or a style element, `<script>` is ordinary text
// and stays.
TEST(NoticeMarker, WhatAScriptHoldsIsLeftOutOfTheLayout) {
    const struct {
        const char* html;
        const char* laidOut;
    } cases[] = {
        {"<p>a</p><script>document.write('<div>')</script><p>b</p>", "<p>a</p><p>b</p>"},
        {"a<SCRIPT type=\"text/javascript\" src=\"x>y\">if (a<b) c()</ScRiPt >b", "ab"},
        {"a<script>x = '</scripts>'; y = 1</script>b", "ab"},             // only its own end tag ends it
        {"a<script/>b</script>c", "ac"},
        {"a<script>never closed</html>", "a"},                              // runs to the end of the page
        {"a<scripts>b</scripts>c", "a<scripts>b</scripts>c"},               // another element
        {"a<!-- <script> -->b<script>c</script>d", "a<!-- <script> -->bd"},  // no script begins in a comment
        {"<style>p:before { content: '<script>' }</style>b", "<style>p:before { content: '<script>' }</style>b"},
        {"a<!-- left open <script>x</script>", "a<!-- left open <script>x</script>"},
        {"no markup at all", "no markup at all"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutScripts(QString::fromUtf8(c.html)), QLatin1String(c.laidOut)) << c.html;
}

TEST(NoticeMarker, TheLayoutRunsAnswerIsReadOnlyWhenItIsOne) {
    QStringList pictures;
    // A round trip: what layoutAnswer writes, readLayoutAnswer must give back unchanged, including
    // Hangul, a space and the & of a query.
    ASSERT_TRUE(readLayoutAnswer(layoutAnswer({QStringLiteral("a.png"), QStringLiteral("그림 b.png?x=1&y=2")}),
                                 &pictures));
    EXPECT_EQ(pictures, (QStringList{QStringLiteral("a.png"), QStringLiteral("그림 b.png?x=1&y=2")}));
    // more than the page may bring, or a source too long, is left out
    QStringList many;
    // Five sources too many, plus one that is a single character too long at index 3. The long one
    // must drop out without using up a place, so index 3 holds 3.png again, and the surplus at the
    // end is cut to leave exactly kMaxPictures.
    for (int i = 0; i < kMaxPictures + 5; ++i) many << QStringLiteral("%1.png").arg(i);
    many.insert(3, QString(kMaxPictureSource + 1, u'x'));
    // `pictures` still holds the two sources of the first answer. They must be replaced: had the
    // new ones been appended, index 3 would hold 1.png.
    ASSERT_TRUE(readLayoutAnswer(layoutAnswer(many), &pictures));
    EXPECT_EQ(pictures.size(), kMaxPictures);
    EXPECT_EQ(pictures.value(3), QStringLiteral("3.png"));
    // Empty output, an object without the flag, a flag of false, an array and plain text each
    // count as no answer, so a layout run that printed nothing cannot pass for a page laid out.
    for (const char* answer : {"", "{}", "{\"laidOut\":false,\"pictures\":[]}", "[true]", "laid out"})
        EXPECT_FALSE(readLayoutAnswer(answer, &pictures)) << answer;
}

// Two steps are checked together: programKind takes the first word and keeps its spelling, then
// qelUrl compares it without regard to case. For ` \tqel other`, a single argument, the white
// space is dropped and `qel` remains. Only the first word counts, so `other` followed by `qel`
// chooses no edition.
TEST(NoticeAddresses, TheFirstWordChoosesTheEditionWithoutRegardToCase) {
    const QUrl server(QStringLiteral("https://notice.example"));
    const struct {
        QStringList arguments;
        const char* kind;
        const char* page;  // below /_Menu/Program/, none for a word of no edition
    } cases[] = {
        {{QStringLiteral("qel")}, "qel", "Qel.htm"},
        {{QStringLiteral("QEL")}, "QEL", "Qel.htm"},
        {{QStringLiteral("QeL"), QStringLiteral("more")}, "QeL", "Qel.htm"},
        {{QStringLiteral(" \tqel other")}, "qel", "Qel.htm"},
        {{QStringLiteral("dent")}, "dent", "Dent.htm"},
        {{QStringLiteral("Han")}, "Han", "Han.htm"},
        {{}, "", nullptr},
        {{QStringLiteral("qelx")}, "qelx", nullptr},
        {{QStringLiteral("other"), QStringLiteral("qel")}, "other", nullptr},
    };
    for (const auto& c : cases) {
        const QString kind = programKind(c.arguments);
        EXPECT_EQ(kind, QLatin1String(c.kind)) << c.arguments.join(u'|').toStdString();
        // A word of no edition must give an empty address, not the server's address with some
        // default page.
        EXPECT_EQ(qelUrl(server, kind),
                  c.page ? QUrl(QStringLiteral("https://notice.example/_Menu/Program/") + QLatin1String(c.page)) : QUrl())
            << c.kind;
    }
    EXPECT_EQ(kmaUrl(server), QUrl(QStringLiteral("https://notice.example/_Menu/Program/KMA.htm")));
    // With no server the result has to be empty; the path alone would look like a relative
    // address.
    EXPECT_TRUE(kmaUrl(QUrl()).isEmpty());
}

// Surrounding spaces and the final slash are dropped, and scheme and host come out in lower case.
// A value with another scheme, or with no host, gives an empty address instead of falling back to
// https.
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

// A redirect may go up from http to https or stay on the same scheme, but never down from https to
// http, and it may not leave those two schemes.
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
    // Links get a rule of their own: mailto is allowed here though it has no host, whereas an
    // https address without one is refused.
    const struct {
        const char* url;
        bool desktop;
    } links[] = {{"https://a.example/x", true},     {"http://a.example/x", true},
                 {"mailto:office@a.example", true}, {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},    {"smb://host/share", false},
                 {"https:///nohost", false}};
    for (const auto& l : links) EXPECT_EQ(isDesktopLink(QUrl(QLatin1String(l.url))), l.desktop) << l.url;
}

// A page is held back only when both conditions meet: the stored date equals the page's date and
// the tick is set. Either one alone still shows it.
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
    // A missing file reads as no date, which is the state of a first start.
    EXPECT_EQ(readDismissal(ini, qel).lastDate, QString());  // no file yet
    ASSERT_TRUE(recordShown(ini, qel, QStringLiteral("2024-03-01")));
    ASSERT_TRUE(recordTicked(ini, kma, QStringLiteral("2024-02-15")));
    // The raw bytes are compared, so the section name, the order of the keys and the CRLF line
    // ends are fixed too. recordShown writes its review key with an empty value, while
    // recordTicked writes 1.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        f.readAll(),
        QByteArray(
            "[info]\r\nqellastdate=2024-03-01\r\nqelreview=\r\nkmalastdate=2024-02-15\r\nkmareview=1\r\n"));
    f.close();
    // Each pair of keys is read back separately, to show that recording one page leaves the
    // other's entries alone.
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
        // Starts as true, so that only a failure reported by recordShown can satisfy the check
        // below.
        bool written = true;
        {
            // The inner block limits the life of `full` to this one write; the reads below run
            // after its destructor.
            qel::testing::FullDisk full(room);
            written = recordShown(ini, qel, QStringLiteral("2024-04-01"));
        }
        EXPECT_FALSE(written) << room;
        EXPECT_EQ(readDismissal(ini, qel).lastDate, QStringLiteral("2024-03-01")) << room;
        EXPECT_TRUE(readDismissal(ini, qel).review) << room;
        EXPECT_EQ(readDismissal(ini, kma).lastDate, QStringLiteral("2024-02-15")) << room;
        // Hidden files are listed as well, so a temporary file left behind by the failed write
        // would be noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notice.ini")});
    }
}

TEST(NoticeSettings, TheUsersSettingsOverTheInstallationsServer) {
    QTemporaryDir dir;
    const NoticeFiles files = noticeFiles(dir.path());
    EXPECT_EQ(files.ini, dir.filePath(QStringLiteral("notice.ini")));
    EXPECT_EQ(files.lock, dir.filePath(QStringLiteral("notice.lock")));
    // Without a settings file the built-in values apply: an https server and 20 seconds.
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
    // Opening with WriteOnly empties the file first, so none of the earlier valid values remain to
    // be read.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The two bad values are treated differently. A server of another scheme gives an empty
    // address, not the built-in server, while a time-out that is no number falls back to 20000 ms.
    f.write("[notice]\nNotice_Server=gopher://host\nNotice_Timeout=soon\n");
    f.close();
    EXPECT_TRUE(readSettings(files.settings).server.isEmpty());  // no page is fetched from such a server
    EXPECT_EQ(readSettings(files.settings).timeout, std::chrono::milliseconds(20000));
}
