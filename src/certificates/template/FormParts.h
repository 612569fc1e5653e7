#pragma once
// What the screen's construction files share: a rect of the kind's table in pixels, a label's 3-D look.
#include "KindControls.h"
#include "platform/widgets/CommandButton.h"

namespace qel::cert {

inline QRect pixels(const QRect& twips) { return ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

inline ui::Panel3D::Bevel panelBevel(Bevel b) {
    switch (b) {
        case Bevel::Sunken: return ui::Panel3D::Bevel::Sunken;
        case Bevel::None: return ui::Panel3D::Bevel::None;
        case Bevel::Raised: break;
    }
    return ui::Panel3D::Bevel::Raised;
}

}  // namespace qel::cert
