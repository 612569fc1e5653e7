// A box held to a number of bytes of code page 949: what a keystroke, a commit of the input method or a paste brings
// is refused where it does not fit, and a box that refused anything takes nothing more until something is deleted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/TypingLimit.h"

using namespace qel::ui;

namespace {

void commit(QWidget* box, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
}

void preedit(QWidget* box, const QString& text) {
    QInputMethodEvent e(text, {});
    QApplication::sendEvent(box, &e);
}

class TypingLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.resize(300, 24);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        limit = TypingLimit::attach(&box, 12);
        ASSERT_TRUE(limit);
    }
    QLineEdit box;
    TypingLimit* limit = nullptr;
};

}  // namespace

TEST_F(TypingLimitTest, AKeystrokeThatDoesNotFitLeavesTheBoxFullUntilSomethingIsDeleted) {
    QSignalSpy refused(limit, &TypingLimit::refused), freed(limit, &TypingLimit::freed);
    commit(&box, QStringLiteral("가나다라마"));
    QTest::keyClick(&box, Qt::Key_A);
    ASSERT_EQ(box.text(), QStringLiteral("가나다라마a"));  // 11 bytes
    commit(&box, QStringLiteral("바"));                   // two more do not fit
    EXPECT_EQ(box.text(), QStringLiteral("가나다라마a"));
    EXPECT_TRUE(limit->isFull());
    QTest::keyClick(&box, Qt::Key_B);  // one would, but nothing slips in after a refused syllable
    EXPECT_EQ(box.text(), QStringLiteral("가나다라마a"));
    EXPECT_EQ(refused.size(), 2);
    EXPECT_EQ(freed.size(), 0);

    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_FALSE(limit->isFull());
    EXPECT_EQ(freed.size(), 1);
    QTest::keyClick(&box, Qt::Key_B);
    EXPECT_EQ(box.text(), QStringLiteral("가나다라마b"));

    // a selection typed over gives its room first
    box.setSelection(0, 1);
    commit(&box, QStringLiteral("하"));
    EXPECT_EQ(box.text(), QStringLiteral("하나다라마b"));
    EXPECT_EQ(refused.size(), 2);

    // a syllable in composition that cannot fit is not shown, and its commit is refused
    preedit(&box, QStringLiteral("ㅂ"));
    EXPECT_EQ(refused.size(), 3);
    commit(&box, QStringLiteral("바"));
    EXPECT_EQ(box.text(), QStringLiteral("하나다라마b"));
    EXPECT_TRUE(limit->isFull());
    // a new text set by the program frees the box
    box.setText(QStringLiteral("가"));
    EXPECT_FALSE(limit->isFull());
    commit(&box, QStringLiteral("나"));
    EXPECT_EQ(box.text(), QStringLiteral("가나"));
}

TEST_F(TypingLimitTest, APasteTakesWhatFitsWhereTheCursorStands) {
    const struct {
        const char16_t *had, *pasted;
        int selStart, selLength;  // the cursor alone where the length is 0
        const char16_t* kept;
        bool full;
    } cases[] = {
        {u"", u"가나다", 0, 0, u"가나다", false},
        {u"ab", u"가나다라마바사", 1, 0, u"a가나다라마b", true},  // the box's own text after the cursor stays
        {u"가나다라마바", u"xyz", 0, 6, u"xyz", false},        // over the whole selection
        {u"가나다라마바", u"x", 6, 0, u"가나다라마바", true},
    };
    for (const auto& c : cases) {
        box.setText(QString::fromUtf16(c.had));
        if (c.selLength > 0) box.setSelection(c.selStart, c.selLength);
        else box.setCursorPosition(c.selStart);
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QString::fromUtf16(c.kept)) << QString::fromUtf16(c.pasted).toStdString();
        EXPECT_EQ(limit->isFull(), c.full) << QString::fromUtf16(c.pasted).toStdString();
    }

    // the box's own menu: what it pastes past the limit is taken out again
    box.setText(QStringLiteral("ab"));
    box.setCursorPosition(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("가나다라마바사"));
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &menuAsked);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    ASSERT_TRUE(menu);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().endsWith(u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))) paste = a;
    ASSERT_TRUE(paste);
    paste->trigger();
    menu->close();
    EXPECT_EQ(box.text(), QStringLiteral("ab가나다라마"));
    EXPECT_TRUE(limit->isFull());
}

TEST_F(TypingLimitTest, TheProgramsOwnTextIsNeverCut) {
    box.setText(QStringLiteral("가나다라마바사"));  // a stored text longer than the box takes
    EXPECT_EQ(box.text(), QStringLiteral("가나다라마바사"));
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.text(), QStringLiteral("가나다라마바사"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("가나다라마바"));
}

TEST(TypingLimitMasked, AMaskedBoxCountsItsValueAndIsFullAlike) {
    MaskedEdit m(QStringLiteral("&&&&&&-&&&&&&&"));
    m.resize(300, 24);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    m.setFocus();
    TypingLimit* limit = TypingLimit::attach(&m, 15);
    QSignalSpy refused(limit, &TypingLimit::refused);
    m.setCursorPosition(0);
    commit(&m, QStringLiteral("가나다라마바사"));  // 14 bytes
    ASSERT_EQ(m.value(), QStringLiteral("가나다라마바사"));
    commit(&m, QStringLiteral("아"));
    EXPECT_EQ(m.value(), QStringLiteral("가나다라마바사"));
    QTest::keyClick(&m, Qt::Key_1);  // it would fit; the box is full
    EXPECT_EQ(m.value(), QStringLiteral("가나다라마바사"));
    EXPECT_EQ(refused.size(), 2);
    QTest::keyClick(&m, Qt::Key_Backspace);
    EXPECT_FALSE(limit->isFull());
    QTest::keyClick(&m, Qt::Key_1);
    EXPECT_EQ(m.value(), QStringLiteral("가나다라마바1"));
}
