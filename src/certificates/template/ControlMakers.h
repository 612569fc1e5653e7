#pragma once
// Short forms of the rows of a kind's control table (KindControls.h): a box with the caption panel beside it, a
// fixed caption, a tick, a list box, a button of the body and a grid with the keys of its role.
#include "KindControls.h"

namespace qel::cert::make {

// A text, masked or date box; `label` is the caption panel beside it.
inline ControlSpec box(Ref ref, QRect rect, const QString& label = {}, QRect labelRect = {}, const QString& mask = {}) {
    ControlSpec c;
    c.ref = ref;
    c.rect = rect;
    c.label = label;
    c.labelRect = labelRect;
    c.mask = mask;
    return c;
}

// A control that shows a caption of its own: an option button, a tick, a button, a fixed label.
inline ControlSpec captioned(Ref ref, QRect rect, const QString& caption) {
    ControlSpec c = box(ref, rect);
    c.caption = caption;
    return c;
}

// An option button of a group.
inline ControlSpec option(int index, int group, QRect rect, const QString& text) {
    ControlSpec c = captioned({Ctl::Option, index}, rect, text);
    c.group = group;
    return c;
}

// A fixed caption of the body (never stored), flat unless a bevel is given.
inline ControlSpec caption(int index, QRect rect, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                           Bevel bevel = Bevel::None) {
    ControlSpec c = captioned(Ref::label(index), rect, text);
    c.align = align;
    c.bevel = bevel;
    return c;
}

// A grid; the disease grid's codes are typed in Latin letters, a lines grid turns a line of phrase codes into the
// phrases on Enter.
inline ControlSpec grid(int index, GridRole role, QRect rect, int cols, int rows, std::vector<double> widths,
                        const QString& label = {}, QRect labelRect = {}) {
    ControlSpec c = box(Ref::grid(index), rect, label, labelRect);
    c.grid.role = role;
    c.grid.cols = cols;
    c.grid.rows = rows;
    c.grid.colWidths = std::move(widths);
    if (role == GridRole::Disease) c.grid.latinCols = {1};
    if (role == GridRole::Lines) c.grid.expandCols = {1};
    return c;
}

}  // namespace qel::cert::make
