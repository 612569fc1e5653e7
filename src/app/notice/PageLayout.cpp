#include "PageLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "PageBrowser.h"
#include "notice/LayoutCheck.h"

namespace qel::notice {

namespace {

// The most text the layout run takes: a page at the size cap, every byte of it made three of UTF-8.
constexpr qint64 kMaxInputBytes = qint64{3} * 2 * 1024 * 1024;

// A document that loads nothing, as the page window's browser does not.
class PageDocument : public QTextDocument {
public:
    QVariant loadResource(int, const QUrl&) override { return QVariant(QByteArray()); }
};

// The whole standard input; false when it holds more than `limit` bytes or cannot be read.
bool readInput(QByteArray* into, qint64 limit) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        into->append(buffer, n);
        if (into->size() > limit) return false;
    }
}

// A value of this process's status, in bytes (its memory figures are in kB); 0 when it cannot be read.
qint64 statusBytes(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name)) return line.mid(qstrlen(name)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// The memory this run may take from now on, beyond what it holds: what it writes to (heap and the like; the fonts
// it reads are not counted).
void limitMemory(qint64 limit) {
    const auto most = static_cast<rlim_t>(statusBytes("VmData:") + limit);
    const rlimit data{most, most};
    setrlimit(RLIMIT_DATA, &data);
}

// The sources of the page's pictures as the layout names them, each once, in order.
QStringList picturesOf(const QTextDocument& document) {
    QStringList sources;
    for (QTextBlock block = document.begin(); block.isValid() && sources.size() < kMaxPictures;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd() && sources.size() < kMaxPictures; ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QString source = format.toImageFormat().name();
            if (!source.isEmpty() && source.size() <= kMaxPictureSource && !sources.contains(source))
                sources << source;
        }
    }
    return sources;
}

// Lays the page out and paints what the window shows first; the pictures' sources.
QStringList layOut(const QString& html, int width) {
    PageDocument document;
    document.setDefaultFont(noticeFont());
    document.setHtml(html);
    document.setTextWidth(width);
    document.documentLayout()->documentSize();
    QImage screen(width, kPageBrowserSize.height(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    document.drawContents(&painter, QRectF(0, 0, width, kPageBrowserSize.height()));
    painter.end();
    return picturesOf(document);
}

}  // namespace

QFont noticeFont() {
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSize(9);
    return font;
}

int runPageLayout(int argc, char** argv) {
    bool number = false;
    const int width = argc > 2 ? QByteArray(argv[2]).toInt(&number) : 0;
    QByteArray input;
    if (!number || width <= 0 || width > 10000 || !readInput(&input, kMaxInputBytes)) return kLayoutBadInput;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(noticeFont());
    const QString html = QString::fromUtf8(input);
    input = QByteArray();
    QFile peak(QStringLiteral("/proc/self/clear_refs"));  // the peak counted from here
    if (peak.open(QIODevice::WriteOnly)) peak.write("5");
    peak.close();
    const qint64 held = statusBytes("VmRSS:");
    limitMemory(kLayoutLimitBytes);
    try {
        const QStringList pictures = layOut(html, width);
        if (statusBytes("VmHWM:") - held > kLayoutBytes) _exit(kLayoutOutOfMemory);
        const QByteArray answer = layoutAnswer(pictures);
        std::fwrite(answer.constData(), 1, static_cast<size_t>(answer.size()), stdout);
        std::fflush(stdout);
    } catch (const std::bad_alloc&) {
        _exit(kLayoutOutOfMemory);
    }
    // The answer is out: the laid-out page need not be taken apart again.
    _exit(kLaidOut);
}

}  // namespace qel::notice
