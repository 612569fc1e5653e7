#pragma once
// Refuses a text longer than a limit in code page 949 bytes (a box or a cell takes no more than its field holds),
// and, where a form sets one, longer than a number of characters.
#include <QValidator>

#include "platform/text/Cp949.h"

namespace qel::ui {

class ByteLengthValidator : public QValidator {
public:
    // `maxChars` 0: no limit of characters. Only typing is refused; a text set by the program is never cut.
    ByteLengthValidator(int maxBytes, QObject* parent, int maxChars = 0) : QValidator(parent), max_(maxBytes), maxChars_(maxChars) {}
    State validate(QString& input, int&) const override {
        if (maxChars_ > 0 && input.size() > maxChars_) return Invalid;
        return text::cp949Length(input) <= max_ ? Acceptable : Invalid;
    }
    int maxBytes() const { return max_; }
    int maxChars() const { return maxChars_; }

private:
    int max_;
    int maxChars_;
};

}  // namespace qel::ui
