#pragma once
// Short ways to write the rows of a kind's control table: a box with its caption panel, a fixed caption, a tick, a
// grid. Twips, as the tables are.
#include "KindControls.h"

namespace qel::cert::body {

inline ControlSpec box(Ref ref, QRect rect, const QString& label = {}, QRect labelRect = {}, const QString& mask = {}) {
    ControlSpec c;
    c.ref = ref;
    c.rect = rect;
    c.label = label;
    c.labelRect = labelRect;
    c.mask = mask;
    return c;
}

// A fixed caption (`DiagPanel(index)`), flat and left-aligned unless told otherwise.
inline ControlSpec caption(int index, QRect rect, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                           Bevel bevel = Bevel::None) {
    ControlSpec c = box(Ref::label(index), rect);
    c.caption = text;
    c.align = align;
    c.bevel = bevel;
    return c;
}

inline ControlSpec tick(int index, QRect rect, const QString& text, NewSheet atNewSheet = {}) {
    ControlSpec c = box(Ref::check(index), rect);
    c.caption = text;
    c.atNewSheet = atNewSheet;
    return c;
}

inline ControlSpec grid(int index, QRect rect, GridSpec g) {
    ControlSpec c = box(Ref::grid(index), rect);
    c.grid = std::move(g);
    return c;
}

}  // namespace qel::cert::body
