#pragma once
// The browser of a notice page: a text browser (it runs no scripts) that loads nothing by itself, neither
// from this machine's files nor from the network: the page's pictures are handed to it as they arrive; a link
// opens in the desktop's browser, resolved against the page's address, and only when it is a web or mail
// address. A link to a place in the page scrolls there. A picture is measured before it is decoded: one larger
// than kMaxPicturePixels, or one that would take the page's pictures past kMaxPagePicturePixels, is left out,
// and so is one whose size cannot be told beforehand. A picture is kept ready to draw (the layout would convert
// it again each time it measures it), and the pictures that arrive close together are laid out once.
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

namespace qel::notice {

// 4096 x 4096 (a page scanned at 300 dpi fits), and twice that for all the pictures of a page together.
inline constexpr qint64 kMaxPicturePixels = qint64{4096} * 4096;
inline constexpr qint64 kMaxPagePicturePixels = 2 * kMaxPicturePixels;
// The browser's size in its window (7815 x 8475 twips): wider than the window, whose right edge hides the
// browser's own scroll bar.
inline constexpr QSize kPageBrowserSize{521, 565};

class PageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageBrowser(QWidget* parent = nullptr);

    // Shows the page's text; its links are taken relative to `base`.
    void showPage(const QString& html, const QUrl& base);
    // A picture the page names `source`; bytes that are no picture, or a picture too large, are left out.
    void addPicture(const QString& source, const QByteArray& bytes);

    QVariant loadResource(int type, const QUrl& name) override;

    // The width a page's text is laid out at in a browser of kPageBrowserSize that scrolls.
    static int pageTextWidth();

private:
    void follow(const QUrl& link);

    QUrl base_;
    qint64 picturePixels_ = 0;  // of the pictures of the page shown so far
    QTimer relayout_;
};

}  // namespace qel::notice
