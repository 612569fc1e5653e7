#pragma once
// FrmQelPage and FrmKmaPage, the twin windows of the notice pages: each shows its page, when the page decides
// so, centred and moved half a window aside so that the two stand side by side, on top of other windows. The
// tick "이 페이지를 다시 띄우지 않음" dismisses the page until it carries another date; "닫  기" closes it
// for now.
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace qel::notice {

class NoticePage;
class PageBrowser;

class FrmPage : public QWidget {
    Q_OBJECT
public:
    explicit FrmPage(NoticePage* page, QWidget* parent = nullptr);

    PageBrowser* IE() const { return ie_; }
    QCheckBox* Check_Page() const { return check_; }
    QPushButton* Button_Page() const { return button_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(const QString& html, const QUrl& base);

    NoticePage* page_;
    PageBrowser* ie_;
    QCheckBox* check_;
    QPushButton* button_;
};

}  // namespace qel::notice
