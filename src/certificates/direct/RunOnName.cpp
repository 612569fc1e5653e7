/*
 * Cuts a name by its code page 949 byte length and lays the pieces into a working copy of the
 * lines, which replaces the caller's lines only once the result fits the grid.
 */
#include "RunOnName.h"

#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel::cert {

bool DiseaseLine::empty() const { return text::trimBlanks(code).isEmpty() && text::trimBlanks(name).isEmpty(); }

QStringList runOnPieces(const QString& name, int bytes) {
    if (bytes <= 0 || text::cp949Length(name) <= bytes) return {name};
    QStringList pieces;
    QString rest = name;
    while (!rest.isEmpty()) {
        QString piece = text::cp949Prefix(rest, bytes);
        if (piece.isEmpty()) piece = rest.left(1);  // a cell narrower than one character still takes one
        pieces << piece;
        rest = rest.mid(piece.size());
    }
    return pieces;
}

bool placeRunOn(std::vector<DiseaseLine>& lines, int at, const QString& code, const QStringList& pieces, int rows) {
    std::vector<DiseaseLine> placed = lines;
    if (at < 0 || at >= static_cast<int>(placed.size())) return false;
    placed[static_cast<size_t>(at)] = {code, pieces.isEmpty() ? QString() : pieces.front()};
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const size_t next = static_cast<size_t>(at) + static_cast<size_t>(i);
        if (next < placed.size() && placed[next].empty()) placed[next] = {QString(), pieces[i]};
        else placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(next), DiseaseLine{QString(), pieces[i]});
    }
    while (static_cast<int>(placed.size()) > rows && placed.back().empty()) placed.pop_back();
    if (static_cast<int>(placed.size()) > rows) return false;
    lines = std::move(placed);
    return true;
}

}  // namespace qel::cert
