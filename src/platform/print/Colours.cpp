#include "platform/print/Colours.h"

namespace qel::print {

QColor toQColor(qint64 v) {
    if (v < 0) return {};
    if (v & 0x80000000LL) {
        // the Windows system colours the program uses, in their classic values
        switch (v & 0xFF) {
            case 0x05: return QColor(255, 255, 255);  // window background
            case 0x08: return QColor(0, 0, 0);        // window text
            case 0x0F: return QColor(212, 208, 200);  // button face
            case 0x10: return QColor(128, 128, 128);  // button shadow
            case 0x12: return QColor(0, 0, 0);        // button text
            case 0x14: return QColor(255, 255, 255);  // button highlight
            case 0x0D: return QColor(10, 36, 106);    // highlight
            case 0x0E: return QColor(255, 255, 255);  // highlight text
            default: return QColor(0, 0, 0);
        }
    }
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace qel::print
