#pragma once
// What a run of a tool made in a folder, removed again when the run is refused: the files and folders found below
// it before the run are kept, whatever the run did to them; everything else below it goes (the folder itself too
// when the run made it).
#include <QSet>
#include <QString>

namespace qel::demo {

class RunUndo {
public:
    explicit RunUndo(const QString& folder);
    // Removes what was not there before; false when something could not be removed.
    bool undo() const;

private:
    QString folder_;
    bool existed_ = false;
    QSet<QString> before_;
};

}  // namespace qel::demo
