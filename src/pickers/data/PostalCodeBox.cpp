/*
 * Sets the mask and turns input methods off, so keys arrive uncomposed.
 */
#include "PostalCodeBox.h"

namespace qel::pickers {

PostalCodeBox::PostalCodeBox(QWidget* parent) : ui::MaskedEdit(QStringLiteral("###-###"), parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

}  // namespace qel::pickers
