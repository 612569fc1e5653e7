#pragma once
// The layout run of the notice program (`notice --layout-check WIDTH`, notice/LayoutCheck.h): the page's text
// from standard input laid out and its first screen painted as the page window's browser would, within the
// memory budget, and the sources of its pictures written to standard output.
#include <QFont>

namespace qel::notice {

// The font of the notice program's windows, and so of the pages they show.
QFont noticeFont();

// The layout run's whole life: returns its exit code (LayoutExit) or does not return.
int runPageLayout(int argc, char** argv);

}  // namespace qel::notice
