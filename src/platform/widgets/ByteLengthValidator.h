#pragma once
// Refuses a text longer than a limit in code page 949 bytes (a box or a cell takes no more than its field holds).
#include <QValidator>

#include "platform/text/Cp949.h"

namespace qel::ui {

class ByteLengthValidator : public QValidator {
public:
    ByteLengthValidator(int maxBytes, QObject* parent) : QValidator(parent), max_(maxBytes) {}
    State validate(QString& input, int&) const override { return text::cp949Length(input) <= max_ ? Acceptable : Invalid; }
    int maxBytes() const { return max_; }

private:
    int max_;
};

}  // namespace qel::ui
