#include "PageBrowser.h"

#include <QDesktopServices>
#include <QImage>

#include "notice/PageAddresses.h"

namespace qel::notice {

PageBrowser::PageBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &PageBrowser::follow);
}

void PageBrowser::showPage(const QString& html, const QUrl& base) {
    base_ = base;
    setHtml(html);
}

void PageBrowser::addPicture(const QString& source, const QByteArray& bytes) {
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull()) return;
    document()->addResource(QTextDocument::ImageResource, QUrl(source), picture);
    document()->markContentsDirty(0, document()->characterCount());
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
