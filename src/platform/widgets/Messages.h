#pragma once
// Message boxes: every message and question of the program goes through here. The program installs the
// window presenter; tests install a scripted one that answers and records what was shown. This header needs
// Qt Core only, so the services can report without knowing about windows.
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace qel::ui {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct Message {
    QString text;
    QString title;  // empty: the program's name
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual MsgAnswer present(const Message& m) = 0;
};

// The presenter in use (nullptr: messages go to the standard error, questions answer No).
void setMessagePresenter(MessagePresenter* presenter);
MessagePresenter* messagePresenter();

// A message with one OK button.
void showMessage(const QString& text, const QString& title = {}, MsgIcon icon = MsgIcon::None);
// A question with Yes and No; true for Yes.
bool askYesNo(const QString& text, const QString& title = {}, MsgIcon icon = MsgIcon::Question);

// For tests: installed while it lives; answers questions from `answers` in order (No when they run out, and
// the question is counted in unanswered()), and keeps every message shown.
class ScriptedMessages : public MessagePresenter {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void answer(MsgAnswer a) { answers_.push_back(a); }
    void answerYes() { answer(MsgAnswer::Yes); }
    void answerNo() { answer(MsgAnswer::No); }

    const std::vector<Message>& shown() const { return shown_; }
    QStringList texts() const;
    int unanswered() const { return unanswered_; }
    void clear() { shown_.clear(); }

    MsgAnswer present(const Message& m) override;

private:
    MessagePresenter* previous_;
    std::deque<MsgAnswer> answers_;
    std::vector<Message> shown_;
    int unanswered_ = 0;
};

}  // namespace qel::ui
