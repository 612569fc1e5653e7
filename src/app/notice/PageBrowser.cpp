#include "PageBrowser.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QScrollBar>

#include "notice/PageAddresses.h"

namespace qel::notice {

namespace {

// How long the layout waits for further pictures after one has arrived.
constexpr int kRelayoutMs = 50;

}  // namespace

PageBrowser::PageBrowser(QWidget* parent) : QTextBrowser(parent) {
    relayout_.setSingleShot(true);
    relayout_.setInterval(kRelayoutMs);
    connect(&relayout_, &QTimer::timeout, this, [this] { document()->markContentsDirty(0, document()->characterCount()); });
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &PageBrowser::follow);
}

void PageBrowser::showPage(const QString& html, const QUrl& base) {
    base_ = base;
    picturePixels_ = 0;
    setHtml(html);
}

void PageBrowser::addPicture(const QString& source, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();  // from the picture's header, before anything is decoded
    const qint64 pixels = size.isValid() ? qint64{size.width()} * size.height() : -1;
    if (pixels < 0 || pixels > kMaxPicturePixels || picturePixels_ + pixels > kMaxPagePicturePixels) return;
    const QImage picture = reader.read();
    if (picture.isNull()) return;
    picturePixels_ += pixels;
    document()->addResource(QTextDocument::ImageResource, QUrl(source), QPixmap::fromImage(picture));
    if (!relayout_.isActive()) relayout_.start();
}

int PageBrowser::pageTextWidth() {
    const PageBrowser probe;
    return kPageBrowserSize.width() - 2 * probe.frameWidth() - probe.verticalScrollBar()->sizeHint().width();
}

// An empty resource, not a null one: for a null one the document would read a local file itself.
QVariant PageBrowser::loadResource(int, const QUrl&) {
    return QVariant(QByteArray());
}

void PageBrowser::follow(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = base_.resolved(link);
    if (isDesktopLink(target)) QDesktopServices::openUrl(target);
}

}  // namespace qel::notice
