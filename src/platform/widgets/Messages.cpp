/*
 * Routes messages and questions to one process-wide presenter, which is borrowed and not deleted
 * here. ScriptedMessages puts itself in that place while it lives and restores the earlier
 * presenter afterwards, so nested ones must end in reverse order.
 */
#include "platform/widgets/Messages.h"

#include <cstdio>

namespace qel::ui {

namespace {
MessagePresenter* g_presenter = nullptr;
}

void setMessagePresenter(MessagePresenter* presenter) { g_presenter = presenter; }
MessagePresenter* messagePresenter() { return g_presenter; }

namespace {

MsgAnswer present(const Message& m) {
    if (g_presenter) return g_presenter->present(m);
    // With no presenter nobody can answer, so the text goes to the standard error as UTF-8, for
    // example "Title: text", and a question counts as declined.
    const QByteArray line = (m.title.isEmpty() ? m.text : m.title + QStringLiteral(": ") + m.text).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    return m.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
}

}  // namespace

void showMessage(const QString& text, const QString& title, MsgIcon icon) {
    present(Message{text, title, MsgButtons::Ok, icon});
}

bool askYesNo(const QString& text, const QString& title, MsgIcon icon) {
    return present(Message{text, title, MsgButtons::YesNo, icon}) == MsgAnswer::Yes;
}

ScriptedMessages::ScriptedMessages() : previous_(g_presenter) { g_presenter = this; }
ScriptedMessages::~ScriptedMessages() { g_presenter = previous_; }

QStringList ScriptedMessages::texts() const {
    QStringList t;
    for (const Message& m : shown_) t.append(m.text);
    return t;
}

MsgAnswer ScriptedMessages::present(const Message& m) {
    // Recorded before the answer is chosen, so unanswered questions are kept too. An Ok message
    // uses up no queued answer.
    shown_.push_back(m);
    if (m.buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers_.empty()) {
        ++unanswered_;
        return MsgAnswer::No;
    }
    const MsgAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

}  // namespace qel::ui
