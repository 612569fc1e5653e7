#pragma once
// A disease name longer than its cell runs on into the rows below, cut where a row's cell is full (a character is
// never split). It goes only into rows that are empty: a row that holds a diagnosis has a row put in before it,
// and when the grid has no row left for the name nothing changes. Qt Core only.
#include <QString>
#include <QStringList>

#include <vector>

namespace qel::cert {

struct DiseaseLine {
    QString code, name;
    bool empty() const;
};

// The name in pieces of at most `bytes` bytes of code page 949 each; `bytes` 0 or below: the name whole.
QStringList runOnPieces(const QString& name, int bytes);

// Puts a found diagnosis into lines[at] (its code and the first piece of its name) and the further pieces below
// it, each into the next line when that is empty, else into a line put in before it; the grid keeps `rows`
// lines, so only empty lines at its end make room. False (the lines as they were) when the name does not fit.
bool placeRunOn(std::vector<DiseaseLine>& lines, int at, const QString& code, const QStringList& pieces, int rows);

}  // namespace qel::cert
