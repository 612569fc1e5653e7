// A long disease name in pieces of a cell's bytes, and the rows it runs on into.
#include <gtest/gtest.h>

#include "RunOnName.h"
#include "platform/text/Cp949.h"

using namespace qel;
using namespace qel::cert;

TEST(RunOnName, PiecesNeverSplitACharacter) {
    const QString name = QStringLiteral("감염성 기원의 기타 및 상세불명의 위장염 및 결장염");
    EXPECT_EQ(runOnPieces(name, 60), QStringList{name});
    EXPECT_EQ(runOnPieces(name, 0), QStringList{name});
    const QStringList pieces = runOnPieces(name, 8);  // a Hangul character would straddle bytes 8 and 9
    EXPECT_EQ(pieces.join(QString()), name);
    EXPECT_EQ(pieces.front(), QStringLiteral("감염성 "));
    for (const QString& p : pieces) EXPECT_LE(text::cp949Length(p), 8) << p.toStdString();
}

TEST(RunOnName, TheRestGoesIntoEmptyRowsOrRowsPutInBeforeTakenOnes) {
    using Lines = std::vector<DiseaseLine>;
    // "A - B": a row with the code A and a name, an empty row, a row with the code B; a piece of a name: "+나"
    const auto linesOf = [](const char* spec) {
        Lines lines;
        for (const QString& t : QString::fromUtf8(spec).split(u' ')) lines.push_back(t == u"-" ? DiseaseLine{} : DiseaseLine{t, QStringLiteral("이름")});
        return lines;
    };
    const auto specOf = [](const Lines& lines) {
        QStringList c;
        for (const DiseaseLine& l : lines) c << (l.empty() ? QStringLiteral("-") : l.code.isEmpty() ? u'+' + l.name : l.code);
        return c.join(u' ').toStdString();
    };
    const QStringList three{QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")};
    const struct {
        const char* name;
        const char* lines;
        int at;
        bool fits;
        const char* after;
    } cases[] = {
        {"empty rows below", "A - - - -", 1, true, "A Z +나 +다 -"},
        {"a taken row moves down", "- - B - -", 1, true, "- Z +나 +다 B"},
        {"the last row", "A - - - -", 4, false, "A - - - -"},
        {"no empty row at the end", "- B C D E", 0, false, "- B C D E"},
        {"the row itself taken is replaced", "A B - - -", 0, true, "Z +나 +다 B -"},
    };
    for (const auto& c : cases) {
        Lines lines = linesOf(c.lines);
        EXPECT_EQ(placeRunOn(lines, c.at, QStringLiteral("Z"), three, 5), c.fits) << c.name;
        EXPECT_EQ(specOf(lines), c.after) << c.name;
    }
}
