#include "platform/print/TextFit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <optional>

namespace qel::print {

namespace {

constexpr int kWrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;
constexpr double kStep = 0.25;  // points: the sizes tried are this far apart at most
constexpr double kSlack = 0.5;  // device units a measured extent may exceed its room by rounding

QFont sized(QFont f, double points) {
    f.setPointSizeF(points);
    return f;
}

}  // namespace

TextFit fitText(const QString& text, const QFont& font, int flags, const QRectF& room, QPaintDevice* device) {
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    const double floor = std::min(kFloorPointSize, size);
    const int align = flags & ~kWrapFlags;
    // the flags that fit the text at `points` on one line or wrapped, if any do
    auto attempt = [&](double points, bool wrap) -> std::optional<int> {
        const QFontMetricsF m(sized(font, points), device);
        auto extent = [&](int f) { return m.boundingRect(QRectF(0, 0, room.width(), room.height()), f, text).size(); };
        int f = wrap ? align | Qt::TextWordWrap : align;
        QSizeF e = extent(f);
        if (wrap && e.width() > room.width() + kSlack) {  // a word wider than the cell: it breaks between letters
            f = align | Qt::TextWrapAnywhere;
            e = extent(f);
        }
        if (e.width() > room.width() + kSlack || e.height() > room.height() + kSlack) return std::nullopt;
        return f;
    };
    // the largest size from the floor up to the cell's that fits, 0 when none does
    auto largest = [&](bool wrap) {
        if (attempt(size, wrap)) return size;
        if (!attempt(floor, wrap)) return 0.0;
        double fits = floor, fails = size;
        while (fails - fits > kStep) {
            const double mid = (fits + fails) / 2;
            (attempt(mid, wrap) ? fits : fails) = mid;
        }
        return fits;
    };
    const bool cellWraps = (flags & kWrapFlags) != 0;
    const double oneLine = cellWraps ? 0.0 : largest(false);
    if (oneLine == size) return {font, align, true};
    const double wrapped = largest(true);
    if (oneLine == 0 && wrapped == 0) return {sized(font, floor), align | Qt::TextWrapAnywhere, false};
    const bool wrap = wrapped > oneLine;
    const double points = wrap ? wrapped : oneLine;
    return {sized(font, points), *attempt(points, wrap), true};
}

}  // namespace qel::print
