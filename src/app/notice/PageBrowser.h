#pragma once
// The browser of a notice page: a text browser (it runs no scripts) that loads nothing by itself, neither
// from this machine's files nor from the network: the page's pictures are handed to it as they arrive; a link
// opens in the desktop's browser, resolved against the page's address, and only when it is a web or mail
// address. A link to a place in the page scrolls there.
#include <QTextBrowser>
#include <QUrl>

namespace qel::notice {

class PageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageBrowser(QWidget* parent = nullptr);

    // Shows the page's text; its links are taken relative to `base`.
    void showPage(const QString& html, const QUrl& base);
    // A picture the page names `source`; bytes that are no picture are left out.
    void addPicture(const QString& source, const QByteArray& bytes);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);

    QUrl base_;
};

}  // namespace qel::notice
