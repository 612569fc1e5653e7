#pragma once
// What the window tests do as a user would.
#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

namespace qel::testing {

// A double-click: the first click, then the second one.
inline void doubleClick(QAbstractItemView* view, const QPoint& at) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Types a text into a box (replacing what it holds) and presses Enter there.
inline void enterText(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Why the text of cell (col, row) of a table view does not show whole, in the cell's own font, without scrolling
// sideways (and, with `inRow`, without scrolling down); empty when it does.
inline std::string notShownWhole(const QTableView* view, int col, int row, bool inRow = false) {
    const QModelIndex i = view->model()->index(row - 1, col - 1);
    const QString text = i.data().toString();
    const QVariant font = i.data(Qt::FontRole);
    const QFontMetrics m(font.isValid() ? font.value<QFont>() : view->font());
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    const int width = view->columnWidth(col - 1);
    if (m.horizontalAdvance(text) + margin > width) return QStringLiteral("'%1' wider than its column of %2").arg(text).arg(width).toStdString();
    if (view->columnViewportPosition(col - 1) < 0 || view->columnViewportPosition(col - 1) + width > view->viewport()->width())
        return QStringLiteral("'%1' in a column outside the view").arg(text).toStdString();
    if (inRow && (view->rowViewportPosition(row - 1) < 0 ||
                  view->rowViewportPosition(row - 1) + view->rowHeight(row - 1) > view->viewport()->height()))
        return QStringLiteral("'%1' in a row outside the view").arg(text).toStdString();
    if (m.height() > view->rowHeight(row - 1)) return QStringLiteral("'%1' taller than its row").arg(text).toStdString();
    return {};
}

// Types Hangul as a Korean input method does: each jamo key updates the pre-edit of the syllable being composed
// and sends it to the focused object; a key that starts the next syllable commits the finished one and then
// shows the new pre-edit; a blank or Enter commits what is left and then arrives as a key of its own. Like the real
// input method, a focus change in the middle of a syllable commits the half-built syllable where the focus was and
// starts over (counted in `interrupted`), which is how "상" turns into loose letters. Where the focused object
// does not take input methods, the input method stays out of the way.
class HangulTyping {
public:
    // One key: the commit and the pre-edit it produces ("" / "ㅅ", then "" / "사", then "상" / "ㄱ", ...).
    struct Step {
        QString commit, preedit;
    };
    HangulTyping() {
        last_ = QGuiApplication::focusObject();
        QObject::connect(qApp, &QGuiApplication::focusObjectChanged, &guard_, [this](QObject* now) {
            if (!preedit_.isEmpty() && last_ && acceptsInputMethod(last_)) {
                ++interrupted;
                QInputMethodEvent flush;
                flush.setCommitString(preedit_);
                preedit_.clear();
                QCoreApplication::sendEvent(last_, &flush);
            }
            last_ = now;
        });
    }
    // False when the focused object takes no input method (its keys arrive as Latin letters). A finished syllable
    // and the next one's pre-edit come as two messages, which may reach the program in separate reads; the input
    // method holds the next syllable from the first on.
    bool key(const Step& s) {
        if (!acceptsInputMethod(QGuiApplication::focusObject())) return false;
        if (!s.commit.isEmpty()) {
            QInputMethodEvent commit;
            commit.setCommitString(s.commit);
            preedit_ = s.preedit;
            send(&commit);
            QCoreApplication::processEvents();
            if (preedit_ != s.preedit) return true;  // a focus change in between committed it and started over
        }
        if (!s.preedit.isEmpty() || s.commit.isEmpty()) {
            QInputMethodEvent e(s.preedit, {});
            preedit_ = s.preedit;
            send(&e);
        }
        return true;
    }
    // A blank or Enter: what is in composition is committed, then the key itself arrives.
    void finish(Qt::Key k) {
        if (!preedit_.isEmpty()) key({preedit_, QString()});
        QCoreApplication::processEvents();
        if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, k);
        QCoreApplication::processEvents();
    }
    void keys(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            key(s);
            QCoreApplication::processEvents();
        }
    }
    // "상기 환자는" as the keys of the two-set layout give it.
    void typeSangi() {
        keys({{{}, QStringLiteral("ㅅ")}, {{}, QStringLiteral("사")}, {{}, QStringLiteral("상")},
              {QStringLiteral("상"), QStringLiteral("ㄱ")}, {{}, QStringLiteral("기")}});
        finish(Qt::Key_Space);
        keys({{{}, QStringLiteral("ㅎ")}, {{}, QStringLiteral("호")}, {{}, QStringLiteral("화")}, {{}, QStringLiteral("환")},
              {QStringLiteral("환"), QStringLiteral("ㅈ")}, {{}, QStringLiteral("자")}, {{}, QStringLiteral("잔")},
              {QStringLiteral("자"), QStringLiteral("느")}, {{}, QStringLiteral("는")}});
    }
    int interrupted = 0;

private:
    static bool acceptsInputMethod(QObject* o) {
        if (!o) return false;
        QInputMethodQueryEvent q(Qt::ImEnabled);
        QCoreApplication::sendEvent(o, &q);
        return q.value(Qt::ImEnabled).toBool();
    }
    void send(QInputMethodEvent* e) {
        last_ = QGuiApplication::focusObject();
        if (last_) QCoreApplication::sendEvent(last_, e);
    }
    QObject guard_;
    QPointer<QObject> last_;
    QString preedit_;
};

}  // namespace qel::testing
