#pragma once
// The browser of a notice page: a text browser (it runs no scripts) that loads nothing by itself, neither from
// this machine's files nor from the network; a link opens in the desktop's browser, resolved against the page's
// address, and only when it is a web or mail address. A link to a place in the page scrolls there.
#include <QTextBrowser>
#include <QUrl>

namespace qel::notice {

class PageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageBrowser(QWidget* parent = nullptr);

    // Shows the page's text; its links are taken relative to `base`.
    void showPage(const QString& html, const QUrl& base);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);

    QUrl base_;
};

}  // namespace qel::notice
