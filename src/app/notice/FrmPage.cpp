/*
 * Binds one window to one NoticePage by signals: the page decides when to show or hide, and the
 * window reports the user's tick and its own closing back to it. The page is not owned here, must
 * not be null, and has to outlive the window's use of it.
 */
#include "FrmPage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "PageBrowser.h"
#include "notice/NoticePage.h"

namespace qel::notice {

namespace {

// Places and sizes in pixels (15 twips a pixel).
constexpr QSize kWindow{503, 611};
constexpr QRect kBrowser{QPoint(0, 0), kPageBrowserSize};
constexpr QRect kCheck{8, 580, 219, 17};
constexpr QRect kButton{390, 578, 105, 25};
// How far each twin moves from the centre: half a window and half the gap between the two (3832.5 twips).
constexpr double kShift = 255.5;

}  // namespace

FrmPage::FrmPage(NoticePage* page, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint),
      page_(page),
      ie_(new PageBrowser(this)),
      check_(new QCheckBox(QStringLiteral("이 페이지를 다시 띄우지 않음"), this)),
      button_(new QPushButton(QStringLiteral("닫  기"), this)) {
    setObjectName(QLatin1String(page->twin().window));
    setWindowTitle(QString::fromUtf16(page->twin().caption));
    setFixedSize(kWindow);
    // Appears without taking the keyboard focus from the program the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ie_->setObjectName(QStringLiteral("IE"));
    ie_->setGeometry(kBrowser);
    check_->setObjectName(QStringLiteral("Check_Page"));
    check_->setGeometry(kCheck);
    button_->setObjectName(QStringLiteral("Button_Page"));
    button_->setGeometry(kButton);

    connect(page_, &NoticePage::shown, this, &FrmPage::showPage);
    connect(page_, &NoticePage::picture, ie_, &PageBrowser::addPicture);
    // Hiding sends no close event, so page_->close() is not called back when the page itself
    // withdraws the window.
    connect(page_, &NoticePage::hidden, this, &QWidget::hide);
    connect(check_, &QCheckBox::clicked, this, [this] {
        // The tick is reported first, because close() leads through closeEvent to page_->close().
        page_->tick();
        close();
    });
    connect(button_, &QPushButton::clicked, this, &QWidget::close);
}

void FrmPage::showPage(const QString& html, const QUrl& base) {
    ie_->showPage(html, base);
    const QRect screen =
        (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
    // On a screen 1920 wide the centred left edge is (1920 - 503) / 2 = 708.5. A shift of -1 gives
    // 453 and a shift of 1 gives 964, so the first window ends at 956 and 8 pixels remain between
    // them. The halves cancel, which is why the sum is kept as a double until qRound.
    const double left = screen.x() + (screen.width() - width()) / 2.0 + page_->twin().shift * kShift;
    move(qRound(left), screen.y() + (screen.height() - height()) / 2);
    show();
}

void FrmPage::closeEvent(QCloseEvent* event) {
    page_->close();
    event->accept();
}

}  // namespace qel::notice
