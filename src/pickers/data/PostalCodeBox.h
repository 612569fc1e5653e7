#pragma once
// The postal-code boxes: masked edit boxes with the mask "###-###", whose value is the typed digits without the
// dash; a five-digit code (in use since 2015) shows with its dash after the third digit and reads back as typed.
#include "platform/widgets/MaskedEdit.h"

namespace qel::pickers {

class PostalCodeBox : public ui::MaskedEdit {
public:
    explicit PostalCodeBox(QWidget* parent = nullptr) : ui::MaskedEdit(QStringLiteral("###-###"), parent) {}
};

}  // namespace qel::pickers
